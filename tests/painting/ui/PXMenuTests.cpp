// Tests of the pop-up menu's size and rows.
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include "painting/ui/PXMenu.h"
#include "platform/gfx/AttributedString.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopoverController.h"

#include <algorithm>
#include <cmath>

using namespace px;

namespace {

// Fills a disc from edge to edge of a square image. The side matters more than the drawing,
// because the expected row widths and icon frames are worked out from it.
gfx::Image squareIcon(double side)
{
    gfx::ImageContext context({ side, side }, false, 1);
    context.context().setFillColor(gfx::Color::black());
    context.context().fillEllipse({ 0, 0, side, side });
    return context.image();
}

// Measures the title on its own in the 17 point bold system font, so the expected menu width comes
// from the real text size instead of a number that depends on the installed font. It must match
// the font the rows are measured with, or the width test fails.
double boldTitleWidth(const std::string& title)
{
    return gfx::AttributedString(title, { .font = gfx::Font::boldSystemFont(17) }).boundingSize().width;
}

// The implicit public constructor lets the fixture build a menu with make_shared, without going
// through create, so the fixture has to set the frame and items itself.
class MadeMenu : public PXMenu { };

// Counts dismissals instead of setting a flag, so a test can tell that the popover closed exactly
// once.
class PopoverDelegate : public ui::PopoverControllerDelegate {
public:
    void popoverControllerDidDismissPopover(ui::PopoverController&) override { ++dismissed; }
    int dismissed { 0 };
};

TEST(PXMenuSize, ShortTitlesGiveTheMinimumWidth)
{
    auto menu = PXMenu::create({ PXMenuItem::itemWithTitle("Copy", {}), PXMenuItem::itemWithTitle("Paste", {}) });
    EXPECT_DOUBLE_EQ(menu->frame().width(), 200);
    // Two rows of 40 each.
    EXPECT_DOUBLE_EQ(menu->frame().height(), 80);
}

TEST(PXMenuSize, AWideTitleAddsFortyAndAnIconAddsItsWidthPlusFifteen)
{
    const std::string title = "Merge every visible layer down";
    double width = boldTitleWidth(title);
    // With the 40 of padding, a title of 160 or less would fall back to the 200 minimum and the
    // sums below would prove nothing.
    ASSERT_GT(width, 160);
    auto plain = PXMenu::create({ PXMenuItem::itemWithTitle(title, {}) });
    EXPECT_DOUBLE_EQ(plain->frame().width(), std::floor(width + 40));
    auto withIcon = PXMenu::create({ PXMenuItem::itemWithTitle(title, squareIcon(24), {}) });
    // The 39 is the 24 wide icon plus its 15 margin; the usual 40 for the title comes on top. The
    // sum is floored once, at the end.
    EXPECT_DOUBLE_EQ(withIcon->frame().width(), std::floor(width + 39 + 40));
}

// A separator takes 5 where an item takes 40, so the height is 3 * 40 + 5 = 125. The separator
// still has its own entry in rects(), which keeps row numbers equal to item indexes: the item
// after it is row 3 and starts at 80 + 5 = 85.
TEST(PXMenuSize, ThreeItemsAndASeparatorAre125High)
{
    auto menu = PXMenu::create({ PXMenuItem::itemWithTitle("Undo", {}), PXMenuItem::itemWithTitle("Redo", {}),
        PXMenuItem::separatorItem(), PXMenuItem::itemWithTitle("Clear", {}) });
    EXPECT_DOUBLE_EQ(menu->frame().height(), 125);
    ASSERT_EQ(menu->rects().size(), 4u);
    EXPECT_EQ(menu->rects()[2], gfx::Rect(0, 80, 200, 5));
    EXPECT_EQ(menu->rects()[3], gfx::Rect(0, 85, 200, 40));
}

TEST(PXMenuRows, LabelsAreIndentedAndIconsSitAtTheRightTintedBlue)
{
    auto item = PXMenuItem::itemWithTitle("Duplicate", squareIcon(24), {});
    auto menu = PXMenu::create({ PXMenuItem::itemWithTitle("Add", {}), item });
    auto label = item->label();
    ASSERT_TRUE(label);
    // The second row starts at y 40. The label is moved in by 20 but keeps the full 200 width of
    // the row.
    EXPECT_EQ(label->frame(), gfx::Rect(20, 40, 200, 40));
    EXPECT_EQ(label->text(), "Duplicate");
    auto icon = item->imageView();
    ASSERT_TRUE(icon);
    // The right edge of the icon stays 15 inside the menu, so x is 200 - 24 - 15 = 161. It is
    // centred on the row's middle at 60, so y is 60 - 12 = 48.
    EXPECT_EQ(icon->frame(), gfx::Rect(std::round(200 - 24 - 15.0), std::round(60 - 12.0), 24, 24));
    EXPECT_EQ(icon->tintColor(), PXMenu::rowColor());
}

TEST(PXMenuRows, ADisabledItemShowsAtOneFifthAlpha)
{
    auto item = PXMenuItem::itemWithTitle("Merge", squareIcon(20), {});
    auto menu = PXMenu::create({ item });
    // The item is disabled after the menu has built its row, so the change has to reach the label
    // and icon that already exist.
    item->setEnabled(false);
    EXPECT_DOUBLE_EQ(item->label()->alpha(), 0.2);
    EXPECT_DOUBLE_EQ(item->imageView()->alpha(), 0.2);
    item->setEnabled(true);
    EXPECT_DOUBLE_EQ(item->label()->alpha(), 1.0);
}

TEST(PXMenuRows, SettingItemsAgainReplacesTheOldRows)
{
    auto menu = PXMenu::create({ PXMenuItem::itemWithTitle("One", {}), PXMenuItem::itemWithTitle("Two", {}) });
    menu->setItems({ PXMenuItem::itemWithTitle("Only", {}) });
    EXPECT_EQ(menu->rects().size(), 1u);
    // Counting subviews as well as rects shows that the old row views left the menu, not just
    // their geometry.
    EXPECT_EQ(menu->subviews().size(), 1u);
}

TEST(PXMenuItemAction, IsNotSentOnceItsTargetIsGone)
{
    int sent = 0;
    auto target = std::make_shared<int>(0);
    auto item = PXMenuItem::itemWithTitle("Go", [&](PXMenuItem&) { ++sent; }, target);
    EXPECT_TRUE(item->sendAction());
    // Drops the only reference the test holds. The action can be refused only if the item does not
    // keep its target alive itself.
    target.reset();
    EXPECT_FALSE(item->sendAction());
    // With no target given there is nothing to outlive, so the action is sent. The final count of
    // 2 is this call plus the one made before the reset.
    auto free = PXMenuItem::itemWithTitle("Free", [&](PXMenuItem&) { ++sent; });
    EXPECT_TRUE(free->sendAction());
    EXPECT_EQ(sent, 2);
}

// A menu shown in a popover at the top left of the window.
class MenuInPopover : public UiFixture {
protected:
    // Builds five rows: 0 and 1 enabled, 2 disabled, 3 a separator and 4 enabled. They start at 0,
    // 40, 80, 120 and 125, and the tests refer to them by these numbers. Each action records its
    // sender's title, so chosen shows which rows fired and in what order.
    void SetUp() override
    {
        UiFixture::SetUp();
        window->setBackgroundColor(gfx::Color::grey(0.85));
        auto add = PXMenuItem::itemWithTitle("Add Layer", [this](PXMenuItem& sender) { chosen.push_back(sender.title()); });
        auto duplicate = PXMenuItem::itemWithTitle("Duplicate", [this](PXMenuItem& sender) { chosen.push_back(sender.title()); });
        auto merge = PXMenuItem::itemWithTitle("Merge Down", [this](PXMenuItem& sender) { chosen.push_back(sender.title()); });
        merge->setEnabled(false);
        auto clear = PXMenuItem::itemWithTitle("Clear Layer", [this](PXMenuItem& sender) { chosen.push_back(sender.title()); });
        std::vector<std::shared_ptr<PXMenuItem>> items { add, duplicate, merge, PXMenuItem::separatorItem(), clear };
        menu = std::make_shared<MadeMenu>();
        // The size is needed before the content controller copies it as its preferred size below.
        menu->setFrame({ { 0, 0 }, PXMenu::sizeForItems(items) });
        menu->setItems(items);
        auto content = ui::ViewController::create();
        content->setView(menu);
        content->setPreferredContentSize(menu->frame().size);
        popover = ui::PopoverController::create(content);
        menu->setPopover(popover);
        menu->setDelegate(delegate);
        popover->presentPopoverFromRect({ 40, 20, 44, 30 }, window, ui::PopoverArrowDirection::Up, false);
        // Read only after presenting, because the popover decides where the content lands.
        // rowPoint depends on it.
        origin = popover->contentFrameInWindow().origin;
    }
    // Turns a row's middle from menu to window coordinates, which the touches use. The row must be
    // a valid index into rects(); for row 4 the y is 125 + 20 = 145 below the origin.
    gfx::Point rowPoint(int row) const { return { origin.x + 60, origin.y + menu->rects()[static_cast<size_t>(row)].midY() }; }

