// The rotation recogniser: the angle two fingers turn.
#include "platform/ui/RotationGestureRecognizer.h"

#include "platform/base/Clock.h"
#include "platform/ui/Touch.h"

#include <cmath>
#include <numbers>

namespace ui {

// Turns the angle between two touches into a rotation and a velocity. Once two fingers are down,
// touchesBegan sets a baseline through restart; touchesMoved then adds each small change of angle
// to m_turned and reports base plus turned, and touchesEnded ends or fails the gesture.
// setRotation moves the base, so a caller can zero the rotation in mid-gesture and read
// increments.
std::shared_ptr<RotationGestureRecognizer> RotationGestureRecognizer::create()
{
    struct Constructible : RotationGestureRecognizer { };
    return std::make_shared<Constructible>();
}

double RotationGestureRecognizer::fingerAngle() const
{
    gfx::Point a = locationOfTouch(0, nullptr);
    gfx::Point b = locationOfTouch(1, nullptr);
    return std::atan2(b.y - a.y, b.x - a.x);
}

void RotationGestureRecognizer::restart()
{
    // The rotation so far becomes the base, so a restart in mid-gesture carries on from it instead
    // of jumping back to zero.
    m_baseRotation = m_rotation;
    m_turned = 0;
    m_lastAngle = fingerAngle();
    m_lastTime = base::Clock::current().now();
}

void RotationGestureRecognizer::setRotation(double rotation)
{
    m_rotation = rotation;
    m_baseRotation = rotation;
    m_turned = 0;
}

void RotationGestureRecognizer::touchesBegan(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesBegan(touches, event);
    // Fingers beyond the limit are the last to land; they are ignored.
    for (auto it = touches.rbegin(); it != touches.rend() && numberOfTouches() > 2; ++it)
        ignore(*it);
    if (numberOfTouches() == 2)
        restart();
}

void RotationGestureRecognizer::touchesMoved(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesMoved(touches, event);
    if (numberOfTouches() < 2)
        return;
    double angle = fingerAngle();
    // Accumulate the smallest turn between samples so crossing ±π does not jump a full turn.
    double step = std::remainder(angle - m_lastAngle, 2 * std::numbers::pi);
    m_lastAngle = angle;
    m_turned += step;
    // Small turns still add up: 0.03 and then 0.03 radians make 0.06, which passes 0.05, and from
    // a base of zero the first rotation reported is the full 0.06.
    if (state() == State::Possible && std::fabs(m_turned) < hysteresis)
        return;
    double rotation = m_baseRotation + m_turned;
    double now = base::Clock::current().now();
    // Two samples at one clock time would divide by zero; the old velocity stays.
    if (now > m_lastTime) {
        m_velocity = (rotation - m_rotation) / (now - m_lastTime);
        m_lastTime = now;
    }
    m_rotation = rotation;
    beginOrChange();
}

void RotationGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& event)
{
    GestureRecognizer::touchesEnded(touches, event);
    endOrFailBelowTwoTouches();
}

void RotationGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    m_rotation = 0;
    m_baseRotation = 0;
    m_turned = 0;
    m_velocity = 0;
}

}
