// Tests of self-sizing rows and animated table updates.
#include "UiFixture.h"

#include "platform/ui/TableView.h"

#include <algorithm>

using namespace ui;

namespace {

// Rows of text, some long enough to wrap, and an optional constraint-laid
// box of a given height in the row named "box".
class Notes : public TableViewDataSource {
public:
    int numberOfRows(TableView&, int) override { return static_cast<int>(notes.size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override
    {
        auto& note = notes[static_cast<size_t>(path.row())];
        // The box row has a reuse identifier of its own, so a cell holding a box never comes back
        // for a row of text.
        auto cell = table.dequeueReusableCell(note == "box" ? "Box" : "Note", path);
        // Zero lines means no limit, which lets the label wrap and the row grow with it.
        cell->textLabel()->setNumberOfLines(0);
        cell->textLabel()->setText(note == "box" ? "" : note);
        // The tag tells a reused cell that already has its box from a new one. Without the check
        // each reuse would add another box and another set of constraints.
        if (note == "box" && !cell->contentView()->viewWithTag(7)) {
            auto box = View::create();
            box->setTag(7);
            box->setTranslatesAutoresizingMaskIntoConstraints(false);
            cell->contentView()->addSubview(box);
            auto& content = *cell->contentView();
            // Top margin, box and bottom margin form an unbroken chain from edge to edge, which is
            // what fixes the content's height: 10 + 100 + 10 = 120. The bottom constraint starts
            // from the content, so its constant is positive.
            LayoutConstraint::activate({
                box->topAnchor().constraintEqualTo(content.topAnchor(), 10),
                content.bottomAnchor().constraintEqualTo(box->bottomAnchor(), 10),
                box->leftAnchor().constraintEqualTo(content.leftAnchor(), 16),
                box->widthAnchor().constraintEqualToConstant(50),
                box->heightAnchor().constraintEqualToConstant(100),
            });
        }
        return cell;
    }
    std::vector<std::string> notes;
};

// Loads 43 rows: a short one, a wrapping one, the box and 40 short ones. No row height is set,
// just an estimate of 30, so a row is measured when it is laid out and counts as 30 until then.
// The first layout in SetUp measures the rows at the top and leaves those further down estimated.
class SelfSizingRows : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        std::string paragraph;
        for (int word = 0; word < 60; ++word)
            paragraph += "wrapping ";
        source->notes = { "short", paragraph, "box" };
        for (int index = 0; index < 40; ++index)
            source->notes.push_back("row " + std::to_string(index));
        table = TableView::create({ 0, 0, 320, 480 });
        table->setEstimatedRowHeight(30);
        table->setDataSource(source);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    // Adds up measured and estimated rows alike. The sum can stand for the whole content height
    // because this data source gives no header titles.
    double contentHeightFromRows() const
    {
        double height = 0;
        for (int row = 0; row < table->numberOfRows(0); ++row)
            height += table->rectForRow({ 0, row }).height();
        return height;
    }

    std::shared_ptr<Notes> source = std::make_shared<Notes>();
    std::shared_ptr<TableView> table;
};

TEST_F(SelfSizingRows, LaidOutRowsTakeTheirContentsHeightAndTheRestKeepTheEstimate)
{
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 0 }).height(), 44) << "one line keeps the standard row height";
    EXPECT_GT(table->rectForRow({ 0, 1 }).height(), 100) << "wrapped text makes the row taller";
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 2 }).height(), 120) << "the box and its margins, from constraints";
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 1 }).minY(), 44);
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 40 }).height(), 30) << "rows never laid out stay estimated";
    EXPECT_DOUBLE_EQ(table->contentSize().height, contentHeightFromRows());

    // The wrapped row's cell shows all its text.
    auto cell = table->cellForRow({ 0, 1 });
    auto label = cell->textLabel();
    // The height of 0 passed in sets no limit; the label answers with the height its text needs at
    // the present width.
    EXPECT_GE(label->frame().height(), label->sizeThatFits({ label->bounds().width(), 0 }).height);

    // Each measure moves the end further down; scroll until it stays.
    for (int pass = 0; pass < 10 && table->contentOffset().y != table->contentSize().height - 480; ++pass) {
        table->setContentOffset({ 0, table->contentSize().height - 480 });
        table->layoutIfNeeded();
    }
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 40 }).height(), 44) << "measured once scrolled into view";
    EXPECT_DOUBLE_EQ(table->contentSize().height, contentHeightFromRows());
}

