// Tests that every platform control renders as its golden image.
#include "UiFixture.h"

#include "platform/BuildConfig.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

using namespace ui;

namespace {

// Feeds the gallery's table with fixed content, so repeated runs draw the same rows. The section
// argument is ignored: whichever section is asked about has three rows and the title "Section".
class Rows : public TableViewDataSource {
public:
    int numberOfRows(TableView&, int) override { return 3; }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath path) override
    {
        auto cell = TableViewCell::create(TableViewCellStyle::Value1, "Row");
        cell->textLabel()->setText("Row " + std::to_string(path.row()));
        cell->detailTextLabel()->setText("Detail");
        // Row 0 takes the checkmark and rows 1 and 2 the disclosure indicator, so one small table
        // covers both accessories.
        cell->setAccessoryType(path.row() == 0 ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    std::optional<std::string> titleForHeader(TableView&, int) override { return "Section"; }
};

class Swatches : public CollectionViewDataSource {
public:
    int numberOfItems(CollectionView&, int) override { return 8; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath path) override
    {
        auto cell = view.dequeueReusableCell("Cell", path);
        // Dividing by 8.0 keeps the fraction: item 2 gets hue 0.25 and item 7 gets 0.875, so the
        // eight hues differ and none wraps round to that of item 0. The divisor has to follow
        // numberOfItems.
        cell->contentView()->setBackgroundColor(gfx::Color::hsb(path.item / 8.0, 0.7, 0.9));
        return cell;
    }
};

gfx::Image swatch()
{
    // Opaque pixels with alpha in the top byte, the layout channels() takes apart: red and green
    // in the first row, blue and yellow in the second. The stride of 8 passed below is two pixels
    // of four bytes.
    const uint32_t pixels[4] = { 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00 };
    return gfx::Image::fromARGB32(2, 2, reinterpret_cast<const uint8_t*>(pixels), 8);
}

// One screen holding every control, in the state people see most.
std::shared_ptr<View> gallery(const std::shared_ptr<Rows>& rows, const std::shared_ptr<Swatches>& swatches)
{
    auto root = View::create({ 0, 0, 320, 480 });
    root->setBackgroundColor(gfx::Color::white());
    auto bar = NavigationBar::create({ 0, 0, 320, 44 });
    auto item = std::make_shared<NavigationItem>();
    item->setTitle("Gallery");
    item->setRightBarButtonItem(BarButtonItem::withSystemItem(BarButtonSystemItem::Add));
    item->setLeftBarButtonItem(BarButtonItem::withTitle("Edit", BarButtonItemStyle::Plain, {}));
    bar->setItems({ item });
    root->addSubview(bar);

    auto label = Label::create({ 10, 50, 140, 24 });
    label->setText("Label that shrinks to fit");
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    root->addSubview(label);
    auto image = ImageView::create({ 160, 50, 24, 24 });
    image->setImage(swatch());
    root->addSubview(image);
    auto button = Button::create(ButtonType::System, { 190, 48, 120, 30 });
    button->setTitle("Button");
    root->addSubview(button);

    // Only the origin matters here, as the switch brings its own size. The test later samples (20,
    // 99), which is 10 right of and 15 below this origin, so moving the switch means moving that
    // probe.
    auto toggle = Switch::create({ 10, 84, 0, 0 });
    toggle->setOn(true);
    root->addSubview(toggle);
    auto slider = Slider::create({ 70, 84, 150, 31 });
    slider->setValue(0.4);
    root->addSubview(slider);
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Medium);
    // The spinner is never started, which keeps its picture steady from run to run; without this
    // line a stopped spinner would be missing from the image.
    spinner->setHidesWhenStopped(false);
    spinner->setCenter({ 240, 100 });
    root->addSubview(spinner);
    auto progress = ProgressView::create({ 260, 98, 50, 4 });
    progress->setProgress(0.6);
    root->addSubview(progress);

    auto segments = SegmentedControl::create({ "One", "Two", "Three" }, { 10, 122, 200, 30 });
    segments->setSelectedSegmentIndex(1);
    root->addSubview(segments);
    auto pages = PageControl::create({ 220, 124, 90, 26 });
    pages->setNumberOfPages(4);
    pages->setCurrentPage(1);
    pages->setPageIndicatorTintColor(gfx::Color::grey(0.8));
    pages->setCurrentPageIndicatorTintColor(gfx::Color::grey(0.3));
    root->addSubview(pages);

    auto field = TextField::create({ 10, 160, 300, 30 });
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setPlaceholder("Text field");
    root->addSubview(field);
    auto text = TextView::create({ 10, 196, 300, 50 });
    text->setText("A text view with two lines of text that wrap inside it.");
    text->layer()->setBorderWidth(1);
    text->layer()->setBorderColor(gfx::Color::grey(0.8));
    root->addSubview(text);

    auto table = TableView::create({ 0, 252, 320, 160 }, TableViewStyle::Plain);
    // Three rows of 40 take 120 of the table's 160 points, leaving 40 for the section header.
    table->setRowHeight(40);
    table->setDataSource(rows);
    root->addSubview(table);

    auto flow = CollectionViewFlowLayout::create();
    // One line of 30-point items with insets of 2 above and below exactly fills the collection
    // view's height of 34.
    flow->setItemSize({ 30, 30 });
    flow->setMinimumInteritemSpacing(8);
    flow->setSectionInset({ 2, 8, 2, 8 });
    flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    auto collection = CollectionView::create({ 0, 412, 320, 34 }, flow);
    collection->setBackgroundColor(gfx::Color::grey(0.95));
    collection->setDataSource(swatches);
    root->addSubview(collection);

    auto toolbar = Toolbar::create({ 0, 446, 320, 34 });
    toolbar->setItems({ BarButtonItem::withSystemItem(BarButtonSystemItem::Trash), BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace),
        BarButtonItem::withTitle("Done", BarButtonItemStyle::Done, {}) });
    root->addSubview(toolbar);
    return root;
}

