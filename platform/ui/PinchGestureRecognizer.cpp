// The pinch recogniser: scale and velocity of two fingers.
#include "platform/ui/PinchGestureRecognizer.h"

#include "platform/base/Clock.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace ui {

std::shared_ptr<PinchGestureRecognizer> PinchGestureRecognizer::create()
{
    // The constructor is protected, so make_shared, which needs a public one, builds this derived
    // type instead.
    struct Constructible : PinchGestureRecognizer { };
    return std::make_shared<Constructible>();
}

// Needs at least two tracked touches, because it reads touches 0 and 1 without checking; callers
// test numberOfTouches() first.
double PinchGestureRecognizer::fingerDistance() const
{
    return locationOfTouch(0, nullptr).distanceTo(locationOfTouch(1, nullptr));
}

// Makes the current finger distance stand for the current scale, so the scale carries on without a
// jump when a finger lands or setScale is called.
void PinchGestureRecognizer::restart()
{
    m_baseScale = m_scale;
    m_startDistance = fingerDistance();
    m_lastTime = base::Clock::current().now();
}

void PinchGestureRecognizer::setScale(double scale)
{
    // Must be stored before restart(), which copies m_scale into the base.
    m_scale = scale;
    if (numberOfTouches() >= 2)
        restart();
    else
        m_baseScale = scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    // Fingers beyond the limit are the last to land; they are ignored.
    for (auto it = touches.rbegin(); it != touches.rend() && numberOfTouches() > 2; ++it)
        ignore(*it);
    if (numberOfTouches() == 2)
        restart();
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    // A zero start distance would divide by zero below.
    if (numberOfTouches() < 2 || m_startDistance <= 0)
        return;
    double distance = fingerDistance();
    if (state() == State::Possible) {
        if (std::fabs(distance - m_startDistance) < hysteresis)
            return;
    }
    // With base 1 and start distance 100, fingers 150 apart give 1.5. If setScale(1) is called
    // there, the start becomes 150, and 300 apart then gives 2.
    double scale = m_baseScale * distance / m_startDistance;
    double now = base::Clock::current().now();
    // Two moves at the same clock reading keep the last velocity instead of dividing by zero.
    if (now > m_lastTime) {
        m_velocity = (scale - m_scale) / (now - m_lastTime);
        m_lastTime = now;
    }
    m_scale = scale;
    beginOrChange();
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    endOrFailBelowTwoTouches();
}

void PinchGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    m_scale = 1;
    m_baseScale = 1;
    m_startDistance = 0;
    m_velocity = 0;
}

}
