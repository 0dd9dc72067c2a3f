// The installed source of time every timer, delay and animation reads.
#include "platform/base/Clock.h"

#include "platform/base/NoDestructor.h"
#include "platform/base/RealClock.h"

#include <cmath>
#include <mutex>
#include <utility>

namespace base {

namespace {

struct InstalledClock {
    std::mutex mutex;
    std::shared_ptr<Clock> clock;
};

InstalledClock& installedClock()
{
    static NoDestructor<InstalledClock> installed;
    return *installed;
}

}

std::shared_ptr<Clock> Clock::shared()
{
    auto& installed = installedClock();
    std::lock_guard lock(installed.mutex);
    if (!installed.clock)
        installed.clock = std::make_shared<RealClock>();
    return installed.clock;
}

Clock& Clock::current()
{
    // The installed clock stays alive while it is installed; tests install
    // one clock per process and never swap it while work is in flight.
    return *shared();
}

void Clock::install(std::shared_ptr<Clock> clock)
{
    auto& installed = installedClock();
    std::shared_ptr<Clock> previous;
    {
        std::lock_guard lock(installed.mutex);
        previous = std::exchange(installed.clock, std::move(clock));
    }
}

void Clock::installRealClock()
{
    install(std::make_shared<RealClock>());
}

Clock::Ticks Clock::toTicks(TimeInterval seconds)
{
    if (!std::isfinite(seconds))
        return seconds > 0 ? INT64_MAX / 2 : 0;
    return static_cast<Ticks>(std::llround(seconds * 1e9));
}

Clock::Ticks Clock::deadlineAfter(TimeInterval delay)
{
    Ticks now = current().nowTicks();
    if (!(delay > 0))
        return now;
    Ticks ticks = toTicks(delay);
    if (ticks > INT64_MAX / 2 - now)
        return INT64_MAX / 2;
    return now + ticks;
}

}