TEST_F(SelfSizingRows, AFixedRowHeightIsNeverMeasured)
{
    table->setRowHeight(50);
    // Rows 0 to 2 were measured by the first layout and row 40 was not; the fixed height has to
    // replace measured and estimated heights alike.
    for (int row : { 0, 1, 2, 40 })
        EXPECT_DOUBLE_EQ(table->rectForRow({ 0, row }).height(), 50);
}

}

namespace {

// Sections of names; counts how often the table asks for them.
class Groups : public TableViewDataSource {
public:
    int numberOfSections(TableView&) override { return static_cast<int>(groups.size()); }
    int numberOfRows(TableView&, int section) override
    {
        // Counts row-count questions alone, which is enough to tell when the table turns to its
        // data source.
        ++asked;
        return static_cast<int>(groups[static_cast<size_t>(section)].size());
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("Name", path);
        cell->textLabel()->setText(groups[static_cast<size_t>(path.section)][static_cast<size_t>(path.row())]);
        return cell;
    }
    std::optional<std::string> titleForHeader(TableView&, int section) override
    {
        // Takes the first name of the section, so a section must not be empty when its title is
        // asked for.
        return "From " + groups[static_cast<size_t>(section)].front();
    }
    std::vector<std::vector<std::string>> groups { { "Ada", "Ben", "Cy", "Dee", "Eve" }, { "Fay", "Gus" } };
    int asked { 0 };
};

// Animations last one second, so a test looks half-way after 0.5 and past the end after another
// 0.6. With headers and footers at zero height, the centre of row n in the first section is at n *
// 44 + 22, which the expected positions build on. Each test changes the source to its final state
// and tells the table what changed. Most then compare the outcome with a second table loaded from
// the same source.
class AnimatedUpdates : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        table = makeTable(source);
        window->addSubview(table);
        table->layoutIfNeeded();
    }
    // Builds the table under test and the reference alike, so a difference in their frames comes
    // from the updates and not from the set-up.
    static std::shared_ptr<TableView> makeTable(const std::shared_ptr<Groups>& groups)
    {
        auto made = TableView::create({ 0, 0, 320, 480 });
        made->setRowHeight(44);
        made->setSectionHeaderHeight(0);
        made->setSectionFooterHeight(0);
        made->setRowAnimationDuration(1);
        made->setDataSource(groups);
        made->layoutIfNeeded();
        return made;
    }
    // Looks through the subviews instead of asking by index path, so it also finds a cell whose
    // row is deleted but which is still on its way out. Gives null when no cell shows the name.
    std::shared_ptr<TableViewCell> cellNamed(const std::string& name) const
    {
        for (auto& view : table->subviews())
            if (auto cell = std::dynamic_pointer_cast<TableViewCell>(view); cell && cell->textLabel()->text() == name)
                return cell;
        return nullptr;
    }
    // The layer's presentation holds what shows during an animation, while the view's own centre
    // is already the final one.
    static gfx::Point shownCentre(const View& view) { return view.layer()->presentation().position; }
    // Where every row is once settled, by name, as a table freshly loaded with the same names puts them.
    static std::map<std::string, gfx::Rect> settledFrames(const TableView& shown)
    {
        std::map<std::string, gfx::Rect> frames;
        for (auto& cell : shown.visibleCells()) {
            // A cell still moving or fading differs here from its final place, so a leftover
            // animation fails even when the frames agree.
            EXPECT_EQ(cell->layer()->presentation().position, cell->center()) << cell->textLabel()->text();
            EXPECT_DOUBLE_EQ(cell->layer()->presentation().opacity, 1) << cell->textLabel()->text();
            // Frames are kept by name, so names must be unique among the visible rows; a second
            // one would overwrite the first.
            frames[cell->textLabel()->text()] = cell->frame();
        }
        return frames;
    }

    std::shared_ptr<Groups> source = std::make_shared<Groups>();
    std::shared_ptr<TableView> table;
};

