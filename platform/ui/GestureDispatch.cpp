// What a window does with an event's touches after the gesture recognisers have seen them.
#include "platform/ui/GestureDispatch.h"

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

namespace {

using GState = GestureRecognizerState;

// Began and Changed are not terminal: a continuous gesture in those states keeps its sequence
// open.
bool isTerminal(GState state)
{
    return state == GState::Ended || state == GState::Cancelled || state == GState::Failed;
}

bool isUndecided(const GestureRecognizer& recognizer)
{
    return recognizer.state() == GState::Possible;
}

// Controls whose own action is a single tap: that tap is theirs, not a tap
// recogniser's on a view around them.
bool takesItsOwnTap(const View& view)
{
    // A disabled control takes no tap, so a tap recogniser on a view around it still gets its
    // chance.
    auto control = dynamic_cast<const Control*>(&view);
    if (!control || !control->isEnabled())
        return false;
    return dynamic_cast<const Button*>(control) || dynamic_cast<const Switch*>(control)
        || dynamic_cast<const SegmentedControl*>(control) || dynamic_cast<const PageControl*>(control);
}

bool isSingleTap(const GestureRecognizer& recognizer)
{
    auto tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
    return tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
}

// One delegate's yes is enough. Each delegate is asked with its own recogniser first.
bool simultaneous(GestureRecognizer& a, GestureRecognizer& b)
{
    auto da = a.delegate();
    auto db = b.delegate();
    return (da && da->shouldRecognizeSimultaneously(a, b)) || (db && db->shouldRecognizeSimultaneously(b, a));
}

}

// One touch sequence, from the first finger down until resetAll. Recognisers that take a touch
// join the arena and ask here before they begin; each touch has a record of what its view has seen
// and what is held back from it. deliver() feeds the recognisers first, then settles the records,
// so the routing reflects what they have just decided.
struct GestureDispatch::State : GestureRecognizer::Arbiter {
    // A Holding record has at least one held phase, which settle relies on when it reads the
    // first. Cancelled is final: the view gets nothing more of that touch from the held phases.
    enum class Mode { Delivering, Holding, Cancelled };
    struct TouchRecord {
        std::shared_ptr<Touch> touch;
        std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
        Mode mode { Mode::Delivering };
        bool viewBegan { false };
        bool ended { false };
        std::vector<HeldTouches::Phase> held;
    };

    // Weak, because a shared pointer to itself would keep the state alive for ever. join locks it
    // to hand itself out as arbiter.
    std::weak_ptr<State> self;
    std::vector<std::shared_ptr<GestureRecognizer>> arena;
    std::vector<TouchRecord> records;
    std::function<void(const GestureDispatchResult&)> asyncHandler;
    // Above zero while deliver or cancelAll runs. State changes reported then do not go to the
    // async handler.
    int deliveryDepth { 0 };

    bool inArena(const GestureRecognizer& recognizer) const
    {
        return std::any_of(arena.begin(), arena.end(), [&](auto& r) { return r.get() == &recognizer; });
    }

    // A recogniser joins once per sequence, however many touches it takes.
    void join(const std::shared_ptr<GestureRecognizer>& recognizer)
    {
        if (inArena(*recognizer))
            return;
        arena.push_back(recognizer);
        recognizer->setArbiter(std::static_pointer_cast<GestureRecognizer::Arbiter>(self.lock()));
    }

    // The pointer goes into the records vector, so it is good only until a record is added or the
    // sequence is reset.
    TouchRecord* recordFor(const std::shared_ptr<Touch>& touch)
    {
        auto found = std::find_if(records.begin(), records.end(), [&](auto& r) { return r.touch == touch; });
        return found == records.end() ? nullptr : &*found;
    }

    // --- Arbitration ---

    void recognizerWantsToBegin(GestureRecognizer& recognizer) override { resolve(recognizer); }

    void recognizerChangedState(GestureRecognizer& recognizer) override
    {
        // A decision may free others that waited for this one to fail, or doom them because it
        // recognised.
        if (isTerminal(recognizer.state()) || recognizer.hasRecognized())
            resolvePending(&recognizer);
        // Outside a delivery, as when a timer decides a gesture, no return value can carry the
        // outcome to the window, so it goes through the handler.
        if (deliveryDepth == 0)
            flushAsync();
    }

