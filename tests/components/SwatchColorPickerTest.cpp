// Tests of the swatch strip: square swatches, taps reported once, silent and reporting selections.
#include "tests/platform/ui/UiFixture.h"

#include "components/SWPalette.h"
#include "components/SwatchColorPicker.h"

#include <algorithm>

using namespace ornivel;

namespace {

struct Selection {
    int64_t index;
    gfx::Color color;
};

// Keeps every report in order, so a test can tell one report from a repeated one as well as check
// its contents.
class RecordingDelegate : public SwatchColorPickerDelegate {
public:
    void didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color) override { selections.push_back({ index, color }); }
    std::vector<Selection> selections;
};

class FixedColours : public SwatchColorPickerDataSource {
public:
    // Hands out the list as it stands at the moment of the call, so a test can edit the list and
    // have the picker ask again.
    std::vector<gfx::Color> colors() override { return list; }
    std::vector<gfx::Color> list;
};

class SwatchColorPickerTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The strip starts at y 100 and is 44 high, so taps at y 122 hit its middle.
        picker = SwatchColorPicker::create({ 0, 100, 320, 44 });
        window->addSubview(picker);
        picker->setDelegate(delegate);
        // Layout and an idle run loop come before the test body, so that the first swatches exist
        // when their borders are read or they are tapped.
        picker->layoutIfNeeded();
        host.runUntilIdle();
    }
    double borderOf(int item)
    {
        auto cell = picker->collectionView()->cellForItem(ui::IndexPath::forItem(item, 0));
        // Returns -1 when the item has no cell on screen, which keeps that case apart from a
        // visible swatch without a border.
        return cell ? cell->layer()->borderWidth() : -1;
    }
    int borderedCells()
    {
        int bordered = 0;
        for (auto& cell : picker->collectionView()->visibleCells())
            bordered += cell->layer()->borderWidth() > 0;
        return bordered;
    }

    std::shared_ptr<SwatchColorPicker> picker;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

}

TEST_F(SwatchColorPickerTest, ShowsThePaletteAsSquareSwatchesPinnedToItsEdges)
{
    EXPECT_EQ(picker->colors(), SWPalette::allColors());
    auto strip = picker->collectionView();
    EXPECT_EQ(strip->superview(), picker);
    EXPECT_EQ(strip->frame(), gfx::Rect(0, 0, 320, 44));
    auto first = strip->layoutAttributesForItem(ui::IndexPath::forItem(0, 0));
    auto second = strip->layoutAttributesForItem(ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(first && second);
    // Swatches are 44 wide with a gap of 2, so item n starts at 46 * n and its centre is at 22 +
    // 46 * n. The taps in later tests use this sum.
    EXPECT_EQ(first->frame.size, gfx::Size(44, 43));
    EXPECT_DOUBLE_EQ(second->frame.minX() - first->frame.maxX(), 2);
    // Further layout passes keep exactly one set of edge constraints.
    picker->setNeedsLayout();
    picker->layoutIfNeeded();
    // One constraint for each edge. Adding them again on every layout pass would raise the count
    // to 8 here.
    EXPECT_EQ(picker->constraints().size(), 4u);
}

TEST_F(SwatchColorPickerTest, ATapReportsOnceAndBordersOnlyTheTappedSwatch)
{
    picker->setSelectedBorderWidth(4);
    // 22 + 46 * 2 is 114, the middle of item 2, which spans 92 to 136.
    host.tap({ 22 + 46 * 2, 122 });
    ASSERT_EQ(delegate->selections.size(), 1u);
    EXPECT_EQ(delegate->selections[0].index, 2);
    EXPECT_EQ(delegate->selections[0].color, picker->colors()[2]);
    EXPECT_EQ(borderOf(2), 4);
    EXPECT_EQ(borderedCells(), 1);
}

TEST_F(SwatchColorPickerTest, AReportingSelectionTellsTheDelegateOnceOnOrOffScreen)
{
    // Item 0 is visible, while item 200 starts at 46 * 200 = 9200, far outside the 320-wide strip,
    // so it has no cell when it is selected. Both must give a single report.
    for (int64_t index : { 0, 200 }) {
        delegate->selections.clear();
        picker->selectSwatch(index);
        ASSERT_EQ(delegate->selections.size(), 1u) << index;
        EXPECT_EQ(delegate->selections[0].index, index);
        EXPECT_EQ(delegate->selections[0].color, picker->colors()[static_cast<size_t>(index)]);
    }
    host.runUntilIdle();
    // Read after the run loop is idle, so scrolling to the far item must not have lost or changed
    // the selection.
    EXPECT_EQ(picker->selectedIndex(), ui::IndexPath::forItem(200, 0));
}

TEST_F(SwatchColorPickerTest, ASilentSelectionShowsTheBorderWithoutTellingTheDelegate)
{
    picker->setSelectionColor(gfx::Color::darkGray());
    // The second argument makes the selection silent: the border is drawn, but the delegate hears
    // nothing.
    picker->selectSwatch(0, true);
    EXPECT_TRUE(delegate->selections.empty());
    // 2 is the border width when none has been set.
    EXPECT_EQ(borderOf(0), 2);
    EXPECT_EQ(picker->collectionView()->cellForItem(ui::IndexPath::forItem(0, 0))->layer()->borderColor(), gfx::Color::darkGray());
}

TEST_F(SwatchColorPickerTest, WithoutADelegateSelectionStillWorks)
{
    picker->setDelegate({});
    picker->selectSwatch(1);
    // Item 3 is centred at 22 + 138 = 160. The tap has to move the selection from item 1 with no
    // delegate to tell.
    host.tap({ 22 + 46 * 3, 122 });
    EXPECT_EQ(picker->selectedIndex(), ui::IndexPath::forItem(3, 0));
    EXPECT_EQ(borderOf(3), 2);
    EXPECT_TRUE(delegate->selections.empty());
}

TEST_F(SwatchColorPickerTest, ClearingOrAnIndexOutsideTheColoursTellsNobody)
{
    picker->selectSwatch(4);
    delegate->selections.clear();
    // -1 clears the selection, and this too goes unreported.
    picker->selectSwatch(-1);
    EXPECT_FALSE(picker->selectedIndex());
    // The palette's indexes run from 0 to 255, so 256 is the first one past the end. It and -7 are
    // ignored without a report.
    picker->selectSwatch(256);
    picker->selectSwatch(-7);
    EXPECT_TRUE(delegate->selections.empty());
    EXPECT_FALSE(picker->selectedIndex());
}

TEST_F(SwatchColorPickerTest, ADataSourceReplacesTheColoursAndShufflingKeepsThem)
{
    auto source = std::make_shared<FixedColours>();
    source->list = { gfx::Color::red(), gfx::Color::green(), gfx::Color::blue() };
    picker->setDataSource(source);
    EXPECT_EQ(picker->colors(), source->list);
    picker->setShuffleColors(true);
    auto shuffled = picker->colors();
    // Checks that the same colours are there and not that their order differs, since a shuffle may
    // happen to return the original order.
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), source->list.begin()));
    picker->collectionView()->reloadData();
    EXPECT_EQ(picker->collectionView()->numberOfItems(0), 3);
    source->list.clear();
    // The same source is assigned again after its list was emptied, so the picker has to take the
    // new colours even though the object has not changed. An empty list must give zero items.
    picker->setDataSource(source);
    picker->collectionView()->reloadData();
    EXPECT_EQ(picker->collectionView()->numberOfItems(0), 0);
}
