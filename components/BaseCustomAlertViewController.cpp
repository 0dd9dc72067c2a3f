// A controller that keeps the keyboard's end frame while the keyboard shows.
#include "components/BaseCustomAlertViewController.h"

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/GeometryText.h"
#include "platform/ui/Application.h"

namespace ornivel {

// Keyboard notifications reach the two virtual handlers, which store or clear keyboardRect.
// Nothing arrives until listenKeyboard() is called, and the destructor removes the observers under
// the same key, this.
BaseCustomAlertViewController::~BaseCustomAlertViewController()
{
    base::NotificationCenter::defaultCenter().removeObserver(this);
}

void BaseCustomAlertViewController::listenKeyboard()
{
    auto& center = base::NotificationCenter::defaultCenter();
    // The callbacks hold a weak pointer, so the registration does not keep the controller alive.
    std::weak_ptr<BaseCustomAlertViewController> weak = sharedAs<BaseCustomAlertViewController>();
    center.addObserver(this, std::string(ui::Application::keyboardWillChangeFrameNotification), nullptr,
        [weak](const base::Notification& note) {
            if (auto self = weak.lock())
                self->keyboardWillShow(note);
        });
    center.addObserver(this, std::string(ui::Application::keyboardWillHideNotification), nullptr,
        [weak](const base::Notification& note) {
            if (auto self = weak.lock())
                self->keyboardWillHide(note);
        });
}

void BaseCustomAlertViewController::keyboardWillShow(const base::Notification& note)
{
    // A missing, non-string or unparsable frame leaves the previous keyboardRect in place.
    auto* end = note.userInfo.find(ui::Application::keyboardFrameEndUserInfoKey);
    if (!end || !end->isString())
        return;
    if (auto frame = gfx::parseRect(end->stringValue()))
        keyboardRect = *frame;
}

void BaseCustomAlertViewController::keyboardWillHide(const base::Notification&)
{
    // An override that skips this base version keeps the last frame after the keyboard hides.
    keyboardRect = {};
}

} // namespace ornivel
