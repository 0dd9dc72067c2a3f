#pragma once

#include "platform/base/Timer.h"

#include <functional>
#include <memory>

namespace ui {

// Calls back once per screen refresh on the main run loop, timed by
// base::Clock. Once added to the run loop it stays alive (with whatever its
// callback holds) until invalidated; while it runs the host keeps drawing.
class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
public:
    static std::shared_ptr<DisplayLink> create(std::function<void(DisplayLink&)> callback);
    ~DisplayLink();

    void addToRunLoop();
    void invalidate();
    bool isValid() const { return m_valid; }

    bool isPaused() const { return m_paused; }
    void setPaused(bool);
    // 0 means the screen's rate (60).
    int preferredFramesPerSecond() const { return m_framesPerSecond; }
    void setPreferredFramesPerSecond(int);

    // Clock time of the frame being called back, and of the next one.
    base::TimeInterval timestamp() const { return m_timestamp; }
    base::TimeInterval targetTimestamp() const { return m_timestamp + duration(); }
    base::TimeInterval duration() const;

private:
    explicit DisplayLink(std::function<void(DisplayLink&)> callback);
    void start();
    void stop();
    void tick();

    std::function<void(DisplayLink&)> m_callback;
    std::shared_ptr<base::Timer> m_timer;
    base::TimeInterval m_timestamp { 0 };
    int m_framesPerSecond { 0 };
    bool m_added { false };
    bool m_paused { false };
    bool m_valid { true };
    bool m_counted { false };
};

}
