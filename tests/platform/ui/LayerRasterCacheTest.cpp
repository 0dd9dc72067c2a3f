// Tests of layers composited from their kept pixels.
#include "CountingView.h"
#include "LiveFrameFixture.h"
#include "PixelDifference.h"

#include "platform/base/NotificationCenter.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/ShapeLayer.h"

#include <cstdlib>
#include <functional>
#include <numbers>

using namespace ui;

namespace {

gfx::Image picture(gfx::Color color)
{
    gfx::ImageContext context({ 40, 40 }, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ 0, 0, 40, 40 });
    context.context().setFillColor(gfx::Color::white());
    context.context().fillEllipse({ 10, 10, 20, 20 });
    return context.image();
}

// A card holding a drawn view, a picture, a text and a shape layer, with a
// shadow, inside a window that shows live frames as it does on screen.
class RasterCache : public LiveFrameFixture {
protected:
    void SetUp() override
    {
        LiveFrameFixture::SetUp();
        card = View::create({ 20, 40, 240, 200 });
        card->setBackgroundColor(gfx::Color::rgb(0.95, 0.9, 0.8));
        card->layer()->setShadowOpacity(0.4);
        card->layer()->setShadowRadius(5);
        window->addSubview(card);
        ring = CountingView::create({ 10, 10, 80, 80 });
        card->addSubview(ring);
        image = ImageView::create({ 110, 10, 40, 40 });
        image->setImage(picture(gfx::Color::red()));
        card->addSubview(image);
        label = Label::create({ 10, 110, 200, 30 });
        label->setText("Kept pixels");
        card->addSubview(label);
        shape = ShapeLayer::create();
        shape->setFrame({ 160, 60, 60, 60 });
        shape->setPath(gfx::Path::ellipse({ 0, 0, 60, 60 }));
        shape->setFillColor(gfx::Color::green());
        card->layer()->addSublayer(shape);
    }
    // Draws until the card is kept: once drawn, once rasterised.
    void settle()
    {
        liveFrame();
        liveFrame();
    }

    std::shared_ptr<View> card;
    std::shared_ptr<CountingView> ring;
    std::shared_ptr<ImageView> image;
    std::shared_ptr<Label> label;
    std::shared_ptr<ShapeLayer> shape;
};

TEST_F(RasterCache, AStillCardIsCompositedFromItsKeptPixels)
{
    settle();
    int drawn = ring->draws;
    auto kept = liveFrame();
    liveFrame();
    EXPECT_EQ(ring->draws, drawn) << "nothing changed: nothing is drawn again";
    EXPECT_GT(LayerContentsCache::shared().bytesInUse(), 0u);
    EXPECT_LE(largestDifference(kept, exactFrame()), kRounding);
}

// Every kind of change beneath the card draws it again, and the frame is
// the one an exact render gives.
struct Change {
    const char* name;
    std::function<void(RasterCache&)> apply;
};

class RasterCacheChanges : public RasterCache, public ::testing::WithParamInterface<Change> {
public:
    using RasterCache::card;
    using RasterCache::image;
    using RasterCache::label;
    using RasterCache::ring;
    using RasterCache::shape;
};

TEST_P(RasterCacheChanges, ShowOnTheNextFrame)
{
    settle();
    auto before = liveFrame();
    GetParam().apply(*this);
    auto after = liveFrame();
    auto exact = exactFrame();
    EXPECT_GT(largestDifference(before, exact), kRounding) << "the change shows";
    EXPECT_LE(largestDifference(after, exact), kRounding);
    // And again once the changed card is kept.
    liveFrame();
    EXPECT_LE(largestDifference(liveFrame(), exact), kRounding);
}

