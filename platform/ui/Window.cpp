// Windows: the root of a view tree, routing touches and keys, key window and levels.
#include "platform/ui/Window.h"

#include "platform/gfx/Context.h"
#include "platform/ui/Application.h"
#include "platform/ui/Event.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

namespace ui {

namespace {

// Both endings count alike, so a cancelled touch is cleaned up just as a lifted one is.
bool isOver(TouchPhase phase)
{
    return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
}

TouchPhase phaseOf(HeldTouches::Phase phase)
{
    switch (phase) {
    case HeldTouches::Phase::Began:
        return TouchPhase::Began;
    case HeldTouches::Phase::Moved:
        return TouchPhase::Moved;
    case HeldTouches::Phase::Ended:
        return TouchPhase::Ended;
    case HeldTouches::Phase::Cancelled:
        return TouchPhase::Cancelled;
    }
    // Reached only for a value outside the enumerators; the cases above return for the named ones.
    return TouchPhase::Moved;
}

// Touches grouped by the view they belong to, in first-seen order.
std::vector<std::pair<std::shared_ptr<View>, TouchSet>> byView(const TouchSet& touches)
{
    std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
    for (auto& touch : touches) {
        auto view = touch->view();
        // A linear search keeps the groups in arrival order, which a map keyed by pointer would
        // not. Touches 1, 2, 3 on views A, B, A give A with {1, 3}, then B with {2}. Touches
        // without a view share one group whose view is null.
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& group) { return group.first == view; });
        if (it == groups.end())
            groups.push_back({ view, { touch } });
        else
            it->second.push_back(touch);
    }
    return groups;
}

}

std::shared_ptr<Window> Window::create()
{
    return create(Screen::main().bounds());
}

std::shared_ptr<Window> Window::create(gfx::Rect frame)
{
    // The constructor is protected, so std::make_shared cannot call it.
    auto window = std::shared_ptr<Window>(new Window(frame));
    // The window owns the dispatch and the dispatch keeps this handler, so a strong pointer here
    // would form a cycle and the window would never be destroyed.
    std::weak_ptr<Window> weak = window;
    window->m_gestures->setAsyncHandler([weak](const GestureDispatchResult& result) {
        if (auto window = weak.lock())
            window->applyAsync(result);
    });
    return window;
}

Window::Window(gfx::Rect frame)
    : View(frame)
    , m_gestures(std::make_unique<GestureDispatch>())
{
    // Calls the base version by name: Window::setHidden goes on to sharedView() and to the
    // Application, and no shared_ptr owns the window during construction.
    View::setHidden(true);
}

Window::~Window()
{
    // Passes a plain reference, since no shared_ptr to the window can be made any more once its
    // destructor runs.
    Application::shared().windowGone(*this);
}

void Window::setHidden(bool hidden)
{
    // Read before the base call changes it. Setting the same value again then stops below, so the
    // Application and the root controller hear only of real changes.
    bool wasHidden = isHidden();
    View::setHidden(hidden);
    if (wasHidden == hidden)
        return;
    auto self = std::static_pointer_cast<Window>(sharedView());
    if (!hidden) {
        Application::shared().windowShown(self);
        if (m_rootViewController) {
            m_rootViewController->beginAppearanceTransition(true, false);
            m_rootViewController->endAppearanceTransition();
        }
    } else {
        // Gestures are cancelled before the root controller begins to disappear.
        m_gestures->cancelAll();
        if (m_rootViewController) {
            m_rootViewController->beginAppearanceTransition(false, false);
            m_rootViewController->endAppearanceTransition();
        }
    }
}

// The old root leaves completely before the new one enters. Appearance calls are made only while
// the window is shown; for a hidden window, setHidden(false) makes them later. A null controller
// leaves the window without a root.
void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == m_rootViewController)
        return;
    bool visible = !isHidden();
    // The move empties the member, so rootViewController() returns null while the old controller's
    // disappearance calls run.
    auto old = std::move(m_rootViewController);
    if (old) {
        if (visible)
            old->beginAppearanceTransition(false, false);
        // Asks only for a view that is already loaded, and leaves it alone if it has since been
        // moved under another parent.
        if (auto view = old->viewIfLoaded(); view && view->superview().get() == this)
            view->removeFromSuperview();
        if (visible)
            old->endAppearanceTransition();
    }
    m_rootViewController = std::move(controller);
    if (!m_rootViewController)
        return;
    auto view = m_rootViewController->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    if (visible)
        m_rootViewController->beginAppearanceTransition(true, false);
    // Inserted between the begin and end calls, at index 0, so that subviews added straight to the
    // window stay after the root view in order.
    insertSubview(view, 0);
    if (visible)
        m_rootViewController->endAppearanceTransition();
}

