// A clock held still for the length of a checked frame.
#include "platform/ui/HeldClock.h"

#include <utility>

namespace ui {

// The running clock's time at one instant; what waits is left to the running clock.
class HeldClock::Stopped final : public base::Clock {
public:
    explicit Stopped(std::shared_ptr<base::Clock> running)
        : m_running(std::move(running))
        , m_at(m_running->nowTicks())
    {
    }

    Ticks nowTicks() const override { return m_at; }
    EntryId schedule(Ticks deadline, std::function<void()> work) override
    {
        return m_running->schedule(deadline, std::move(work));
    }
    void cancel(EntryId entry) override { m_running->cancel(entry); }
    bool isVirtual() const override { return m_running->isVirtual(); }

private:
    std::shared_ptr<base::Clock> m_running;
    Ticks m_at;
};

HeldClock::HeldClock()
    : m_running(base::Clock::shared())
{
    if (m_running->isVirtual())
        return;
    m_stopped = std::make_shared<Stopped>(m_running);
    base::Clock::install(m_stopped);
}

HeldClock::~HeldClock()
{
    if (m_stopped)
        base::Clock::install(m_running);
}

}
