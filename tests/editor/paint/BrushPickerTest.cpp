// Tests of the brush picker: adding, duplicating, deleting and reordering brushes, and choosing one.
#include "tests/editor/EditorFixture.h"
#include "platform/gfx/Contrast.h"

#include "editor/EditorPaintTools.h"
#include "editor/paint/PXBarSlider.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/PXQuorvinBrushController.h"
#include "editor/PXQuorvinBrushesController.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/render/PXStampGenerator.h"
#include "painting/model/PXColor.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace ornivel;

namespace {

// Opens the full editor with its pen picker showing, then checks the brush list, the brush editor
// that slides over it, and their layout on several devices. Behaviour tests call the picker's own
// actions and compare the result with the shared PXActiveState; layout tests convert view frames
// into one coordinate space or read pixels from snapshots. The fixture clears the stored settings
// and resets the state before the editor opens, since the picker works on that state. Time is
// advanced by hand after actions whose effects arrive later. Two smaller groups at the end cover
// the size slider's scale and a picker that was never opened.
px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}

// What survives a restart: each brush's size, in order.
std::vector<float> brushWeights()
{
    std::vector<float> weights;
    // Sizes stand in for the brushes here because the objects themselves are recreated by a
    // restart, so neither pointers nor identity can be compared.
    for (auto const& brush : state().brushes())
        weights.push_back(brush->weight()->value());
    return weights;
}

class BrushPicker : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (const char* key : { "brushes", "brush", "eraser", "PXPaintColorKey" })
            base::UserDefaults::standard().removeObjectForKey(key);
        // Follows the removal of the keys, so the new instance finds no list left by an earlier
        // test.
        px::PXActiveState::resetSharedInstance();
        useDevice(deviceName());
        openEditor({ "small", 1050, 600 });
        // The pen picker is asked for only after the painting tools are set up, and is shown after
        // that.
        editor->paintTools().setUpPaintingTools();
        picker = editor->paintTools().penPicker().penPickerController();
        ASSERT_TRUE(picker);
        editor->paintTools().penPicker().togglePencilPicker(true);
        host.advance(0.5);
        // Stops here if the panel is hidden, since the layout tests read its frame and the frames
        // of the rows inside it.
        ASSERT_FALSE(editor->paintTools().penPicker().penPickerControllerIMV()->isHidden());
    }
    void TearDown() override
    {
        // The fixture's own pointer would keep the picker alive past the editor, so it goes first.
        // Resetting it again after a test has already done so does nothing.
        picker.reset();
        EditorFixture::TearDown();
        px::PXActiveState::resetSharedInstance();
    }
    virtual std::string deviceName() const { return "iphone-x"; }
    int rows() { return picker->brushTable->numberOfRows(0); }

    // Opens the editor the way a row's accessory button does and waits for it to slide in. The
    // result may be null, so callers check it before use.
    std::shared_ptr<PXQuorvinBrushController> openBrushEditor(int row)
    {
        picker->accessoryButtonTapped(*picker->brushTable, ui::IndexPath::forRow(row, 0));
        host.advance(0.8);
        return picker->brushController;
    }

    // What a user must be able to see and reach in the brush editor's panel:
    // every stamp shape, the comparator, the switches and whole property rows.
    void expectAllControlsInsideThePanel(PXQuorvinBrushController& brushEditor)
    {
        auto panelView = brushEditor.view();
        auto* panel = panelView.get();
        auto inside = [&](const std::shared_ptr<ui::View>& view) {
            // The panel's bounds are grown by half a point on each side to absorb rounding: a view
            // starting at -0.4 passes, one at -0.6 fails.
            return panel->bounds().insetBy(-0.5, -0.5).contains(view->convertRect(view->bounds(), panel));
        };
        ASSERT_EQ(brushEditor.picker->buttons().size(), state().canonicalGenerators().size());
        auto strip = brushEditor.picker->scrollView();
        EXPECT_TRUE(inside(strip)) << "the stamp strip lies in the panel";
        auto marker = brushEditor.picker->indicatorImageView();
        ASSERT_TRUE(marker);
        auto band = marker->convertRect(marker->bounds(), panel);
        auto sizes = px::PXStampPicker::metrics();
        // The marker's drawn part ends at its top plus band plus notch. With a top of 10, a band
        // of 4 and a notch of 3 it ends at 17, so the strip may start no higher than 16.5.
        EXPECT_LE(band.minY() + sizes.bandHeight + sizes.notchDepth, strip->convertRect(strip->bounds(), panel).minY() + 0.5)
            << "the marker's band and notch end above the stamps";
        // The casts give the list a single element type; the controls have different classes.
        for (auto const& view : { std::static_pointer_cast<ui::View>(brushEditor.colorComparator), std::static_pointer_cast<ui::View>(brushEditor.alphaSlider),
                 std::static_pointer_cast<ui::View>(brushEditor.opacitySwitch), std::static_pointer_cast<ui::View>(brushEditor.sizeSpeedSwitch),
                 std::static_pointer_cast<ui::View>(brushEditor.preview) })
            EXPECT_TRUE(inside(view));
        auto cells = brushEditor.propertyTable->visibleCells();
        // Without this an empty table would skip the loop and pass unnoticed.
        ASSERT_FALSE(cells.empty());
        for (auto const& cell : cells) {
            auto property = std::dynamic_pointer_cast<px::PXPropertyCell>(cell);
            ASSERT_TRUE(property);
            auto title = property->title()->convertRect(property->title()->bounds(), panel);
            auto slider = property->slider()->convertRect(property->slider()->bounds(), panel);
            // Both sides are measured in the panel's coordinates, so a title lying on its side
            // there would come out taller than wide.
            EXPECT_GT(title.width(), title.height()) << "the row's title reads upright";
            EXPECT_GE(slider.width(), 40) << "the row's slider has room";
            EXPECT_LE(title.maxY(), slider.minY() + 0.5) << "title above slider";
            EXPECT_LE(slider.maxY(), panel->bounds().maxY()) << "the slider is not cut off";
            // These three are held to the panel's left and right edges only; the vertical fit of a
            // row is judged by its slider above.
            for (auto const& control : { std::static_pointer_cast<ui::View>(property->title()), std::static_pointer_cast<ui::View>(property->decrementButton()),
                     std::static_pointer_cast<ui::View>(property->incrementButton()) }) {
                auto place = control->convertRect(control->bounds(), panel);
                EXPECT_GE(place.minX(), panel->bounds().minX() - 0.5) << "a row's control starts left of the panel";
                EXPECT_LE(place.maxX(), panel->bounds().maxX() + 0.5) << "a row's control runs past the panel";
            }
        }
    }

    std::shared_ptr<PXQuorvinBrushesController> picker;
};

