// The base of gesture recognisers: states, touches, targets and how recognisers yield to each other.
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace ui {

// Holds the state machine behind gestures. Subclasses ask for a state through setState(); a move
// from Possible to Began or Recognized goes to the arbiter if there is one, which answers through
// grantPendingState() or refusePendingState(). Accepted changes go through commit(), which stores
// the state, runs the target actions and then tells the arbiter. Touch lists are kept beside this,
// and reset() clears both for the next sequence.
GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(const void* target, Action action)
{
    m_actions.push_back({ target, std::move(action) });
}

// Drops every action registered under this pointer, since addTarget() accepts the same target more
// than once.
void GestureRecognizer::removeTarget(const void* target)
{
    std::erase_if(m_actions, [&](const TargetAction& entry) { return entry.target == target; });
}

void GestureRecognizer::attachToView(std::weak_ptr<View> view)
{
    m_view = std::move(view);
    // Covers an empty pointer as well as a view that is already gone; attaching to a live view
    // leaves the state alone.
    if (m_view.expired())
        reset();
}

void GestureRecognizer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled && !m_arbiter.expired()) {
        // A recogniser switched off mid-gesture ends it as cancelled; the sequence's end resets it.
        if (m_state == State::Began || m_state == State::Changed)
            setState(State::Cancelled);
        else if (m_state == State::Possible)
            setState(State::Failed);
    }
}

void GestureRecognizer::require(const std::shared_ptr<GestureRecognizer>& toFail)
{
    if (toFail && toFail.get() != this)
        m_requiredToFail.push_back(toFail);
}

void GestureRecognizer::setState(State state)
{
    // Recognized has the same value as Ended, so setState(Ended) from Possible also counts as a
    // wish to begin.
    bool beginning = m_state == State::Possible && (state == State::Began || state == State::Recognized);
    if (beginning) {
        if (auto arbiter = m_arbiter.lock()) {
            // m_state stays Possible while the wish is pending; only a grant commits it.
            m_pendingState = state;
            arbiter->recognizerWantsToBegin(*this);
            return;
        }
        // Driven directly (no dispatch): only the delegate can refuse.
        auto delegate = m_delegate.lock();
        if (delegate && !delegate->gestureRecognizerShouldBegin(*this))
            state = State::Failed;
    }
    // Changed may repeat, because each further movement has to reach the actions; any other
    // repeated state is dropped.
    if (state == m_state && state != State::Changed)
        return;
    commit(state);
}

void GestureRecognizer::grantPendingState()
{
    if (!m_pendingState)
        return;
    State state = *m_pendingState;
    // Cleared before commit(), which runs actions and does not itself clear the wish for Began.
    m_pendingState.reset();
    commit(state);
}

void GestureRecognizer::refusePendingState()
{
    m_pendingState.reset();
    // The wish may be refused after the recogniser has already left Possible; that later state is
    // kept.
    if (m_state == State::Possible)
        commit(State::Failed);
}

void GestureRecognizer::commit(State state)
{
    State previous = m_state;
    m_state = state;
    // Stays true after the gesture ends, until reset().
    if (previous == State::Possible && (state == State::Began || state == State::Recognized))
        m_hasRecognized = true;
    if (state == State::Failed || state == State::Cancelled || state == State::Ended)
        m_pendingState.reset();

    // Failed is silent, and so is Cancelled straight from Possible: targets that never heard a
    // beginning hear no end.
    bool heard = state == State::Began || state == State::Changed || state == State::Ended
        || (state == State::Cancelled && previous != State::Possible);
    if (heard)
        sendActions();
    if (auto arbiter = m_arbiter.lock())
        arbiter->recognizerChangedState(*this);
}

void GestureRecognizer::sendActions()
{
    auto self = shared_from_this(); // an action may drop the last other reference
    // Iterates over a copy so that an action can add or remove targets without invalidating the
    // loop.
    auto actions = m_actions;
    for (auto& entry : actions)
        entry.action(*this);
}

void GestureRecognizer::beginOrChange()
{
    if (state() == State::Possible)
        setState(State::Began);
    else if (state() == State::Began || state() == State::Changed)
        setState(State::Changed);
}

void GestureRecognizer::endOrFailBelowTwoTouches()
{
    if (numberOfTouches() >= 2)
        return;
    // With one finger left, a gesture under way ends, but one still Possible waits, as a second
    // finger may yet land.
    if (state() == State::Began || state() == State::Changed)
        setState(State::Ended);
    else if (state() == State::Possible && numberOfTouches() == 0)
        setState(State::Failed);
}

void GestureRecognizer::addTouch(const std::shared_ptr<Touch>& touch)
{
    if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end())
        m_touches.push_back(touch);
}

void GestureRecognizer::forgetTouch(const std::shared_ptr<Touch>& touch)
{
    auto found = std::find(m_touches.begin(), m_touches.end(), touch);
    if (found == m_touches.end())
        return;
    m_touches.erase(found);
    // Kept so that location() still has touches to average once the last finger lifts.
    m_endedTouches.push_back(touch);
}

bool GestureRecognizer::isTracking(const std::shared_ptr<Touch>& touch) const
{
    return std::find(m_touches.begin(), m_touches.end(), touch) != m_touches.end();
}

// Unlike forgetTouch(), does not keep the touch as ended, so it no longer counts towards
// location().
void GestureRecognizer::ignore(const std::shared_ptr<Touch>& touch)
{
    std::erase(m_touches, touch);
}

size_t GestureRecognizer::numberOfTouches() const
{
    return m_touches.size();
}

gfx::Point GestureRecognizer::locationOfTouch(size_t index, const View* in) const
{
    if (index >= m_touches.size())
        return {};
    return m_touches[index]->locationIn(in);
}

gfx::Point GestureRecognizer::location(const View* in) const
{
    // After the touches lift, the gesture is where they were last.
    const TouchSet& touches = m_touches.empty() ? m_endedTouches : m_touches;
    if (touches.empty())
        return {};
    gfx::Point sum;
    for (auto& touch : touches)
        sum += touch->locationIn(in);
    // Touches at (10, 20) and (30, 40) sum to (40, 60), and times 1/2 that gives (20, 30).
    return sum * (1.0 / static_cast<double>(touches.size()));
}

void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) { }
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) { }
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) { }

void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    if (m_state == State::Began || m_state == State::Changed)
        setState(State::Cancelled);
    else if (m_state == State::Possible)
        setState(State::Failed);
}

// Writes the state directly rather than through commit(), so neither actions nor the arbiter hear
// of it. Targets, delegate and failure requirements survive.
void GestureRecognizer::reset()
{
    m_state = State::Possible;
    m_pendingState.reset();
    m_hasRecognized = false;
    m_touches.clear();
    m_endedTouches.clear();
}

}
