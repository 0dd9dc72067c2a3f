// Tests of the engine's bar: flexible gaps, stretching items and replacing items.
#include "painting/render/PXActiveState.h"
#include "painting/render/PXFreehandTool.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXToolButton.h"
#include "UiTestSupport.h"
#include "platform/gfx/Contrast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using px::PXBar;
using px::PXBarItem;

// The width may have a fraction; the bar counts only its whole points, which is why the tests cut
// it with int().
std::shared_ptr<PXBarItem> viewItem(double width, double height = 30)
{
    return PXBarItem::barItemWithView(ui::View::create({ 0, 0, width, height }));
}

struct GapCase {
    double barWidth;
    double itemWidths[3];
};

class BarLayout : public ::testing::TestWithParam<GapCase> { };

// Three items separated by two flexible gaps share the spare width evenly,
// and every item lands on a whole point.
TEST_P(BarLayout, FlexibleGapsShareTheSpareWidth)
{
    auto& c = GetParam();
    auto bar = PXBar::create({ 0, 0, c.barWidth, 40 });
    auto a = viewItem(c.itemWidths[0]);
    auto b = viewItem(c.itemWidths[1]);
    auto d = viewItem(c.itemWidths[2]);
    bar->setItems({ a, PXBarItem::flexibleItem(), b, PXBarItem::flexibleItem(), d });
    bar->layoutIfNeeded();

    double widths = int(c.itemWidths[0]) + int(c.itemWidths[1]) + int(c.itemWidths[2]);
    // The gap goes negative when the items don't fit: 100 - 180 gives -40 each, so items 60 wide
    // start at 0, 20 and 40 and overlap.
    double gap = (c.barWidth - widths) / 2;
    EXPECT_EQ(a->view()->frame().origin.x, 0);
    // Positions are rounded, not the gap. With a bar of 321 and items of 44 the gap is 94.5: the
    // second item lands on 138.5, rounded to 139, and the third on 277, ending exactly at 321.
    EXPECT_EQ(b->view()->frame().origin.x, std::round(int(c.itemWidths[0]) + gap));
    EXPECT_EQ(d->view()->frame().origin.x, std::round(int(c.itemWidths[0]) + int(c.itemWidths[1]) + 2 * gap));
    for (auto& item : { a, b, d }) {
        EXPECT_EQ(item->view()->frame().origin.x, std::floor(item->view()->frame().origin.x));
        EXPECT_EQ(item->view()->frame().origin.y, 5); // (40 − 30) / 2
    }
}

// The cases cover an even share, a half-point gap (321), narrow gaps of 10 (200) and items wider
// than the bar (100).
INSTANTIATE_TEST_SUITE_P(Table, BarLayout,
    ::testing::Values(GapCase { 320, { 44, 44, 44 } }, GapCase { 320, { 30, 51, 40 } }, GapCase { 321, { 44, 44, 44 } },
        GapCase { 768, { 48, 100, 48 } }, GapCase { 200, { 60, 60, 60 } }, GapCase { 100, { 60, 60, 60 } }));

struct StretchCase {
    double barWidth;
    double fixedWidth;
};

class BarStretching : public ::testing::TestWithParam<StretchCase> { };

TEST_P(BarStretching, StretchingItemTakesTheWidthLeftAfterTenPointGaps)
{
    auto& c = GetParam();
    auto bar = PXBar::create({ 0, 0, c.barWidth, 40 });
    auto left = viewItem(c.fixedWidth);
    auto stretch = viewItem(20);
    // With this set, the item's own width of 20 no longer counts; it takes what the others leave.
    stretch->setFlexibleContent(true);
    auto right = viewItem(c.fixedWidth);
    bar->setItems({ left, PXBarItem::flexibleItem(), stretch, PXBarItem::flexibleItem(), right });
    bar->layoutIfNeeded();
    // The 20 is two gaps of 10, the size flexible gaps shrink to beside a stretching item. For 320
    // and 44 this is 320 - 88 - 20 = 212, so the right item starts at 54 + 212 + 10 = 276 and ends
    // at 320.
    double expected = std::round(c.barWidth - 2 * int(c.fixedWidth) - 20);
    EXPECT_EQ(stretch->view()->frame().size.width, expected);
    EXPECT_EQ(stretch->view()->frame().origin.x, int(c.fixedWidth) + 10);
    EXPECT_EQ(right->view()->frame().origin.x, int(c.fixedWidth) + 10 + expected + 10);
}