TEST_F(BrushPicker, AddsDuplicatesDeletesAndReordersBrushesThatSurviveARestart)
{
    size_t start = state().brushesCount();
    ASSERT_GE(start, 2u);
    EXPECT_EQ(rows(), int(start));
    ASSERT_FALSE(picker->topBar()->items().empty());
    EXPECT_TRUE(picker->topBar()->items()[1]->enabled()) << "the trash can be used from the start";
    // Together the two checks pin the scroll offset to minus the bar's height, within half a
    // point. Under a bar 44 points high the list must rest at -44; an offset of 0 would leave the
    // first 44 points of rows behind it.
    EXPECT_GE(picker->brushTable->contentOffset().y, -picker->topBar()->frame().height() - 0.5);
    EXPECT_LE(picker->brushTable->contentOffset().y, -picker->topBar()->frame().height() + 0.5) << "the first row is not under the bar";
    saveScreen("pen-picker.png");

    picker->addBrush();
    host.advance(0.1);
    EXPECT_EQ(state().brushesCount(), start + 1);
    EXPECT_EQ(rows(), int(start + 1)) << "the list shows the new row";
    auto added = state().brush();
    EXPECT_EQ(picker->brushTable->indexPathForSelectedRow(), ui::IndexPath::forRow(int(state().indexOfActiveBrush()), 0));

    picker->duplicateBrush();
    host.advance(0.1);
    EXPECT_EQ(state().brushesCount(), start + 2);
    auto duplicate = state().brush();
    EXPECT_NE(duplicate, added);
    EXPECT_EQ(duplicate->weight()->value(), added->weight()->value());

    picker->deleteBrush();
    host.advance(0.1);
    EXPECT_EQ(state().brushesCount(), start + 1);
    EXPECT_EQ(rows(), int(start + 1));

    // Dragging the first row to the end moves the brush in the engine's list.
    auto first = state().brushAtIndex(0);
    // Adding, duplicating and deleting left start + 1 brushes, so index start is the last one.
    picker->moveRow(*picker->brushTable, ui::IndexPath::forRow(0, 0), ui::IndexPath::forRow(int(start), 0));
    EXPECT_EQ(state().brushAtIndex(start), first);
    // Changed before the order is recorded, so the restart has to preserve an edited size as well
    // as the new order.
    state().brushAtIndex(0)->weight()->setValue(77);

    auto order = brushWeights();
    // Must happen before the reset: what is not stored by then is lost with the old instance.
    editor->paintTools().penPicker().closePenPicker(); // saves the pen brushes
    host.advance(0.5);
    px::PXActiveState::resetSharedInstance(); // a restart
    state(); // reads the stored list; its brushes are configured on the next turn
    host.advance(0.1);
    // Sizes are stored with six significant digits.
    auto restored = brushWeights();
    ASSERT_EQ(restored.size(), order.size());
    // The tolerance grows with the size, to match storage by significant digits. A size of
    // 12.34567 comes back as 12.3457, off by 0.00003, where about 0.00012 is allowed.
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_NEAR(restored[i], order[i], std::abs(order[i]) * 1e-5) << "brush " << i;
    // 77 fits in six digits, so it must come back exactly.
    EXPECT_EQ(state().brushAtIndex(0)->weight()->value(), 77);
}