void Window::setWindowLevel(double level)
{
    m_windowLevel = level;
    layer()->setZPosition(level);
}

void Window::makeKeyAndVisible()
{
    // Key first: the root controller's appearance finds its window key, so
    // what it presents or focuses as it appears goes to this window.
    makeKey();
    setHidden(false);
}

void Window::makeKey()
{
    // The window keeps no key flag of its own; the Application holds the key window and
    // isKeyWindow() compares against it.
    Application::shared().windowBecameKey(std::static_pointer_cast<Window>(sharedView()));
}

bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow().get() == this;
}

void Window::setFirstResponder(const std::shared_ptr<Responder>& responder)
{
    // The record changes even during a handover; only the notice to the Application is held back
    // while m_handingOver is not zero.
    m_firstResponder = responder;
    if (m_handingOver == 0)
        Application::shared().firstResponderChanged(*this);
}

bool Window::forceResignFirstResponder()
{
    // Clears the window's record without asking the responder. The result is true in either case,
    // also when there was no responder or it has already been destroyed.
    auto responder = firstResponder();
    if (!responder)
        return true;
    setFirstResponder(nullptr);
    // A text field or view taken out of editing draws itself again, without
    // its caret and focus marks.
    if (auto* view = dynamic_cast<View*>(responder.get()))
        view->setNeedsDisplay();
    return true;
}

std::shared_ptr<Responder> Window::nextResponder() const
{
    return Application::sharedPointer();
}

// Each inset is how far the window reaches into the screen's band on that side, in the order top,
// left, bottom, right. With the screen's top at 0 and a top band of 50, a window starting at 20
// gets 0 + 50 - 20 = 30; one starting at 100 would get -50, which becomes 0.
gfx::EdgeInsets Window::windowSafeAreaInsets() const
{
    auto screen = Screen::main().bounds();
    auto insets = Screen::main().safeAreaInsets();
    auto frame = this->frame();
    return { std::max(0.0, screen.minY() + insets.top - frame.minY()),
        std::max(0.0, screen.minX() + insets.left - frame.minX()),
        std::max(0.0, frame.maxY() - (screen.maxY() - insets.bottom)),
        std::max(0.0, frame.maxX() - (screen.maxX() - insets.right)) };
}

void Window::renderIntoScreenContext(gfx::Context& context)
{
    layer()->renderInSuperlayerSpace(context);
}

// Touches.

TouchSet Window::filterForView(const std::shared_ptr<View>& view, const TouchSet& touches, TouchPhase phase)
{
    // Decides once, as a touch begins, whether its view may have it, and stores the answer in
    // m_withheld (true means kept from the view). The answer stands until the touch ends or all
    // touches are cancelled.
    TouchSet result;
    for (auto& touch : touches) {
        auto key = touch.get();
        if (phase == TouchPhase::Began && !m_withheld.contains(key)) {
            bool withhold = false;
            auto exclusive = m_exclusiveView.lock();
            bool othersActive = false;
            bool sameViewActive = false;
            // Only other touches that views really receive count as active; withheld ones block
            // nobody.
            for (auto& [other, held] : m_withheld) {
                if (other == key || held)
                    continue;
                othersActive = true;
                if (other->view() == view)
                    sameViewActive = true;
            }
            // While another view holds the screen exclusively, a new touch elsewhere is withheld.
            if (exclusive && exclusive != view && othersActive)
                withhold = true;
            // An exclusive view also cannot start while only other views have touches; further
            // touches on it are let through if it already has one.
            if (view->isExclusiveTouch() && othersActive && !sameViewActive)
                withhold = true;
            // Touches of the same batch see each other's answers: if two land together on a view
            // without multiple touch, the first is stored as false and the second, finding it
            // active, as true.
            if (!view->isMultipleTouchEnabled() && sameViewActive)
                withhold = true;
            // Stored even when false, because later touches find the active ones through this map.
            m_withheld[key] = withhold;
            if (!withhold && view->isExclusiveTouch())
                m_exclusiveView = view;
        }
        auto it = m_withheld.find(key);
        if (it != m_withheld.end() && it->second)
            continue;
        result.push_back(touch);
    }
    return result;
}

void Window::deliver(const std::shared_ptr<View>& view, const TouchSet& touches, TouchPhase phase, const Event& event)
{
    if (!view || touches.empty())
        return;
    TouchSet shown;
    // Checks the stored answers again, because moved, ended, released and cancelled touches come
    // here without passing filterForView.
    for (auto& touch : touches) {
        auto it = m_withheld.find(touch.get());
        if (it == m_withheld.end() || !it->second)
            shown.push_back(touch);
    }
    if (shown.empty())
        return;
    switch (phase) {
    case TouchPhase::Began:
        view->touchesBegan(shown, event);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        view->touchesMoved(shown, event);
        break;
    case TouchPhase::Ended:
        view->touchesEnded(shown, event);
        break;
    case TouchPhase::Cancelled:
        view->touchesCancelled(shown, event);
        break;
    }
}

