#pragma once

#include "platform/base/Notification.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/ViewController.h"

// A controller that keeps the keyboard's end frame while it shows (zero otherwise).
namespace ornivel {

class BaseCustomAlertViewController : public ui::ViewController {
public:
    ~BaseCustomAlertViewController() override;

    gfx::Rect keyboardRect;

    // Observes the keyboard changing frame and hiding.
    void listenKeyboard();
    virtual void keyboardWillShow(const base::Notification&);
    virtual void keyboardWillHide(const base::Notification&);

protected:
    BaseCustomAlertViewController() = default;
};

} // namespace ornivel
