#pragma once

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

    void resetForTesting()
    {
        m_generation = 0;
        m_runningAnimations = 0;
        m_drawsLiveFrames = false;
    }

private:
    std::uint64_t m_generation { 0 };
    int m_runningAnimations { 0 };
    bool m_drawsLiveFrames { false };
};

}
