// Pointer moves that queue up while the program is busy (drawing a frame)
// are handled together in one turn. The speed a pan reports, and so the
// pressure a brush takes from the finger's speed, must be the hand's: from
// the times the X server stamped on the moves, not from when they were
// handled. A real SDL window on a virtual X display takes the moves.
#include "UiFixture.h"

#include "platform/base/RunLoop.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SdlHost.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/XDisplayClient.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

using namespace ui;

namespace {

class SdlHostPointerTime : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        if (display.name().empty())
            GTEST_SKIP() << "Xvfb cannot be started";
        if (const char* before = std::getenv("DISPLAY"))
            savedDisplay = before;
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        // The first click after the window takes focus is not swallowed.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        x = testsupport::XDisplayClient::connect(display.name());
        ASSERT_TRUE(x) << "cannot drive " << display.name();
        sdl = SdlHost::create({});
        ASSERT_TRUE(sdl) << SDL_GetError();
        auto found = x->waitForWindow(getpid(), 10);
        ASSERT_TRUE(found) << "the window is not on the display";
        xWindow = *found;
        int width = 0, height = 0;
        SDL_GetWindowSize(sdl->sdlWindow(), &width, &height);
        pixelsPerPoint = width / Screen::main().bounds().width();

        area = View::create(window->bounds());
        window->addSubview(area);
        pan = PanGestureRecognizer::create();
        pan->addTarget(area, [](GestureRecognizer&) { });
        area->addGestureRecognizer(pan);
        sdl->waitAndDispatch(0);
    }
    void TearDown() override
    {
        sdl.reset();
        unsetenv("SDL_VIDEODRIVER");
        if (savedDisplay)
            setenv("DISPLAY", savedDisplay->c_str(), 1);
        else
            unsetenv("DISPLAY");
        UiFixture::TearDown();
    }

    testsupport::VirtualDisplay display;
    std::optional<std::string> savedDisplay;
    std::unique_ptr<testsupport::XDisplayClient> x;
    testsupport::XDisplayClient::WindowId xWindow { 0 };
    std::shared_ptr<SdlHost> sdl;
    std::shared_ptr<View> area;
    std::shared_ptr<PanGestureRecognizer> pan;
    double pixelsPerPoint { 1 };
};

TEST_F(SdlHostPointerTime, MovesHandledInOnePassKeepTheSpeedTheyWereMadeAt)
{
    using Pointer = testsupport::XDisplayClient::Pointer;
    // A steady stroke: 12 pixels every 10 ms, however many moves wait.
    constexpr int step = 12, interval = 10;
    unsigned long time = 50000;
    for (int queued : { 1, 3, 8 }) {
        SCOPED_TRACE(std::to_string(queued) + " moves handled in one pass");
        int left = 40, y = 200;
        // The pointer comes to the card and presses; the program takes it at once.
        x->sendPointer(xWindow, Pointer::Move, left, y, time - interval);
        x->sendPointer(xWindow, Pointer::Press, left, y, time);
        sdl->waitAndDispatch(0);
        // The hand moves on while a frame keeps the program busy; the moves
        // wait, and are handled together once the frame is done.
        for (int move = 1; move <= queued; ++move)
            x->sendPointer(xWindow, Pointer::Move, left + move * step, y, time + move * interval);
        base::RunLoop::main().advance((queued * interval + 40) / 1000.0);
        sdl->waitAndDispatch(0);
        double expected = step / pixelsPerPoint / (interval / 1000.0);
        auto velocity = pan->velocity(nullptr);
        EXPECT_NEAR(velocity.x, expected, expected * 0.02) << "the pan's speed is not the hand's";
        EXPECT_NEAR(velocity.y, 0, 1);
        x->sendPointer(xWindow, Pointer::Release, left + queued * step, y, time + (queued + 1) * interval);
        sdl->waitAndDispatch(0);
        time += 5000;
    }
}

}
