// Tests that painting left out under covers never shows stale pixels.
#include "CountingView.h"
#include "LiveFrameFixture.h"
#include "PixelDifference.h"

#include "platform/gfx/Context.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/View.h"

#include <cairo.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Frames on screen leave out paint that something opaque covers: the black
// beneath the windows, windows beneath a full-screen one, a background
// beneath an opaque sublayer, and the parts of a shadow too far off screen
// to land on it. What they leave out must never show: a host draws each
// frame over the last one, so a skipped fill would show stale pixels.
class HiddenPaint : public LiveFrameFixture {
protected:
    // The screen drawn live over a target still holding red from before.
    std::vector<uint32_t> frameOverRed()
    {
        double scale = 2;
        auto size = Screen::main().bounds().size;
        int width = int(std::ceil(size.width * scale)), height = int(std::ceil(size.height * scale));
        cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        {
            cairo_t* cr = cairo_create(target);
            cairo_set_source_rgb(cr, 1, 0, 0);
            cairo_paint(cr);
            cairo_destroy(cr);
        }
        RenderTracker::shared().setDrawsLiveFrames(true);
        {
            gfx::Context context(target, gfx::AffineTransform::scale(scale, scale));
            ScreenRenderer::render(context);
            context.flush();
        }
        RenderTracker::shared().setDrawsLiveFrames(false);
        cairo_surface_flush(target);
        std::vector<uint32_t> pixels;
        auto* data = cairo_image_surface_get_data(target);
        int stride = cairo_image_surface_get_stride(target);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF);
        cairo_surface_destroy(target);
        return pixels;
    }

    // A white card held by a view (at `holderFrame`) that casts the shadow
    // of what it holds on a blue window, drawn twice at rest before two
    // fingers land on it; gives the window's colour as drawn.
    uint32_t pinchedUnderItsShadow(const std::shared_ptr<View>& card, const gfx::Rect& holderFrame)
    {
        return pinchedUnderItsShadow(card, View::create(holderFrame));
    }
    uint32_t pinchedUnderItsShadow(const std::shared_ptr<View>& card, const std::shared_ptr<View>& holder)
    {
        holder->layer()->setShadowOpacity(0.6);
        holder->layer()->setShadowRadius(6);
        card->setBackgroundColor(gfx::Color::white());
        holder->addSubview(card);
        window->setBackgroundColor(gfx::Color::rgb(0.5, 0.7, 0.9));
        window->addSubview(holder);
        liveFrame();
        liveFrame();
        RenderTracker::shared().setTouchesDown(2);
        return exactFrame().pixelARGB(10, 10);
    }

    std::vector<std::shared_ptr<Window>> extraWindows;
};

TEST_F(HiddenPaint, NothingLeftOutEverShowsStalePixels)
{
    struct Case {
        std::string name;
        std::function<void(View& root)> arrange;
    };
    const std::vector<Case> cases {
        { "opaque full-screen root", [](View&) { } },
        { "translucent root", [](View& root) { root.setBackgroundColor(gfx::Color::white().withAlpha(0.5)); } },
        { "root short of the screen", [](View& root) { root.setFrame({ 10, 10, 300, 460 }); } },
        { "turned root", [](View& root) { root.setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 90)); } },
        { "rounded root", [](View& root) { root.layer()->setCornerRadius(30); } },
        { "half-opaque root", [](View& root) { root.setAlpha(0.5); } },
        { "rounded full-screen child over a coloured root",
            [](View& root) {
                root.setBackgroundColor(gfx::Color::blue());
                auto child = View::create(root.bounds());
                child->setBackgroundColor(gfx::Color::white());
                child->layer()->setCornerRadius(40);
                root.addSubview(child);
            } },
        { "opaque card cut by a rounded clipping holder",
            [](View& root) {
                auto holder = View::create({ 20, 20, 280, 300 });
                holder->setClipsToBounds(true);
                holder->layer()->setCornerRadius(30);
                auto card = View::create({ -40, 50, 400, 200 });
                card->setBackgroundColor(gfx::Color::blue());
                holder->addSubview(card);
                root.addSubview(holder);
            } },
        { "opaque card partly off screen, a fraction off the pixel grid",
            [](View& root) {
                auto card = View::create({ 200.3, 300.7, 300, 300 });
                card->setBackgroundColor(gfx::Color::green());
                root.addSubview(card);
            } },
        { "translucent window above an opaque one",
            [this](View&) {
                auto above = Window::create(Screen::main().bounds());
                above->setBackgroundColor(gfx::Color::green().withAlpha(0.5));
                above->setWindowLevel(1);
                above->setHidden(false);
                extraWindows.push_back(above);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = View::create(Screen::main().bounds());
        root->setBackgroundColor(gfx::Color::white());
        window->setBackgroundColor(std::nullopt);
        window->addSubview(root);
        c.arrange(*root);
        auto pixels = frameOverRed();
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF0000u), 0) << "stale pixels show";
        root->removeFromSuperview();
        for (auto& extra : extraWindows)
            extra->setHidden(true);
        extraWindows.clear();
    }
}