// Signed ints, so that subtracting one channel from another can go below zero instead of wrapping.
struct Channels {
    int r, g, b;
};

// Shifts each colour byte down and masks it, dropping alpha: 0xFFFFFF00 gives r 255, g 255, b 0.
Channels channels(uint32_t argb)
{
    return { int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF) };
}

// Finds the golden image in the source tree, taking the parent of the resource directory as the
// root. The constant must not end in a slash, because parent_path() would then strip only the
// slash.
std::filesystem::path goldenPath()
{
    return std::filesystem::path(buildconfig::kSourceResourceDir).parent_path() / "tests/platform/ui/golden/controls-gallery.png";
}

using Gallery = UiFixture;

TEST_F(Gallery, EveryControlRendersAsTheGoldenImage)
{
    // The test body holds both data sources until it ends, so they outlive layout and snapshot
    // however the views refer to them.
    auto rows = std::make_shared<Rows>();
    auto swatches = std::make_shared<Swatches>();
    auto screen = gallery(rows, swatches);
    window->addSubview(screen);
    screen->layoutIfNeeded();
    host.runUntilIdle();
    // At scale 1 a pixel is a point, so the probes below can use the coordinates laid out in
    // gallery().
    auto image = screen->snapshotImage(1, true);
    ASSERT_EQ(image.pixelWidth(), 320);
    auto data = image.pngData();
    // Written before the golden image is loaded, so a failed comparison still leaves a render to
    // look at. The stream is a temporary and closes at the end of this statement.
    std::ofstream(testsupport::artifactPath("ui-controls-gallery.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));

    // Pixels that matter, independent of the golden file: the switch is on (green), the
    // selected segment carries the tint.
    auto switchOn = channels(image.pixelARGB(20, 99));
    EXPECT_GT(switchOn.g, switchOn.r + 60);
    // The segments share 200 points from x = 10, about 67 each, so x = 105 falls in the second,
    // selected one. y = 128 is near its top edge, away from the middle where the title sits.
    auto segment = channels(image.pixelARGB(105, 128));
    EXPECT_GT(segment.b, segment.r + 100);

    auto golden = gfx::Image::fromFile(goldenPath());
    ASSERT_FALSE(golden.isNull()) << "golden image missing; the render is in the test artefacts";
    // Equal sizes must be asserted, not just expected: the loop reads the golden image at the
    // render's coordinates.
    ASSERT_EQ(golden.pixelWidth(), image.pixelWidth());
    ASSERT_EQ(golden.pixelHeight(), image.pixelHeight());
    int off = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            auto a = channels(image.pixelARGB(x, y)), b = channels(golden.pixelARGB(x, y));
            // A pixel counts once, by its worst channel: differences of 3, 25 and 0 count it,
            // while 24 in all three do not.
            if (std::max({ std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b) }) > 24)
                ++off;
        }
    // Text rasterises a little differently between font builds (hinting moves
    // a glyph edge, not a word): one pixel in a thousand; shapes must not move.
    EXPECT_LT(off, image.pixelWidth() * image.pixelHeight() / 1000) << "pixels differing visibly from the golden image";
}

}