TEST_F(AnimatedUpdates, RowsSlideAndFadeOverTheDurationAndSettleAsIfReloaded)
{
    table->selectRow(IndexPath { 0, 3 }, false, TableViewScrollPosition::None);
    // Kept from before the deletion, since afterwards no index path leads to this cell.
    auto ben = cellNamed("Ben");
    table->beginUpdates();
    int asked = source->asked;
    auto& names = source->groups[0];
    names.erase(names.begin() + 1);
    names.insert(names.begin() + 3, "Zoe");  // after the deletion: Ada Cy Dee Zoe Eve
    // Deletions are given by the old indices, where Ben is 1; insertions by the new ones, where
    // Zoe is 3. The order of the two calls does not change what the indices mean.
    table->deleteRows({ { 0, 1 } }, TableViewRowAnimation::Fade);
    table->insertRows({ { 0, 3 } }, TableViewRowAnimation::Right);
    EXPECT_EQ(source->asked, asked) << "nothing is asked before the updates end";
    table->endUpdates();
    EXPECT_GT(source->asked, asked);

    // Dee was row 3; losing Ben moves her to 2, and Zoe comes in after her.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 2 })) << "the selection follows Dee";
    EXPECT_TRUE(table->cellForRow({ 0, 2 })->isSelected());
    EXPECT_EQ(table->cellForRow({ 0, 3 })->textLabel()->text(), "Zoe");
    auto cy = table->cellForRow({ 0, 1 });
    auto zoe = table->cellForRow({ 0, 3 });
    ASSERT_TRUE(cy && zoe);
    EXPECT_EQ(ben->superview(), table) << "the deleted row stays while it fades";

    // Half-way (the ease in and out is symmetric): Cy half-way up from row 2
    // to row 1, Zoe half-way in from the right, Ben half faded.
    host.advance(0.5);
    EXPECT_NEAR(shownCentre(*cy).y, (110.0 + 66.0) / 2, 1e-6);
    // Zoe starts one table width to the right of her place, at 160 + 320 = 480, and is at 320
    // half-way. Her y is that of row 3 from the start, since she slides in sideways.
    EXPECT_NEAR(shownCentre(*zoe).x, (480.0 + 160.0) / 2, 1e-6);
    EXPECT_NEAR(shownCentre(*zoe).y, 3 * 44 + 22, 1e-6);
    EXPECT_NEAR(ben->layer()->presentation().opacity, 0.5, 1e-6);

    host.advance(0.6);
    EXPECT_EQ(ben->superview(), nullptr) << "gone once faded";
    EXPECT_DOUBLE_EQ(ben->alpha(), 1) << "ready for reuse";
    // Built from the changed source without any animation, so it shows where a plain load puts the
    // rows.
    auto reference = makeTable(source);
    EXPECT_EQ(settledFrames(*table), settledFrames(*reference));
}