// While fingers zoom a card, its kept pixels stand in for it, and the
// background beneath it is left unfilled: whatever the zoom, what the card
// leaves uncovered at its edges is filled, and its copied inside is the
// card, never stale or cleared pixels.
TEST_F(HiddenPaint, ACardZoomedUnderFingersLeavesNothingStale)
{
    struct Case {
        std::string name;
        gfx::Rect frame; // in the holder
        bool clipped;
    };
    const std::vector<Case> cases {
        { "inside the screen", { 20, 20, 240, 180 }, false },
        { "past the screen's edge", { 120, 200, 360, 300 }, false },
        { "in a rounded clipping holder", { 20, 20, 240, 180 }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = View::create(Screen::main().bounds());
        root->setBackgroundColor(gfx::Color::blue());
        auto holder = View::create({ 20, 100, 280, 260 });
        holder->setClipsToBounds(c.clipped);
        holder->layer()->setCornerRadius(c.clipped ? 24 : 0);
        auto card = View::create(c.frame);
        card->setBackgroundColor(gfx::Color::green());
        auto mark = View::create({ 20, 20, 60, 40 });
        mark->setBackgroundColor(gfx::Color::rgb(0, 1, 1));
        card->addSubview(mark);
        holder->addSubview(card);
        root->addSubview(holder);
        window->setBackgroundColor(std::nullopt);
        window->addSubview(root);
        liveFrame();
        liveFrame();
        RenderTracker::shared().setTouchesDown(2);
        for (double zoom : { 1.05, 0.55, 0.8, 1.3, 1.9 }) {
            SCOPED_TRACE(zoom);
            card->setTransform(gfx::AffineTransform::concat(
                gfx::AffineTransform::scale(zoom, zoom), gfx::AffineTransform::translation(0.37, -0.29)));
            // Nothing drawn has any red: red, even blended at an edge, is stale.
            auto pixels = frameOverRed();
            EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 16) > 8; }), 0)
                << "stale pixels show";
            EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0x000000u), 0) << "cleared pixels show";
        }
        RenderTracker::shared().setTouchesDown(0);
        EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding) << "exact once the fingers lift";
        root->removeFromSuperview();
    }
}

// A background hidden by an opaque sublayer is left out of frames on screen
// only: the frame looks as an exact one does.
TEST_F(HiddenPaint, ABackgroundUnderAnOpaqueSublayerLooksTheSameLeftOut)
{
    auto root = View::create(Screen::main().bounds());
    root->setBackgroundColor(gfx::Color::red());
    auto cover = View::create({ 0, 0, 320, 480 });
    cover->setBackgroundColor(gfx::Color::rgb(0.2, 0.6, 0.3));
    root->addSubview(cover);
    auto partial = View::create({ 20, 20, 100, 100 });
    partial->setBackgroundColor(gfx::Color::blue());
    cover->addSubview(partial);
    window->addSubview(root);
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
    cover->setFrame({ 0.25, 0, 320, 480 });
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding) << "a cover a fraction short";
}

// A card zoomed far past the screen casts its shadow where it shows: the
// shadow is made from the part that can land on the screen, not from a
// blurred picture of the whole card many screens large (which was given up
// past a size, leaving no shadow at all).
TEST_F(HiddenPaint, AShadowOfACardFarLargerThanTheScreenStillShows)
{
    auto holder = View::create(Screen::main().bounds());
    holder->layer()->setShadowOpacity(0.6);
    holder->layer()->setShadowRadius(4);
    holder->layer()->setShadowOffset({ 0, 0 });
    auto card = View::create({ 60, 40, 40000, 30000 });
    card->setBackgroundColor(gfx::Color::white());
    holder->addSubview(card);
    window->setBackgroundColor(gfx::Color::rgb(0.5, 0.7, 0.9));
    window->addSubview(holder);
    auto background = exactFrame().pixelARGB(20, 400);
    for (auto frame : { exactFrame(), liveFrame() }) {
        auto beside = frame.pixelARGB(2 * 58, 2 * 200);
        EXPECT_LT(beside & 0xFF, (background & 0xFF) - 8) << "darkened by the shadow just left of the card";
        EXPECT_EQ(frame.pixelARGB(2 * 200, 2 * 200), 0xFFFFFFFFu) << "the card";
        EXPECT_EQ(frame.pixelARGB(2 * 20, 2 * 400), background) << "out of the shadow's reach";
    }
}