    // Decides a recogniser's wish to begin: failure requirements first, then its delegate, then
    // rivals that have already recognised. Say a single tap requires a double tap to fail: while
    // the double tap is Possible the single tap stays pending, once it fails resolvePending comes
    // back here and the single tap may be granted, and if it recognises the single tap is refused.
    void resolve(GestureRecognizer& recognizer)
    {
        if (!recognizer.pendingState())
            return;
        for (auto& weakRequired : recognizer.failureRequirements()) {
            auto required = weakRequired.lock();
            if (!required || !inArena(*required))
                continue; // not part of this sequence: it cannot recognise, so it counts as failed
            if (required->hasRecognized()) {
                recognizer.refusePendingState();
                return;
            }
            if (isUndecided(*required))
                return; // wait for it to decide
        }
        auto delegate = recognizer.delegate();
        if (delegate && !delegate->gestureRecognizerShouldBegin(recognizer)) {
            recognizer.refusePendingState();
            return;
        }
        for (auto& other : arena) {
            // A continuous gesture that is over no longer stands in the way, while a discrete one
            // that has recognised blocks rivals until the sequence is reset.
            if (other.get() == &recognizer || !other->hasRecognized() || (isTerminal(other->state()) && other->isContinuous()))
                continue;
            // Refusal takes three things: no delegate allows both, the other can prevent this one,
            // and this one can be prevented by it.
            if (!simultaneous(recognizer, *other) && other->canPrevent(recognizer) && recognizer.canBePrevented(*other)) {
                recognizer.refusePendingState();
                return;
            }
        }
        // Keeps the recogniser alive through the grant and the loop after it, even if the arena
        // lets go of it meanwhile.
        auto keepAlive = recognizer.shared_from_this();
        recognizer.grantPendingState();
        // Winning excludes every undecided rival that may not recognise alongside.
        auto rivals = arena;
        // Walks a copy, since a state change reported back outside a delivery can end the sequence
        // and empty the arena. Each rival's state is read afresh, as an earlier refusal may have
        // led to its decision.
        for (auto& other : rivals) {
            if (other.get() == &recognizer || !isUndecided(*other))
                continue;
            if (!simultaneous(recognizer, *other) && recognizer.canPrevent(*other) && other->canBePrevented(recognizer))
                other->refusePendingState();
        }
    }

    void resolvePending(GestureRecognizer* changed)
    {
        // A copy again, because resolve can change the arena. pendingState is asked at each turn,
        // since resolving one recogniser may already have settled the next.
        auto waiting = arena;
        for (auto& recognizer : waiting) {
            if (recognizer.get() != changed && recognizer->pendingState())
                resolve(*recognizer);
        }
    }

    // --- Routing to the view ---

    std::vector<std::shared_ptr<GestureRecognizer>> recognizersOf(const TouchRecord& record) const
    {
        std::vector<std::shared_ptr<GestureRecognizer>> result;
        // Recognisers that are gone are skipped, so they neither delay nor cancel the touch.
        for (auto& weak : record.recognizers) {
            if (auto recognizer = weak.lock())
                result.push_back(recognizer);
        }
        return result;
    }

    bool cancelsView(const TouchRecord& record) const
    {
        auto recognizers = recognizersOf(record);
        return std::any_of(recognizers.begin(), recognizers.end(),
            [](auto& r) { return r->hasRecognized() && r->cancelsTouchesInView(); });
    }

    // Only an undecided recogniser delays. Once it recognises or fails the touch is free, unless
    // cancelsView takes it.
    bool delaysBegan(const TouchRecord& record) const
    {
        auto recognizers = recognizersOf(record);
        return std::any_of(recognizers.begin(), recognizers.end(),
            [](auto& r) { return isUndecided(*r) && r->delaysTouchesBegan(); });
    }

    bool delaysEnded(const TouchRecord& record) const
    {
        auto recognizers = recognizersOf(record);
        // A recogniser that delays the beginning delays the end as well, even if it does not ask
        // for that separately.
        return std::any_of(recognizers.begin(), recognizers.end(),
            [](auto& r) { return isUndecided(*r) && (r->delaysTouchesEnded() || r->delaysTouchesBegan()); });
    }