TEST_F(BrushPicker, TheLastBrushCannotBeDeleted)
{
    while (state().canDeleteBrush())
        picker->deleteBrush();
    host.advance(0.1);
    // One call more than the state permits: it must leave the single brush and its row alone.
    picker->deleteBrush();
    EXPECT_EQ(state().brushesCount(), 1u);
    EXPECT_EQ(rows(), 1);
}

// The rows watch their brushes, show tinted previews and the brush editor is
// shown over the list: once the editor closes, none of it may still be held
// (a call-back or an observer holding its screen strongly keeps it for good).
TEST_F(BrushPicker, ClosingTheEditorReleasesTheBrushListAndTheBrushEditor)
{
    // Opens the brush editor first so that the list, the editor over it and a visible row all
    // exist and refer to their brushes when the screen closes.
    auto brushEditor = openBrushEditor(1);
    ASSERT_TRUE(brushEditor);
    ASSERT_FALSE(picker->brushTable->visibleCells().empty());
    std::weak_ptr<QVDrawingViewController> weakEditor = editor;
    std::weak_ptr<PXQuorvinBrushesController> weakList = picker;
    std::weak_ptr<PXQuorvinBrushController> weakBrushEditor = brushEditor;
    // The temporary vector of cells dies at the end of this statement, so only a weak reference to
    // the row remains.
    std::weak_ptr<ui::TableViewCell> weakCell = picker->brushTable->visibleCells().front();
    // The test's own strong references must go before the check, or they alone would keep the
    // objects alive.
    brushEditor.reset();
    picker.reset();
    editor->cleanEditView();
    editor->view()->removeFromSuperview();
    editor.reset();
    // Gives animations and queued calls time to finish and let go of what they hold.
    host.advance(1);
    EXPECT_TRUE(weakEditor.expired()) << "the closed editor is still held";
    EXPECT_TRUE(weakList.expired()) << "the brush list is still held";
    EXPECT_TRUE(weakBrushEditor.expired()) << "the brush editor is still held";
    EXPECT_TRUE(weakCell.expired()) << "a brush row is still held";
}

