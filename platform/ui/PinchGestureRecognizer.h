#pragma once

#include "platform/ui/GestureRecognizer.h"

#include <memory>

namespace ui {

// Two fingers moving apart or together: scale is the distance between them
// relative to where the gesture started (or to where setScale was last
// called), velocity its change per second. Continuous.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PinchGestureRecognizer> create();

    // How far, in points, the finger distance must change before the pinch begins.
    static constexpr double hysteresis = 8;

    double scale() const { return m_scale; }
    void setScale(double);
    double velocity() const { return m_velocity; }

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void reset() override;

protected:
    PinchGestureRecognizer() = default;

private:
    double fingerDistance() const;
    void restart();

    double m_scale { 1 };
    double m_baseScale { 1 };
    double m_startDistance { 0 };
    double m_velocity { 0 };
    double m_lastTime { 0 };
};

}