// 40.5 checks the cut to whole points: each side counts as 40, leaving 375 - 80 - 20 = 275.
INSTANTIATE_TEST_SUITE_P(Table, BarStretching,
    ::testing::Values(StretchCase { 320, 44 }, StretchCase { 375, 40.5 }, StretchCase { 1024, 48 }));

TEST(PXBar, InstallingTheSameItemsChangesNothing)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    std::vector<std::shared_ptr<PXBarItem>> items { viewItem(40), PXBarItem::flexibleItem() };
    bar->setItems(items);
    bar->layoutIfNeeded();
    // The layout must be settled first, or the check after the second call would prove nothing.
    ASSERT_FALSE(bar->needsLayout());
    // Animation is asked for, yet an unchanged list must not leave an animation waiting for some
    // later layout.
    bar->setItems(items, true);
    EXPECT_FALSE(bar->needsLayout());
    EXPECT_FALSE(bar->animateAfterLayout());
    EXPECT_EQ(items[0]->view()->superview(), bar);
}

TEST(PXBar, ReplacingItemsRemovesTheOldViews)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    auto old = viewItem(40);
    auto fresh = viewItem(50);
    bar->setItems({ old });
    // No layout runs before the checks, so the views must be swapped by setItems itself.
    bar->setItems({ fresh });
    EXPECT_FALSE(old->view()->superview());
    EXPECT_EQ(fresh->view()->superview(), bar);
}

TEST(PXBar, TitleWithoutAFlexibleGapHasNoRoom)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    bar->setItems({ viewItem(40) });
    bar->setTitle("Layers");
    bar->layoutIfNeeded();
    // The label is still created; only its width is zero, since a title takes its room from a
    // flexible gap.
    ASSERT_TRUE(bar->titleLabel());
    EXPECT_EQ(bar->titleLabel()->frame().size.width, 0);
}

TEST(PXBar, TitleKeepsClearOfTheItemsAroundTheLastFlexibleGap)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    bar->setItems({ viewItem(40), PXBarItem::flexibleItem(), viewItem(60) });
    bar->setTitle("Brush");
    bar->layoutIfNeeded();
    // Gap from 40 to 260: inset max(320 − 260, 40) + 10 = 70 on both sides.
    EXPECT_EQ(bar->titleLabel()->frame(), gfx::Rect(70, 0, 180, 40));
    EXPECT_EQ(bar->titleLabel()->text(), "Brush");
    bar->setTitle(std::nullopt);
    EXPECT_FALSE(bar->titleLabel());
    // Clearing a title that is already gone must work too.
    bar->setTitle(std::nullopt);
    EXPECT_FALSE(bar->titleLabel());
}

// How a screen dresses its bar: the edge (a 75 % white band), and whether it
// then paints the bar dark, before or after giving it its title.
struct TitleBackgroundCase {
    const char* name;
    bool edged;
    bool darkBeforeTitle;
    bool darkAfterTitle;
};

class BarTitleContrast : public ::testing::TestWithParam<TitleBackgroundCase> { };

// Whatever the order, the title reads against the band it stands on: a light
// band seen over white (its lightest case), or the screens' dark "#252525".
TEST_P(BarTitleContrast, TheTitleStandsOutFromTheBarsBackground)
{
    auto const& dress = GetParam();
    const gfx::Color dark = gfx::Color::rgb8(0x25, 0x25, 0x25);
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    bar->setItems({ viewItem(40), PXBarItem::flexibleItem(), viewItem(40) });
    if (dress.edged)
        bar->addEdge();
    // Here the background is known before the title is set.
    if (dress.darkBeforeTitle)
        bar->setBackgroundColor(dark);
    bar->setTitle("Brushes");
    // Here the title is already set, so its colour has to follow the new background by the time
    // the layout has run.
    if (dress.darkAfterTitle)
        bar->setBackgroundColor(dark);
    bar->layoutIfNeeded();

    // A dark bar covers the light edge band, so the edge matters to the comparison only when
    // neither dark flag is set.
    gfx::Color band = dress.darkBeforeTitle || dress.darkAfterTitle ? dark : gfx::Color::white();
    ASSERT_TRUE(bar->titleLabel());
    EXPECT_GE(gfx::contrastRatio(bar->titleLabel()->textColor(), band), 3.0) << dress.name;
}

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, BarTitleContrast,
    ::testing::Values(TitleBackgroundCase { "Edged", true, false, false },
        TitleBackgroundCase { "EdgedThenDarkenedAfterTheTitle", true, false, true },
        TitleBackgroundCase { "EdgedThenDarkenedBeforeTheTitle", true, true, false },
        TitleBackgroundCase { "DarkenedWithoutAnEdge", false, true, false }),
    [](const ::testing::TestParamInfo<TitleBackgroundCase>& info) { return std::string(info.param.name); });

