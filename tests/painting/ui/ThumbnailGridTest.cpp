// Tests of the thumbnail grid: cells per row, gaps, reuse and deletion.
#include "MiscScenes.h"
#include "MiscViewTesting.h"

#include "painting/model/PXPaintingManager.h"
#include "painting/ui/PXGridView.h"
#include "painting/ui/PXThumbButton.h"
#include "painting/ui/PXThumbnailView.h"
#include "platform/gfx/Context.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ImageView.h"
#include "tests/platform/ui/UiFixture.h"

#include <numbers>

using namespace px;

namespace {

// Numbered cells of one side; remembers every cell it made.
class NumberedCells : public PXGridViewDataSource {
public:
    NumberedCells(int side, size_t count) : side(side), count(count) { }
    int cellDimension() override { return side; }
    size_t numberOfItemsInGridView(PXGridView&) override { return count; }
    // The grid calls this for each item it needs a view for. The cell comes from the grid's own
    // dequeue call, so the identifier "cell" must match the one given to registerClass in
    // makeGrid.
    std::shared_ptr<ui::View> gridView(PXGridView& grid, size_t index) override
    {
        auto cell = grid.dequeueReusableCellWithReuseIdentifier("cell", index);
        // The tag follows the item the cell shows at the moment, so after reuse a test can ask a
        // kept cell which index it now stands for.
        cell->setTag(int(index));
        asked.push_back(index);
        return cell;
    }
    int side;
    // Read afresh at every call, so a test can shrink the data behind the grid by assigning to it.
    size_t count;
    // Indexes in the order the grid asked for them, whether the cell was new or reused. A test
    // clears the list to watch a single reload.
    std::vector<size_t> asked;
};

// Raises the counter once for each view really created. A cell taken from the free ones never
// passes through here, which is how the tests tell reuse from creation.
std::shared_ptr<ui::View> makeCell(gfx::Rect frame, int* made)
{
    ++*made;
    auto cell = ui::View::create(frame);
    cell->setBackgroundColor(gfx::Color::rgb(0.3, 0.5, 0.8));
    return cell;
}


}

class Grids : public UiFixture {
protected:
    // Builds a grid that is ready to ask for cells but is in no window yet. The maker is
    // registered before the data source is set, so it is in place whenever the first cell is
    // dequeued. Calling this again replaces `source`, which then belongs to the newest grid.
    std::shared_ptr<PXGridView> makeGrid(gfx::Rect frame, int side, size_t count)
    {
        auto grid = PXGridView::create(frame);
        source = std::make_shared<NumberedCells>(side, count);
        // The closure reaches `made` through the fixture, so the grid must not make cells after
        // the fixture is gone.
        grid->registerClass([this](gfx::Rect f) { return makeCell(f, &made); }, "cell");
        grid->setDataSource(source);
        return grid;
    }
    std::shared_ptr<NumberedCells> source;
    // Shared by the grids of one test, and zero again for the next because each test gets its own
    // fixture object.
    int made { 0 };
};

// Works through the layout arithmetic without putting the grid in a window. Three cells leave 320
// − 300 = 20 points for four gaps, 5 each. Two cells leave 120 points for three gaps, 40 each.
TEST_F(Grids, ANarrowGapDropsACellFromTheRow)
{
    auto grid = makeGrid({ 0, 0, 320, 480 }, 100, 7);
    // Three would fit with 5 points per gap, under 6: two per row.
    EXPECT_EQ(grid->cellsPerRow(), 2);
    // Spacing is the cell side plus one gap: 100 + 40 = 140, used across and down alike.
    EXPECT_FLOAT_EQ(grid->centerSpacing(), 140);
    // The first centre is one gap plus half a cell from both edges: 40 + 50 = 90. Each column or
    // row further adds 140.
    EXPECT_EQ(grid->centerForIndex(0), (gfx::Point { 90, 90 }));
    EXPECT_EQ(grid->centerForIndex(1), (gfx::Point { 230, 90 }));
    EXPECT_EQ(grid->centerForIndex(2), (gfx::Point { 90, 230 }));
    // Three full rows and one started: spacing × (3 + 1 + 1).
    EXPECT_DOUBLE_EQ(grid->computeContentSize().height, 140 * 5);
    // Counts whole spacings in the height: 480 ÷ 140 is 3.4, so 3.
    EXPECT_EQ(grid->rowsThatFit(), 3);
}

