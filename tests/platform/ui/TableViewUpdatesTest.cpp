#include "UiFixture.h"

#include "platform/ui/TableView.h"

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
        auto cell = table.dequeueReusableCell(note == "box" ? "Box" : "Note", path);
        cell->textLabel()->setNumberOfLines(0);
        cell->textLabel()->setText(note == "box" ? "" : note);
        if (note == "box" && !cell->contentView()->viewWithTag(7)) {
            auto box = View::create();
            box->setTag(7);
            box->setTranslatesAutoresizingMaskIntoConstraints(false);
            cell->contentView()->addSubview(box);
            auto& content = *cell->contentView();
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
    for (int row : { 0, 1, 2, 40 })
        EXPECT_DOUBLE_EQ(table->rectForRow({ 0, row }).height(), 50);
}

}
