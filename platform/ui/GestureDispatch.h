#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class Event;
class GestureRecognizer;
class Touch;
class View;

// What the window does with the touches of one event after the gesture
// recognisers of the hit-test chain have seen them.
enum class TouchRouting {
    Deliver, // hand the touches to the view as usual
    Hold,    // keep them from the view for now (a recogniser delays touches began/ended)
    Cancel,  // send the view touchesCancelled for these touches now, once
    Drop,    // the view no longer gets these touches (already cancelled or recognised)
};

// Touches the view did not get when they happened, released to it now
// because the recogniser that held them failed. Delivered in order, before
// the touches of the current event.
struct HeldTouches {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase { Phase::Began };
    std::vector<std::shared_ptr<Touch>> touches;
};

struct GestureDispatchResult {
    TouchRouting routing { TouchRouting::Deliver };
    std::vector<HeldTouches> released;
    // Touches the view had already received and must now see cancelled
    // (a recogniser with cancelsTouchesInView recognised).
    std::vector<std::shared_ptr<Touch>> cancelled;
};

// Feeds touches to the gesture recognisers attached to the views of a
// hit-test chain and arbitrates between them: requirement to fail, the
// delegates' should-begin / should-receive / simultaneous answers, and
// exclusivity (one recogniser wins unless both allow simultaneous
// recognition). One per window; the window owns it.
class GestureDispatch {
public:
    GestureDispatch();
    ~GestureDispatch();
    GestureDispatch(const GestureDispatch&) = delete;
    GestureDispatch& operator=(const GestureDispatch&) = delete;

    // `touches` are the touches that changed in `event` (all in the same
    // phase). `hitTestChain` is the hit view of those touches followed by
    // its superviews up to the window; it is read only when a touch begins:
    // later phases go to the recognisers that took the touch then.
    GestureDispatchResult deliver(const Event& event, const std::vector<std::shared_ptr<Touch>>& touches,
        const std::vector<std::shared_ptr<View>>& hitTestChain);

    // Recognisers can change state between events (a long-press timer, a
    // tap waiting for a second tap that never comes). The window installs
    // this handler to receive the resulting releases and cancellations.
    void setAsyncHandler(std::function<void(const GestureDispatchResult&)> handler);

    // Recognisers currently following touches, in hit-test order.
    std::vector<std::shared_ptr<GestureRecognizer>> activeRecognizers() const;

    // Forgets every tracked touch and resets the recognisers (window hidden, app to background).
    void cancelAll();

private:
    struct State;
    std::shared_ptr<State> m_state; // shared: recognisers reach it weakly to report timer-driven changes
};

}