TEST_F(AnimatedUpdates, SectionsInsertedAndDeletedTogetherSettleAsIfReloaded)
{
    table->selectRow(IndexPath { 1, 1 }, false, TableViewScrollPosition::None);
    auto ada = cellNamed("Ada");
    table->performBatchUpdates([&] {
        // Section 0 is deleted by its old index. What was section 1 then becomes 0, so the new
        // group goes in at the new index 1.
        source->groups.erase(source->groups.begin());
        source->groups.insert(source->groups.begin() + 1, { "Hal", "Ivy", "Jo" });
        table->deleteSections({ 0 }, TableViewRowAnimation::Left);
        table->insertSections({ 1 }, TableViewRowAnimation::Fade);
    });
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 1 })) << "Gus, now in the first section";
    auto gus = table->cellForRow({ 0, 1 });
    auto ivy = table->cellForRow({ 1, 1 });
    ASSERT_TRUE(gus && ivy);
    EXPECT_EQ(ivy->textLabel()->text(), "Ivy");

    host.advance(0.5);
    // Gus was the second row below five others, at 6 * 44 + 22 = 286, and ends as row 1 at 66,
    // which makes 176 half-way.
    EXPECT_NEAR(shownCentre(*gus).y, ((5 + 1) * 44 + 22 + 66.0) / 2, 1e-6) << "sliding up from under the old first section";
    EXPECT_NEAR(ivy->layer()->presentation().opacity, 0.5, 1e-6);
    // Leaving to the left ends one table width away, at 160 - 320 = -160, so Ada's centre is on
    // the left edge, x = 0, half-way.
    EXPECT_NEAR(shownCentre(*ada).x, (160.0 + -160.0) / 2, 1e-6) << "half-way out to the left";

    host.advance(0.6);
    EXPECT_EQ(ada->superview(), nullptr);
    auto reference = makeTable(source);
    EXPECT_EQ(settledFrames(*table), settledFrames(*reference));
}

TEST_F(AnimatedUpdates, AMovedRowSlidesToItsNewPlaceAndKeepsItsSelection)
{
    table->selectRow(IndexPath { 0, 0 }, false, TableViewScrollPosition::None);
    auto& names = source->groups[0];
    // Rotating the first three names takes Ada out and puts her back at index 2, which is what the
    // move below reports. A move alone, outside a batch, takes effect at once.
    std::rotate(names.begin(), names.begin() + 1, names.begin() + 3);  // Ben Cy Ada Dee Eve
    table->moveRow({ 0, 0 }, { 0, 2 });
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 2 }));
    auto ada = table->cellForRow({ 0, 2 });
    auto ben = table->cellForRow({ 0, 0 });
    ASSERT_EQ(ada->textLabel()->text(), "Ada");
    EXPECT_TRUE(ada->isSelected());
    host.advance(0.5);
    // Ada goes down from 22 to 110 and is at 66 half-way; Ben, moving up from 66 to 22 to fill her
    // place, is at 44.
    EXPECT_NEAR(shownCentre(*ada).y, (22.0 + 110.0) / 2, 1e-6);
    EXPECT_NEAR(shownCentre(*ben).y, (66.0 + 22.0) / 2, 1e-6);
    host.advance(0.6);
    auto reference = makeTable(source);
    EXPECT_EQ(settledFrames(*table), settledFrames(*reference));
}

TEST_F(AnimatedUpdates, SectionHeadersMoveWithTheirSectionsAndNewOnesFadeIn)
{
    table->setSectionHeaderHeight(28);
    // Noted before the insertion, while Fay's section is still number 1; afterwards its header is
    // found under 2.
    double fayTop = table->headerView(1)->frame().minY();
    source->groups.insert(source->groups.begin(), { "Al", "Bo" });
    table->insertSections({ 0 }, TableViewRowAnimation::Fade);
    auto fromFay = table->headerView(2);
    auto fromAl = table->headerView(0);
    ASSERT_TRUE(fromFay && fromAl);
    double newFayTop = fromFay->frame().minY();
    // The section put in above takes a header of 28 and two rows of 44, so Fay's header goes 116
    // points down.
    EXPECT_DOUBLE_EQ(newFayTop - fayTop, 28 + 2 * 44);

    host.advance(0.5);
    // The tops go from 248 to 364, with 306 in between; half the header's height, 14, turns that
    // top into a centre at 320.
    EXPECT_NEAR(shownCentre(*fromFay).y, (fayTop + newFayTop) / 2 + 14, 1e-6);
    EXPECT_NEAR(fromAl->layer()->presentation().opacity, 0.5, 1e-6);
    host.advance(0.6);
    EXPECT_EQ(shownCentre(*fromFay), fromFay->center());
    EXPECT_DOUBLE_EQ(fromAl->layer()->presentation().opacity, 1);
}

