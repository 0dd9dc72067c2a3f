#pragma once

#include "UiFixture.h"

#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/RenderTracker.h"

// A white window whose frames are drawn either live, as on screen (kept
// pixels allowed), or exactly, as snapshots are; the kept pixels start and
// end empty.
class LiveFrameFixture : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ui::LayerContentsCache::shared().resetForTesting();
        window->setBackgroundColor(gfx::Color::white());
    }
    void TearDown() override
    {
        ui::RenderTracker::shared().setDrawsLiveFrames(false);
        ui::LayerContentsCache::shared().resetForTesting();
        UiFixture::TearDown();
    }

    gfx::Image liveFrame()
    {
        ui::RenderTracker::shared().setDrawsLiveFrames(true);
        auto frame = host.renderScreen(2);
        ui::RenderTracker::shared().setDrawsLiveFrames(false);
        return frame;
    }
    gfx::Image exactFrame() { return host.renderScreen(2); }
};
