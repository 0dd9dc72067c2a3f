#pragma once

#include "platform/gfx/Point.h"
#include "platform/ui/GestureRecognizer.h"

#include <cstdint>
#include <memory>

namespace ui {

// Recognises a number of taps, each made with a number of fingers, that
// stay near where they began and follow each other quickly. Discrete.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create();

    // Further than this from where it began, a finger is no longer tapping.
    static constexpr double allowableMovement = 10;
    // The most time between one tap's end and the next tap's start.
    static constexpr double maximumTapInterval = 0.35;
    // How far apart the taps of one gesture may land.
    static constexpr double maximumTapDistance = 45;

    size_t numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(size_t taps) { m_tapsRequired = std::max<size_t>(taps, 1); }
    size_t numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(size_t touches) { m_touchesRequired = std::max<size_t>(touches, 1); }

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void reset() override;
    bool isAwaitingMoreTouches() const override;
    bool isContinuous() const override { return false; }

protected:
    TapGestureRecognizer() = default;

private:
    void cancelTimer();

    size_t m_tapsRequired { 1 };
    size_t m_touchesRequired { 1 };
    size_t m_tapsDone { 0 };
    size_t m_touchesInTap { 0 };
    gfx::Point m_firstTapLocation;
    gfx::Point m_tapStart;
    std::uint64_t m_timer { 0 };
};

}