#define CHANGE(name, body) Change { name, [](RasterCache& t) { auto& f = static_cast<RasterCacheChanges&>(t); body; } }
INSTANTIATE_TEST_SUITE_P(Table, RasterCacheChanges,
    ::testing::Values(
        CHANGE("text", f.label->setText("Other words")),
        CHANGE("image", f.image->setImage(picture(gfx::Color::blue()))),
        CHANGE("drawnColour", f.ring->setInk(gfx::Color::rgb(0.9, 0.1, 0.1))),
        CHANGE("backgroundColour", f.card->setBackgroundColor(gfx::Color::rgb(0.3, 0.8, 0.9))),
        CHANGE("childBounds", f.ring->setFrame({ 10, 10, 120, 60 })),
        CHANGE("childMoved", f.image->setCenter({ 60, 170 })),
        CHANGE("childTurned", f.image->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 5))),
        CHANGE("childHidden", f.shape->setHidden(true)),
        CHANGE("childFaded", f.image->setAlpha(0.3)),
        CHANGE("childAdded", f.card->addSubview(View::create({ 150, 130, 60, 50 })); f.card->subviews().back()->setBackgroundColor(gfx::Color::black())),
        CHANGE("childRemoved", f.label->removeFromSuperview()),
        CHANGE("childReordered", f.card->bringSubviewToFront(f.ring); f.ring->setFrame({ 100, 0, 80, 80 })),
        CHANGE("layerProperty", f.shape->setStrokeColor(gfx::Color::black()); f.shape->setLineWidth(6)),
        CHANGE("cornerRadius", f.card->layer()->setCornerRadius(30); f.card->layer()->setMasksToBounds(true)),
        CHANGE("border", f.card->layer()->setBorderWidth(4)),
        CHANGE("shadow", f.card->layer()->setShadowOffset({ 8, 8 })),
        CHANGE("mask", ([&f] {
            auto mask = ShapeLayer::create();
            mask->setFrame({ 0, 0, 240, 200 });
            mask->setPath(gfx::Path::ellipse({ 0, 0, 240, 200 }));
            f.card->layer()->setMask(mask);
        }())),
        CHANGE("cardResized", f.card->setBounds({ 0, 0, 200, 160 }))),
    [](const auto& info) { return std::string(info.param.name); });
#undef CHANGE

TEST_F(RasterCache, AChangedMaskDrawsTheCardAgain)
{
    auto mask = ShapeLayer::create();
    mask->setFrame({ 0, 0, 240, 200 });
    mask->setPath(gfx::Path::ellipse({ 0, 0, 240, 200 }));
    card->layer()->setMask(mask);
    settle();
    mask->setPath(gfx::Path::rect({ 0, 0, 120, 100 }));
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
    mask->setPosition({ 160, 120 });
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
}

// A pinch changes only the card's transform: the frames while it moves
// composite the kept pixels, and the first frame after it holds still is
// drawn exactly.
TEST_F(RasterCache, MovingCardsCompositeKeptPixelsAndSettleExactly)
{
    settle();
    // The whole window was still and is kept as one; moving the card keeps it on its own.
    card->setCenter({ card->center().x + 10, card->center().y });
    liveFrame();
    int drawn = ring->draws;

    card->setTransform(gfx::AffineTransform::scale(1.3, 1.3));
    auto generation = RenderTracker::shared().generation();
    auto moving = liveFrame();
    EXPECT_EQ(ring->draws, drawn) << "a moving card is not drawn again";
    EXPECT_GT(RenderTracker::shared().generation(), generation) << "a rough frame asks for the next one";
    auto exact = exactFrame();
    EXPECT_GT(largestDifference(moving, exact), kRounding) << "the moving frame is rough";

    drawn = ring->draws;
    auto still = liveFrame();
    EXPECT_GT(ring->draws, drawn) << "held still: drawn again at its new size";
    EXPECT_LE(largestDifference(still, exact), kRounding);
    drawn = ring->draws;
    liveFrame();
    EXPECT_EQ(ring->draws, drawn);

    // Moved by whole pixels only, the kept pixels are used as they are.
    card->setCenter({ card->center().x + 10, card->center().y + 5 });
    liveFrame();
    EXPECT_EQ(ring->draws, drawn);
}

// Snapshots and exports never use kept or rough pixels, even while a window
// on screen holds them.
TEST_F(RasterCache, SnapshotsDrawExactPixels)
{
    settle();
    card->setCenter({ card->center().x + 10, card->center().y });
    liveFrame();
    card->setTransform(gfx::AffineTransform::rotation(0.2));
    RenderTracker::shared().setDrawsLiveFrames(true);
    liveFrame();
    RenderTracker::shared().setDrawsLiveFrames(true);
    ASSERT_GT(LayerContentsCache::shared().bytesInUse(), 0u);
    int drawn = ring->draws;
    auto snapshot = window->snapshotImage(2, true);
    auto cardPicture = card->snapshotImage(2);
    EXPECT_GT(ring->draws, drawn);
    RenderTracker::shared().setDrawsLiveFrames(false);
    LayerContentsCache::shared().releaseAll();
    EXPECT_EQ(largestDifference(snapshot, window->snapshotImage(2, true)), 0);
    EXPECT_EQ(largestDifference(cardPicture, card->snapshotImage(2)), 0);
}

