#pragma once

#include "platform/base/Clock.h"

#include <memory>

namespace ui {

// While it lives, the installed clock's time stands still at the instant it
// was made (timers still run on the clock held): the damage check's whole
// frame and the frame it checks then show animations at the same instant.
// The virtual clock, which moves only when a test advances it, is left as it is.
class HeldClock {
public:
    HeldClock();
    ~HeldClock();
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

private:
    class Stopped;
    std::shared_ptr<base::Clock> m_running;
    std::shared_ptr<Stopped> m_stopped;
};

}
