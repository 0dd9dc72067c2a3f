// Tests of view geometry: hit testing, bounds, frames of scaled views, subview order and autoresizing.
#include "UiFixture.h"

#include <cmath>
#include <numbers>

using namespace ui;

namespace {

::testing::AssertionResult near(gfx::Point a, gfx::Point b, double tolerance = 1e-6)
{
    // Compares each axis on its own. The tolerance is needed because a turn by π/2 isn't exact in
    // floating point: its cosine comes out slightly off zero.
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance)
        return ::testing::AssertionSuccess();
    // Prints both points, so a failed check shows how far apart they are.
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// Adds nothing to UiFixture but a name for the group. The tests work in its 320 by 480 window.
class Geometry : public UiFixture { };

}

TEST_F(Geometry, HitTestingFollowsTransformsBoundsOriginAndOrder)
{
    // A 100 × 50 card centred at (160, 200), doubled and turned a quarter:
    // it covers x 110…210, y 100…300 in the window.
    auto card = View::create({ 0, 0, 100, 50 });
    card->setCenter({ 160, 200 });
    // Scaling and turning happen about the centre, so (160, 200) stays in place. Without the turn
    // the doubled card would cover x 60…260 and y 150…250, which is why the points (250, 200) and
    // (160, 120) tell the two apart.
    card->setTransform(gfx::AffineTransform::rotation(std::numbers::pi / 2).scaled(2, 2));
    window->addSubview(card);
    auto sticker = View::create({ 0, 0, 20, 20 });
    card->addSubview(sticker);
    card->setTag(84);
    sticker->setTag(94);

    EXPECT_EQ(window->hitTest({ 160, 200 }, nullptr), card);
    EXPECT_EQ(window->hitTest({ 250, 200 }, nullptr), window) << "outside the turned card";
    EXPECT_EQ(window->hitTest({ 160, 120 }, nullptr), card) << "inside only once turned";
    // The sticker's corner (0, 0) sits at the card's top left, which the turn puts top right.
    EXPECT_TRUE(near(sticker->convertPoint({ 0, 0 }, window.get()), { 210, 100 }));
    // The doubled sticker covers x 170…210 and y 100…140 in the window.
    EXPECT_EQ(window->hitTest({ 200, 110 }, nullptr), sticker);
    // The point is 10 to the left of and 10 below the sticker's corner at (210, 100). Divided by
    // the scale of 2 that gives 5 on each axis.
    EXPECT_TRUE(near(window->convertPoint({ 200, 110 }, sticker.get()), { 5, 5 }));

    // Later siblings win; bringing one to the front changes the answer.
    auto cover = View::create({ 110, 0, 100, 400 });
    window->addSubview(cover);
    EXPECT_EQ(window->hitTest({ 200, 110 }, nullptr), cover);
    window->bringSubviewToFront(card);
    EXPECT_EQ(window->hitTest({ 200, 110 }, nullptr), sticker);
    EXPECT_EQ(window->subviews().back(), card);
    // Drawing follows the layers, so their order has to change together with the views', or the
    // view on top wouldn't be the one that is hit.
    EXPECT_EQ(window->layer()->sublayers().back(), card->layer());

    // Hidden, non-interactive and transparent views are skipped, with their subtrees.
    sticker->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTest({ 200, 110 }, nullptr), card);
    card->setAlpha(0);
    EXPECT_EQ(window->hitTest({ 200, 110 }, nullptr), cover);
    // Made opaque again, so that hiding is the only reason for the next miss.
    card->setAlpha(1);
    card->setHidden(true);
    EXPECT_EQ(window->hitTest({ 200, 110 }, nullptr), cover);

    // Looking up a tag ignores what hit testing respects: the sticker is found although it takes
    // no touches and its card is hidden.
    EXPECT_EQ(window->viewWithTag(94), sticker);
    EXPECT_EQ(window->viewWithTag(999), nullptr);
}

TEST_F(Geometry, BoundsOriginScrollsContentAndFrameFollowsCentreAndTransform)
{
    auto scroller = View::create({ 10, 20, 100, 100 });
    window->addSubview(scroller);
    auto content = View::create({ 0, 0, 300, 300 });
    scroller->addSubview(content);
    // A bounds origin of (50, 40) shows that point of the content at the scroller's top left
    // corner, which lies at (10, 20) in the window.
    scroller->setBounds({ 50, 40, 100, 100 });
    EXPECT_TRUE(near(content->convertPoint({ 50, 40 }, window.get()), { 10, 20 }));
    EXPECT_EQ(window->hitTest({ 15, 25 }, nullptr), content);

    auto view = View::create({ 0, 0, 40, 20 });
    view->setCenter({ 100, 100 });
    EXPECT_EQ(view->frame(), gfx::Rect(80, 90, 40, 20));
    view->setTransform(gfx::AffineTransform::scale(2, 3));
    // The frame grows about the centre: 40 × 2 = 80 wide from 100 − 40 = 60, and 20 × 3 = 60 high
    // from 100 − 30 = 70.
    EXPECT_EQ(view->frame(), gfx::Rect(60, 70, 80, 60));
    EXPECT_EQ(view->bounds().size, gfx::Size(40, 20)) << "a transform leaves the bounds alone";
    // The new size is divided by the scale, 80 / 2 and 60 / 3, so the bounds stay at 40 by 20 and
    // only the centre moves.
    view->setFrame({ 0, 0, 80, 60 });
    EXPECT_EQ(view->bounds().size, gfx::Size(40, 20)) << "a scaled frame keeps the bounds";
    EXPECT_EQ(view->center(), gfx::Point(40, 30));
}

