// The responder chain: touches, keys, actions and the first responder.
#include "platform/ui/Responder.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ui {

// Asks the current first responder to resign before taking its place. It fails if this responder
// declines the role, is in no window, or the current one refuses to resign; being first already
// counts as success and runs no hook.
bool Responder::becomeFirstResponder()
{
    if (!canBecomeFirstResponder())
        return false;
    auto window = responderWindow();
    if (!window)
        return false;
    auto current = window->firstResponder();
    if (current.get() == this)
        return true;
    if (current) {
        // Raised just while the old responder resigns, so the window can tell a handover from a
        // plain resignation. It is lowered again even on refusal.
        ++window->m_handingOver;
        bool resigned = current->resignFirstResponder();
        --window->m_handingOver;
        if (!resigned)
            return false;
    }
    // Set before the hook runs, so isFirstResponder() is already true inside it.
    window->setFirstResponder(shared_from_this());
    didBecomeFirstResponder();
    return true;
}

// True means this responder is not first afterwards, so one that was not first, or has no window,
// succeeds without the hook being called.
bool Responder::resignFirstResponder()
{
    if (!canResignFirstResponder())
        return false;
    auto window = responderWindow();
    if (!window || window->firstResponder().get() != this)
        return true;
    window->setFirstResponder(nullptr);
    didResignFirstResponder();
    return true;
}

bool Responder::isFirstResponder() const
{
    auto window = responderWindow();
    return window && window->firstResponder().get() == this;
}

// By default each touch, and likewise each key press below, goes to the next responder and is
// dropped at the chain's end. An override that does not call this stops it there.
void Responder::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event& event)
{
    if (auto next = nextResponder())
        next->touchesCancelled(touches, event);
}

void Responder::pressesBegan(const std::vector<Key>& keys, const Event& event)
{
    if (auto next = nextResponder())
        next->pressesBegan(keys, event);
}

void Responder::pressesEnded(const std::vector<Key>& keys, const Event& event)
{
    if (auto next = nextResponder())
        next->pressesEnded(keys, event);
}

// False when no responder up the chain handles it.
bool Responder::magnify(double factor, gfx::Point location)
{
    auto next = nextResponder();
    return next && next->magnify(factor, location);
}

// Does nothing unless this is the first responder.
void Responder::reloadInputViews()
{
    if (isFirstResponder())
        if (auto window = responderWindow())
            Application::shared().firstResponderChanged(*window);
}

// The nearest responder up the chain that overrides this supplies the manager; null if none does.
base::UndoManager* Responder::undoManager()
{
    if (auto next = nextResponder())
        return next->undoManager();
    return nullptr;
}

bool Responder::canPerformAction(std::string_view, const std::shared_ptr<Responder>&) const
{
    return false;
}

bool Responder::performAction(std::string_view, const std::shared_ptr<Responder>&)
{
    return false;
}

// The search starts with this responder itself and returns the first that accepts the action,
// without performing it. It needs the responder to be owned by a shared_ptr.
std::shared_ptr<Responder> Responder::targetForAction(std::string_view action, const std::shared_ptr<Responder>& sender)
{
    for (auto responder = shared_from_this(); responder; responder = responder->nextResponder())
        if (responder->canPerformAction(action, sender))
            return responder;
    return nullptr;
}

}