TEST_F(AnimatedUpdates, WithNoDurationADeletedRowIsGoneByTheNextFrame)
{
    table->setRowAnimationDuration(0);
    auto ben = cellNamed("Ben");
    source->groups[0].erase(source->groups[0].begin() + 1);
    table->deleteRows({ { 0, 1 } }, TableViewRowAnimation::Fade);
    // A hundredth of a second is enough here: without a duration the deleted cell must not wait
    // for a fade, although Fade was asked for.
    host.advance(0.01);
    EXPECT_EQ(ben->superview(), nullptr);
    EXPECT_EQ(table->cellForRow({ 0, 1 })->textLabel()->text(), "Cy");
}

class EachRowAnimation : public AnimatedUpdates, public ::testing::WithParamInterface<TableViewRowAnimation> { };

// Runs the same deletion and insertion with each kind of animation and looks just at the end, so
// it holds no positions that depend on the direction.
TEST_P(EachRowAnimation, EndsWithTheDeletedRowGoneAndTheInsertedOneInPlace)
{
    auto ben = cellNamed("Ben");
    table->performBatchUpdates([&] {
        auto& names = source->groups[0];
        names.erase(names.begin() + 1);
        // Ben is deleted by his old index 1 and Zoe comes in at the new index 0, giving Zoe, Ada,
        // Cy, Dee, Eve.
        names.insert(names.begin(), "Zoe");
        table->deleteRows({ { 0, 1 } }, GetParam());
        table->insertRows({ { 0, 0 } }, GetParam());
    });
    host.advance(1.1);
    // A cell that has left may be given out again for another row, so finding it in the table is
    // no failure unless it still shows Ben.
    EXPECT_TRUE(!ben->superview() || ben->textLabel()->text() != "Ben") << "gone, or reused for another row";
    auto reference = makeTable(source);
    EXPECT_EQ(settledFrames(*table), settledFrames(*reference));
}

INSTANTIATE_TEST_SUITE_P(Table, EachRowAnimation,
    ::testing::Values(TableViewRowAnimation::Fade, TableViewRowAnimation::None, TableViewRowAnimation::Left, TableViewRowAnimation::Right,
        TableViewRowAnimation::Top, TableViewRowAnimation::Bottom, TableViewRowAnimation::Automatic));

// The hairline along a cell's bottom edge, if it has one.
std::shared_ptr<View> separatorIn(const TableViewCell& cell)
{
    // Recognises the line by its height of half a point and by touching the bottom edge; both
    // numbers are compared exactly.
    for (auto& view : cell.subviews())
        if (view->frame().height() == 0.5 && view->frame().maxY() == cell.bounds().maxY())
            return view;
    return nullptr;
}

