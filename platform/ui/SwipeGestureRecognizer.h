#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <memory>

namespace ui {

enum class SwipeDirection : std::uint8_t {
    Right = 1 << 0,
    Left = 1 << 1,
    Up = 1 << 2,
    Down = 1 << 3,
};

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b)
{
    return static_cast<SwipeDirection>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

// A quick straight stroke in one of the permitted directions: recognised
// once the fingers have travelled minimumDistance along it, within
// maximumDuration seconds, without straying more than half as far across
// it. Discrete.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create();

    static constexpr double minimumDistance = 50;
    static constexpr double maximumDuration = 0.5;

    SwipeDirection direction() const { return m_direction; }
    void setDirection(SwipeDirection direction) { m_direction = direction; }
    size_t numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(size_t touches) { m_touchesRequired = std::max<size_t>(touches, 1); }

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    bool isContinuous() const override { return false; }

protected:
    SwipeGestureRecognizer() = default;

private:
    bool allows(SwipeDirection) const;

    SwipeDirection m_direction { SwipeDirection::Right };
    size_t m_touchesRequired { 1 };
    gfx::Point m_start;
    double m_startTime { 0 };
};

}
