#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/Forward.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {

class GestureRecognizer;

enum class GestureRecognizerState {
    Possible,
    Began,
    Changed,
    Ended,
    Cancelled,
    Failed,
    Recognized = Ended, // a discrete gesture (tap, swipe) goes from possible straight to recognized
};

// Optional answers; the defaults are what a recogniser without a delegate does.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool shouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& /*other*/) { return false; }
    virtual bool shouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
};

// Turns touch sequences into gestures. Attached to a view, it sees the
// touches that hit the view or its subviews before the view does (see
// GestureDispatch) and calls its actions as its state changes: on began,
// changed, ended and cancelled for continuous gestures, on recognized for
// discrete ones. Subclasses read touches in the touches… methods and move
// the state with setState; the dispatch arbitrates whether a wish to begin
// is granted.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using State = GestureRecognizerState;
    using Action = std::function<void(GestureRecognizer&)>;

    virtual ~GestureRecognizer();

    // Target-action: the target identifies the action for removal.
    void addTarget(const void* target, Action);
    template<typename T>
    void addTarget(const std::shared_ptr<T>& target, Action action) { addTarget(static_cast<const void*>(target.get()), std::move(action)); }
    void removeTarget(const void* target);

    State state() const { return m_state; }
    // For subclasses and tests: a move out of possible into began or recognized
    // is a wish, granted or refused by the dispatch's arbitration.
    void setState(State);

    std::shared_ptr<View> view() const { return m_view.lock(); }
    // Called by View::addGestureRecognizer (and with an empty pointer on removal).
    void attachToView(std::weak_ptr<View>);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool);

    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }

    // When the gesture is recognised the view's touches are cancelled.
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool value) { m_cancelsTouchesInView = value; }
    // The view gets touchesBegan only once this recogniser has failed.
    bool delaysTouchesBegan() const { return m_delaysTouchesBegan; }
    void setDelaysTouchesBegan(bool value) { m_delaysTouchesBegan = value; }
    // The view gets touchesEnded only once this recogniser has decided.
    bool delaysTouchesEnded() const { return m_delaysTouchesEnded; }
    void setDelaysTouchesEnded(bool value) { m_delaysTouchesEnded = value; }
    bool requiresExclusiveTouchType() const { return m_requiresExclusiveTouchType; }
    void setRequiresExclusiveTouchType(bool value) { m_requiresExclusiveTouchType = value; }

    // This recogniser may recognise only after `other` has failed.
    void require(const std::shared_ptr<GestureRecognizer>& toFail);

    // The centroid of the touches, in `view`'s coordinates (window coordinates for null).
    gfx::Point location(const View* in) const;
    size_t numberOfTouches() const;
    gfx::Point locationOfTouch(size_t index, const View* in) const;

    // Touch input, called by the dispatch. Overrides call the base first.
    virtual void touchesBegan(const TouchSet&, const Event&);
    virtual void touchesMoved(const TouchSet&, const Event&);
    virtual void touchesEnded(const TouchSet&, const Event&);
    virtual void touchesCancelled(const TouchSet&, const Event&);

    // Back to a clean possible state at the end of a touch sequence.
    virtual void reset();

    // True for a multi-tap recogniser between taps: it keeps its sequence open without touches.
    virtual bool isAwaitingMoreTouches() const { return false; }
    // Discrete recognisers send their action only once, on recognized.
    virtual bool isContinuous() const { return true; }

    // Whether recognising this prevents `other` (and the converse), unless simultaneous.
    virtual bool canPrevent(const GestureRecognizer&) const { return true; }
    virtual bool canBePrevented(const GestureRecognizer&) const { return true; }

    // True while the gesture has been recognised in this sequence (began, changed or recognized).
    bool hasRecognized() const { return m_hasRecognized; }

    // The dispatch's hooks: it hears every state wish and every change.
    struct Arbiter {
        virtual ~Arbiter() = default;
        virtual void recognizerWantsToBegin(GestureRecognizer&) = 0;
        virtual void recognizerChangedState(GestureRecognizer&) = 0;
    };
    void setArbiter(std::weak_ptr<Arbiter> arbiter) { m_arbiter = std::move(arbiter); }
    // The state wished for but not granted yet (waiting for another recogniser to fail).
    std::optional<State> pendingState() const { return m_pendingState; }
    const std::vector<std::weak_ptr<GestureRecognizer>>& failureRequirements() const { return m_requiredToFail; }
    // Grants or refuses the pending wish; the dispatch calls it.
    void grantPendingState();
    void refusePendingState();
    // Touches this recogniser follows now; touches that ended stay for location() until reset.
    const TouchSet& touches() const { return m_touches; }
    void forgetTouch(const std::shared_ptr<Touch>&);
    void addTouch(const std::shared_ptr<Touch>&);
    bool isTracking(const std::shared_ptr<Touch>&) const;
    // Stops following a touch for the rest of its life (a finger beyond a maximum).
    void ignore(const std::shared_ptr<Touch>&);

protected:
    GestureRecognizer() = default;

    // Sends the actions. Called on every committed change a target should hear.
    void sendActions();

    // The steps every continuous two-finger gesture takes: a new value begins
    // the gesture or changes it; lifting below two fingers ends it, or fails it
    // when it never began and no finger is left.
    void beginOrChange();
    void endOrFailBelowTwoTouches();

private:
    void commit(State);

    struct TargetAction {
        const void* target;
        Action action;
    };

    State m_state { State::Possible };
    std::optional<State> m_pendingState;
    bool m_hasRecognized { false };
    std::weak_ptr<View> m_view;
    std::vector<TargetAction> m_actions;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    std::weak_ptr<Arbiter> m_arbiter;
    std::vector<std::weak_ptr<GestureRecognizer>> m_requiredToFail;
    TouchSet m_touches;
    TouchSet m_endedTouches;
    bool m_enabled { true };
    bool m_cancelsTouchesInView { true };
    bool m_delaysTouchesBegan { false };
    bool m_delaysTouchesEnded { true };
    bool m_requiresExclusiveTouchType { true };
};

}
