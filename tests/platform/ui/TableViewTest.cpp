// Tests of table views: rows, selection, reordering, deletion and reuse.
#include "UiFixture.h"

#include "platform/ui/TableView.h"

#include <numbers>

using namespace ui;

namespace {

// A list of names the table edits through its call-backs.
class Names : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfRows(TableView&, int) override { return static_cast<int>(names.size()); }
    // Answers for new and reused cells alike, so the text is set on each call; a reused cell would
    // otherwise show its former name.
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("Cell", path);
        cell->textLabel()->setText(names[static_cast<size_t>(path.row())]);
        ++made;
        return cell;
    }
    std::optional<std::string> titleForHeader(TableView&, int) override { return "People"; }
    bool canMoveRow(TableView&, IndexPath) override { return true; }
    // The target index counts rows after the moved one has been taken out. Moving Ada from 0 to 2
    // first leaves Ben, Cy, Dee, Eve and then puts her before Dee. The name is copied first
    // because erasing shifts the elements.
    void moveRow(TableView&, IndexPath from, IndexPath to) override
    {
        auto name = names[static_cast<size_t>(from.row())];
        names.erase(names.begin() + from.row());
        names.insert(names.begin() + to.row(), name);
    }
    void commitEditing(TableView& table, TableViewCellEditingStyle style, IndexPath path) override
    {
        if (style != TableViewCellEditingStyle::Delete)
            return;
        // The name goes before the table is told, so that the row count it asks for already
        // matches the deletion.
        names.erase(names.begin() + path.row());
        table.beginUpdates();
        table.deleteRows({ path }, TableViewRowAnimation::Fade);
        table.endUpdates();
    }
    void didSelectRow(TableView&, IndexPath path) override { selected.push_back(path.row()); }

    std::vector<std::string> names { "Ada", "Ben", "Cy", "Dee", "Eve" };
    std::vector<int> selected;
    // Counts the answers given by cellForRow, not distinct cells: a reused one adds to it as well.
    int made { 0 };
};

// Shows one list, which serves as both data source and delegate, in a table of 44-point rows.
// Header and five rows take 28 + 5 * 44 = 248 of 480 points, so each row has a cell without
// scrolling.
class Tables : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        table = TableView::create({ 0, 0, 320, 480 });
        table->setRowHeight(44);
        table->setDataSource(names);
        table->setDelegate(names);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    // Reads the names back from the cells on show, so that comparing them with the data source
    // tells whether the table caught up with a change.
    std::vector<std::string> shownNames() const
    {
        std::vector<std::string> shown;
        for (auto& path : table->indexPathsForVisibleRows())
            shown.push_back(table->cellForRow(path)->textLabel()->text());
        return shown;
    }
    // Converting to null gives window coordinates, the ones touches are sent in; scrolling and the
    // table's transform are thereby taken into account.
    gfx::Point centreOf(IndexPath path) const { return table->convertPoint(table->rectForRow(path).center(), nullptr); }

    std::shared_ptr<Names> names = std::make_shared<Names>();
    std::shared_ptr<TableView> table;
};

TEST_F(Tables, ShowsRowsUnderTheHeaderAndSelectsOnTap)
{
    EXPECT_EQ(shownNames(), names->names);
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 0 }).minY(), 28);
    host.tap(centreOf({ 0, 2 }));
    EXPECT_EQ(names->selected, std::vector<int> { 2 });
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 2 }));
    EXPECT_TRUE(table->cellForRow({ 0, 2 })->isSelected());
    table->deselectRow({ 0, 2 }, true);
    EXPECT_FALSE(table->cellForRow({ 0, 2 })->isSelected());
}

TEST_F(Tables, DraggingTheReorderHandleMovesTheRowInTheDataSource)
{
    table->setEditing(true);
    ASSERT_FALSE(table->cellForRow({ 0, 0 })->reorderControlRect().isEmpty());
    auto from = centreOf({ 0, 0 });
    gfx::Point handle { 300, from.y };
    // Row 0 has its centre at 28 + 22 = 50 and row 2 at 138. Letting go at 143, just past that
    // centre, puts Ada at index 2.
    host.drag(handle, { 300, centreOf({ 0, 2 }).y + 5 }, 10, 0.5);
    EXPECT_EQ(names->names, (std::vector<std::string> { "Ben", "Cy", "Ada", "Dee", "Eve" }));
    EXPECT_EQ(shownNames(), names->names);
}