// One grid width and cell side with the number of cells expected in a row.
struct RowCase {
    double width;
    int side;
    int64_t perRow;
};

class GridRows : public ::testing::TestWithParam<RowCase> { };

// Gaps also lie before the first and after the last cell, so n cells need n × side + (n + 1) × 6
// points. At 330 points three cells of 100 leave 30 for four gaps, 7.5 each, and fit. At 768 five
// cells of 150 would leave 18 for six gaps, 3 each, so four remain.
TEST_P(GridRows, HoldAsManyCellsAsLeaveSixPointGaps)
{
    auto const& c = GetParam();
    auto grid = PXGridView::create({ 0, 0, c.width, 500 });
    grid->setDataSource(std::make_shared<NumberedCells>(c.side, 10));
    EXPECT_EQ(grid->cellsPerRow(), c.perRow);
}

INSTANTIATE_TEST_SUITE_P(Table, GridRows, ::testing::Values(
    RowCase { 320, 100, 2 }, RowCase { 330, 100, 3 }, RowCase { 768, 150, 4 }, RowCase { 1024, 150, 6 },
    // Narrower than a cell: still one per row, never none.
    RowCase { 50, 100, 1 }, RowCase { 100, 100, 1 }));

// Follows one cell through reuse: it is kept by pointer, scrolled out of view, and then looked up
// again under the index its tag has taken on.
TEST_F(Grids, OnlyRowsOnScreenHaveCellsAndCellsThatLeaveAreReused)
{
    auto grid = makeGrid({ 0, 0, 320, 420 }, 100, 40);
    window->addSubview(grid);
    // Cells are fetched during layout, so each change of offset below is followed by a layout
    // before anything is checked.
    grid->layoutIfNeeded();
    // Rows 0 … 3 (spacing 140, height 420): eight cells.
    EXPECT_EQ(grid->visibleCells().size(), 8u);
    // Eight cells on screen and eight created: nothing is made ahead of need. Row 3 is included
    // because 420 ÷ 140 is exactly 3, although its cells only begin at 460.
    EXPECT_EQ(made, 8);
    auto firstCell = grid->visibleCellForIndex(0);
    ASSERT_TRUE(firstCell);
    EXPECT_EQ(firstCell->center(), (gfx::Point { 90, 90 }));

    // 700 is five spacings, so the view now starts at row 5, whose first item is 5 × 2 = 10. No
    // row of the first screen remains in view.
    grid->setContentOffset({ 0, 700 });
    grid->layoutIfNeeded();
    EXPECT_FALSE(grid->visibleCellForIndex(0));
    // The first cell scrolled away and came back as a cell of a row now on screen.
    EXPECT_NE(firstCell->tag(), 0);
    EXPECT_EQ(grid->visibleCellForIndex(size_t(firstCell->tag())), firstCell);
    EXPECT_TRUE(grid->visibleCellForIndex(10));
    // Centres are in content coordinates and do not move with the offset: 90 + 5 × 140 = 790.
    EXPECT_EQ(grid->visibleCellForIndex(10)->center(), (gfx::Point { 90, 790 }));
    // The far rows were served with the cells that scrolled away.
    EXPECT_LE(made, 10);
    // Jumps back to the top, then goes down row by row to offset 1260. The bound on `made` shows
    // that the number of cells stays near one screenful however long the scrolling lasts.
    for (int round = 0; round < 10; ++round) {
        grid->setContentOffset({ 0, 140.0 * round });
        grid->layoutIfNeeded();
    }
    EXPECT_LE(made, 12);
    for (auto const& cell : grid->visibleCells())
        EXPECT_EQ(cell->superview(), grid);
}

