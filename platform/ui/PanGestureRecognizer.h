#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/GestureRecognizer.h"

#include <limits>
#include <memory>

namespace ui {

// Follows fingers that move: begins once their centroid has travelled
// `hysteresis` points, then reports translation and velocity on every move.
// Fingers beyond the maximum are ignored; fewer than the minimum end it.
// Continuous.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create();

    static constexpr double hysteresis = 10;

    size_t minimumNumberOfTouches() const { return m_minimumTouches; }
    void setMinimumNumberOfTouches(size_t touches) { m_minimumTouches = std::max<size_t>(touches, 1); }
    size_t maximumNumberOfTouches() const { return m_maximumTouches; }
    void setMaximumNumberOfTouches(size_t touches) { m_maximumTouches = std::max<size_t>(touches, 1); }

    // The movement since the gesture started (or since setTranslation), in `view`'s coordinate space.
    gfx::Point translation(const View* in) const;
    void setTranslation(gfx::Point, const View* in);
    // Points per second, in `view`'s coordinate space.
    gfx::Point velocity(const View* in) const;

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void reset() override;

protected:
    PanGestureRecognizer() = default;

private:
    // Window-space vectors to and from a view's space (rotation and scale of its transforms).
    static gfx::Point vectorToView(gfx::Point, const View*);
    static gfx::Point vectorFromView(gfx::Point, const View*);
    // Keeps the translation from jumping when fingers join or leave.
    void rebaseCentroid();
    void sample();

    size_t m_minimumTouches { 1 };
    size_t m_maximumTouches { std::numeric_limits<size_t>::max() };
    gfx::Point m_lastCentroid;   // window space
    gfx::Point m_translation;    // window space
    gfx::Point m_velocity;       // window space
    double m_lastSampleTime { 0 };
};

}
