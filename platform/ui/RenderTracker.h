#pragma once

#include <cstddef>
#include <cstdint>

namespace ui {

// Tells hosts whether anything on screen may have changed since they last
// drew: layers bump the generation when a property changes, and running
// animations keep the host drawing frames. A documented singleton; tests
// reset it with resetForTesting().
class RenderTracker {
public:
    static RenderTracker& shared();

    void setNeedsRender() { ++m_generation; }
    std::uint64_t generation() const { return m_generation; }

    void animationStarted() { ++m_runningAnimations; }
    void animationStopped()
    {
        if (m_runningAnimations > 0)
            --m_runningAnimations;
    }
    bool isAnimating() const { return m_runningAnimations > 0; }

    // Frames for a window on screen, where a frame may be drawn roughly while
    // things move as long as the next one is exact. Snapshots and exports
    // (and tests) draw exact frames only.
    void setDrawsLiveFrames(bool live) { m_drawsLiveFrames = live; }
    bool drawsLiveFrames() const { return m_drawsLiveFrames; }

    // While fingers are on the screen (a pinch, a drag), a layer that moves
    // goes on compositing its kept pixels on a frame where it holds still,
    // instead of drawing itself exactly between two moves of the fingers;
    // the first frame after the last finger lifts is exact. Touch input
    // tells it how many touches are down after each event.
    void setTouchesDown(std::size_t count)
    {
        bool lifted = m_touchesDown > 0 && count == 0;
        m_touchesDown = count;
        if (lifted)
            setNeedsRender();
    }
    bool isTouching() const { return m_touchesDown > 0; }

    // The generation moves on rather than back: a host that drew a frame
    // before the reset draws the next one.
    void resetForTesting()
    {
        ++m_generation;
        m_runningAnimations = 0;
        m_drawsLiveFrames = false;
        m_touchesDown = 0;
    }

private:
    std::uint64_t m_generation { 0 };
    int m_runningAnimations { 0 };
    bool m_drawsLiveFrames { false };
    std::size_t m_touchesDown { 0 };
};

}