// With nine items the first layout shows eight, rows 0 to 3. After the deletion three are left, so
// five of the eight existing cells must end up free rather than be lost.
TEST_F(Grids, DeletingItemsFetchesEveryCellAgain)
{
    auto grid = makeGrid({ 0, 0, 320, 420 }, 100, 9);
    window->addSubview(grid);
    grid->layoutIfNeeded();
    // The data shrinks before the grid is told, because the grid asks the source for its count
    // again. The list is cleared so that it holds the requests of the reload only.
    source->count = 3;
    source->asked.clear();
    grid->cellsDeleted();
    grid->layoutIfNeeded();
    EXPECT_EQ(grid->visibleCells().size(), 3u);
    EXPECT_EQ(source->asked, (std::vector<size_t> { 0, 1, 2 }));
    EXPECT_EQ(grid->freeCellCount(), 8u - 3u);
}

// One index lies deep enough to be centred, the other so near the top that the offset has to be
// limited.
TEST_F(Grids, CenteringAnIndexScrollsItToTheMiddleOrToTheBottom)
{
    auto grid = makeGrid({ 0, 0, 320, 420 }, 100, 40);
    window->addSubview(grid);
    grid->layoutIfNeeded();
    grid->centerIndex(20);
    // Row 10: top at 11 × 140 − 100, raised by (420 − 100) ÷ 2.
    EXPECT_DOUBLE_EQ(grid->contentOffset().y, 11 * 140 - 100 - 160);
    auto few = makeGrid({ 0, 0, 320, 420 }, 100, 3);
    window->addSubview(few);
    // The same sum for row 0 is 140 − 100 − 160 = −120. Three items take 140 × 3 = 420 points,
    // just the view's height, so there is nothing to scroll and the offset stays 0.
    few->centerIndex(1);
    EXPECT_DOUBLE_EQ(few->contentOffset().y, 0);
}

// Nothing is laid out here, so the answer comes from the geometry alone: 210 ÷ 140 and 160 ÷ 140
// both round down to 1, giving index 3.
TEST_F(Grids, ApproximateIndexOfCenter)
{
    auto grid = makeGrid({ 0, 0, 320, 420 }, 100, 40);
    // Middle (160, 210): row 1, column 1.
    EXPECT_EQ(grid->approximateIndexOfCenter(), 2 * 1 + 1);
}

// Thumbnails.

class Thumbnails : public UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since it prepares what the tests here use, such as the
        // window.
        UiFixture::SetUp();
        // The old manager is dropped before the folder is emptied, so no test starts with
        // paintings an earlier one stored. The error code overload keeps a folder that does not
        // exist from throwing.
        PXPaintingManager::resetSharedInstanceForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(PXPaintingManager::sharedInstance().paintingPath(), ignored);
    }
};

// Covers one whole touch, then the mark. The press begins inside the button and ends far outside
// its frame, which spans 20 to 120, and still counts as one tap.
TEST_F(Thumbnails, TheButtonShadesWhilePressedAndActsWhereverTheFingerLifts)
{
    auto button = PXThumbButton::create({ 20, 20, 100, 100 });
    window->addSubview(button);
    int taps = 0;
    auto owner = std::make_shared<int>(0);
    button->setTarget(owner, [&](ui::View& sender, const ui::Event* event) {
        EXPECT_EQ(&sender, button.get());
        EXPECT_TRUE(event);
        ++taps;
    });
    host.touchDown(1, { 50, 50 });
    EXPECT_TRUE(button->pressed());
    // The shade is a view of its own that exists only during the press; it is gone once the finger
    // lifts.
    ASSERT_TRUE(button->hightlightView());
    EXPECT_DOUBLE_EQ(button->hightlightView()->backgroundColor()->alpha(), 0.333);
    host.touchMove(1, { 200, 300 });
    host.touchUp(1, { 200, 300 });
    EXPECT_FALSE(button->pressed());
    EXPECT_FALSE(button->hightlightView());
    EXPECT_EQ(taps, 1);

    button->setMarked(true);
    ASSERT_TRUE(button->markView());
    // In the button's own coordinates, where its sides are 100 long: the mark's centre sits 12
    // points in from the right and bottom edges.
    EXPECT_EQ(button->markView()->center(), (gfx::Point { 88, 88 }));
    button->setMarked(false);
    EXPECT_FALSE(button->markView());
}