    static void hold(TouchRecord& record, HeldTouches::Phase phase)
    {
        record.mode = Mode::Holding;
        if (phase == HeldTouches::Phase::Moved && !record.held.empty() && record.held.back() == phase)
            return; // the touch carries its latest location; one move stands for many
        // Phases Began, Moved, Moved, Ended are kept as Began, Moved, Ended.
        record.held.push_back(phase);
    }

    // Decides an already known touch after recognisers changed: cancel it
    // in the view, drop or release what was held. Returns true when the
    // view must now see it cancelled.
    bool settle(TouchRecord& record, GestureDispatchResult& result)
    {
        if (record.mode == Mode::Cancelled)
            return false;
        // Checked before any release, so held phases are dropped rather than shown to a view that
        // is about to lose the touch. A view that never saw the touch begin needs no cancellation,
        // hence the return value.
        if (cancelsView(record)) {
            record.mode = Mode::Cancelled;
            record.held.clear();
            return record.viewBegan;
        }
        if (record.mode == Mode::Holding) {
            // The first held phase tells why the touch is held: a held Began waits on delaysBegan,
            // while a touch whose view already saw it begin waits on delaysEnded.
            bool stillHeld = record.held.front() == HeldTouches::Phase::Began ? delaysBegan(record) : delaysEnded(record);
            if (stillHeld)
                return false;
            for (auto phase : record.held) {
                // Touches join the last group only if it has their phase, which keeps each touch's
                // phases in order. If A and B both held just Began, they come out as one group; if
                // A held Began and Moved, B's Began opens a third group after them.
                if (!result.released.empty() && result.released.back().phase == phase
                    && std::find(result.released.back().touches.begin(), result.released.back().touches.end(), record.touch) == result.released.back().touches.end()) {
                    result.released.back().touches.push_back(record.touch);
                } else {
                    result.released.push_back({ phase, { record.touch } });
                }
                // From here on a cancellation of this touch has to reach the view.
                if (phase == HeldTouches::Phase::Began)
                    record.viewBegan = true;
            }
            record.held.clear();
            record.mode = Mode::Delivering;
        }
        return false;
    }

    // The touches in `skip` belong to the event being delivered: deliver settles those itself,
    // where a cancellation becomes the event's routing instead of an entry in the result.
    void sweep(GestureDispatchResult& result, const TouchSet& skip)
    {
        for (auto& record : records) {
            if (std::find(skip.begin(), skip.end(), record.touch) != skip.end())
                continue;
            if (settle(record, result))
                result.cancelled.push_back(record.touch);
        }
    }

    void flushAsync()
    {
        GestureDispatchResult result;
        sweep(result, {});
        // Done before the handler is called, so a handler that starts new touches does not meet
        // the records of a finished sequence. The result holds its own references to the touches.
        finishSequenceIfDone();
        if ((!result.released.empty() || !result.cancelled.empty()) && asyncHandler)
            asyncHandler(result);
    }

    // --- Sequence life ---

    bool sequenceDone() const
    {
        for (auto& record : records) {
            if (!record.ended)
                return false;
        }
        for (auto& recognizer : arena) {
            auto state = recognizer->state();
            if (state == GState::Began || state == GState::Changed)
                return false;
            if (state == GState::Possible && (recognizer->isAwaitingMoreTouches() || recognizer->pendingState()))
                return false;
        }
        return true;
    }

    void finishSequenceIfDone()
    {
        // With nothing to reset there is no sequence to finish.
        if (arena.empty() && records.empty())
            return;
        if (!sequenceDone())
            return;
        resetAll();
    }

    void resetAll()
    {
        // The arena is emptied and each arbiter detached before reset, so a state change during
        // reset does not come back here to arbitrate a sequence that is over.
        auto finished = std::move(arena);
        arena.clear();
        records.clear();
        for (auto& recognizer : finished) {
            recognizer->setArbiter({});
            recognizer->reset();
        }
    }

    // A recogniser that lost all its touches without deciding has failed,
    // unless it expects more (a multi-tap between taps) or waits on another.
    void failIfAbandoned(GestureRecognizer& recognizer)
    {
        if (isUndecided(recognizer) && recognizer.touches().empty() && !recognizer.isAwaitingMoreTouches() && !recognizer.pendingState())
            recognizer.setState(GState::Failed);
    }
};

GestureDispatch::GestureDispatch()
    : m_state(std::make_shared<State>())
{
    // Set only now, since the state cannot point to itself until the shared pointer that owns it
    // exists.
    m_state->self = m_state;
}