TEST_F(BrushPicker, ChoosingARowMakesItsBrushActiveAndTellsTheEditor)
{
    picker->didSelectRow(*picker->brushTable, ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(state().indexOfActiveBrush(), 1u);
    // The engine and the paint tools each report an active index; selecting a row has to bring
    // both to the same brush.
    EXPECT_EQ(editor->paintTools().indexOfActiveBrush(), 1);
}

TEST_F(BrushPicker, TheSizeSliderSetsTheActiveBrushWeight)
{
    ASSERT_TRUE(picker->brushSlider);
    // A fractional size shows that nothing rounds on the way: the brush must get 37.9, not 37 or
    // 38.
    picker->brushSlider->setValue(37.9f);
    picker->takeBrushSizeFrom(*picker->brushSlider);
    EXPECT_FLOAT_EQ(state().brush()->weight()->value(), 37.9f);
    picker->incrementBrushSize();
    // The opposite direction: here the brush changes through the button action and the slider has
    // to follow.
    EXPECT_EQ(picker->brushSlider->value(), state().brush()->weight()->value());
}

TEST_F(BrushPicker, TheBrushEditorChangesAPropertyAndThePreviewFollows)
{
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor);
    expectAllControlsInsideThePanel(*brushEditor);
    auto brush = state().brushAtIndex(0);
    ASSERT_EQ(brushEditor->brush(), brush);
    // The panel rests at the top of its parent when open; at the end of the test its lower edge
    // must be above that same line.
    EXPECT_EQ(brushEditor->view()->frame().origin.y, 0) << "slid down over the list";
    EXPECT_EQ(brushEditor->propertyTable->numberOfSections(), int(brush->numberOfPropertyGroups()));
    EXPECT_FALSE(brushEditor->propertyTable->visibleCells().empty()) << "the property strip shows its rows";
    saveScreen("brush-editor.png");
    auto before = brushEditor->preview->image().pngData();
    // Jumps to the far side of 50 so the picture must differ clearly: 50 becomes 90 and 51 becomes
    // 10, a change of at least 40 points. The brush is changed directly, so the preview has to
    // notice it without help from the editor's controls.
    brush->weight()->setValue(brush->weight()->value() > 50 ? 10 : 90);
    host.advance(0.1);
    auto after = brushEditor->preview->image().pngData();
    EXPECT_NE(before, after) << "the preview shows the new size";

    // The size-speed switch writes minus one, the opacity switch one.
    brushEditor->sizeSpeedSwitch->setOn(true);
    // The action reads the switch it is given, so the switch is set first and then passed in.
    brushEditor->toggleSizeSpeed(*brushEditor->sizeSpeedSwitch);
    EXPECT_EQ(brush->weightDynamics()->value(), -1.0f);
    brushEditor->opacitySwitch->setOn(true);
    brushEditor->toggleOpacity(*brushEditor->opacitySwitch);
    EXPECT_EQ(brush->intensityDynamics()->value(), 1.0f);

    brushEditor->goBack();
    host.advance(0.5);
    EXPECT_LT(brushEditor->view()->frame().maxY(), 1) << "back slides the editor away";
}

TEST_F(BrushPicker, TheComparatorKeepsTheStartingColourBesideTheNewAlpha)
{
    // Set before the editor opens, because opening is when the starting colour is taken.
    state().setPaintColor(px::PXColor::colorWithRed(0.9f, 0.2f, 0.1f, 1));
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor && brushEditor->colorComparator);
    auto comparator = brushEditor->colorComparator;
    ASSERT_TRUE(comparator->initialColor());
    EXPECT_NEAR(comparator->initialColor()->red(), 0.9f, 1e-3);
    EXPECT_FLOAT_EQ(comparator->initialColor()->alpha(), 1);

    // A touch on the alpha slider changes the current colour, not the starting one.
    auto slider = brushEditor->alphaSlider;
    auto bounds = slider->bounds();
    // A quarter of the way along the slider. The check below asks only for an alpha under 0.6, so
    // it does not depend on the slider's exact mapping or end margins.
    auto point = slider->convertPoint({ bounds.width() * 0.25, bounds.height() / 2 }, nullptr);
    // The same number in the three calls makes them one touch, and the one-point move turns it
    // into a small drag.
    host.touchDown(1, point);
    host.touchMove(1, { point.x + 1, point.y });
    host.touchUp(1, { point.x + 1, point.y });
    host.advance(0.2);
    ASSERT_TRUE(comparator->currentColor());
    EXPECT_LT(comparator->currentColor()->alpha(), 0.6f) << "the current circle shows the new alpha";
    EXPECT_NEAR(comparator->currentColor()->red(), 0.9f, 1e-3);
    EXPECT_FLOAT_EQ(comparator->initialColor()->alpha(), 1) << "the starting colour stays";
    // The paint colour used by the engine must follow the slider too, not just the circle on
    // screen.
    EXPECT_FLOAT_EQ(state().paintColor()->alpha(), comparator->currentColor()->alpha());

    // Editing another brush starts again from the paint colour of that moment.
    brushEditor->goBack();
    host.advance(0.5);
    openBrushEditor(1);
    // Read through the pointer taken at the first opening, so this also relies on the list reusing
    // its brush editor. The starting alpha must now be the lowered one instead of 1.
    EXPECT_FLOAT_EQ(comparator->initialColor()->alpha(), state().paintColor()->alpha());
}

