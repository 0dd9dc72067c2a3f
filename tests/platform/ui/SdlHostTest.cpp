// Tests of the desktop window host: the screensaver and which frames it draws.
#include "UiFixture.h"

#include "platform/base/RunLoop.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Device.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/View.h"

#include <SDL.h>

#include <cmath>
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

// While a fast move elsewhere draws a frame on every refresh, a slow pulse
// that moves a fraction of a pixel each time is drawn once it has moved half
// a pixel since it was last drawn, not since the last look at it.
TEST_F(SdlHostFrames, ASlowPulseBesideAFastMoveIsDrawnOnceItMovedVisibly)
{
    auto pulse = square({ 40, 200, 240, 80 });
    auto mover = square({ 20, 20, 40, 40 });
    refresh();
    View::animate(1.0, 0, ViewAnimationOptions::Repeat | ViewAnimationOptions::Autoreverse,
        [&] { pulse->setTransform(pulse->transform().scaled(1.02, 1.02)); });
    View::animate(2.0, 0, ViewAnimationOptions::CurveLinear, [&] { mover->setCenter({ 260, 40 }); });
    refresh();
    auto around = inWindow(pulse->frame()).insetBy(-4, -4);
    bool pulseDrawn = false;
    for (int frame = 0; frame < 30 && !pulseDrawn; ++frame) {
        refresh();
        for (auto& area : sdl->lastDrawnAreas())
            pulseDrawn = pulseDrawn || area.intersects(around);
    }
    EXPECT_TRUE(pulseDrawn) << "the pulse was left where it stood while the move went on";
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

// A view moved by code changes the generation: the frame is drawn over the
// one kept in the window's pixels, only where the view was and is.
TEST_F(SdlHostFrames, AViewMovedByCodeIsRepaintedOnlyWhereItWasAndIsAndLeavesNoTrail)
{
    auto mover = square({ 20, 100, 60, 60 });
    refresh(3);
    auto was = mover->frame();
    mover->setCenter({ 200, 300 });
    refresh();
    auto around = inWindow(was.unionWith(mover->frame())).insetBy(-4, -4);
    ASSERT_FALSE(sdl->lastDrawnAreas().empty());
    // Besides a row or column of pixels the screen's edge only partly covers.
    auto screen = inWindow(Screen::main().bounds());
    auto edgeOfScreen = [&](const gfx::Rect& area) {
        return (area.height() <= 1 && (std::abs(area.minY() - std::floor(screen.maxY())) < 1e-9 || area.minY() == 0))
            || (area.width() <= 1 && (std::abs(area.minX() - std::floor(screen.maxX())) < 1e-9 || area.minX() == 0));
    };
    for (auto& area : sdl->lastDrawnAreas())
        EXPECT_TRUE(around.contains(area) || edgeOfScreen(area))
            << area.minX() << "," << area.minY() << " " << area.width() << "x" << area.height();
    auto partial = sdl->capture();
    // An expose repaints the whole window: the same pixels.
    SDL_Event expose {};
    expose.type = SDL_WINDOWEVENT;
    expose.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&expose);
    refresh();
    auto whole = sdl->capture();
    ASSERT_EQ(sdl->lastDrawnAreas().size(), 1u);
    EXPECT_EQ(sdl->lastDrawnAreas()[0].width(), whole.pixelWidth()) << "the expose was not drawn whole";
    EXPECT_TRUE(partial.pngData() == whole.pngData()) << "the partial frame left pixels behind";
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

// Fades at the top and at the bottom edge are drawn in frames clipped to
// them, a clip that spans the window from corner to corner. A text set
// between them, drawn as it is on its first frame, is kept as pixels on the
// next, which such a frame works out but does not show: the frame after it
// must repaint the text, or the window goes on showing it drawn otherwise
// than a whole frame draws it.
TEST_F(SdlHostFrames, WhatAFrameClippedToFadesAtBothEdgesLeftOutIsRepaintedNext)
{
    auto screen = Screen::main().bounds();
    window->setFrame(screen);
    auto ground = square({ 0, 60, screen.width(), screen.height() - 120 });
    ground->setBackgroundColor(gfx::Color::rgb8(64, 80, 109));
    auto text = Label::create({ 20, screen.midY() - 30, screen.width() - 40, 60 });
    text->setFont(gfx::Font::systemFont(19, gfx::FontWeight::Light));
    text->setTextColor(gfx::Color::white().withAlpha(0.7));
    text->setBackgroundColor(gfx::Color::white().withAlpha(0.1));
    text->setTextAlignment(gfx::TextAlignment::Center);
    text->setNumberOfLines(2);
    window->addSubview(text);
    auto top = square({ 0, 0, screen.width(), 40 });
    auto bottom = square({ 0, screen.maxY() - 40, screen.width(), 40 });
    auto corner = square({ screen.maxX() - 20, 50, 10, 10 });
    refresh(2);
    View::animate(2.0, 0, ViewAnimationOptions::CurveLinear, [&] {
        top->setAlpha(0.2);
        bottom->setAlpha(0.2);
    });
    text->setText("Type info into fields that\nyou want on your business cards");
    refresh();
    // The text holds still while only the fades move.
    auto before = sdl->framesDrawn();
    refresh();
    ASSERT_EQ(sdl->framesDrawn(), before + 1) << "the fades were not drawn";
    auto fades = inWindow(top->frame()).unionWith(inWindow(bottom->frame()));
    for (auto& area : sdl->lastDrawnAreas())
        ASSERT_FALSE(area.intersects(inWindow(text->frame()))) << "the fades' frame reached the text";
    ASSERT_TRUE(fades.contains(inWindow(text->frame()))) << "the fades do not lie on both sides of the text";
    // A change beside them: a frame drawn over the last one.
    corner->setBackgroundColor(gfx::Color::rgb8(30, 200, 30));
    refresh();
    auto shown = inWindow(text->frame()).integral();
    double repainted = 0;
    for (auto& area : sdl->lastDrawnAreas()) {
        auto part = area.intersection(shown);
        if (!part.isNull() && !part.isEmpty())
            repainted += part.width() * part.height();
    }
    EXPECT_EQ(repainted, shown.width() * shown.height()) << "the text was left as the fades' frame found it";
}

}