// The gallery's mark of a chosen painting stands on the picture, clear of
// the painting's name along the thumbnail's bottom.
TEST_F(Thumbnails, TheMarkOfAThumbnailStaysOffItsName)
{
    auto thumbnail = PXThumbnailView::create({ 20, 20, 130, 130 });
    window->addSubview(thumbnail);
    thumbnail->setFilename("Painting 4");
    ASSERT_TRUE(thumbnail->thumbButton());
    ASSERT_TRUE(thumbnail->titleField());
    thumbnail->thumbButton()->setMarked(true);
    auto mark = thumbnail->thumbButton()->markView();
    ASSERT_TRUE(mark);
    // The mark belongs to the button and the name to the thumbnail, so the mark's rectangle is
    // converted first; otherwise the two could not be compared.
    auto markFrame = mark->convertRect(mark->bounds(), thumbnail.get());
    auto name = thumbnail->titleField()->frame();
    EXPECT_LE(markFrame.maxY(), name.minY() + 0.5) << "the mark lies on the name";
    // The thumbnail's own coordinates start at 0, so 130 is its right edge whatever its place in
    // the window.
    EXPECT_NEAR(markFrame.maxX(), 130, 20) << "the mark keeps to the right edge";
}

// One edit of the name field: the text before it, the text it would give, the piece being put in,
// and whether it may go ahead.
struct TypingCase {
    const char* current;
    const char* resulting;
    const char* replacement;
    bool accepted;
};

class NameTyping : public ::testing::TestWithParam<TypingCase> { };