// The order matters: touches the gestures had held go out first, each group in the phase it was
// held in, then cancellations, then this event's own touches. A view thus gets a held Began before
// the Moved or Ended that follows it.
void Window::applyRouting(const GestureDispatchResult& result, const std::shared_ptr<View>& view, const TouchSet& touches,
    TouchPhase phase, const Event& event)
{
    for (auto& held : result.released)
        for (auto& [heldView, heldTouches] : byView(held.touches))
            deliver(heldView, heldTouches, phaseOf(held.phase), event);
    for (auto& [cancelView, cancelTouches] : byView(result.cancelled))
        deliver(cancelView, cancelTouches, TouchPhase::Cancelled, event);
    switch (result.routing) {
    case TouchRouting::Deliver:
        deliver(view, touches, phase, event);
        break;
    case TouchRouting::Cancel:
        deliver(view, touches, TouchPhase::Cancelled, event);
        break;
    // This event's touches do not reach the view; what was released or cancelled has already gone
    // out above.
    case TouchRouting::Hold:
    case TouchRouting::Drop:
        break;
    }
}

// Handles results the dispatch reports outside sendTouches. There are no current touches, so the
// null view makes the last delivery return at once and the Moved phase has no effect; only the
// released and cancelled touches go out.
void Window::applyAsync(const GestureDispatchResult& result)
{
    Event event(EventType::Touches, base::Clock::current().now());
    applyRouting(result, nullptr, {}, TouchPhase::Moved, event);
}

void Window::sendTouches(const Event& event, const TouchSet& changed, TouchPhase phase)
{
    auto self = std::static_pointer_cast<Window>(sharedView());
    if (phase == TouchPhase::Began) {
        for (auto& touch : changed) {
            touch->setWindow(self);
            // The view is chosen at touch down only. Later phases go to the same view, even when
            // the finger has left its bounds.
            auto hit = hitTest(touch->locationIn(nullptr), &event);
            touch->setView(hit);
        }
    }
    for (auto& [view, touches] : byView(changed)) {
        if (!view) {
            // The view these touches began on is gone (a list reloaded under
            // the finger): the gestures following them must still hear them
            // move and end, or their sequence never finishes and no later
            // touch is recognised.
            if (phase != TouchPhase::Began)
                (void)m_gestures->deliver(event, touches, {});
            // A Began that hit no view reaches neither the gestures nor a view.
            continue;
        }
        // Filtering applies to what the view gets; the gestures below are given all the touches,
        // withheld ones included. Later phases need no filter here because deliver() checks the
        // stored answers.
        auto shown = phase == TouchPhase::Began ? filterForView(view, touches, phase) : touches;
        std::vector<std::shared_ptr<View>> chain;
        // Runs from the hit view up to the root, innermost first.
        for (auto v = view; v; v = v->superview())
            chain.push_back(v);
        auto result = m_gestures->deliver(event, touches, chain);
        applyRouting(result, view, shown, phase, event);
    }
    if (isOver(phase)) {
        for (auto& touch : changed) {
            // Erased only after delivery, which still needs the answer. The key is a raw pointer,
            // so an entry left behind could be taken for that of a new touch at the same address.
            m_withheld.erase(touch.get());
        }
        // The exclusive hold lasts until the view's last delivered touch is over: with two fingers
        // on it, lifting one keeps other views blocked.
        bool exclusiveActive = false;
        auto exclusive = m_exclusiveView.lock();
        for (auto& [touch, held] : m_withheld)
            if (!held && exclusive && touch->view() == exclusive)
                exclusiveActive = true;
        if (!exclusiveActive)
            m_exclusiveView.reset();
    }
}

void Window::cancelAllTouches()
{
    m_gestures->cancelAll();
    // With the answers and the exclusive view forgotten, the next touch down is judged as if no
    // other were active.
    m_withheld.clear();
    m_exclusiveView.reset();
}

void Window::sendKeys(const Event& event, bool pressed)
{
    // The responder is held weakly, so one that has been destroyed also falls back to the window.
    std::shared_ptr<Responder> target = firstResponder();
    if (!target)
        target = sharedView();
    if (pressed)
        target->pressesBegan(event.keys(), event);
    else
        target->pressesEnded(event.keys(), event);
}

}