class BrushPickerOnTablet : public BrushPicker {
protected:
    std::string deviceName() const override { return "ipad"; }
};

TEST_F(BrushPickerOnTablet, TheBrushEditorShowsItsStampsRowsAndSwitches)
{
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor);
    expectAllControlsInsideThePanel(*brushEditor);
    saveScreen("brush-editor-tablet.png");
}

// Where the open pen picker sits in portrait: centred with half the
// device's margin on each side, its top on the window's top edge (none of it
// above the window); 29 points down on notched phones and on tablets (which
// the device check counts as notched).
struct PlacementCase {
    const char* device;
    // The total for both sides: on a view 375 points wide, a margin of 100 gives a left edge of 50
    // and a width of 275.
    double margin;
    double top;
    double height;
};

// Adds the parameter through the interface class because BrushPicker already brings in the test
// base class.
class PenPickerPlacement : public BrushPicker, public ::testing::WithParamInterface<PlacementCase> {
protected:
    // SetUp calls this, and the parameter is already available then, so each case opens the editor
    // on its own device.
    std::string deviceName() const override { return GetParam().device; }
};

TEST_P(PenPickerPlacement, OpensCentredBelowTheTopEdge)
{
    auto expected = GetParam();
    auto width = editor->view()->bounds().width();
    auto frame = editor->paintTools().penPicker().penPickerControllerIMV()->frame();
    EXPECT_DOUBLE_EQ(frame.minX(), expected.margin / 2);
    EXPECT_DOUBLE_EQ(frame.minY(), expected.top);
    EXPECT_DOUBLE_EQ(frame.width(), width - expected.margin);
    EXPECT_DOUBLE_EQ(frame.height(), expected.height);
    // The picker's view is placed relative to its holder, so it starts at zero and fills the
    // holder's whole size.
    EXPECT_EQ(picker->view()->frame(), gfx::Rect(0, 0, width - expected.margin, expected.height));
}

INSTANTIATE_TEST_SUITE_P(Table, PenPickerPlacement,
    ::testing::Values(PlacementCase { "iphone-8", 100, 0, 150 }, PlacementCase { "iphone-se", 100, 0, 150 }, PlacementCase { "iphone-x", 100, 29, 150 },
        PlacementCase { "ipad", 400, 29, 174 }));

// What a user sees of the brush editor's panel, on phones and tablets.
class BrushEditorLook : public BrushPicker, public ::testing::WithParamInterface<const char*> {
protected:
    std::string deviceName() const override { return GetParam(); }

    // Brings a view's bounds into the panel's coordinates, so that controls with different parents
    // can be compared directly.
    static gfx::Rect placeIn(const std::shared_ptr<ui::View>& view, const std::shared_ptr<ui::View>& panel)
    {
        return view->convertRect(view->bounds(), panel.get());
    }

    // The share of a picture's pixels that are mostly opaque: a stroke
    // preview shows a stroke between the two bounds, a block above them.
    static double opaqueShare(const gfx::Image& image)
    {
        // The top byte of an ARGB pixel is its alpha: 0xC0FFFFFF gives 192 and counts, 0x80FFFFFF
        // gives exactly 128 and does not. In a picture of 200 by 50 pixels, 2500 counted pixels
        // make a share of 0.25. Callers make sure that the image is not null first.
        int opaque = 0;
        for (int y = 0; y < image.pixelHeight(); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x)
                if ((image.pixelARGB(x, y) >> 24) > 128)
                    ++opaque;
        return double(opaque) / (image.pixelWidth() * image.pixelHeight());
    }

};