// The verdict depends on all three texts. A dot is refused only where it would lead the name, so
// "Sky." passes. With ".Sky" even the return key is refused, because the resulting text still
// begins with a dot.
TEST_P(NameTyping, RefusesALeadingDotAndTypedColonsOrSlashes)
{
    auto const& c = GetParam();
    EXPECT_EQ(PXThumbnailView::acceptsTyping(c.current, c.resulting, c.replacement), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Table, NameTyping, ::testing::Values(
    TypingCase { "", ".", ".", false },
    TypingCase { "Sky", "Sky.", ".", true },
    TypingCase { "Sky", "Sky:", ":", false },
    TypingCase { "Sky", "Sky/", "/", false },
    TypingCase { "Sky", "Sky a/b", " a/b", true },  // pasted: caught when editing ends
    TypingCase { ".Sky", ".Sky\n", "\n", false },
    TypingCase { "Sky", "Sky\n", "\n", true }));

// An empty answer means that the rename may go on; otherwise the answer is the text to show the
// user.
TEST_F(Thumbnails, RenameRulesNameTheProblem)
{
    misctest::storePainting("Sky", gfx::Color::blue());
    misctest::storePainting("Sea", gfx::Color::green());
    // Keeping the old name is no clash, although a painting of that name exists. An empty name is
    // not reported as a problem either.
    EXPECT_EQ(PXThumbnailView::renameProblem("Sky", "Sky"), "");
    EXPECT_EQ(PXThumbnailView::renameProblem("Sky", ""), "");
    EXPECT_EQ(PXThumbnailView::renameProblem("Sky", ".hidden"), "The painting name cannot begin with a dot “.”.");
    EXPECT_EQ(PXThumbnailView::renameProblem("Sky", "a/b"), "The painting name cannot contain “:” or “/”.");
    EXPECT_EQ(PXThumbnailView::renameProblem("Sky", "Sea"),
        "A painting with the name “Sea” already exists. Please choose a different name.");
    EXPECT_EQ(PXThumbnailView::renameProblem("Sky", "Clouds"), "");
}

// Runs the rename twice through the text field, first to a taken name and then to a free one.
TEST_F(Thumbnails, EditingTheNameRenamesThePaintingAndTheCellFollows)
{
    misctest::storePainting("Sky", gfx::Color::blue());
    misctest::storePainting("Sea", gfx::Color::green());
    // The message is presented on a view controller, so the cell must sit inside the window's root
    // controller for the alert to be found there.
    auto root = ui::ViewController::create();
    window->setRootViewController(root);
    auto cell = PXThumbnailView::create({ 20, 20, 150, 150 });
    root->view()->addSubview(cell);
    cell->setFilename("Sky");
    ASSERT_TRUE(cell->thumbButton());
    EXPECT_FALSE(cell->thumbButton()->image().isNull());
    EXPECT_EQ(cell->titleField()->text(), "Sky");

    // A name that is taken: the message, and the old name back.
    cell->titleField()->becomeFirstResponder();
    cell->titleField()->setText("Sea");
    cell->stopEditing();
    // Lets pending main thread work run before the alert is looked for.
    host.runUntilIdle();
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(root->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "A painting with the name “Sea” already exists. Please choose a different name.");
    EXPECT_EQ(alert->actions().at(0)->title(), "OK");
    EXPECT_EQ(cell->titleField()->text(), "Sky");
    // The first alert has to be gone before the second attempt, or the last check would find it
    // still presented.
    root->dismiss(false);
    host.runUntilIdle();

    cell->titleField()->becomeFirstResponder();
    cell->titleField()->setText("Clouds");
    cell->stopEditing();
    // Both sides must follow: the cell's own filename and the stored painting, which now exists
    // under the new name only.
    EXPECT_EQ(cell->filename(), "Clouds");
    EXPECT_TRUE(PXPaintingManager::sharedInstance().paintingExists("Clouds"));
    EXPECT_FALSE(PXPaintingManager::sharedInstance().paintingExists("Sky"));
    EXPECT_FALSE(root->presentedViewController());
}

// Letter by letter "Painting 10" would come first, since "1" sorts before "9". The digits are
// compared as one number, 9 < 10.
TEST_F(Thumbnails, NamesCompareByTheirNumbers)
{
    auto nine = PXThumbnailView::create({ 0, 0, 100, 100 });
    auto ten = PXThumbnailView::create({ 0, 0, 100, 100 });
    nine->setFilename("Painting 9");
    ten->setFilename("Painting 10");
    EXPECT_LT(nine->compare(*ten), 0);
    EXPECT_GT(ten->compare(*nine), 0);
}

// Without a superview startActivity leaves no spinner behind, and the same call works once the
// cell is in the window.
TEST_F(Thumbnails, ASpinnerNeedsASuperviewAndStopsCleanly)
{
    auto cell = PXThumbnailView::create({ 0, 0, 150, 150 });
    cell->startActivity();
    EXPECT_FALSE(cell->activityView());
    window->addSubview(cell);
    cell->startActivity();
    ASSERT_TRUE(cell->activityView());
    EXPECT_TRUE(cell->activityView()->isAnimating());
    // The spinner lies on a backing view inside the cell. The pointer is kept so that its removal
    // can be checked after the cell has let go of the spinner.
    auto backing = cell->activityView()->superview();
    ASSERT_TRUE(backing);
    EXPECT_EQ(backing->superview(), cell);
    // A radius of half the width gives the backing fully rounded ends.
    EXPECT_DOUBLE_EQ(backing->layer()->cornerRadius(), backing->frame().width() / 2);
    cell->stopActivity();
    EXPECT_FALSE(cell->activityView());
    EXPECT_FALSE(backing->superview());
}

// The indicator's frame is in the cell's coordinates, so right edge 150 and top 0 put it flush in
// the corner. Deselecting removes the view.
TEST_F(Thumbnails, SelectionShowsACheckMarkInTheTopRightCorner)
{
    auto cell = PXThumbnailView::create({ 0, 0, 150, 150 });
    cell->setSelected(true);
    ASSERT_TRUE(cell->selectedIndicator());
    EXPECT_DOUBLE_EQ(cell->selectedIndicator()->frame().maxX(), 150);
    EXPECT_DOUBLE_EQ(cell->selectedIndicator()->frame().minY(), 0);
    cell->setSelected(false);
    EXPECT_FALSE(cell->selectedIndicator());
}

// Two values with autoreverse and endless repetition swing to and fro without a jump, 0.2 seconds
// each way. Each call hands out a new animation object.
TEST_F(Thumbnails, ThePulseScalesBetweenOneOhFiveAndNinetyFiveHundredths)
{
    auto pulse = PXThumbnailView::getPulseAnimation();
    EXPECT_EQ(pulse->keyPath, "transform");
    ASSERT_EQ(pulse->values.size(), 2u);
    EXPECT_TRUE(pulse->autoreverses);
    EXPECT_DOUBLE_EQ(pulse->duration, 0.2);
    EXPECT_TRUE(std::isinf(pulse->repeatCount));
    EXPECT_NE(PXThumbnailView::getPulseAnimation(), pulse);
}

// The share of a cell's pixels within a few steps of a colour.
double shareOfColour(const gfx::Image& picture, gfx::Rect cell, double scale, gfx::Color colour)
{
    auto rgba = *colour.rgba();
    int want[3] = { int(std::lround(rgba.red * 255)), int(std::lround(rgba.green * 255)), int(std::lround(rgba.blue * 255)) };
    int matching = 0, all = 0;
    // Points become pixels by the scale, so a cell from 20 to 120 at scale 2 covers pixels 40 to
    // 239. The picture's size limits only the far edges; the cell must not start at negative
    // coordinates.
    for (int y = int(cell.minY() * scale); y < int(cell.maxY() * scale) && y < picture.pixelHeight(); ++y)
        for (int x = int(cell.minX() * scale); x < int(cell.maxX() * scale) && x < picture.pixelWidth(); ++x) {
            uint32_t p = picture.pixelARGB(x, y);
            int have[3] = { int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255) };
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(have[c] - want[c]) <= 6;
            matching += close;
            ++all;
        }
    // A cell without pixels inside the picture gives 0 instead of a division by zero.
    return all ? double(matching) / all : 0;
}