TEST_F(AnimatedUpdates, SeparatorsMoveAndFadeWithTheirRowsAndNeverOnTheirOwn)
{
    auto ben = cellNamed("Ben");
    auto& names = source->groups[0];
    names.erase(names.begin() + 1);
    names.insert(names.begin() + 3, "Zoe");
    table->performBatchUpdates([&] {
        table->deleteRows({ { 0, 1 } }, TableViewRowAnimation::Fade);
        table->insertRows({ { 0, 3 } }, TableViewRowAnimation::Right);
    });
    host.advance(0.5);
    // Looks at the table's direct subviews. Lines belonging to cells are one level further down
    // and do not count here.
    for (auto& view : table->subviews())
        EXPECT_FALSE(view->frame().height() == 0.5) << "no line of the table's own stays behind while the rows move";
    // Ben is in the list although his row is deleted: half-way through the fade his cell is still
    // a subview, and it must have kept its line.
    for (auto& name : { "Ada", "Ben", "Cy", "Dee", "Zoe", "Eve" }) {
        auto cell = cellNamed(name);
        ASSERT_TRUE(cell) << name;
        EXPECT_TRUE(separatorIn(*cell)) << name << " carries its line";
    }
    EXPECT_NEAR(ben->layer()->presentation().opacity, 0.5, 1e-6) << "and Ben's fades with him";

    table->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    table->layoutIfNeeded();
    EXPECT_FALSE(separatorIn(*table->cellForRow({ 0, 0 })));
}

// One way of reloading a row with what is expected 0.5 seconds in; the name ends up in the name of
// the test.
struct ReloadCase {
    const char* name;
    TableViewRowAnimation animation;
    double oldX, newX;  // where the centres are half-way
    double opacity;     // of each, half-way
};

class EachReloadAnimation : public AnimatedUpdates, public ::testing::WithParamInterface<ReloadCase> { };

// The old cell leaves as the animation says while the new one comes in from
// the other side (or fades in where it is); with none it is replaced at once.
TEST_P(EachReloadAnimation, TheOldRowLeavesAsTheNewOneComesIn)
{
    // Held before the reload so that the leaving cell can still be checked once its index path
    // belongs to the new one.
    auto cy = cellNamed("Cy");
    source->groups[0][2] = "Cyd";
    table->reloadRows({ { 0, 2 } }, GetParam().animation);
    // The index path leads to the new cell as soon as the reload is asked for, while the old one
    // is still on its way out.
    auto cyd = table->cellForRow({ 0, 2 });
    ASSERT_EQ(cyd->textLabel()->text(), "Cyd");
    if (GetParam().animation == TableViewRowAnimation::None) {
        EXPECT_FALSE(cellNamed("Cy")) << "replaced at once";
        EXPECT_EQ(shownCentre(*cyd), cyd->center());
        return;
    }
    // Both have to show at the same time, so the old cell must not be reused for the new text.
    ASSERT_NE(cy, cyd);
    host.advance(0.5);
    EXPECT_EQ(cy->superview(), table);
    EXPECT_NEAR(shownCentre(*cy).x, GetParam().oldX, 1e-6);
    EXPECT_NEAR(shownCentre(*cyd).x, GetParam().newX, 1e-6);
    EXPECT_NEAR(shownCentre(*cyd).y, 2 * 44 + 22, 1e-6);
    EXPECT_NEAR(cy->layer()->presentation().opacity, GetParam().opacity, 1e-6);
    EXPECT_NEAR(cyd->layer()->presentation().opacity, GetParam().opacity, 1e-6);
    host.advance(0.6);
    EXPECT_EQ(cy->superview(), nullptr);
    auto reference = makeTable(source);
    EXPECT_EQ(settledFrames(*table), settledFrames(*reference));
}