TEST_P(BrushEditorLook, TheSwitchesStayOffTheColourControlsAboveThem)
{
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor);
    auto panel = brushEditor->view();
    for (auto const& toggle : { brushEditor->opacitySwitch, brushEditor->sizeSpeedSwitch }) {
        auto place = placeIn(toggle, panel);
        for (auto const& colour : { std::static_pointer_cast<ui::View>(brushEditor->alphaSlider), std::static_pointer_cast<ui::View>(brushEditor->colorComparator) }) {
            auto overlap = place.intersection(placeIn(colour, panel));
            // Views that merely touch along an edge share no area and pass.
            EXPECT_TRUE(overlap.isNull() || overlap.isEmpty()) << "a switch reaches " << overlap.height() << " points over a colour control";
        }
    }
    // Guards the other side of the same layout: moving the switches clear of the colour controls
    // must not push anything out of the panel.
    expectAllControlsInsideThePanel(*brushEditor);
}

TEST_P(BrushEditorLook, TheComparatorShowsADarkColourOnTheDarkPanel)
{
    // Black is the hard case here, as the paint itself hardly differs from the panel.
    state().setPaintColor(px::PXColor::colorWithRed(0, 0, 0, 1));
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor);
    auto panel = brushEditor->view();
    // At scale 1 one pixel is one point, so panel coordinates can index the picture directly
    // below.
    auto shot = panel->snapshotImage(1, true);
    ASSERT_FALSE(shot.isNull());
    double panelLuminance = gfx::relativeLuminanceOfPixel(0xFF252525);
    // Two points wider on each side, so that an outline drawn just outside the comparator counts.
    auto around = placeIn(brushEditor->colorComparator, panel).insetBy(-2, -2);
    // 1 is the lowest contrast ratio there is, the value for two equal colours. The loop keeps the
    // highest it meets, so one clearly visible pixel is enough.
    double strongest = 1;
    for (int y = int(around.minY()); y < int(around.maxY()); ++y)
        for (int x = int(around.minX()); x < int(around.maxX()); ++x) {
            // The widened area can reach past the picture's edge, where there is no pixel to read.
            if (x < 0 || y < 0 || x >= shot.pixelWidth() || y >= shot.pixelHeight())
                continue;
            double l = gfx::relativeLuminanceOfPixel(shot.pixelARGB(x, y));
            strongest = std::max(strongest, gfx::contrastRatio(l, panelLuminance));
        }
    EXPECT_GE(strongest, 3) << "the comparator (black paint) is nearly invisible on the dark panel";
}

// Whatever the paint colour (black, white, a mid grey), each circle of the
// comparator is outlined: just outside its edge, on every open side, lies a
// pixel that stands at least 3:1 from the circle's colour.
TEST_P(BrushEditorLook, EachComparatorCircleIsOutlinedWhateverItsColour)
{
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor);
    auto panel = brushEditor->view();
    struct Paint { const char* name; double grey; };
    for (auto const& paint : { Paint { "black", 0 }, Paint { "white", 1 }, Paint { "mid grey", 0.6 } }) {
        // Sets the colour on the open editor, so the three paints are tried in turn without
        // reopening it.
        brushEditor->setInitialColor(px::PXColor::colorWithRed(paint.grey, paint.grey, paint.grey, 1));
        // With two pixels to a point, each half-point step in the search below moves by one pixel.
        const double scale = 2;
        auto shot = panel->snapshotImage(scale, true);
        ASSERT_FALSE(shot.isNull());
        double paintLuminance = gfx::relativeLuminance(paint.grey, paint.grey, paint.grey);
        auto comparator = brushEditor->colorComparator;
        // The comparator reports its circles in its own coordinates; the snapshot shows the whole
        // panel.
        auto inPanel = [&](const gfx::Rect& circle) { return comparator->convertRect(circle, panel.get()); };
        // The outward directions in which a circle's edge is open (not under the other circle).
        struct Edge { gfx::Rect circle; double dx, dy; const char* where; };
        auto small = inPanel(comparator->leftCircle());
        auto large = inPanel(comparator->rightCircle());
        // The small circle is probed on its left and top only, the large one on all four sides.
        std::vector<Edge> edges { { small, -1, 0, "small circle, left" }, { small, 0, -1, "small circle, top" },
            { large, -1, 0, "large circle, left" }, { large, 0, -1, "large circle, top" },
            { large, 1, 0, "large circle, right" }, { large, 0, 1, "large circle, bottom" } };
        for (auto const& edge : edges) {
            auto centre = edge.circle.center();
            // The edge point is the centre moved by half the size. For a circle 20 points wide
            // centred at 50, 30, the left rim is at 40, 30, and the first sample half a point
            // outside falls on pixel column 79, from 39.5 times 2.
            gfx::Point rim { centre.x + edge.dx * edge.circle.width() / 2, centre.y + edge.dy * edge.circle.height() / 2 };
            double strongest = 1;
            for (double out = 0.5; out <= 3; out += 0.5) {
                int x = int((rim.x + edge.dx * out) * scale), y = int((rim.y + edge.dy * out) * scale);
                if (x < 0 || y < 0 || x >= shot.pixelWidth() || y >= shot.pixelHeight())
                    continue;
                // Measured against the paint, not the panel: the outline has to set off the
                // circle's own colour.
                strongest = std::max(strongest, gfx::contrastRatio(gfx::relativeLuminanceOfPixel(shot.pixelARGB(x, y)), paintLuminance));
            }
            EXPECT_GE(strongest, 3) << paint.name << " paint, " << edge.where << ": the circle melts into what is around it";
        }
    }
}

