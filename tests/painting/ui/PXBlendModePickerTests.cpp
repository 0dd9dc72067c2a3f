// Tests of the blend-mode strip and of the action sheet.
#include "painting/ui/PXActionSheet.h"
#include "painting/ui/PXBlendModePicker.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace px;

// Counts the picker's actions sent to it as target.
class ActionCounter : public ui::View {
public:
    static std::shared_ptr<ActionCounter> create()
    {
        struct Constructible : ActionCounter { };
        return std::make_shared<Constructible>();
    }
    // Says yes to "pick:" alone, the one name performAction counts, so asking first and sending
    // directly agree.
    bool canPerformAction(std::string_view action, const std::shared_ptr<ui::Responder>&) const override { return action == "pick:"; }
    bool performAction(std::string_view action, const std::shared_ptr<ui::Responder>&) override
    {
        if (action != "pick:")
            return false;
        ++count;
        return true;
    }
    int count { 0 };
};

TEST(PXBlendModePicker, KeepsTitlesInLowerCaseAndSizesItemsByTheirText)
{
    auto picker = PXBlendModePicker::create({ 0, 0, 320, 64 });
    picker->setTitles({ "Normal", "Multiply" });
    EXPECT_EQ(picker->titles(), (std::vector<std::string> { "normal", "multiply" }));
    ASSERT_EQ(picker->buttonBounds().size(), 2u);
    // The expected width is measured with the picker's own font, so a font change moves both sides
    // of the comparison; the 20 is the room an item adds to its text.
    gfx::TextAttributes attributes;
    attributes.font = picker->font();
    double normal = gfx::AttributedString("normal", attributes).boundingSize().width + 20;
    EXPECT_NEAR(picker->buttonBounds()[0].size.width, normal, 1e-3);
    // Items touch: the second starts where the width of the first ends.
    EXPECT_NEAR(picker->buttonBounds()[1].origin.x, normal, 1e-3);
    EXPECT_EQ(picker->buttonBounds()[0].size.height, PXBlendModePicker::stripHeight);
    // The scroll view's top lies stripHeight above the view's lower edge, which is at 64.
    EXPECT_EQ(picker->scrollView()->frame().origin.y, 64 - PXBlendModePicker::stripHeight);
    EXPECT_EQ(picker->selectedIndex(), 0u);
}

TEST(PXBlendModePicker, TheMarkerLiesBelowTheStrip)
{
    auto picker = PXBlendModePicker::create({ 0, 0, 320, 64 });
    ASSERT_TRUE(picker->indicatorImageView());
    // Siblings draw in subview order, so index 0 puts the marker behind the strip.
    EXPECT_EQ(picker->subviews()[0], picker->indicatorImageView());
    EXPECT_EQ(picker->indicatorImageView()->frame().size.height, PXBlendModePicker::markerHeight);
}

TEST(PXBlendModePicker, SilentChoiceScrollsAndSendsNothing)
{
    auto receiver = ActionCounter::create();
    auto picker = PXBlendModePicker::create({ 0, 0, 320, 64 });
    picker->setTitles({ "Normal", "Multiply", "Screen", "Exclude" });
    // Target and action are in place before the silent calls; without them a count of 0 would
    // prove nothing.
    picker->setTarget(std::static_pointer_cast<ui::Responder>(receiver));
    picker->setAction("pick:");
    picker->chooseItemAtIndexSilent(0);
    picker->chooseItemAtIndexSilent(2);
    EXPECT_EQ(picker->selectedIndex(), 2u);
    EXPECT_EQ(picker->scrollView()->contentOffset(), picker->contentOffsetForIndex(2));
    // Index 99 is beyond the four titles and is clamped to the last one, 3.
    picker->chooseItemAtIndexSilent(99);
    EXPECT_EQ(picker->selectedIndex(), 3u);
    EXPECT_EQ(receiver->count, 0);
    // The ordinary choice is the counter-check: it shows that the target and action were connected
    // all along.
    picker->chooseItemAtIndex(1);
    EXPECT_EQ(receiver->count, 1);
}

TEST(PXActionSheet, ButtonsRunTheirBlockWithTheirTagAndCancelRunsNone)
{
    struct Delegate : PXActionSheetDelegate {
        int dismissed = 0;
        void actionSheetDismissed(PXActionSheet&) override { ++dismissed; }
    };
    auto delegate = std::make_shared<Delegate>();
    // Each entry pairs a button's letter with the tag its block received. Declared before the
    // sheet, the vector outlives it, which matters because the blocks capture it by reference.
    std::vector<std::pair<char, int32_t>> runs;
    auto sheet = PXActionSheet::sheet();
    // No tag is given here, and the end of the test expects 0 for it; B passes 7.
    sheet->addButtonWithTitle("A", [&](PXTagProvider& provider) { runs.push_back({ 'A', provider.tag() }); });
    sheet->addButtonWithTitle("B", [&](PXTagProvider& provider) { runs.push_back({ 'B', provider.tag() }); }, 7);
    sheet->addCancelButton();
    sheet->setDelegate(delegate);
    ASSERT_EQ(sheet->numberOfButtons(), 3u);
    EXPECT_EQ(sheet->platformSheet()->actions()[2]->title(), "Cancel");
    EXPECT_EQ(sheet->platformSheet()->actions()[2]->style(), ui::AlertActionStyle::Cancel);

    // Running the platform action takes the place of a tap, so the sheet need not be on screen.
    sheet->platformSheet()->actions()[1]->run();
    EXPECT_EQ(runs, (std::vector<std::pair<char, int32_t>> { { 'B', 7 } }));
    EXPECT_EQ(delegate->dismissed, 1);
    sheet->platformSheet()->actions()[2]->run();
    // Cancel adds no run, yet the delegate still hears of a dismissal.
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(delegate->dismissed, 2);
    sheet->platformSheet()->actions()[0]->run();
    EXPECT_EQ(runs.back(), (std::pair<char, int32_t> { 'A', 0 }));
}

TEST(PXTagProvider, CarriesTheNumber)
{
    EXPECT_EQ(PXTagProvider::tagProviderWithNumber(-3)->tag(), -3);
}

}
