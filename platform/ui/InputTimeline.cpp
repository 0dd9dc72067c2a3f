// Puts an input device's event times on the program's clock.
#include "platform/ui/InputTimeline.h"

namespace ui {

namespace {

// A stamp this far behind the estimate is not late input but a device clock
// that wrapped round (every 49.7 days) or restarted.
constexpr base::TimeInterval restartGap = 60;

}

base::TimeInterval InputTimeline::timeOf(std::uint32_t deviceMilliseconds, base::TimeInterval handledAt)
{
    base::TimeInterval stamp = deviceMilliseconds / 1000.0;
    base::TimeInterval offset = handledAt - stamp;
    if (!m_offset || offset < *m_offset || offset - *m_offset > restartGap)
        m_offset = offset;
    return stamp + *m_offset;
}

}
