#pragma once

#include "platform/base/Clock.h"

#include <cstdint>
#include <optional>

namespace ui {

// Puts an input device's own event times (whole milliseconds on the device's
// clock, as an X server stamps pointer events) on the program's clock. Input
// is handled after it happened, never before, so the smallest gap seen
// between handling and the device's stamp is the best estimate of the two
// clocks' offset; events then keep the spacing they were made with however
// late a busy frame lets them be handled.
class InputTimeline {
public:
    base::TimeInterval timeOf(std::uint32_t deviceMilliseconds, base::TimeInterval handledAt);

private:
    std::optional<base::TimeInterval> m_offset;
};

}