TEST_F(Geometry, SubviewOrderOperationsKeepLayersInStep)
{
    auto a = View::create(), b = View::create(), c = View::create(), d = View::create();
    window->addSubview(a);
    window->addSubview(b);
    window->insertSubview(c, 0);
    window->insertSubview(d, b);
    // Before this call the order is c, a, d, b. A view that is already a subview is moved, not
    // added twice, which gives c, d, b, a.
    window->insertSubviewAbove(a, b);
    std::vector<std::shared_ptr<View>> expected { c, d, b, a };
    EXPECT_EQ(window->subviews(), expected);
    std::vector<std::shared_ptr<Layer>> layers;
    for (auto& view : expected)
        layers.push_back(view->layer());
    EXPECT_EQ(window->layer()->sublayers(), layers);

    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(b->window(), nullptr);
    EXPECT_EQ(window->subviews().size(), 3u);
    // Adding a view to a new parent takes it away from the old one, so the window's count drops
    // from 3 to 2. It still belongs to the window through d.
    d->addSubview(a);
    EXPECT_EQ(a->window(), window);
    EXPECT_EQ(window->subviews().size(), 2u);
}

TEST_F(Geometry, AutoresizingSharesTheChangeAmongFlexibleParts)
{
    auto container = View::create({ 0, 0, 200, 100 });
    auto fill = View::create({ 10, 10, 180, 80 });
    fill->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    auto footer = View::create({ 0, 80, 200, 20 });
    footer->setAutoresizingMask(AutoresizingMask::FlexibleTopMargin | AutoresizingMask::FlexibleWidth);
    auto fixed = View::create({ 5, 5, 10, 10 });
    container->addSubview(fill);
    container->addSubview(footer);
    container->addSubview(fixed);

    // The container grows by 100 in width and 60 in height. The fill takes both into its size, the
    // footer takes the height into its top margin, and the view without a mask stays put. No
    // layout pass is requested before the checks.
    container->setFrame({ 0, 0, 300, 160 });
    EXPECT_EQ(fill->frame(), gfx::Rect(10, 10, 280, 140));
    EXPECT_EQ(footer->frame(), gfx::Rect(0, 140, 300, 20));
    EXPECT_EQ(fixed->frame(), gfx::Rect(5, 5, 10, 10));
}

TEST_F(Geometry, LayoutRunsOnceWhenAskedAndTellsTheController)
{
    // Counts the two layout callbacks, so a repeated or missing pass shows up as a number.
    struct Counting : ViewController {
        int willLayout = 0, didLayout = 0;
        void viewWillLayoutSubviews() override { ++willLayout; }
        void viewDidLayoutSubviews() override { ++didLayout; }
    };
    auto controller = std::make_shared<Counting>();
    window->setRootViewController(controller);
    window->layoutIfNeeded();
    EXPECT_EQ(controller->didLayout, 1);
    window->layoutIfNeeded();
    EXPECT_EQ(controller->didLayout, 1) << "nothing was marked";
    // Marks the view without laying it out. The pass then comes from the run loop, with no call to
    // layoutIfNeeded.
    controller->view()->setNeedsLayout();
    host.runUntilIdle();
    EXPECT_EQ(controller->willLayout, 2);
    EXPECT_EQ(controller->didLayout, 2);
    EXPECT_EQ(controller->view()->frame(), window->bounds());
}

TEST_F(Geometry, AScaledViewGivenTheFrameItHasKeepsItsBoundsAndItsSubviewsTheirs)
{
    // A card 1983 wide shown at 267.5 points: the scale, applied and divided
    // out again, does not give 1983 back exactly.
    double scale = 267.5 / 1983;
    // Checks the premise: if these numbers survived the round trip unchanged, the test would prove
    // nothing.
    ASSERT_NE(1983 * scale / scale, 1983.0);
    auto card = View::create({ 0, 0, 1983, 1133 });
    auto label = View::create({ 436.5, 585.5, 1110, 328 });
    // Width and both side margins are flexible, so even a tiny change in the card's width would
    // reach the label's width.
    label->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    card->addSubview(label);
    window->addSubview(card);
    card->setTransform(gfx::AffineTransform::scale(scale, scale));

    // Repeated because small rounding errors could add up from one round to the next. The checks
    // below are exact for the same reason.
    for (int again = 0; again < 3; ++again)
        card->setFrame(card->frame());
    EXPECT_EQ(card->bounds().width(), 1983.0);
    EXPECT_EQ(card->bounds().height(), 1133.0);
    EXPECT_EQ(label->bounds().width(), 1110.0) << "the label is laid out in a card whose size did not change";
}