// While fingers pinch a card inside a view that casts the shadow of what it
// holds, the kept shadow follows the card (stretched) instead of being made
// again on every frame; once they lift, the frame is exact again.
TEST_F(HiddenPaint, AShadowFollowsAPinchedCardAndIsExactOnceFingersLift)
{
    auto card = View::create({ 60, 140, 200, 120 });
    auto background = pinchedUnderItsShadow(card, { 0, 0, 320, 480 });
    for (double zoom : { 1.1, 1.25, 1.4 }) {
        SCOPED_TRACE(zoom);
        card->setTransform(gfx::AffineTransform::scale(zoom, zoom));
        auto live = liveFrame();
        double left = 160 - 100 * zoom;
        // Just outside the zoomed card's left edge the shadow is there, and
        // where the card now lies the card is.
        EXPECT_LT(live.pixelARGB(int(2 * (left - 2)), 2 * 200) & 0xFF, (background & 0xFF) - 8);
        EXPECT_EQ(live.pixelARGB(int(2 * (left + 3)), 2 * 200), 0xFFFFFFFFu);
        EXPECT_EQ(live.pixelARGB(10, 10), background);
    }
    RenderTracker::shared().setTouchesDown(0);
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
}

// While a finger drags a card by whole pixels, its kept shadow is painted
// unstretched, pixel for pixel the shadow drawn at rest: the frame matches
// the exact one, shadow round the card included, whichever way the shadow
// falls. Under the card, where its opaque inside hides the shadow, the
// shadow may be left out; nowhere else.
TEST_F(HiddenPaint, AShadowDraggedWithItsCardShowsAsAtRestWhicheverWayItFalls)
{
    const gfx::Size offsets[] = { { 0, 0 }, { 0, 6 }, { 5, -4 }, { -6, 3 } };
    for (auto offset : offsets) {
        SCOPED_TRACE(testing::Message() << "offset " << offset.width << ", " << offset.height);
        LayerContentsCache::shared().resetForTesting();
        auto card = View::create({ 60, 140, 200, 120 });
        auto holder = View::create({ 0, 0, 320, 480 });
        holder->layer()->setShadowOffset(offset);
        pinchedUnderItsShadow(card, holder);
        for (gfx::Point to : { gfx::Point { 67, 131 }, gfx::Point { 52, 150 } }) {
            card->setFrame({ to.x, to.y, 200, 120 });
            // Live first: the exact frame would make the mask anew for the card's new place.
            auto live = liveFrame();
            EXPECT_LE(largestDifference(live, exactFrame()), kRounding) << "dragged to " << to.x << ", " << to.y;
        }
        RenderTracker::shared().setTouchesDown(0);
        holder->removeFromSuperview();
    }
}

// A card larger than the screen pinched smaller shows more of itself on
// every frame. The mask made on the first frame in motion takes room around
// what shows, so the frames after it stretch that mask instead of drawing
// the card into a new one each time. No pixels are kept here, so every
// drawing of the card, for the frame or for a mask, is counted.
TEST_F(HiddenPaint, AShadowOfACardLargerThanTheScreenIsNotMadeAgainOnEachFrameOfAPinch)
{
    LayerContentsCache::shared().setBudget(0);
    auto card = CountingView::create({ 40, -400, 1000, 1400 });
    auto background = pinchedUnderItsShadow(card, Screen::main().bounds());
    int drawn = card->draws;
    int frames = 0;
    for (double zoom : { 0.98, 0.96, 0.94, 0.92, 0.9 }) {
        SCOPED_TRACE(zoom);
        card->setTransform(gfx::AffineTransform::scale(zoom, zoom));
        auto live = liveFrame();
        ++frames;
        // The card shrinks about its centre (540, 300); near the top of the
        // screen its left edge is white, with the shadow just outside it.
        double left = 540 - 500 * zoom;
        EXPECT_LT(live.pixelARGB(int(2 * (left - 2)), 20) & 0xFF, (background & 0xFF) - 8);
        EXPECT_EQ(live.pixelARGB(int(2 * (left + 3)), 20), 0xFFFFFFFFu);
    }
    EXPECT_LE(card->draws - drawn, frames + 1) << "once a frame, and once for the mask of the first frame in motion";
    RenderTracker::shared().setTouchesDown(0);
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
}

}