// Right sends the old cell from 160 towards 480, so 320 half-way, while the new one comes from
// -160 and is at 0; Left is the mirror image. Sliding cells stay opaque, and fading ones stay at
// 160 with half the opacity. The numbers given for None are not read, as its test returns before
// them.
INSTANTIATE_TEST_SUITE_P(Table, EachReloadAnimation,
    ::testing::Values(ReloadCase { "Fade", TableViewRowAnimation::Fade, 160, 160, 0.5 },
        ReloadCase { "Automatic", TableViewRowAnimation::Automatic, 160, 160, 0.5 },
        ReloadCase { "Right", TableViewRowAnimation::Right, 320, 0, 1 },
        ReloadCase { "Left", TableViewRowAnimation::Left, 0, 320, 1 },
        ReloadCase { "None", TableViewRowAnimation::None, 0, 0, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatedUpdates, AReloadedSectionsRowsAndHeaderComeInAnew)
{
    table->setSectionHeaderHeight(28);
    auto fay = cellNamed("Fay");
    auto oldHeader = table->headerView(1);
    ASSERT_TRUE(fay && oldHeader);
    // The section goes from two rows to three; a section reload may change the number of rows
    // without reporting them one by one.
    source->groups[1] = { "Hal", "Ivy", "Jo" };
    table->reloadSections({ 1 }, TableViewRowAnimation::Fade);
    auto hal = table->cellForRow({ 1, 0 });
    auto jo = table->cellForRow({ 1, 2 });
    auto newHeader = table->headerView(1);
    ASSERT_TRUE(hal && jo && newHeader);
    EXPECT_NE(newHeader, oldHeader);
    host.advance(0.5);
    // Old views fade from 1 to 0 and new ones from 0 to 1, so all five meet at a half.
    for (auto& view : std::initializer_list<std::shared_ptr<View>> { fay, oldHeader, hal, jo, newHeader })
        EXPECT_NEAR(view->layer()->presentation().opacity, 0.5, 1e-6);
    EXPECT_NEAR(cellNamed("Ada")->layer()->presentation().opacity, 1, 1e-6) << "the other section stays";
    host.advance(0.6);
    EXPECT_EQ(fay->superview(), nullptr);
    EXPECT_EQ(oldHeader->superview(), nullptr);
    auto reference = makeTable(source);
    // makeTable sets the header height to 0, so the reference needs the same 28 or its rows would
    // sit higher.
    reference->setSectionHeaderHeight(28);
    EXPECT_EQ(settledFrames(*table), settledFrames(*reference));
}

}

namespace {

// Uses the rows above to check scrolling over heights not yet known. When a row above what shows
// is measured and grows from 30 to 44, the content below it shifts by 14, and the offset has to
// shift with it or the screen would jump.
class EstimatedRows : public SelfSizingRows {
protected:
    // Where a row shows on screen.
    double shownTop(int row) const { return table->rectForRow({ 0, row }).minY() - table->contentOffset().y; }
};

TEST_F(EstimatedRows, ScrollingUpOntoThemKeepsWhatShowsStill)
{
    // Far down at once: the rows passed over were never measured.
    table->setContentOffset({ 0, 1000 });
    table->layoutIfNeeded();
    ASSERT_DOUBLE_EQ(table->rectForRow({ 0, 10 }).height(), 30);
    // Corrections for measured rows add to the offset on the way up, so the 1000 points may take
    // more than 100 steps of 10. The limit of 200 stops a scroll that never reaches the top.
    for (int step = 0; step < 200 && table->contentOffset().y > 0; ++step) {
        auto shown = table->indexPathsForVisibleRows();
        ASSERT_FALSE(shown.empty());
        // The last visible row is the one to watch, because whatever is newly measured on the way
        // up lies above it.
        int row = shown.back().item;
        double before = shownTop(row);
        auto offset = table->contentOffset();
        table->setContentOffset({ 0, std::max(0.0, offset.y - 10) });
        table->layoutIfNeeded();
        // The last step is cut short at the top: from an offset of 4 the row may move by 4 and not
        // by 10.
        double moved = offset.y - std::max(0.0, offset.y - 10);
        EXPECT_NEAR(shownTop(row) - before, moved, 1e-6) << "row " << row << " moves with the finger, no more, at step " << step;
    }
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 0 }).minY(), 0) << "the first row starts the content";
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 10 }).height(), 44) << "measured on the way";
    EXPECT_DOUBLE_EQ(table->contentSize().height, contentHeightFromRows());
}

