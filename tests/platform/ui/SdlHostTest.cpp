#include "UiFixture.h"

#include "platform/ui/SdlHost.h"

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