TEST(PXBar, TouchesBesideAnItemHitItUnlessTheHitTestIsTight)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    auto button = ui::Button::create(ui::ButtonType::Custom, { 0, 0, 40, 30 });
    bar->setItems({ PXBarItem::flexibleItem(), PXBarItem::barItemWithView(button), PXBarItem::flexibleItem() });
    bar->setTitle("Title");
    bar->layoutIfNeeded();
    // The gaps centre the button at 140 to 180, so this point is at 195: outside the button but
    // near enough to count for it. The point at x 5 is 135 away and hits nothing.
    gfx::Point beside { button->frame().maxX() + 15, 20 };
    EXPECT_EQ(bar->hitTest(beside, nullptr), button);
    EXPECT_EQ(bar->hitTest({ 5, 20 }, nullptr), nullptr);
    bar->setTightHitTest(true);
    EXPECT_EQ(bar->hitTest(beside, nullptr), nullptr);
    EXPECT_EQ(bar->hitTest(button->center(), nullptr), button);
    // Until now an empty spot let the touch through to what lies behind; with this off the bar
    // takes it itself, even though the hit test is still tight.
    bar->setIgnoreTouches(false);
    EXPECT_EQ(bar->hitTest({ 5, 20 }, nullptr), bar);
}

TEST(PXBar, TouchOnTheTitlePassesThrough)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    bar->setItems({ viewItem(40), PXBarItem::flexibleItem(), viewItem(40) });
    bar->setTitle("Title");
    bar->setTightHitTest(true);
    bar->layoutIfNeeded();
    // Labels commonly ignore touches by themselves. Turning them on shows that it is the bar's hit
    // test that passes over the title, which spans 50 to 270 here and so contains x 160.
    bar->titleLabel()->setUserInteractionEnabled(true);
    EXPECT_EQ(bar->hitTest({ 160, 20 }, nullptr), nullptr);
}

TEST(PXBarItem, DisabledItemsAreHalfTransparentAndIgnoreTouches)
{
    auto bar = PXBar::create({ 0, 0, 320, 40 });
    auto item = viewItem(40);
    bar->setItems({ item });
    item->setEnabled(false);
    // The disabled look is checked after a layout, so laying out must not undo it.
    bar->layoutIfNeeded();
    EXPECT_EQ(item->view()->alpha(), 0.5);
    EXPECT_FALSE(item->view()->isUserInteractionEnabled());
    // Enabling acts on the view at once; no layout follows before the checks.
    item->setEnabled(true);
    EXPECT_EQ(item->view()->alpha(), 1);
    EXPECT_TRUE(item->view()->isUserInteractionEnabled());
}

TEST(PXBarItem, WidthsOfGapsAndViews)
{
    EXPECT_EQ(PXBarItem::flexibleItem()->width(), 0u);
    EXPECT_EQ(PXBarItem::flexibleItem()->type(), px::PXBarItemTypeFlexible);
    auto fixed = PXBarItem::fixedItemWithWidth(4);
    EXPECT_EQ(fixed->width(), 4u);
    EXPECT_EQ(fixed->type(), px::PXBarItemTypeFixed);
    auto item = viewItem(40.7);
    // The width is cut, not rounded, or 40.7 would give 41.
    EXPECT_EQ(item->width(), 40u);
    // Setting the width resizes the view itself, not just the number the item reports.
    item->setWidth(55);
    EXPECT_EQ(item->view()->frame().size.width, 55);
}

TEST(PXBarItem, PhoneImageButtonsAreTwentyTwoPointsHigh)
{
    // The device has to be chosen before the button is made: the same image and the same 48 give a
    // 48 by 48 button on the tablet in the next test.
    pxtest::DeviceScope phone("iphone-8");
    gfx::ImageContext canvas({ 30, 30 }, false, 1);
    auto button = PXBarItem::buttonWithImage(canvas.image(), 48);
    // The 48 passed in does not set the width on a phone, which comes out at 40 / 1.5, about
    // 26.67.
    EXPECT_EQ(button->frame(), gfx::Rect(0, 0, 40 / 1.5, 22));
    EXPECT_EQ(PXBar::topBar()->frame().size.height, 40);
}