// In the narrow pen picker the selected row's Edit button stands clear of
// the row's reorder handle and of its size text.
TEST_P(BrushEditorLook, TheSelectedRowsEditButtonKeepsOffTheHandleAndTheSize)
{
    auto table = picker->brushTable;
    auto path = table->indexPathForSelectedRow();
    ASSERT_TRUE(path);
    auto cell = std::dynamic_pointer_cast<PXBrushCell>(table->cellForRow(*path));
    ASSERT_TRUE(cell);
    // Forces any pending layout, as the frames read below would otherwise be out of date.
    cell->layoutIfNeeded();
    ASSERT_FALSE(cell->editButton->isHidden());
    auto edit = cell->editButton->convertRect(cell->editButton->bounds(), cell.get());
    auto handle = cell->reorderControlRect();
    ASSERT_FALSE(handle.isEmpty());
    EXPECT_LE(edit.maxX(), handle.minX()) << "the Edit button lies on the reorder handle";
    auto size = cell->size;
    auto sizeFrame = size->convertRect(size->bounds(), cell.get());
    // Uses the width the text needs, not the label's frame, which may be wider than its text. The
    // generous 1000 points keep the measurement from being limited by the label's current width.
    double textEnd = sizeFrame.minX() + size->sizeThatFits({ 1000, sizeFrame.height() }).width;
    EXPECT_LE(textEnd, edit.minX()) << "the Edit button lies on the size text \"" << size->text() << "\"";
}

// A wide brush's row in the list shows its stroke, not a white block that
// fills the preview.
TEST_P(BrushEditorLook, AWideBrushsRowShowsItsStroke)
{
    auto table = picker->brushTable;
    std::shared_ptr<PXBrushCell> wide;
    // Looks through the visible rows only, and the last match wins. The wide brush comes from the
    // stock list, which SetUp guarantees by clearing the stored one.
    for (auto const& visible : table->visibleCells())
        if (auto cell = std::dynamic_pointer_cast<PXBrushCell>(visible); cell && cell->brush() && cell->brush()->weight()->value() >= 90)
            wide = cell;
    ASSERT_TRUE(wide) << "the list shows a brush 90 points wide or more";
    auto const& image = wide->preview->image();
    ASSERT_FALSE(image.isNull());
    double share = opaqueShare(image);
    // The two bounds exclude both failures: a solid block would have a share near 1 and an empty
    // picture a share of 0.
    EXPECT_LT(share, 0.7) << "the row's preview is a blank white block";
    EXPECT_GT(share, 0.05) << "the row's preview shows no stroke";
}

TEST_P(BrushEditorLook, ThePreviewOfAWideBrushShowsItsStroke)
{
    // Widened before the editor opens, so its first preview is already drawn for the large size.
    state().brushAtIndex(0)->weight()->setValue(100);
    auto brushEditor = openBrushEditor(0);
    ASSERT_TRUE(brushEditor);
    host.advance(0.5);
    auto const& image = brushEditor->preview->image();
    ASSERT_FALSE(image.isNull());
    double share = opaqueShare(image);
    EXPECT_LT(share, 0.7) << "the preview is a blank white block";
    EXPECT_GT(share, 0.05) << "the preview shows no stroke";
}

