// Tests of the swatch grid: layout, storing and picking colours, dragging swatches.
#include "tests/painting/ui/UiTestSupport.h"
#include "tests/platform/ui/UiFixture.h"

#include "painting/render/PXActiveState.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorSwatch.h"
#include "painting/ui/PXColorWell.h"
#include "painting/ui/PXDragChip.h"
#include "painting/ui/PXSwatches.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Event.h"
#include "platform/ui/ImageView.h"

using namespace px;

namespace {

// Drives the swatch grid and the colour comparator with simulated touches in a window, then looks
// at what changed. Stored colours live in the shared active state, which the tests read directly,
// while picks reach the delegate, which notes them as text in order. A drag puts a floating chip
// on the window and marks the cell under the finger; the release stores the colour or sends the
// chip back. Since the state is shared by the whole process, it is reset before and after each
// test.
class RecordingDelegate : public PXSwatchesDelegate {
public:
    // The colour is used without a null check, so a pick from an empty cell would crash here
    // instead of passing unnoticed.
    void setColor(PXColor::Ptr color) override { calls.push_back("setColor " + color->hexValue()); }
    void doubleTapped(PXSwatches&) override { calls.push_back("doubleTapped"); }
    std::vector<std::string> calls;
};

// A grid of 4 × 2 cells at (20, 100) and a comparator at (20, 300); the
// swatches start empty but for cell 1 (red) and cell 2 (half-transparent blue).
class Swatches : public UiFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since the window and host used below belong to it.
        UiFixture::SetUp();
        PXActiveState::resetSharedInstance();
        base::UserDefaults::resetStandard();
        base::RunLoop::main().resetForTesting();
        // Fetched after the resets, so the reference is to the instance the test works on.
        auto& state = PXActiveState::sharedInstance();
        // Clears far more slots than the eight cells on show, so no preset colour can pass for a
        // stored one.
        for (size_t i = 0; i < 64; ++i)
            state.setSwatch(nullptr, i);
        state.setSwatch(PXColor::redColor(), 1);
        state.setSwatch(PXColor::colorWithHue(0.66, 1, 1, 0.5), 2);
        // A green that differs from the red and blue swatches, so a filled cell shows where its
        // colour came from.
        state.setPaintColor(PXColor::colorWithHue(0.33, 1, 0.5, 1));
        swatches = PXSwatches::create({ 20, 100, 200, 100 });
        swatches->setDelegate(delegate);
        window->addSubview(swatches);
        comparator = PXColorComparator::create({ 20, 300, 82, 82 });
        comparator->setOldColor(PXColor::yellowColor());
        comparator->setCurrentColor(PXColor::magentaColor());
        window->addSubview(comparator);
        host.runUntilIdle();
    }
    void TearDown() override
    {
        PXActiveState::resetSharedInstance();
        UiFixture::TearDown();
    }
    // From cell to grid to window coordinates. Cell 6 is (90, 45, 45, 45) with its centre at
    // (112.5, 67.5); the grid's origin (20, 100) moves that to (132.5, 167.5).
    gfx::Point cellCentre(long index) const { return swatches->convertPoint(swatches->rectForSwatchIndex(index).center(), nullptr); }
    // Reads the stored state, not the grid, and gives null for an empty cell.
    static PXColor::Ptr swatch(size_t index) { return PXActiveState::sharedInstance().swatchAtIndex(index); }
    // The chip floating over the window, if any.
    std::shared_ptr<PXDragChip> chip() const
    {
        // Searches the window's direct subviews, so a chip placed inside the grid would not be
        // found.
        for (auto& view : window->subviews())
            if (auto chip = std::dynamic_pointer_cast<PXDragChip>(view))
                return chip;
        return nullptr;
    }

    std::shared_ptr<PXSwatches> swatches;
    std::shared_ptr<PXColorComparator> comparator;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(Swatches, LayOutFortyFivePointCellsFromTheTopLeft)
{
    // Only whole cells count: 200 / 45 gives 4 per row and 100 / 45 gives 2 rows.
    EXPECT_EQ(swatches->swatchesPerRow(), 4);
    EXPECT_EQ(swatches->numRows(), 2);
    // x 100 falls in column 2 and y 50 in row 1, so the index is 1 × 4 + 2 = 6.
    EXPECT_EQ(swatches->indexAtPoint({ 100, 50 }), 6);
    EXPECT_EQ(swatches->indexAtPoint({ 44.9, 44.9 }), 0);
    EXPECT_EQ(swatches->rectForSwatchIndex(6), gfx::Rect(90, 45, 45, 45));
    EXPECT_EQ(swatches->shadowOverlay()->frame(), swatches->bounds());
    // The overlay covers the whole grid, so it must let touches through or no cell would receive
    // them.
    EXPECT_FALSE(swatches->shadowOverlay()->isUserInteractionEnabled());
}