TEST(PXBarItem, TabletImageButtonsAreAtLeastFortyEightWide)
{
    pxtest::DeviceScope pad("ipad");
    gfx::ImageContext canvas({ 30, 30 }, false, 1);
    auto button = PXBarItem::buttonWithImage(canvas.image(), 48);
    EXPECT_EQ(button->frame(), gfx::Rect(0, 0, 48, 48));
    EXPECT_EQ(PXBar::bottomBar()->frame().size.height, 48);
    EXPECT_EQ(PXBar::topBar()->barType(), px::PXBarTypeTop);
}

TEST(PXBarItem, PaddingAddsTwoPointsOnEverySide)
{
    gfx::ImageContext canvas({ 30, 20 }, false, 1);
    auto padded = PXBarItem::addShadowToImage(canvas.image());
    // Two points on each side add four to each dimension: 30 becomes 34 and 20 becomes 24.
    EXPECT_EQ(padded.size(), gfx::Size(34, 24));
    // An empty image comes back empty instead of turning into a 4 by 4 padding.
    EXPECT_FALSE(PXBarItem::addShadowToImage({}));
}

TEST(PXBarItem, ImageItemsRunTheirActionOnTouchUpInside)
{
    gfx::ImageContext canvas({ 30, 30 }, false, 1);
    int runs = 0;
    // The second image gives the item a separate landscape view. Both views must share the one
    // action, hence two runs at the end.
    auto item = PXBarItem::barItemWithImage(canvas.image(), canvas.image(), [&] { ++runs; });
    ASSERT_TRUE(item->landscapeView());
    // Sending the event directly needs no window or touch, but the cast relies on the item's view
    // being a control.
    std::static_pointer_cast<ui::Control>(item->view())->sendActions(ui::ControlEvent::TouchUpInside);
    std::static_pointer_cast<ui::Control>(item->landscapeView())->sendActions(ui::ControlEvent::TouchUpInside);
    EXPECT_EQ(runs, 2);
}

TEST(PXBarItem, BackButtonImageHoldsTheChevronAndTitle)
{
    auto image = PXBarItem::backImageWithTitle("Brushes", false);
    EXPECT_GT(image.size().width, 40);
    // Halfway along the chevron's upper stroke, from (13, h/2 − 9) to (4, h/2).
    auto tip = pxtest::pixel(image, 8, int(image.size().height / 2 - 4.5));
    // The stroke is slanted and may cover the pixel only in part, so the check asks for a strong
    // alpha rather than a full one.
    EXPECT_GT(tip.a, 150);
}

TEST(PXToolButton, SelectedImageIsAThirtyPointRoundedSquare)
{
    auto image = px::PXToolButton::selectedImage();
    EXPECT_EQ(image.size(), gfx::Size(30, 30));
    // The corner pixel lies outside the rounding and must stay transparent.
    EXPECT_EQ(pxtest::pixel(image, 0, 0).a, 0);
    EXPECT_GT(pxtest::pixel(image, 15, 1).a, 200); // the white outline along the top
}

TEST(PXToolButton, IsSelectedWhileItsToolIsTheActiveOne)
{
    // A button made before the shared state: the state's first announcement
    // of its tool, made while it is being created, must not loop.
    px::PXActiveState::resetSharedInstance();
    auto mine = px::PXFreehandTool::tool();
    // Both tools are of the same kind, so the button has to compare the tool object itself and not
    // its type.
    auto other = px::PXFreehandTool::tool();
    auto button = px::PXToolButton::create({ 0, 0, 36, 36 });
    button->setTool(mine);
    // The first call after the reset creates the state, with the button already in place.
    auto& state = px::PXActiveState::sharedInstance();
    state.setActiveTool(mine);
    EXPECT_TRUE(button->isSelected());
    state.setActiveTool(other);
    EXPECT_FALSE(button->isSelected());
    // Landscape shrinks the 36 by 36 button to 32 by 28, and leaving it must restore the first
    // size exactly.
    button->setPhoneLandscapeMode(true);
    EXPECT_EQ(button->frame(), gfx::Rect(0, 0, 32, 28));
    button->setPhoneLandscapeMode(false);
    EXPECT_EQ(button->frame(), gfx::Rect(0, 0, 36, 36));
    // The state is shared and outlives this test, so the tool is taken out again for the tests
    // that follow.
    state.setActiveTool(nullptr);
}

}
