#pragma once

#include "platform/base/Forward.h"
#include "platform/gfx/Point.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Key.h"

#include <memory>
#include <string_view>
#include <vector>

namespace ui {

class TextInput;

// An object in the chain events travel along: view, its controller, its
// superview … the window, the application. Touch and key methods not
// handled pass to the next responder. Actions sent with no target travel
// the chain too, from the first responder up.
class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    // First responder: the one receiving keys and text in its window.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // The window whose first responder this would be (a view's window, a
    // controller's view's window).
    virtual std::shared_ptr<Window> responderWindow() const { return nullptr; }

    // Touches. The defaults pass them to the next responder.
    virtual void touchesBegan(const TouchSet&, const Event&);
    virtual void touchesMoved(const TouchSet&, const Event&);
    virtual void touchesEnded(const TouchSet&, const Event&);
    virtual void touchesCancelled(const TouchSet&, const Event&);

    // Hardware keys (the defaults pass them on).
    virtual void pressesBegan(const std::vector<Key>&, const Event&);
    virtual void pressesEnded(const std::vector<Key>&, const Event&);

    // A zoom the pointer asks for (Ctrl with the wheel, a trackpad's pinch):
    // `factor` above 1 zooms in, about `location` in the window's space.
    // True when taken; the default passes it on.
    virtual bool magnify(double factor, gfx::Point location);

    // Text input: responders that edit text answer with themselves.
    virtual TextInput* textInput() { return nullptr; }
    // Shown instead of the keyboard, and above it, while first responder.
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    void reloadInputViews();

    // The nearest undo manager up the chain (a controller or window answers).
    virtual base::UndoManager* undoManager();

    // Named actions (what selectors are elsewhere). A responder that handles
    // `action` returns true from performAction; sendAction with no target
    // offers it to the first responder and up the chain.
    virtual bool canPerformAction(std::string_view action, const std::shared_ptr<Responder>& sender) const;
    virtual bool performAction(std::string_view action, const std::shared_ptr<Responder>& sender);
    // The first responder up the chain from this one that performs the action.
    std::shared_ptr<Responder> targetForAction(std::string_view action, const std::shared_ptr<Responder>& sender);

protected:
    // Told after the first-responder status changed.
    virtual void didBecomeFirstResponder() { }
    virtual void didResignFirstResponder() { }
};

}