TEST_F(Swatches, ATapOnAnEmptyCellStoresThePaintColour)
{
    host.tap(cellCentre(5));
    ASSERT_TRUE(swatch(5));
    // Compares the colours by value, as the stored object need not be the same one.
    EXPECT_EQ(*swatch(5), *PXActiveState::sharedInstance().paintColor());
    EXPECT_TRUE(delegate->calls.empty());
    // -1 means that no touch is being followed, so the grid is ready for the next one.
    EXPECT_EQ(swatches->initialIndex(), -1);
}

TEST_F(Swatches, ATapOnAFilledCellPicksItAndADoubleTapTellsTheDelegate)
{
    host.tap(cellCentre(1));
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "setColor #ff0000" }));
    delegate->calls.clear();
    // Time passes so that the first tap is not counted towards the double tap.
    host.advance(1);
    host.tap(cellCentre(1), 2);
    // The double tap picks the colour once and then reports itself, in that order.
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "setColor #ff0000", "doubleTapped" }));
}

TEST_F(Swatches, DraggingASwatchToAnotherCellMovesIt)
{
    host.touchDown(1, cellCentre(1));
    host.touchMove(1, cellCentre(3));
    ASSERT_TRUE(chip());
    // The chip floats 62.5 points above the finger.
    EXPECT_NEAR(chip()->center().y, cellCentre(3).y - 62.5, 1);
    // The highlight follows the finger, not the chip: over cell 3 the chip's centre is at about y
    // 60, above the grid, which starts at 100.
    EXPECT_EQ(swatches->highlightIndex(), 3);
    host.touchMove(1, cellCentre(6));
    EXPECT_EQ(swatches->highlightIndex(), 6);
    host.touchUp(1, cellCentre(6));
    EXPECT_EQ(swatches->highlightIndex(), -1);
    // A move empties the source cell as well as filling the target.
    EXPECT_FALSE(swatch(1));
    ASSERT_TRUE(swatch(6));
    EXPECT_EQ(swatch(6)->hexValue(), "#ff0000");
    // The chip may take a short while to go after the drop, but the cells have already changed.
    host.advance(0.5);
    EXPECT_FALSE(chip());
}

TEST_F(Swatches, DraggingFromTheComparatorCopiesTheColourIntoTheGrid)
{
    // The big circle, bottom right: the current colour.
    auto start = comparator->convertPoint({ 60, 60 }, nullptr);
    // The point (60, 60) lies about 13 points from the large circle's centre (51, 51), and outside
    // the small circle.
    host.touchDown(1, start);
    host.touchMove(1, cellCentre(0));
    host.touchUp(1, cellCentre(0));
    ASSERT_TRUE(swatch(0));
    EXPECT_EQ(*swatch(0), *PXColor::magentaColor());
    // The comparator keeps both colours: dragging out of it copies, unlike a drag between cells.
    EXPECT_EQ(*comparator->currentColor(), *PXColor::magentaColor());
    EXPECT_EQ(*comparator->initialColor(), *PXColor::yellowColor());
}

TEST_F(Swatches, AChipDroppedOutsideTheGridFliesBackAndChangesNothing)
{
    host.touchDown(1, cellCentre(1));
    // The grid covers x 20 to 220 and y 100 to 200, so this point is well outside it.
    host.touchMove(1, { 300, 420 });
    // Holding the chip keeps it alive after it leaves the window, so its final place and alpha can
    // still be read.
    auto flying = chip();
    ASSERT_TRUE(flying);
    host.touchUp(1, { 300, 420 });
    host.advance(0.5);
    EXPECT_FALSE(chip());
    EXPECT_EQ(flying->center(), cellCentre(1));
    EXPECT_DOUBLE_EQ(flying->alpha(), 0);
    ASSERT_TRUE(swatch(1));
    EXPECT_EQ(swatch(1)->hexValue(), "#ff0000");
    // A drop outside must not be taken for cell 0.
    EXPECT_FALSE(swatch(0));
}

TEST_F(Swatches, ACancelledDragLeavesEveryCellAsItWas)
{
    host.touchDown(1, cellCentre(1));
    host.touchMove(1, cellCentre(5));
    ASSERT_TRUE(chip());
    EXPECT_EQ(swatches->highlightIndex(), 5);
    // The system takes the touch away (an alert, a call).
    swatches->touchesCancelled({}, ui::Event(ui::EventType::Touches, 0));
    EXPECT_FALSE(chip());
    EXPECT_EQ(swatches->highlightIndex(), -1);
    EXPECT_EQ(swatches->initialIndex(), -1);
    ASSERT_TRUE(swatch(1));
    EXPECT_FALSE(swatch(5));
}

