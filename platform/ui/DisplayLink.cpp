// Calls back once per screen refresh on the main run loop until invalidated.
#include "platform/ui/DisplayLink.h"

#include "platform/ui/RenderTracker.h"

namespace ui {

std::shared_ptr<DisplayLink> DisplayLink::create(std::function<void(DisplayLink&)> callback)
{
    return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(callback)));
}

DisplayLink::DisplayLink(std::function<void(DisplayLink&)> callback)
    : m_callback(std::move(callback))
{
}

DisplayLink::~DisplayLink()
{
    stop();
}

base::TimeInterval DisplayLink::duration() const
{
    return 1.0 / (m_framesPerSecond > 0 ? m_framesPerSecond : 60);
}

void DisplayLink::addToRunLoop()
{
    if (!m_valid || m_added)
        return;
    m_added = true;
    if (!m_paused)
        start();
}

void DisplayLink::invalidate()
{
    if (!m_valid)
        return;
    m_valid = false;
    stop();
    // Released last: what the call back holds may be what invalidates this link.
    auto callback = std::move(m_callback);
    m_callback = nullptr;
}

void DisplayLink::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        stop();
    else if (m_added && m_valid)
        start();
}

void DisplayLink::setPreferredFramesPerSecond(int framesPerSecond)
{
    m_framesPerSecond = framesPerSecond;
    if (m_timer) {
        stop();
        start();
    }
}

void DisplayLink::start()
{
    if (m_timer)
        return;
    // The timer (kept by the run loop) holds this link until it is stopped.
    auto self = shared_from_this();
    m_timer = base::Timer::scheduled(duration(), true, [self](base::Timer&) { self->tick(); });
    if (!m_counted) {
        m_counted = true;
        RenderTracker::shared().animationStarted();
    }
}

void DisplayLink::stop()
{
    if (m_timer) {
        auto timer = std::move(m_timer);
        m_timer.reset();
        timer->invalidate();
    }
    if (m_counted) {
        m_counted = false;
        RenderTracker::shared().animationStopped();
    }
}

void DisplayLink::tick()
{
    m_timestamp = base::Clock::current().now();
    if (!m_callback)
        return;
    // The call back may invalidate this link and so drop the only references to
    // itself and to its owner: both stay alive until it returns.
    auto keepAlive = shared_from_this();
    auto callback = m_callback;
    callback(*this);
}

}
