// Tests of toolbars and navigation bars.
#include "UiFixture.h"

#include "platform/ui/NavigationBar.h"
#include "platform/ui/Toolbar.h"

using namespace ui;

namespace {

using Bars = UiFixture;

// Lays out toolbars and navigation bars of known size and checks item positions, titles and taps.
// The bars build their own views for the items, so a test forces layout first and then asks the
// bar for the view of an item. Changing the items or a prompt moves the title, which is why layout
// is forced again before a title is read.
TEST_F(Bars, ToolbarSharesFlexibleSpaceAndTapsTriggerItems)
{
    auto toolbar = Toolbar::create({ 0, 436, 320, 44 });
    window->addSubview(toolbar);
    int done = 0;
    auto fixed = BarButtonItem::withSystemItem(BarButtonSystemItem::FixedSpace);
    fixed->setWidth(20);
    auto first = BarButtonItem::withTitle("Bold", BarButtonItemStyle::Plain, {});
    auto last = BarButtonItem::withTitle("Done", BarButtonItemStyle::Done, [&] { ++done; });
    toolbar->setItems({ fixed, first, BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace), last });
    toolbar->layoutIfNeeded();
    auto firstView = toolbar->viewForItem(*first), lastView = toolbar->viewForItem(*last);
    // The 20-point fixed space starts at 8, so the first button begins at 28. The flexible space
    // takes what is left over and pushes Done towards 312, the same 8 short of the right edge.
    EXPECT_DOUBLE_EQ(firstView->frame().minX(), 28);
    EXPECT_NEAR(lastView->frame().maxX(), 312, 8.5);
    host.tap(lastView->convertPoint(lastView->bounds().center(), nullptr));
    EXPECT_EQ(done, 1);
    // Disabling the item must reach the view already made for it: the same tap now leaves the
    // count alone.
    last->setEnabled(false);
    host.tap(lastView->convertPoint(lastView->bounds().center(), nullptr));
    EXPECT_EQ(done, 1);
}

TEST_F(Bars, NavigationBarShowsTheTopItemWithPromptAndSides)
{
    auto bar = NavigationBar::create({ 0, 0, 320, 74 });
    window->addSubview(bar);
    auto root = std::make_shared<NavigationItem>();
    root->setTitle("Cards");
    auto detail = std::make_shared<NavigationItem>();
    detail->setTitle("Front");
    int trashed = 0;
    auto trash = BarButtonItem::withSystemItem(BarButtonSystemItem::Trash, [&] { ++trashed; });
    detail->setRightBarButtonItems({ trash, BarButtonItem::withSystemItem(BarButtonSystemItem::Add) });
    bar->setItems({ root, detail });
    bar->setPrompt("Choose a side");
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->titleLabel()->text(), "Front");
    // The prompt takes the top 30 of the bar's 74 points and leaves 44 for the title row.
    EXPECT_DOUBLE_EQ(bar->titleLabel()->frame().minY(), 30);
    auto trashView = bar->viewForItem(*trash);
    ASSERT_TRUE(trashView);
    // 160 is the middle of the bar, so the item must lie in the right half.
    EXPECT_GT(trashView->frame().minX(), 160);
    host.tap(trashView->convertPoint(trashView->bounds().center(), nullptr));
    EXPECT_EQ(trashed, 1);
    // Popping hands back the removed item and makes the one beneath it the top item, whose title
    // shows after layout.
    EXPECT_EQ(bar->popItem(), detail);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->titleLabel()->text(), "Cards");
}

TEST_F(Bars, TheTopItemsPromptMakesRoomAboveTheTitle)
{
    auto bar = NavigationBar::create({ 0, 0, 320, 74 });
    window->addSubview(bar);
    auto plain = std::make_shared<NavigationItem>();
    plain->setTitle("Cards");
    auto asking = std::make_shared<NavigationItem>();
    asking->setTitle("Back");
    asking->setPrompt("Draw the back side");
    bar->setItems({ plain });
    EXPECT_EQ(bar->sizeThatFits({ 320, 0 }).height, NavigationBar::barHeight);
    // Here the prompt belongs to the pushed item, not to the bar, so the fitting height grows with
    // the push and shrinks again with the pop.
    bar->pushItem(asking);
    bar->layoutIfNeeded();
    EXPECT_EQ(bar->sizeThatFits({ 320, 0 }).height, NavigationBar::barHeight + NavigationBar::promptHeight);
    EXPECT_DOUBLE_EQ(bar->titleLabel()->frame().minY(), NavigationBar::promptHeight);
    bar->popItem();
    EXPECT_EQ(bar->sizeThatFits({ 320, 0 }).height, NavigationBar::barHeight);
}

}