TEST_F(Swatches, NothingDragsFromAnEmptyCell)
{
    host.touchDown(1, cellCentre(4));
    host.touchMove(1, cellCentre(5));
    // With no colour under the first touch no drag begins, so moving over other cells marks none
    // of them.
    EXPECT_FALSE(chip());
    EXPECT_EQ(swatches->highlightIndex(), -1);
    host.touchUp(1, cellCentre(5));
    EXPECT_FALSE(chip());
}

TEST(ColorComparator, ACompratorOf82PointsHasItsCirclesWhereTheyBelong)
{
    auto comparator = PXColorComparator::create({ 0, 0, 82, 82 });
    // The small circle reaches from 1 to 41 and the large one from 21 to 81, so they overlap.
    EXPECT_EQ(comparator->leftCircle(), gfx::Rect(1, 1, 40, 40));
    EXPECT_EQ(comparator->rightCircle(), gfx::Rect(21, 21, 60, 60));
    EXPECT_EQ(*comparator->initialColor(), *PXColor::whiteColor());
    EXPECT_EQ(*comparator->currentColor(), *PXColor::whiteColor());
}

// A comparator made at one size and laid out at another measures its
// circles on the size it shows: 82 points square gives (1, 1, 40, 40) and
// (21, 21, 60, 60), and its picture shows the large circle whole.
TEST(ColorComparator, AResizedComparatorMeasuresItsCirclesOnItsNewSize)
{
    auto comparator = PXColorComparator::create({ 0, 0, 36, 36 });
    comparator->setFrame({ 0, 0, 82, 82 });
    // Opaque black, so a high alpha in the picture below proves that the circle was painted there.
    comparator->setCurrentColor(PXColor::colorWithRed(0, 0, 0, 1));
    comparator->layoutIfNeeded();
    EXPECT_EQ(comparator->leftCircle(), gfx::Rect(1, 1, 40, 40));
    EXPECT_EQ(comparator->rightCircle(), gfx::Rect(21, 21, 60, 60));
    EXPECT_EQ(comparator->shadowOverlay()->frame(), comparator->bounds());
    // The large circle's lowest and rightmost inner points are painted.
    auto image = pxtest::render(*comparator);
    EXPECT_GT(pxtest::pixel(image, 51, 78).a, 200) << "the bottom of the large circle is missing";
    EXPECT_GT(pxtest::pixel(image, 78, 51).a, 200) << "the right of the large circle is missing";
}

TEST_F(Swatches, ATapOnTheComparatorTellsItsTargetWhichCircleWasTapped)
{
    std::vector<std::string> read;
    // The closure does the work, so any shared object can be the target; this local keeps it alive
    // through both taps.
    auto target = std::make_shared<int>(0);
    comparator->setTarget(target, [&](PXColorComparator& sender) { read.push_back(sender.color()->hexValue()); });
    // (15, 15) is inside the small circle alone: about 8 points from its centre (21, 21), but
    // about 51 from the large one's, whose radius is 30.
    host.tap(comparator->convertPoint({ 15, 15 }, nullptr));
    // Keeps the two taps from counting as a double tap.
    host.advance(1);
    host.tap(comparator->convertPoint({ 60, 60 }, nullptr));
    EXPECT_EQ(read, (std::vector<std::string> { "#ffff00", "#ff00ff" }));
}

TEST_F(Swatches, AreKeptAsAPicture)
{
    window->setBackgroundColor(gfx::Color::grey(0.95));
    auto swatch = PXColorSwatch::create({ 240, 100, 60, 40 });
    swatch->setColor(PXColor::colorWithHue(0.08, 0.8, 0.95, 1));
    swatch->setRoundedCorners(1 | 8);
    window->addSubview(swatch);
    auto well = PXColorWell::create({ 240, 160, 70, 60 });
    well->setColor(PXColor::colorWithHue(0.55, 0.7, 0.8, 0.6));
    window->addSubview(well);
    comparator->setCurrentColor(PXColor::colorWithHue(0.9, 0.8, 0.9, 0.5));
    // A drag in progress shows its chip over the grid.
    host.touchDown(1, cellCentre(1));
    host.touchMove(1, cellCentre(7));
    window->layoutIfNeeded();
    // Checks that the picture was written, not what it shows.
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("painting-ui-swatches.png")));
    // Ends the drag, so no touch is left open when the fixture is torn down.
    host.touchUp(1, cellCentre(7));
}

}