namespace {

// A view that follows the desktop's pinches and two-finger pans.
struct GestureLog {
    std::vector<gfx::Point> pinchCenters;
    double scale { 1 };
    gfx::Point panned;
};

class SdlHostGestures : public SdlHostTest {
protected:
    void SetUp() override
    {
        SdlHostTest::SetUp();
        sdl = SdlHost::create({});
        ASSERT_TRUE(sdl) << SDL_GetError();
        window->setFrame(Screen::main().bounds());
        auto area = View::create(Screen::main().bounds());
        window->addSubview(area);
        auto pinch = PinchGestureRecognizer::create();
        pinch->addTarget(area, [this](GestureRecognizer& recognizer) {
            auto& gesture = static_cast<PinchGestureRecognizer&>(recognizer);
            log.pinchCenters.push_back(gesture.location(nullptr));
            if (gesture.state() == GestureRecognizerState::Ended)
                log.scale *= gesture.scale();
        });
        auto pan = PanGestureRecognizer::create();
        pan->setMinimumNumberOfTouches(2);
        pan->addTarget(area, [this](GestureRecognizer& recognizer) {
            auto& gesture = static_cast<PanGestureRecognizer&>(recognizer);
            if (gesture.state() == GestureRecognizerState::Ended)
                log.panned = gesture.translation(nullptr);
        });
        area->addGestureRecognizer(pinch);
        area->addGestureRecognizer(pan);
        int width = 0, height = 0;
        SDL_GetWindowSize(sdl->sdlWindow(), &width, &height);
        pixelsPerPoint = width / Screen::main().bounds().width();
    }
    void TearDown() override
    {
        SDL_SetModState(KMOD_NONE);
        sdl.reset();
        SdlHostTest::TearDown();
    }

