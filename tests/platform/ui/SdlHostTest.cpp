#include "UiFixture.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/View.h"

#include <SDL.h>

#include <cstdlib>

using namespace ui;

namespace {

// A real SDL host on SDL's dummy video driver: no display is needed, and SDL
// still keeps its screensaver state as on a desktop.
class SdlHostTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    void TearDown() override
    {
        unsetenv("SDL_VIDEODRIVER");
        UiFixture::TearDown();
    }
};

TEST_F(SdlHostTest, TheIdleTimerSettingSwitchesTheDesktopScreensaver)
{
    auto sdl = SdlHost::create({});
    ASSERT_TRUE(sdl) << SDL_GetError();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "an idle app lets the screensaver run";
    Application::shared().setIdleTimerDisabled(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    Application::shared().setIdleTimerDisabled(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SdlHostTest, AHostOpenedWhileTheIdleTimerIsOffInhibitsAtOnce)
{
    Application::shared().setIdleTimerDisabled(true);
    auto sdl = SdlHost::create({});
    ASSERT_TRUE(sdl) << SDL_GetError();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

}

namespace {

// Frames as the desktop host draws them, on the virtual clock at 60 per second.
class SdlHostFrames : public SdlHostTest {
protected:
    void SetUp() override
    {
        SdlHostTest::SetUp();
        sdl = SdlHost::create({});
        ASSERT_TRUE(sdl) << SDL_GetError();
        refresh();
    }
    void TearDown() override
    {
        sdl.reset();
        SdlHostTest::TearDown();
    }

    void refresh(int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame) {
            base::RunLoop::main().advance(1.0 / 60);
            sdl->waitAndDispatch(0);
        }
    }

    std::shared_ptr<View> square(gfx::Rect frame)
    {
        auto view = View::create(frame);
        view->setBackgroundColor(gfx::Color::rgb8(200, 30, 30));
        window->addSubview(view);
        refresh();
        return view;
    }

    // A rectangle of screen points in window pixels (the window shows the screen whole).
    gfx::Rect inWindow(gfx::Rect points) const
    {
        double zoom = sdl->capture().pixelWidth() / Screen::main().bounds().width();
        return { points.minX() * zoom, points.minY() * zoom, points.width() * zoom, points.height() * zoom };
    }

    std::shared_ptr<SdlHost> sdl;
};

TEST_F(SdlHostFrames, AnUnchangedWindowDrawsNothing)
{
    square({ 40, 40, 100, 100 });
    auto drawn = sdl->framesDrawn();
    refresh(120);
    EXPECT_EQ(sdl->framesDrawn(), drawn);
}

TEST_F(SdlHostFrames, ASlowPulseIsDrawnOnlyOnceItMovedVisiblyAndOnlyWhereItIs)
{
    auto pulse = square({ 40, 200, 240, 80 });
    View::animate(1.0, 0, ViewAnimationOptions::Repeat | ViewAnimationOptions::Autoreverse,
        [&] { pulse->setTransform(pulse->transform().scaled(1.02, 1.02)); });
    refresh();
    auto drawn = sdl->framesDrawn();
    refresh(120);
    auto frames = sdl->framesDrawn() - drawn;
    EXPECT_GT(frames, 0u) << "the pulse was never drawn";
    EXPECT_LT(frames, 20u) << "a pulse of a fraction of a pixel per refresh was drawn at the full rate";
    auto around = inWindow(pulse->frame()).insetBy(-4, -4);
    for (auto& area : sdl->lastDrawnAreas())
        EXPECT_TRUE(around.contains(area)) << area.minX() << "," << area.minY() << " " << area.width() << "x" << area.height();
}

TEST_F(SdlHostFrames, AMoveIsDrawnEveryFrameAndLeavesNoTrail)
{
    auto mover = square({ 20, 100, 60, 60 });
    View::animate(1.0, [&] { mover->setCenter({ 220, 300 }); });
    refresh();
    auto drawn = sdl->framesDrawn();
    refresh(30);
    EXPECT_GE(sdl->framesDrawn() - drawn, 29u);
    auto partial = sdl->capture();
    // A whole frame of the same moment shows the same pixels.
    RenderTracker::shared().setNeedsRender();
    sdl->waitAndDispatch(0);
    auto whole = sdl->capture();
    EXPECT_EQ(sdl->lastDrawnAreas().size(), 1u);
    EXPECT_TRUE(partial.pngData() == whole.pngData()) << "partial frames left pixels behind";
}

}

namespace {

// A frame is drawn a moment after the host looked at the animations: a fast
// layer has moved on by then, and must still land inside the area repainted.
TEST_F(SdlHostFrames, TheRepaintedAreaReachesWhereAFastLayerIsByTheNextLook)
{
    auto mover = square({ 20, 100, 20, 20 });
    View::animate(0.5, [&] { mover->setCenter({ 330, 110 }); });
    refresh(3);
    auto shownAt = [&] {
        auto state = mover->layer()->presentation();
        return gfx::Rect { state.position.x - 10, state.position.y - 10, 20, 20 };
    };
    auto drawn = SdlHostDamage::sample(gfx::AffineTransform::identity());
    base::RunLoop::main().advance(1.0 / 60);
    auto now = SdlHostDamage::sample(gfx::AffineTransform::identity());
    now.reachAhead(drawn);
    auto areas = now.areasChangedSince(drawn);
    base::RunLoop::main().advance(1.0 / 60);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains(shownAt())) << "a fast layer drew outside the repainted area";
}

}