GestureDispatch::~GestureDispatch()
{
    // Recognisers are shared with their views and may outlive the dispatch, so they are detached
    // and reset here.
    m_state->resetAll();
}

void GestureDispatch::setAsyncHandler(std::function<void(const GestureDispatchResult&)> handler)
{
    m_state->asyncHandler = std::move(handler);
}

std::vector<std::shared_ptr<GestureRecognizer>> GestureDispatch::activeRecognizers() const
{
    return m_state->arena;
}

void GestureDispatch::cancelAll()
{
    // The raised depth keeps these cancellations from the async handler. Recognisers not in
    // progress are not cancelled, just reset with the rest by resetAll.
    m_state->deliveryDepth++;
    auto recognizers = m_state->arena;
    for (auto& recognizer : recognizers) {
        if (recognizer->state() == GestureRecognizerState::Began || recognizer->state() == GestureRecognizerState::Changed)
            recognizer->setState(GestureRecognizerState::Cancelled);
    }
    m_state->deliveryDepth--;
    m_state->resetAll();
}

// Runs one event through recognisers, then routes it to the view. The first touch's phase stands
// for the whole event, so all touches passed together must share it. An event with no touches
// changes nothing.
GestureDispatchResult GestureDispatch::deliver(const Event& event, const TouchSet& touches, const std::vector<std::shared_ptr<View>>& hitTestChain)
{
    GestureDispatchResult result;
    if (touches.empty())
        return result;
    auto& state = *m_state;
    // Holds the state until the end, even if a callback destroys the dispatch while it runs.
    auto keepAlive = m_state;
    state.deliveryDepth++;

    TouchPhase phase = touches.front()->phase();
    if (phase == TouchPhase::Began) {
        // Clears a sequence that is over but was not yet reset, so its decided recognisers can
        // take part in the new one.
        state.finishSequenceIfDone();
        std::vector<std::shared_ptr<GestureRecognizer>> candidates;
        bool aboveTapControl = false;
        for (auto& view : hitTestChain) {
            if (!view)
                continue;
            for (auto& recognizer : view->gestureRecognizers()) {
                if (!state.inArena(*recognizer) && recognizer->state() != GState::Possible)
                    recognizer->reset(); // left decided outside any sequence (switched off, driven by hand)
                // The chain is walked in order and the flag is set only after a view's own
                // recognisers were looked at. A single tap attached to a button itself therefore
                // stays, one on a later view is passed over, and a double tap there still takes
                // part.
                if (aboveTapControl && isSingleTap(*recognizer))
                    continue;
                if (recognizer->isEnabled() && !isTerminal(recognizer->state()) && !recognizer->pendingState())
                    candidates.push_back(recognizer);
            }
            aboveTapControl = aboveTapControl || takesItsOwnTap(*view);
        }
        // Collects the touches per recogniser, so that two fingers landing together arrive in one
        // touchesBegan call, after every touch has been added and has its record.
        std::vector<std::pair<std::shared_ptr<GestureRecognizer>, TouchSet>> began;
        for (auto& touch : touches) {
            State::TouchRecord record;
            record.touch = touch;
            for (auto& recognizer : candidates) {
                auto& followed = recognizer->touches();
                if (recognizer->requiresExclusiveTouchType() && !followed.empty() && followed.front()->type() != touch->type())
                    continue; // a finger does not join a pencil's gesture, nor the reverse
                auto delegate = recognizer->delegate();
                if (delegate && !delegate->shouldReceiveTouch(*recognizer, *touch))
                    continue;
                // Joined before it gets the touch, so that its arbiter is in place when it first
                // wants to begin.
                state.join(recognizer);
                recognizer->addTouch(touch);
                record.recognizers.push_back(recognizer);
                auto entry = std::find_if(began.begin(), began.end(), [&](auto& e) { return e.first == recognizer; });
                if (entry == began.end())
                    began.push_back({ recognizer, { touch } });
                else
                    entry->second.push_back(touch);
            }
            // Recorded even when no recogniser took the touch: the sequence stays open until it
            // ends, and later events can find it.
            state.records.push_back(std::move(record));
        }
        for (auto& [recognizer, recognizerTouches] : began)
            recognizer->touchesBegan(recognizerTouches, event);
    } else {
        std::vector<std::pair<std::shared_ptr<GestureRecognizer>, TouchSet>> targets;
        for (auto& touch : touches) {
            auto* record = state.recordFor(touch);
            // A touch with no record, for example after cancelAll, goes to no recogniser. The
            // routing below still delivers it to the view.
            if (!record)
                continue;
            for (auto& recognizer : state.recognizersOf(*record)) {
                if (!recognizer->isTracking(touch))
                    continue; // ignored, or already let go
                auto entry = std::find_if(targets.begin(), targets.end(), [&](auto& e) { return e.first == recognizer; });
                if (entry == targets.end())
                    targets.push_back({ recognizer, { touch } });
                else
                    entry->second.push_back(touch);
            }
            // Marked before the recognisers run, so sequenceDone already counts this touch as
            // finished.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                record->ended = true;
        }
        for (auto& [recognizer, recognizerTouches] : targets) {
            auto recognizerState = recognizer->state();
            bool following = recognizerState == GestureRecognizerState::Possible || recognizerState == GestureRecognizerState::Began
                || recognizerState == GestureRecognizerState::Changed;
            // Ended touches are let go even by a recogniser that is disabled or already decided,
            // which gets no call below. failIfAbandoned relies on this when it looks for touches
            // that remain.
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
                for (auto& touch : recognizerTouches)
                    recognizer->forgetTouch(touch);
            }
            if (!following || !recognizer->isEnabled())
                continue;
            if (phase == TouchPhase::Ended)
                recognizer->touchesEnded(recognizerTouches, event);
            else if (phase == TouchPhase::Cancelled)
                recognizer->touchesCancelled(recognizerTouches, event);
            else
                recognizer->touchesMoved(recognizerTouches, event);
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                state.failIfAbandoned(*recognizer);
        }
    }

    // Route this event's touches.
    HeldTouches::Phase heldPhase = phase == TouchPhase::Began ? HeldTouches::Phase::Began
        : phase == TouchPhase::Ended                          ? HeldTouches::Phase::Ended
        : phase == TouchPhase::Cancelled                      ? HeldTouches::Phase::Cancelled
                                                              : HeldTouches::Phase::Moved;
    // Settles the other fingers first: a recogniser decided by this event may release or cancel
    // touches the event does not mention.
    state.sweep(result, touches);
    TouchRouting routing = TouchRouting::Deliver;
    bool anyDeliver = false, anyHold = false, anyCancel = false;
    for (auto& touch : touches) {
        auto* record = state.recordFor(touch);
        if (!record) {
            anyDeliver = true;
            continue;
        }
        // May also release the touch's held phases into the result and set it back to Delivering,
        // so the mode is read only after this.
        if (state.settle(*record, result)) {
            anyCancel = true;
            continue;
        }
        if (record->mode == State::Mode::Cancelled)
            continue;
        // A touch already held stays held whatever the phase, which keeps its phases in order. A
        // touch not yet held starts being held only at Began or Ended, so a move alone never
        // starts it.
        bool holding = record->mode == State::Mode::Holding;
        if (heldPhase == HeldTouches::Phase::Began && state.delaysBegan(*record))
            holding = true;
        else if (heldPhase == HeldTouches::Phase::Ended && state.delaysEnded(*record))
            holding = true;
        if (heldPhase == HeldTouches::Phase::Cancelled && holding) {
            // Nothing of this touch reached the view yet: it never needs to hear of it.
            bool viewSawIt = record->viewBegan;
            record->held.clear();
            record->mode = State::Mode::Cancelled;
            if (viewSawIt)
                anyDeliver = true;
            continue;
        }
        if (holding) {
            State::hold(*record, heldPhase);
            anyHold = true;
            continue;
        }
        if (heldPhase == HeldTouches::Phase::Began)
            record->viewBegan = true;
        anyDeliver = true;
    }
    // One routing covers the whole event, the strongest wish winning: if one touch is cancelled
    // and another delivered, it is Cancel, and Hold results only when no touch is to be delivered
    // or cancelled.
    if (anyCancel)
        routing = TouchRouting::Cancel;
    else if (anyDeliver)
        routing = TouchRouting::Deliver;
    else if (anyHold)
        routing = TouchRouting::Hold;
    else
        routing = TouchRouting::Drop;
    result.routing = routing;

    state.deliveryDepth--;
    // Last, because resetting drops the records that the routing above reads.
    state.finishSequenceIfDone();
    return result;
}

}