    // A wheel turn with the pointer at a point given in screen points.
    void turnWheel(gfx::Point at, float away, bool control)
    {
        SDL_SetModState(control ? KMOD_LCTRL : KMOD_NONE);
        SDL_Event event {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(sdl->sdlWindow());
        event.wheel.y = int(away);
        event.wheel.preciseY = away;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = int(std::lround(at.x * pixelsPerPoint));
        event.wheel.mouseY = int(std::lround(at.y * pixelsPerPoint));
        SDL_PushEvent(&event);
        sdl->waitAndDispatch(0);
    }

    std::shared_ptr<SdlHost> sdl;
    GestureLog log;
    double pixelsPerPoint { 1 };
};

TEST_F(SdlHostGestures, CtrlAndTheWheelPinchAboutThePointer)
{
    gfx::Point pointer { 120, 300 };
    turnWheel(pointer, 2, true);
    ASSERT_FALSE(log.pinchCenters.empty()) << "no pinch reached the view";
    for (auto center : log.pinchCenters) {
        EXPECT_NEAR(center.x, pointer.x, 1.5);
        EXPECT_NEAR(center.y, pointer.y, 1.5);
    }
    EXPECT_NEAR(log.scale, DesktopGestures::notchZoom * DesktopGestures::notchZoom, 0.02) << "turning away zooms in";
    log = {};
    turnWheel(pointer, -1, true);
    EXPECT_NEAR(log.scale, 1 / DesktopGestures::notchZoom, 0.02) << "turning back zooms out";
    EXPECT_EQ(log.panned, gfx::Point {}) << "a pinch panned";
}

// A view that zooms by itself (a scroll view whose delegate takes the zoom)
// gets the zoom whole, about the pointer in its own space, and no pinch is made.
TEST_F(SdlHostGestures, CtrlAndTheWheelGoWholeToAViewThatZoomsByItself)
{
    struct Taker : ScrollViewDelegate {
        double factor { 1 };
        gfx::Point location;
        bool scrollViewMagnify(ScrollView&, double by, gfx::Point at) override
        {
            factor *= by;
            location = at;
            return true;
        }
    };
    auto taker = std::make_shared<Taker>();
    auto scroll = ScrollView::create({ 100, 200, 200, 300 });
    scroll->setContentSize({ 400, 600 });
    scroll->setContentOffset({ 50, 20 });
    scroll->setDelegate(taker);
    window->addSubview(scroll);
    turnWheel({ 120, 300 }, 2, true);
    EXPECT_NEAR(taker->factor, DesktopGestures::notchZoom * DesktopGestures::notchZoom, 1e-9);
    EXPECT_NEAR(taker->location.x, 120 - 100 + 50, 1.5);
    EXPECT_NEAR(taker->location.y, 300 - 200 + 20, 1.5);
    EXPECT_TRUE(log.pinchCenters.empty()) << "the zoom was made a pinch as well";
}

TEST_F(SdlHostGestures, TheWheelPansWithTwoFingersAndSmallTurnsAddUp)
{
    turnWheel({ 200, 400 }, -1, false);
    EXPECT_NEAR(log.panned.y, -DesktopGestures::notchDistance, 0.5) << "turning towards the user drags the content up";
    EXPECT_TRUE(log.pinchCenters.empty()) << "a pan pinched";
    log = {};
    // A trackpad's fine steps: each alone moves less than a pan's threshold.
    for (int step = 0; step < 3; ++step)
        turnWheel({ 200, 400 }, 0.1f, false);
    EXPECT_EQ(log.panned, gfx::Point {});
    for (int step = 0; step < 3; ++step)
        turnWheel({ 200, 400 }, 0.1f, false);
    EXPECT_GT(log.panned.y, 0) << "small turns were lost";
}

// On the desktop the window's shape is the device's: a tablet's window made
// wider than tall turns it to landscape, and back.
namespace {

void resizeWindow(SdlHost& sdl, int width, int height)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.windowID = SDL_GetWindowID(sdl.sdlWindow());
    event.window.data1 = width;
    event.window.data2 = height;
    SDL_PushEvent(&event);
    sdl.waitAndDispatch(0);
}

}

TEST_F(SdlHostGestures, AWindowWiderThanTallTurnsATabletToLandscape)
{
    sdl.reset();
    Screen::main().useProfile(*DeviceProfile::named("ipad"));
    sdl = SdlHost::create({});
    ASSERT_TRUE(sdl) << SDL_GetError();
    int turns = 0;
    auto observer = base::NotificationCenter::defaultCenter().addObserver(
        std::string(Device::orientationDidChangeNotification), nullptr, [&](const base::Notification&) { ++turns; });
    resizeWindow(*sdl, 900, 600);
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(Screen::main().isLandscape());
    EXPECT_GT(Screen::main().bounds().width(), Screen::main().bounds().height());
    resizeWindow(*sdl, 1000, 640);
    EXPECT_EQ(turns, 1) << "a landscape window made larger turned the device again";
    resizeWindow(*sdl, 500, 800);
    EXPECT_EQ(Device::current().orientation(), DeviceOrientation::Portrait);
    EXPECT_FALSE(Screen::main().isLandscape());
    EXPECT_EQ(turns, 2);
    base::NotificationCenter::defaultCenter().removeObserver(observer);
}

// A strip that scrolls only sideways (the phone's template picker) scrolls
// with the wheel turned as it is, and with Shift and the wheel, as anything
// sideways does on a desktop; a list that scrolls up and down keeps the
// plain wheel upright.
TEST_F(SdlHostGestures, TheWheelScrollsAStripThatMovesOnlySideways)
{
    auto strip = ScrollView::create({ 0, 200, Screen::main().bounds().width(), 150 });
    strip->setContentSize({ Screen::main().bounds().width() * 4, 150 });
    window->addSubview(strip);
    gfx::Point over { 100, 270 };
    struct Case {
        const char* what;
        SDL_Keymod modifiers;
    };
    for (auto turn : { Case { "the plain wheel", KMOD_NONE }, Case { "Shift and the wheel", KMOD_LSHIFT } }) {
        SCOPED_TRACE(turn.what);
        strip->setContentOffset({ 0, 0 });
        SDL_SetModState(turn.modifiers);
        SDL_Event event {};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(sdl->sdlWindow());
        event.wheel.y = -2;
        event.wheel.preciseY = -2;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = int(std::lround(over.x * pixelsPerPoint));
        event.wheel.mouseY = int(std::lround(over.y * pixelsPerPoint));
        SDL_PushEvent(&event);
        sdl->waitAndDispatch(0);
        base::RunLoop::main().advance(2);
        EXPECT_NEAR(strip->contentOffset().x, 2 * DesktopGestures::notchDistance, 2)
            << "turning the wheel towards the user did not bring in what lies to the right";
        EXPECT_EQ(strip->contentOffset().y, 0);
    }
    SDL_SetModState(KMOD_NONE);

    // Up and down over a list: upright as before.
    strip->setContentSize({ Screen::main().bounds().width(), 600 });
    strip->setContentOffset({ 0, 0 });
    turnWheel(over, -2, false);
    base::RunLoop::main().advance(2);
    EXPECT_EQ(strip->contentOffset().x, 0);
    EXPECT_NEAR(strip->contentOffset().y, 2 * DesktopGestures::notchDistance, 2);
}

// A phone's screens are made upright: a phone's window made wider than tall
// keeps the device upright and takes the phone's shape again.
TEST_F(SdlHostGestures, APhonesWindowMadeWiderThanTallStaysUpright)
{
    for (const char* phone : { "iphone-se", "iphone-8", "iphone-xr" }) {
        SCOPED_TRACE(phone);
        sdl.reset();
        Screen::main().useProfile(*DeviceProfile::named(phone));
        sdl = SdlHost::create({});
        ASSERT_TRUE(sdl) << SDL_GetError();
        auto upright = Screen::main().bounds().size;
        int turns = 0;
        auto observer = base::NotificationCenter::defaultCenter().addObserver(
            std::string(Device::orientationDidChangeNotification), nullptr, [&](const base::Notification&) { ++turns; });
        SDL_SetWindowSize(sdl->sdlWindow(), 900, 500);
        resizeWindow(*sdl, 900, 500);
        sdl->waitAndDispatch(0);
        EXPECT_EQ(turns, 0) << "the phone turned";
        EXPECT_EQ(Device::current().orientation(), DeviceOrientation::Portrait);
        EXPECT_FALSE(Screen::main().isLandscape());
        EXPECT_EQ(Screen::main().bounds().size, upright);
        int width = 0, height = 0;
        SDL_GetWindowSize(sdl->sdlWindow(), &width, &height);
        EXPECT_LT(width, height) << "the window was left wider than tall";
        EXPECT_NEAR(double(width) / height, upright.width / upright.height, 0.01) << "the window is not the phone's shape";
        base::NotificationCenter::defaultCenter().removeObserver(observer);
    }
}

// A desktop has its hardware keyboard: no on-screen keyboard is announced.
TEST_F(SdlHostGestures, TheDesktopWindowHasNoOnScreenKeyboard)
{
    EXPECT_FALSE(Application::shared().hasOnScreenKeyboard());
}

}
