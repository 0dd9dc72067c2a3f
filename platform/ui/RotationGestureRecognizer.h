#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <memory>

namespace ui {

// Two fingers turning about each other: rotation is the angle turned, in
// radians (clockwise positive on screen), since the gesture started or
// since setRotation; velocity in radians per second. Continuous.
class RotationGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<RotationGestureRecognizer> create();

    // How far, in radians, the fingers must turn before the rotation begins.
    static constexpr double hysteresis = 0.05;

    double rotation() const { return m_rotation; }
    void setRotation(double);
    double velocity() const { return m_velocity; }

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void reset() override;

protected:
    RotationGestureRecognizer() = default;

private:
    double fingerAngle() const;
    void restart();

    double m_rotation { 0 };
    double m_baseRotation { 0 };
    double m_lastAngle { 0 };
    double m_turned { 0 };
    double m_velocity { 0 };
    double m_lastTime { 0 };
};

}