TEST_F(EstimatedRows, DraggingDownOntoThemMovesWhatShowsWithTheFinger)
{
    table->setContentOffset({ 0, 1000 });
    table->layoutIfNeeded();
    double y = 100;
    host.touchDown(1, { 160, y });
    // The pan takes up some movement before it begins, so these three moves are left out of the
    // comparison.
    for (int step = 0; step < 3; ++step) {  // past the pan's start
        host.advance(0.02);
        host.touchMove(1, { 160, y += 10 });
        table->layoutIfNeeded();
    }
    ASSERT_TRUE(table->isDragging());
    // Thirty more moves end at y = 100 + 33 * 10 = 430, still within the table's 480 points. Each
    // must carry the row exactly 10, even when layout has just measured rows above it.
    for (int step = 0; step < 30; ++step) {
        int row = table->indexPathsForVisibleRows().back().item;
        double before = shownTop(row);
        host.advance(0.02);
        host.touchMove(1, { 160, y += 10 });
        table->layoutIfNeeded();
        EXPECT_NEAR(shownTop(row) - before, 10, 1e-6) << "row " << row << " at step " << step;
    }
    host.touchUp(1, { 160, y });
}

TEST_F(EstimatedRows, ScrollingToOneLandsOnItWhereAsked)
{
    struct Case {
        int row;
        TableViewScrollPosition position;
        bool animated;
    };
    // The cases run in turn on one table, and their order matters where the position is None. Row
    // 38 then lies below what shows and comes in at the bottom edge; row 5 lies above and comes in
    // at the top.
    for (auto [row, position, animated] : { Case { 30, TableViewScrollPosition::Bottom, false }, Case { 20, TableViewScrollPosition::Top, true },
             Case { 12, TableViewScrollPosition::Middle, false }, Case { 38, TableViewScrollPosition::None, true },
             Case { 5, TableViewScrollPosition::None, false } }) {
        table->scrollToRow({ 0, row }, position, animated);
        // Gives an animated scroll time to end; the rows it brings in are measured by the layout
        // that follows.
        host.advance(1);
        table->layoutIfNeeded();
        auto rect = table->rectForRow({ 0, row });
        // The origin of the bounds is the content offset, so they can be compared directly with a
        // row's rectangle.
        auto visible = table->bounds();
        EXPECT_DOUBLE_EQ(rect.height(), 44) << row;
        EXPECT_TRUE(table->cellForRow({ 0, row })) << row;
        if (position == TableViewScrollPosition::Top || (position == TableViewScrollPosition::None && row == 5))
            EXPECT_DOUBLE_EQ(rect.minY(), visible.minY()) << row;
        else if (position == TableViewScrollPosition::Middle)
            EXPECT_DOUBLE_EQ(rect.midY(), visible.midY()) << row;
        else
            EXPECT_DOUBLE_EQ(rect.maxY(), visible.maxY()) << row;
    }
}

TEST_F(EstimatedRows, ReloadingARowKeepsTheMeasuredHeightsOfTheOthers)
{
    // Steps of 40 are shorter than a row of 44, so no row is jumped over and each one down to the
    // last visible is measured.
    for (int step = 1; step <= 20; ++step) {
        table->setContentOffset({ 0, step * 40.0 });
        table->layoutIfNeeded();
    }
    int row = table->indexPathsForVisibleRows().back().item;
    double before = shownTop(row);
    double firstHeight = table->rectForRow({ 0, 1 }).height();
    // Changes the row just above the watched one, so a wrong height for it would show as a jump of
    // the watched row.
    source->notes[static_cast<size_t>(row) - 1] = "changed";
    table->reloadRows({ { 0, row - 1 } }, TableViewRowAnimation::None);
    // Row 1 is the wrapped paragraph, now well above the visible part; had it fallen back to the
    // estimate, its height would be 30 again.
    EXPECT_DOUBLE_EQ(table->rectForRow({ 0, 1 }).height(), firstHeight) << "rows above what shows stay measured";
    EXPECT_NEAR(shownTop(row), before, 1e-6);
}

}