// The open pen picker lies at the top, where the Save pill is: the pill
// stays in sight and off the picker, and goes back when the picker closes.
TEST_P(BrushEditorLook, TheOpenPenPickerLeavesSaveInSight)
{
    auto save = editor->panels().saveTabButton();
    ASSERT_TRUE(save && save->window());
    auto panel = editor->paintTools().penPicker().penPickerControllerIMV();
    auto root = editor->view();
    // Save and the picker may have different parents, so both are converted to the editor's root
    // view before they are compared.
    auto saveFrame = save->convertRect(save->bounds(), root.get());
    auto overlap = saveFrame.intersection(panel->convertRect(panel->bounds(), root.get()));
    EXPECT_TRUE(overlap.isNull() || overlap.isEmpty()) << "the open pen picker covers Save";
    EXPECT_FALSE(save->isHidden());
    EXPECT_TRUE(root->bounds().contains(saveFrame)) << "Save left the screen";

    editor->paintTools().penPicker().closePenPicker();
    host.advance(0.5);
    // The resting place is read with the picker closed, then compared after another full opening
    // and closing. A pill that drifted a little each time would be caught.
    auto home = save->center();
    editor->paintTools().penPicker().togglePencilPicker(true);
    host.advance(0.5);
    editor->paintTools().penPicker().closePenPicker();
    host.advance(0.5);
    EXPECT_EQ(save->center(), home) << "Save goes back to its place when the picker closes";
}

INSTANTIATE_TEST_SUITE_P(Devices, BrushEditorLook, ::testing::Values("iphone-se", "iphone-x", "iphone-xr", "ipad", "ipad-pro-11"));

// One point of the slider's scale for a range of 1 to 100: a size and the fraction of the track
// where it sits.
struct SliderCase {
    float value;
    float percentage;
};
class BarSliderScale : public ::testing::TestWithParam<SliderCase> { };
// Checks each pair in both directions, so the two functions must be inverses of each other as well
// as match the table.
TEST_P(BarSliderScale, IsLogarithmicAndInvertible)
{
    auto const& c = GetParam();
    EXPECT_NEAR(PXBarSlider::percentageOf(c.value, 1, 100), c.percentage, 1e-4);
    EXPECT_NEAR(PXBarSlider::valueAt(c.percentage, 1, 100), c.value, 1e-3);
}
// The pairs fit log(1 + 8t) / log 9, where t is how far the size lies between 1 and 100. For
// 25.75, t is 24.75 / 99 = 0.25, so the result is log 3 / log 9 = 0.5: the middle of the track.
// For 12, t is 11 / 99, which gives the 88 / 99 in the table.
INSTANTIATE_TEST_SUITE_P(Table, BarSliderScale,
    ::testing::Values(SliderCase { 1, 0 }, SliderCase { 100, 1 }, SliderCase { 12, float(std::log(1 + 88.0 / 99) / std::log(9.0)) },
        SliderCase { 25.75f, 0.5f }));

}

// Leaving an editor whose pen picker never showed must not build the picker
// (a rendered preview for every brush) only to throw it away.
TEST_F(EditorFixture, ClosingTheEditorLeavesAPenPickerThatNeverShowedUnbuilt)
{
    // Uses the plain editor fixture, because BrushPicker opens the picker in its SetUp. The state
    // therefore has to be reset here, and again at the end.
    px::PXActiveState::resetSharedInstance();
    useDevice("iphone-x");
    openEditor({ "small", 1050, 600 });
    editor->paintTools().setUpPaintingTools();
    // Held on purpose until after the editor is gone, so the controller can still be asked whether
    // its view was built.
    auto picker = editor->paintTools().penPicker().penPickerController();
    ASSERT_TRUE(picker);
    // The controller exists by now but its view does not; if setting up the tools had already
    // built it, the check after closing would say nothing about closing.
    ASSERT_FALSE(picker->isViewLoaded());
    editor->cleanEditView();
    editor->view()->removeFromSuperview();
    editor.reset();
    host.advance(1);
    EXPECT_FALSE(picker->isViewLoaded());
    px::PXActiveState::resetSharedInstance();
}
