#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <memory>

namespace ui {

// Begins when the fingers have stayed down, within allowableMovement, for
// minimumPressDuration seconds of base::Clock time; then reports every move
// as changed and ends when they lift. Continuous.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create();

    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = seconds; }
    double allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(double points) { m_allowableMovement = points; }
    size_t numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(size_t touches) { m_touchesRequired = std::max<size_t>(touches, 1); }

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void touchesCancelled(const TouchSet&, const Event&) override;
    void reset() override;

protected:
    LongPressGestureRecognizer() = default;

private:
    void cancelTimer();

    double m_minimumPressDuration { 0.5 };
    double m_allowableMovement { 10 };
    size_t m_touchesRequired { 1 };
    gfx::Point m_start;
    std::uint64_t m_timer { 0 };
};

}