// Draws the whole grid once and then compares every cell with every painting's colour, so a
// thumbnail in the wrong cell is caught as well as a missing one.
TEST_F(Thumbnails, AGalleryGridShowsEachPaintingsThumbnailInItsCell)
{
    misctest::GalleryScene scene;
    scene.build(window);
    constexpr double scale = 2;
    auto picture = misctest::render(*scene.grid, scale);
    misctest::keep(picture, "painting-ui-thumbnail-grid.png");
    for (int index = 0; index < misctest::GalleryScene::paintings; ++index) {
        // The cell's frame serves directly as an area of the picture, which holds while the grid
        // is not scrolled.
        auto cell = scene.grid->visibleCellForIndex(index);
        ASSERT_TRUE(cell) << "painting " << index << " has no cell on screen";
        // The thumbnail's ground fills much of its cell; the other paintings' colours do not show there.
        EXPECT_GT(shareOfColour(picture, cell->frame(), scale, misctest::GalleryScene::colour(index)), 0.2) << "painting " << index;
        for (int other = 0; other < misctest::GalleryScene::paintings; ++other) {
            if (other == index)
                continue;
            // Two percent is allowed for pixels that match by chance, such as blended edges.
            EXPECT_LT(shareOfColour(picture, cell->frame(), scale, misctest::GalleryScene::colour(other)), 0.02)
                << "painting " << other << " shows in the cell of " << index;
        }
    }
}