TEST_F(RasterCache, ChangesAfterAPartialSnapshotStillShow)
{
    settle();
    label->setText("First");
    card->snapshotImage(1);
    label->setText("Second");
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
    ring->setInk(gfx::Color::black());
    ring->snapshotImage(1);
    image->setImage(picture(gfx::Color::green()));
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
}

TEST_F(RasterCache, KeptPixelsStayWithinTheBudgetAndGoOnMemoryWarnings)
{
    auto& cache = LayerContentsCache::shared();
    settle();
    EXPECT_GT(cache.bytesInUse(), 0u);
    EXPECT_LE(cache.bytesInUse(), cache.budget());
    cache.setBudget(cache.bytesInUse() / 2);
    EXPECT_LE(cache.bytesInUse(), cache.budget());
    cache.setBudget(64u << 20);
    settle();
    ASSERT_GT(cache.bytesInUse(), 0u);
    Application::shared().receiveMemoryWarning();
    EXPECT_EQ(cache.bytesInUse(), 0u);
    // Drawn again from scratch, and exact.
    settle();
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
}

TEST_F(RasterCache, LayersThatAnimateAreNotKept)
{
    settle();
    View::animate(1, [&] { image->setAlpha(0.2); });
    for (int step = 0; step < 3; ++step) {
        host.advance(0.3);
        liveFrame();
        EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding) << "at step " << step;
    }
}

}

namespace {

// While fingers are down, a card that moved goes on compositing its kept
// pixels on a frame where it holds still, and asks for no frame of its own;
// the lift asks for one, and that frame is exact.
TEST_F(RasterCache, MovedCardsStayKeptWhileFingersAreDownAndAreExactOnceTheyLift)
{
    settle();
    card->setCenter({ card->center().x + 10, card->center().y });
    liveFrame();
    RenderTracker::shared().setTouchesDown(2);
    card->setTransform(gfx::AffineTransform::scale(1.3, 1.3));
    liveFrame();
    int drawn = ring->draws;
    auto generation = RenderTracker::shared().generation();
    auto held = liveFrame();
    EXPECT_EQ(ring->draws, drawn) << "held still under the fingers: not drawn again";
    EXPECT_EQ(RenderTracker::shared().generation(), generation) << "nor does it ask for more frames";
    EXPECT_GT(largestDifference(held, exactFrame()), kRounding) << "the held frame is rough";

    RenderTracker::shared().setTouchesDown(0);
    EXPECT_GT(RenderTracker::shared().generation(), generation) << "the lift asks for a frame";
    EXPECT_LE(largestDifference(liveFrame(), exactFrame()), kRounding);
    EXPECT_GT(ring->draws, drawn);
}

// A card drawn as part of a still window is kept on its own from its first
// frame in motion: drawn once, into its own pixels, not once more before.
TEST_F(RasterCache, ACardKeptWithItsWindowIsKeptAloneFromItsFirstMove)
{
    settle();
    int drawn = ring->draws;
    card->setCenter({ card->center().x + 10, card->center().y });
    liveFrame();
    EXPECT_EQ(ring->draws, drawn + 1);
    card->setTransform(gfx::AffineTransform::scale(1.2, 1.2));
    liveFrame();
    EXPECT_EQ(ring->draws, drawn + 1) << "the zoom composites the card's kept pixels";
}

// A card that fills much of the screen, kept as part of its still window,
// keeps its own pixels as well: it is not drawn at all on its first frame
// in motion, and the frame is still the card.
TEST_F(RasterCache, ALargeCardKeptWithItsWindowMovesWithoutBeingDrawn)
{
    card->setFrame({ 10, 40, 300, 300 });
    settle();
    int drawn = ring->draws;
    card->setCenter({ card->center().x + 10, card->center().y });
    auto moved = liveFrame();
    EXPECT_EQ(ring->draws, drawn) << "its own kept pixels, moved";
    EXPECT_LE(largestDifference(moved, exactFrame()), kRounding);
}

}