    std::shared_ptr<MadeMenu> menu;
    std::shared_ptr<ui::PopoverController> popover;
    std::shared_ptr<PopoverDelegate> delegate = std::make_shared<PopoverDelegate>();
    std::vector<std::string> chosen;
    gfx::Point origin;
};

TEST_F(MenuInPopover, SlidingOverRowsHighlightsAndLiftingSendsTheRowsAction)
{
    host.touchDown(1, rowPoint(0));
    EXPECT_EQ(menu->indexOfSelectedItem(), 0);
    host.touchMove(1, rowPoint(1));
    EXPECT_EQ(menu->indexOfSelectedItem(), 1);
    // Brings the layout up to date so that the saved picture shows the highlighted row. The
    // picture is not compared with anything here.
    window->layoutIfNeeded();
    host.writeScreen(testsupport::artifactPath("painting-ui-menu.png"));
    host.touchUp(1, rowPoint(1));
    EXPECT_EQ(chosen, (std::vector<std::string> { "Duplicate" }));
    // Lifting also clears the selection, with -1 meaning no row.
    EXPECT_EQ(menu->indexOfSelectedItem(), -1);
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(delegate->dismissed, 1);
}

struct LiftCase {
    const char* name;
    int row;  // -1: outside the menu
};
class LiftingWithoutAChoice : public MenuInPopover, public ::testing::WithParamInterface<LiftCase> { };

TEST_P(LiftingWithoutAChoice, SendsNothingButStillCloses)
{
    // Starts on an enabled row, so the move has a highlight to clear and the -1 below is not just
    // the starting state.
    host.touchDown(1, rowPoint(0));
    // The menu is 165 high, so 400 below its origin is well outside. The row is tested first
    // because -1 must not reach rowPoint.
    auto point = GetParam().row >= 0 ? rowPoint(GetParam().row) : gfx::Point { origin.x + 60, origin.y + 400 };
    host.touchMove(1, point);
    EXPECT_EQ(menu->indexOfSelectedItem(), -1);
    host.touchUp(1, point);
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(delegate->dismissed, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LiftingWithoutAChoice,
    ::testing::Values(LiftCase { "Separator", 3 }, LiftCase { "Disabled", 2 }, LiftCase { "Outside", -1 }),
    [](const auto& info) { return std::string(info.param.name); });

// What the window shows after each move: the highlight, and whether the
// menu was drawn again (the window's frame repaints it).
TEST_F(MenuInPopover, AsksToRedrawOnlyWhenTheHighlightedRowChanges)
{
    host.setDrawsWindowFrames(true);
    // Samples 8 in from the left edge, clear of the label that starts at 20, so no text can cover
    // the highlight colour. The match is exact.
    auto highlighted = [this](int row) {
        return host.windowFrame().pixelARGB(int(origin.x + 8), int(rowPoint(row).y)) == 0xFFC1DCFF;
    };
    // The area is inset by 2 so that a repaint which only touches the menu's edge does not count.
    auto menuRepainted = [this] {
        auto menuArea = gfx::Rect(origin, menu->bounds().size).insetBy(2, 2);
        auto& areas = host.lastRepaintedAreas();
        return std::any_of(areas.begin(), areas.end(), [&](auto& area) { return area.intersects(menuArea); });
    };
    host.touchDown(1, rowPoint(0));
    EXPECT_TRUE(highlighted(0));
    // The frame after the first keeps the window's pixels, and repaints them.
    host.advance(0.1);
    // Moves 5 down from the middle of row 0, to y 25 of 40, so the finger moves but the row stays
    // the same.
    host.touchMove(1, { rowPoint(0).x + 30, rowPoint(0).y + 5 });
    EXPECT_TRUE(highlighted(0));
    EXPECT_FALSE(menuRepainted());
    // Jumps straight to the last row, so both the old and the new highlight have to change.
    host.touchMove(1, rowPoint(4));
    EXPECT_TRUE(highlighted(4));
    EXPECT_FALSE(highlighted(0));
    EXPECT_TRUE(menuRepainted());
    host.touchUp(1, rowPoint(4));
    EXPECT_EQ(chosen, (std::vector<std::string> { "Clear Layer" }));
}

}