TEST_F(Tables, DeletingThroughTheConfirmationRemovesTheRow)
{
    table->setEditing(true);
    table->selectRow(IndexPath { 0, 3 }, false, TableViewScrollPosition::None);
    auto cell = table->cellForRow({ 0, 1 });
    // Deleting takes two taps: the editing control brings up the confirmation, and its button
    // leads to commitEditing. Both frames are in the cell's coordinates, so the cell converts
    // them.
    host.tap(cell->convertPoint(cell->editingControl()->frame().center(), nullptr));
    ASSERT_TRUE(cell->showsDeleteConfirmation());
    host.tap(cell->convertPoint(cell->deleteConfirmationButton()->frame().center(), nullptr));
    EXPECT_EQ(names->names, (std::vector<std::string> { "Ada", "Cy", "Dee", "Eve" }));
    EXPECT_EQ(shownNames(), names->names);
    // The selection follows its row.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 2 }));
}

TEST_F(Tables, CellsAreReusedWhileScrolling)
{
    for (int index = 0; index < 50; ++index)
        names->names.push_back("Name " + std::to_string(index));
    table->reloadData();
    int madeBefore = names->made;
    table->setContentOffset({ 0, 1000 });
    table->layoutIfNeeded();
    // 480 / 44 is just under 11, so at most 12 rows can touch the visible part. A larger count
    // would mean cells scrolled away are still kept.
    EXPECT_LE(table->visibleCells().size(), 13u);
    // Below the 28-point header, (1010 - 28) / 44 gives row 22; five names come before the
    // numbered ones, hence 17.
    EXPECT_EQ(table->cellForRow(*table->indexPathForRow({ 10, 1010 }))->textLabel()->text(), "Name 17");
    EXPECT_GT(names->made, madeBefore);
}

TEST_F(Tables, ARotatedStripStillSelectsTheRowUnderTheFinger)
{
    // A horizontal strip: the table turned a quarter anticlockwise.
    table->setBounds({ 0, 0, 100, 320 });
    table->setCenter({ 160, 240 });
    table->setTransform(gfx::AffineTransform::rotation(-std::numbers::pi / 2));
    table->reloadData();
    // Row 1 has its centre 66 points above the middle of the bounds. The quarter turn puts that 66
    // points to the left, at (94, 240) in the window.
    auto point = centreOf({ 0, 1 });
    host.tap(point);
    EXPECT_EQ(names->selected, std::vector<int> { 1 });
}


// A settled table lays itself out no more, and asks for no frame: a window
// showing one would otherwise keep drawing while nothing changes.
TEST_F(Tables, ASettledTableChangesNothingOnAnotherLayoutPass)
{
    table->setContentOffset({ 0, 20 });
    host.runUntilIdle();
    window->layoutIfNeeded();
    // Taken once the scroll has settled, so that a later difference can come just from the passes
    // below.
    auto generation = RenderTracker::shared().generation();
    for (int pass = 0; pass < 3; ++pass) {
        window->layoutIfNeeded();
        host.advance(1.0 / 60);
    }
    EXPECT_FALSE(table->needsLayout());
    EXPECT_EQ(RenderTracker::shared().generation(), generation);
    // A pass asked for once is one pass, not the first of many.
    table->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_FALSE(table->needsLayout());
    // Read again because the requested pass may itself have moved the generation on.
    generation = RenderTracker::shared().generation();
    window->layoutIfNeeded();
    host.advance(1.0 / 60);
    EXPECT_EQ(RenderTracker::shared().generation(), generation);
}

TEST_F(Tables, SettingTheSameContentSizeAsksForNoLayout)
{
    // Clears any layout still pending, so that needsLayout below answers for setContentSize alone.
    window->layoutIfNeeded();
    table->setContentSize(table->contentSize());
    EXPECT_FALSE(table->needsLayout());
    table->setContentSize({ table->contentSize().width, table->contentSize().height + 10 });
    EXPECT_TRUE(table->needsLayout());
}

}
