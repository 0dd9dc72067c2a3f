// The pan recogniser: translation and velocity of moving fingers.
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/base/Clock.h"
#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create()
{
    struct Constructible : PanGestureRecognizer { };
    return std::make_shared<Constructible>();
}

gfx::Point PanGestureRecognizer::vectorToView(gfx::Point vector, const View* view)
{
    if (!view)
        return vector;
    // Converting the zero point too and subtracting it cancels the view's position, leaving only
    // its scale and rotation. For an unscaled view at (100, 50), the vector (10, 0) gives (-90,
    // -50) minus (-100, -50), which is (10, 0) again.
    return view->convertPointFrom(vector, nullptr) - view->convertPointFrom(gfx::Point(), nullptr);
}

gfx::Point PanGestureRecognizer::vectorFromView(gfx::Point vector, const View* view)
{
    if (!view)
        return vector;
    return view->convertPoint(vector, nullptr) - view->convertPoint(gfx::Point(), nullptr);
}

gfx::Point PanGestureRecognizer::translation(const View* in) const
{
    return vectorToView(m_translation, in);
}

void PanGestureRecognizer::setTranslation(gfx::Point translation, const View* in)
{
    m_translation = vectorFromView(translation, in);
    // Velocity starts afresh as well, so the next timed sample is taken unsmoothed.
    m_velocity = {};
}

gfx::Point PanGestureRecognizer::velocity(const View* in) const
{
    return vectorToView(m_velocity, in);
}

// A finger landing or lifting shifts the centroid without any movement. If a second finger lands
// at 200 beside one at 100, the centroid jumps to 150; without rebasing, the next sample would
// count those 50 as translation.
void PanGestureRecognizer::rebaseCentroid()
{
    if (numberOfTouches() > 0)
        m_lastCentroid = location(nullptr);
}

void PanGestureRecognizer::sample()
{
    // Timed by when the fingers moved, not when the move was handled: moves
    // that queued up while a frame was drawn keep their own spacing.
    double now = m_lastSampleTime;
    for (auto& touch : touches())
        now = std::max(now, touch->timestamp());
    gfx::Point centroid = location(nullptr);
    gfx::Point delta = centroid - m_lastCentroid;
    m_translation += delta;
    double elapsed = now - m_lastSampleTime;
    // Moves with no newer timestamp still add to the translation but leave the velocity alone,
    // which also avoids a division by zero.
    if (elapsed > 0) {
        gfx::Point instant = delta * (1.0 / elapsed);
        // Light smoothing: one noisy sample should not dominate the release speed.
        m_velocity = m_velocity == gfx::Point() ? instant : m_velocity * 0.3 + instant * 0.7;
        m_lastSampleTime = now;
    }
    m_lastCentroid = centroid;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    // Fingers beyond the limit are the last to land; they are ignored.
    for (auto it = touches.rbegin(); it != touches.rend() && numberOfTouches() > m_maximumTouches; ++it)
        ignore(*it);
    // Only a pan that has not begun starts from zero; a finger joining an active one keeps its
    // progress.
    if (state() == State::Possible) {
        m_translation = {};
        m_velocity = {};
        m_lastSampleTime = event.timestamp();
    }
    rebaseCentroid();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    sample();
    if (state() == State::Possible) {
        double distance = std::hypot(m_translation.x, m_translation.y);
        // Distance builds up from the first touch and is not taken off at the start, so the
        // translation at Began already includes the hysteresis.
        if (numberOfTouches() >= m_minimumTouches && distance >= hysteresis)
            setState(State::Began);
    } else if (state() == State::Began || state() == State::Changed) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    bool active = state() == State::Began || state() == State::Changed;
    // Dropping below the minimum ends the pan even with fingers still down: with a minimum of two,
    // lifting one of two is enough.
    if (active && (numberOfTouches() == 0 || numberOfTouches() < m_minimumTouches)) {
        setState(State::Ended);
        return;
    }
    // All fingers were lifted before the pan began.
    if (state() == State::Possible && numberOfTouches() == 0)
        setState(State::Failed);
    rebaseCentroid();
}

void PanGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    // The sample time is not cleared here; touchesBegan() sets it for the next pan.
    m_translation = {};
    m_velocity = {};
    m_lastCentroid = {};
}

}
