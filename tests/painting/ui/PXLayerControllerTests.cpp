// Tests of the engine's layer panel: its rows follow the painting, and each edit is undoable.
#include "painting/model/PXAddLayer.h"
#include "painting/model/PXBlendMode.h"
#include "painting/model/PXChangeOpacity.h"
#include "painting/model/PXDeleteLayer.h"
#include "painting/model/PXDocument.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/model/PXReorderLayers.h"
#include "painting/model/PXColor.h"
#include "painting/model/PXNotifications.h"
#include "painting/ui/PXLayerController.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/NavigationItem.h"
#include "UiTestSupport.h"
#include "platform/gfx/Contrast.h"
#include "tests/support/ScreenChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace px;

// A painting held by an open document (which applies what is recorded, with
// undo), shown by a layer panel in a window.
class LayerPanel : public ::testing::Test {
protected:
    // The device is chosen while the fixture is being constructed, before SetUp builds the panel,
    // because the panel's layout depends on it.
    explicit LayerPanel(const char* device = "iphone-8")
        : m_device(device)
    {
    }

    void SetUp() override
    {
        // The main loop is shared by all tests in the process, so work left over from an earlier
        // one must not run in this one.
        base::RunLoop::main().resetForTesting();
        painting = PXPainting::initWithSize({ 400, 300 });
        ASSERT_TRUE(painting->context()) << "no OpenGL ES 2 context from EGL";
        document = PXDocument::create(testsupport::homeDirectory() / "panel.pennix_unpacked", painting);
        document->open(nullptr);
        // The document has to be open before the first change is recorded, as it is what applies
        // the changes.
        settle();
        // Each layer goes in at the current count, which is the top. The last one added ends up on
        // top and active.
        for (int i = 0; i < 3; ++i)
            record(PXAddLayer::addLayerAtIndex(painting->layers().size()));
        // Forgets the three additions, so tests start with nothing to undo and a later action name
        // comes from the test itself.
        painting->undoManager()->removeAllActions();
        panel = PXLayerController::create();
        // The painting is set before view() is first asked for, so the table already has layers
        // when it is built.
        panel->setPainting(painting);
        fixture = std::make_unique<pxtest::WindowFixture>(ui::Screen::main().bounds());
        fixture->window->addSubview(panel->view());
        // The view is put into the window directly, with no parent controller to announce it, so
        // the call is made by hand.
        panel->viewWillAppear(false);
        settle();
    }

    // Takes things down from the outside in: the window that shows the panel, the panel, the
    // document, and last the painting they all use.
    void TearDown() override
    {
        fixture.reset();
        panel.reset();
        document.reset();
        painting.reset();
    }

    // Runs whatever has been queued on the main loop. Tests call it after an edit and before
    // looking at the painting or the rows.
    void settle() { base::RunLoop::main().runUntilIdle(); }

    // Applies a change without going through the panel, which is how the tests imitate edits made
    // elsewhere.
    void record(const std::shared_ptr<PXDocumentChange>& change)
    {
        PXRecordDocumentChange(*painting, change);
        settle();
    }

    std::string lastActionName() const { return painting->undoManager()->undoActionName(); }
    ui::TableView& table() { return *panel->layerTable(); }
    // Gives null when the table has no cell for the row, or one of another type. Most callers use
    // the result directly, so the row must be on screen.
    std::shared_ptr<PXLayerCell> cellAtRow(int row)
    {
        return std::dynamic_pointer_cast<PXLayerCell>(table().cellForRow(ui::IndexPath::forRow(row, 0)));
    }
    std::vector<std::string> indexLabels()
    {
        std::vector<std::string> labels;
        // A missing cell becomes "?", so a failed comparison shows which row it was instead of
        // crashing.
        for (int row = 0; row < table().numberOfRows(0); ++row)
            labels.push_back(cellAtRow(row) ? cellAtRow(row)->layerIndexLabel()->text() : "?");
        return labels;
    }
    void expectSelectedRowShowsItsIconsAndItsReorderHandle();
    // Gives -1 when no row is selected, which no real row can equal.
    int selectedRow() { return table().indexPathForSelectedRow() ? table().indexPathForSelectedRow()->row() : -1; }

    // Declared first and therefore destroyed last: the device stays in force until the panel and
    // painting are gone.
    pxtest::DeviceScope m_device;
    std::shared_ptr<PXPainting> painting;
    std::shared_ptr<PXDocument> document;
    std::shared_ptr<PXLayerController> panel;
    std::unique_ptr<pxtest::WindowFixture> fixture;
};

// Runs the same fixture on a tablet, where the panel has a blend mode picker and uses the
// navigation item's buttons.
class PadLayerPanel : public LayerPanel {
protected:
    PadLayerPanel()
        : LayerPanel("ipad")
    {
    }
};

TEST_F(LayerPanel, ListsTheLayersTopFirst)
{
    ASSERT_EQ(table().numberOfRows(0), 3);
    // Rows run from the top layer down and layers from the bottom up, so row r shows layer count -
    // 1 - r: with three layers, row 0 is layer 2.
    EXPECT_EQ(cellAtRow(0)->paintingLayer(), painting->layers()[2]);
    EXPECT_EQ(cellAtRow(2)->paintingLayer(), painting->layers()[0]);
    EXPECT_EQ(indexLabels(), (std::vector<std::string> { "3", "2", "1" }));
    EXPECT_EQ(panel->flipIndex(0), 2u);
    EXPECT_EQ(selectedRow(), 0) << "the active layer, added last, is on top";
    EXPECT_EQ(panel->title(), "Layers");
}

// The panel follows changes made to the painting by anyone, not only its own.
TEST_F(LayerPanel, FollowsLayersAddedDeletedAndReorderedElsewhere)
{
    // Put in at index 1, the new layer is layer 1 of four and shows in row 4 - 1 - 1 = 2. It also
    // becomes the active one, so the selection moves with it.
    record(PXAddLayer::addLayerAtIndex(1));
    ASSERT_EQ(table().numberOfRows(0), 4);
    EXPECT_EQ(cellAtRow(2)->paintingLayer(), painting->layers()[1]);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(indexLabels(), (std::vector<std::string> { "4", "3", "2", "1" }));

    // Deleting the layer of row 1 of four deletes row 1, not flipIndex against three.
    auto doomed = painting->layers()[2];
    record(PXDeleteLayer::deleteLayer(*doomed));
    ASSERT_EQ(table().numberOfRows(0), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(cellAtRow(row)->paintingLayer(), painting->layers()[size_t(2 - row)]) << row;
    EXPECT_EQ(indexLabels(), (std::vector<std::string> { "3", "2", "1" }));

    // A reorder made elsewhere (here, and by undoing one) reorders the rows too.
    auto bottom = painting->layers()[0];
    // Index 2 is the top of three, so the bottom layer has to appear in row 0. The number labels
    // stay 3, 2, 1, since they give the position and not the layer.
    record(PXReorderLayers::moveLayer(*bottom, 2));
    EXPECT_EQ(painting->layers()[2], bottom);
    EXPECT_EQ(cellAtRow(0)->paintingLayer(), bottom);
    EXPECT_EQ(indexLabels(), (std::vector<std::string> { "3", "2", "1" }));
    panel->undo();
    settle();
    EXPECT_EQ(painting->layers()[0], bottom);
    EXPECT_EQ(cellAtRow(2)->paintingLayer(), bottom);
    EXPECT_EQ(indexLabels(), (std::vector<std::string> { "3", "2", "1" }));
}

TEST_F(LayerPanel, FollowsOpacityVisibilityAndBlendModeChangesElsewhere)
{
    // The top layer is the active one, so the opacity label and slider must follow it as well as
    // its cell.
    auto top = painting->layers()[2];
    record(PXChangeOpacity::changeOpacity(0.25f, *top));
    EXPECT_NEAR(cellAtRow(0)->thumbnail()->opacity(), 0.25, 1e-6);
    EXPECT_EQ(panel->opacityLabel()->text(), "25%");
    EXPECT_NEAR(panel->opacitySlider()->floatValue(), 0.25, 1e-6);

    // The images are compared by their PNG bytes, which tells the two icons apart without knowing
    // what they look like.
    auto shown = cellAtRow(0)->visibilityButton()->image(ui::ControlState::Normal).pngData();
    // Set on the layer itself, with no record and no settle: the cell has to follow at once.
    top->setVisible(false);
    EXPECT_NE(cellAtRow(0)->visibilityButton()->image(ui::ControlState::Normal).pngData(), shown);
    top->setVisible(true);
    EXPECT_EQ(cellAtRow(0)->visibilityButton()->image(ui::ControlState::Normal).pngData(), shown);
    top->setBlendMode(kPXBlendModeScreen);
    EXPECT_EQ(cellAtRow(0)->blendModeButton()->title(ui::ControlState::Normal), "screen");
}

// The edit is a plain function pointer, so its lambda cannot capture and is handed the panel and
// painting instead. layersAfter counts from the three layers of the fixture.
struct EditCase {
    const char* name;
    void (*edit)(PXLayerController&, PXPainting&);
    const char* actionName;
    // What the edit did, checked before and after its undo.
    size_t layersAfter;
};

class LayerPanelEdits : public LayerPanel, public ::testing::WithParamInterface<EditCase> { };

TEST_P(LayerPanelEdits, EachEditIsUndoableUnderItsName)
{
    auto& c = GetParam();
    // A copy of the list, so it keeps the old order while the painting changes. After the undo the
    // very same layers must be back in the same places.
    auto before = painting->layers();
    c.edit(*panel, *painting);
    settle();
    EXPECT_EQ(lastActionName(), c.actionName);
    EXPECT_EQ(painting->layers().size(), c.layersAfter);
    EXPECT_EQ(table().numberOfRows(0), int(c.layersAfter));
    // Stops here if undo is not on offer, since the checks after it would then say nothing about
    // the edit.
    ASSERT_TRUE(panel->undoItem()->enabled());
    panel->undo();
    settle();
    EXPECT_EQ(painting->layers(), before);
    EXPECT_EQ(table().numberOfRows(0), int(before.size()));
    EXPECT_TRUE(panel->redoItem()->enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, LayerPanelEdits,
    ::testing::Values(EditCase { "Add", [](PXLayerController& p, PXPainting&) { p.addLayer(); }, "Add Layer", 4 },
        EditCase { "Delete", [](PXLayerController& p, PXPainting&) { p.deleteLayer(); }, "Delete Layer", 2 },
        EditCase { "Duplicate", [](PXLayerController& p, PXPainting&) { p.duplicateLayer(); }, "Duplicate Layer", 4 },
        EditCase { "Merge", [](PXLayerController& p, PXPainting&) { p.mergeLayerDown(); }, "Merge Down", 2 },
        EditCase { "Reorder",
            [](PXLayerController& p, PXPainting&) {
                // Calls what the table calls at the end of a drag, without imitating the drag
                // itself.
                p.moveRow(*p.layerTable(), ui::IndexPath::forRow(0, 0), ui::IndexPath::forRow(2, 0));
            },
            "Rearrange Layers", 3 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerPanel, MovingRowZeroToRowTwoMovesTheTopLayerToTheBottom)
{
    auto top = painting->layers()[2];
    // Row 0 is layer 2 and row 2 is layer 0, so the top layer goes to the bottom.
    panel->moveRow(table(), ui::IndexPath::forRow(0, 0), ui::IndexPath::forRow(2, 0));
    settle();
    EXPECT_EQ(painting->layers()[0], top);
    EXPECT_EQ(lastActionName(), "Rearrange Layers");
}

TEST_F(LayerPanel, DeletingTheOnlyLayerClearsIt)
{
    // Two deletions bring three layers down to one, each on whichever layer is active at the time.
    panel->deleteLayer();
    settle();
    panel->deleteLayer();
    settle();
    ASSERT_EQ(painting->layers().size(), 1u);
    auto only = painting->layers()[0];
    // A painting keeps at least one layer, so this deletion empties the last one in place: the
    // same object stays, and the action has a name of its own.
    panel->deleteLayer();
    settle();
    EXPECT_EQ(painting->layers().size(), 1u);
    EXPECT_EQ(painting->layers()[0], only);
    EXPECT_EQ(lastActionName(), "Clear Layer");
}

// The button is reached through a function because cells exist only once the panel is up, and the
// flag through a pointer to its getter. onName is the action that turns the flag on, offName the
// one that turns it off.
struct FlagCase {
    const char* name;
    std::shared_ptr<ui::Button> (*button)(PXLayerCell&);
    bool (PXLayer::*flag)() const;
    const char* onName;
    const char* offName;
};

class LayerPanelFlags : public LayerPanel, public ::testing::WithParamInterface<FlagCase> { };

// The cell's buttons record the toggled flag under the name of what they do.
TEST_P(LayerPanelFlags, ToggleIsRecordedUnderItsNameAndUndone)
{
    auto& c = GetParam();
    auto cell = cellAtRow(1);
    auto layer = cell->paintingLayer();
    // Calls the getter that the table row points to on this layer. The starting value is read and
    // not assumed, because visibility and the locks need not start alike.
    bool before = ((*layer).*c.flag)();
    c.button(*cell)->sendActions(ui::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(((*layer).*c.flag)(), !before);
    // The name tells what the tap did: a flag that was on has been turned off, so it must be
    // offName.
    EXPECT_EQ(lastActionName(), before ? c.offName : c.onName);
    c.button(*cell)->sendActions(ui::ControlEvent::TouchUpInside);
    settle();
    EXPECT_EQ(((*layer).*c.flag)(), before);
    EXPECT_EQ(lastActionName(), before ? c.onName : c.offName);
    // Takes back just the second tap, so the flag is again as the first tap left it.
    panel->undo();
    settle();
    EXPECT_EQ(((*layer).*c.flag)(), !before);
}

INSTANTIATE_TEST_SUITE_P(Table, LayerPanelFlags,
    ::testing::Values(FlagCase { "Visibility", [](PXLayerCell& cell) { return cell.visibilityButton(); }, &PXLayer::visible, "Show Layer", "Hide Layer" },
        FlagCase { "Lock", [](PXLayerCell& cell) { return cell.lockButton(); }, &PXLayer::locked, "Lock Layer", "Unlock Layer" },
        FlagCase { "AlphaLock", [](PXLayerCell& cell) { return cell.alphaLockButton(); }, &PXLayer::alphaLocked, "Lock Layer Alpha",
            "Unlock Layer Alpha" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerPanel, ReleasingTheOpacitySliderRecordsOnlyARealChange)
{
    auto slider = panel->opacitySlider();
    // The slider carries opacity as the alpha of its colour. The layer already has 1, so letting
    // go here must not leave an empty step in the undo history.
    slider->setColor(PXColor::colorWithWhite(1, 1));
    slider->sendActions(PXColorSlider::releaseEvents);
    settle();
    EXPECT_FALSE(painting->undoManager()->canUndo());

    // 0.375 is exact in binary, and its 37.5 percent is shown rounded up as 38%.
    slider->setColor(PXColor::colorWithWhite(1, 0.375));
    // While dragging, the label and the thumbnail preview the value but the layer keeps its own.
    // Recording waits for the release, so one drag makes one undo step.
    slider->sendActions(PXColorSlider::draggingEvents);
    EXPECT_EQ(panel->opacityLabel()->text(), "38%");
    EXPECT_NEAR(cellAtRow(0)->thumbnail()->opacity(), 0.375, 1e-6);
    EXPECT_FLOAT_EQ(painting->activeLayer()->layerOpacity(), 1) << "dragging records nothing";
    slider->sendActions(PXColorSlider::releaseEvents);
    settle();
    EXPECT_FLOAT_EQ(painting->activeLayer()->layerOpacity(), 0.375f);
    EXPECT_EQ(lastActionName(), "Layer Opacity: 38%");
    panel->undo();
    settle();
    EXPECT_FLOAT_EQ(painting->activeLayer()->layerOpacity(), 1);
    EXPECT_EQ(panel->opacityLabel()->text(), "100%");
}

TEST_F(LayerPanel, BlendModeSheetRecordsTheChosenModeAndIsDroppedWhenGone)
{
    auto cell = cellAtRow(0);
    auto layer = cell->paintingLayer();
    EXPECT_EQ(cell->blendModeButton()->title(ui::ControlState::Normal), "normal");
    cell->blendModeButton()->sendActions(ui::ControlEvent::TouchUpInside);
    fixture->host.advance(1); // the sheet has slid in before it can be tapped
    auto sheet = panel->blendModeSheet();
    ASSERT_TRUE(sheet);
    // Four modes and Cancel, with Cancel last. Action 1 is Multiply, the one performed below.
    ASSERT_EQ(sheet->numberOfButtons(), 5u);
    EXPECT_EQ(sheet->platformSheet()->actions()[1]->title(), "Multiply");
    EXPECT_EQ(sheet->platformSheet()->actions()[4]->title(), "Cancel");
    sheet->platformSheet()->performAction(sheet->platformSheet()->actions()[1]);
    fixture->host.advance(1);
    settle();
    EXPECT_EQ(layer->blendMode(), kPXBlendModeMultiply);
    EXPECT_EQ(lastActionName(), "Blend Mode: Multiply");
    // The cell shows the name in small letters, while the sheet and the undo name have a capital.
    EXPECT_EQ(cell->blendModeButton()->title(ui::ControlState::Normal), "multiply");
    // The panel lets go of the sheet once a choice has been made, so it does not hold on to one
    // that is no longer shown.
    EXPECT_FALSE(panel->blendModeSheet());
    panel->undo();
    settle();
    EXPECT_EQ(layer->blendMode(), kPXBlendModeNormal);
}

TEST_F(LayerPanel, PickingTheModeALayerHasRecordsNothing)
{
    // Leaves a known last action, and an active layer that is already in normal mode.
    panel->addLayer();
    settle();
    ASSERT_EQ(lastActionName(), "Add Layer");
    auto layer = painting->activeLayer();
    panel->setBlendMode(kPXBlendModeNormal, layer);
    settle();
    EXPECT_EQ(layer->blendMode(), kPXBlendModeNormal);
    EXPECT_EQ(lastActionName(), "Add Layer") << "the last real action keeps its name";
    // Had the useless pick been recorded, this undo would be spent on it and four layers would
    // remain.
    panel->undo();
    settle();
    EXPECT_EQ(painting->layers().size(), 3u);
}

TEST_F(LayerPanel, AddAndDuplicateAreOfferedBelowTenLayers)
{
    // Stops at nine, the last count at which both buttons must still be on; the tenth layer comes
    // from the panel itself.
    while (painting->layers().size() < 9)
        record(PXAddLayer::addLayerAtIndex(painting->layers().size()));
    EXPECT_TRUE(panel->addItem()->enabled());
    EXPECT_TRUE(panel->duplicateItem()->enabled());
    panel->addLayer();
    settle();
    ASSERT_EQ(painting->layers().size(), 10u);
    EXPECT_FALSE(panel->addItem()->enabled());
    EXPECT_FALSE(panel->duplicateItem()->enabled());
    // A disabled button is also dimmed to half. The test of the bars further down relies on this
    // to leave such buttons out.
    EXPECT_EQ(panel->addItem()->view()->alpha(), 0.5);
}

TEST_F(LayerPanel, LockedLayersCannotBeDeletedAndTheBottomOneCannotMergeDown)
{
    // Row 0 holds the active layer. Locking it forbids deleting, but merging it down stays on
    // offer.
    cellAtRow(0)->lockButton()->sendActions(ui::ControlEvent::TouchUpInside);
    settle();
    EXPECT_FALSE(panel->deleteItem()->enabled());
    EXPECT_TRUE(panel->mergeItem()->enabled());
    // Row 2 is layer 0. It is not locked and can be deleted, but there is no layer below it to
    // merge into.
    panel->didSelectRow(table(), ui::IndexPath::forRow(2, 0));
    settle();
    EXPECT_EQ(painting->indexOfActiveLayer(), 0u);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_TRUE(panel->deleteItem()->enabled());
    EXPECT_FALSE(panel->mergeItem()->enabled());
}

TEST_F(LayerPanel, SelectionFollowsTheActiveLayer)
{
    // With three layers, index 1 and row 1 are the same place, so this checks the selection
    // without the change of direction.
    painting->activateLayerAtIndex(1);
    settle();
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_TRUE(cellAtRow(1)->isSelected());
    EXPECT_FALSE(cellAtRow(0)->isSelected());
}

TEST_F(LayerPanel, ThumbnailChangesOffScreenAreDrawnWhenThePanelComesBack)
{
    // Without a window the panel is off screen, where it should note the change rather than draw
    // it.
    panel->view()->removeFromSuperview();
    auto layer = painting->layers()[2];
    // Posts the notification by hand, with the painting as sender and the layer boxed in its
    // dictionary, so no painting has to be done.
    base::NotificationCenter::defaultCenter().post(PXLayerThumbnailChangedNotification, painting.get(),
        [&] {
            base::Dictionary info;
            info.set("layer", PXBoxed(PXValue(layer)));
            return info;
        }());
    ASSERT_EQ(panel->dirtyThumbnails().size(), 1u);
    EXPECT_EQ(*panel->dirtyThumbnails().begin(), cellAtRow(0));
    fixture->window->addSubview(panel->view());
    // Coming back draws the noted thumbnails and empties the set; a cell left in it would be drawn
    // again at the next return.
    panel->viewWillAppear(false);
    EXPECT_TRUE(panel->dirtyThumbnails().empty());
}

TEST_F(LayerPanel, DoneAsksTheHostToClose)
{
    struct Host : PXLayerControllerDelegate {
        int asked = 0;
        void dismissViewController(PXLayerController&) override { ++asked; }
    };
    // With no delegate yet, Done must do nothing. The count of 1 at the end belongs to the second
    // call alone.
    panel->done();
    auto host = std::make_shared<Host>();
    panel->setDelegate(host);
    panel->done();
    EXPECT_EQ(host->asked, 1);
}

TEST_F(LayerPanel, PhoneBarsHoldTheEditButtons)
{
    ASSERT_TRUE(panel->topBar());
    EXPECT_EQ(panel->topBar()->items().size(), 4u);
    EXPECT_EQ(panel->topBar()->titleLabel()->text(), "Layers");
    EXPECT_EQ(panel->bottomBar()->items().size(), 7u);
    EXPECT_EQ(panel->bottomBar()->frame().maxY(), panel->view()->bounds().maxY());
    // The table runs beneath the top bar, and an inset of the bar's height makes the first row
    // start below it.
    EXPECT_EQ(table().contentInset().top, panel->topBar()->frame().size.height);
    EXPECT_FALSE(panel->undoItem()->enabled());
    // On a phone the mode is chosen from a sheet, so there is no picker.
    EXPECT_FALSE(panel->blendModePicker());
}

// Counts the pixels of a picture inside a rectangle (in points) that pass a test.
int pixelsWhere(const gfx::Image& image, gfx::Rect area, const std::function<bool(const pxtest::Argb&)>& test)
{
    // The rectangle is cut to whole pixels and may reach past the picture, since pixels outside
    // are skipped. Points are used as pixel indexes, so the picture must be drawn at scale 1.
    int count = 0;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x)
            if (x >= 0 && y >= 0 && x < image.pixelWidth() && y < image.pixelHeight() && test(pxtest::pixel(image, x, y)))
                ++count;
    return count;
}

// The blend button is one plain light pill under its name: nothing coloured.
TEST_F(LayerPanel, TheBlendButtonIsAPlainPillBehindItsName)
{
    // Row 1 is not selected, so the selection's colour does not get into the picture.
    auto button = cellAtRow(1)->blendModeButton();
    ASSERT_TRUE(button);
    auto image = pxtest::render(*button);
    auto b = button->bounds();
    // A pixel is coloured when its strongest and weakest channels differ by more than 24; a grey
    // has them equal. Faint edge pixels are left out because their colour is not dependable.
    int coloured = pixelsWhere(image, b, [](const pxtest::Argb& p) {
        return p.a > 64 && std::max({ p.r, p.g, p.b }) - std::min({ p.r, p.g, p.b }) > 24;
    });
    EXPECT_EQ(coloured, 0) << "coloured pixels in the blend button";
    // Its middle, left of the name, is the pill's light fill.
    auto middle = pxtest::pixel(image, 6, int(b.midY()));
    EXPECT_GT(middle.a, 200);
    EXPECT_GT(std::min({ middle.r, middle.g, middle.b }), 220);
}

// On the dark selected row the flag buttons still show, and so does the
// reorder handle every row has.
void LayerPanel::expectSelectedRowShowsItsIconsAndItsReorderHandle()
{
    int row = selectedRow();
    ASSERT_GE(row, 0);
    auto cell = cellAtRow(row);
    auto image = pxtest::render(*cell);
    // Even the weakest channel must be above 200, so this accepts near white and no bright colour.
    auto light = [](const pxtest::Argb& p) { return std::min({ p.r, p.g, p.b }) > 200; };
    for (auto& button : { cell->visibilityButton(), cell->lockButton(), cell->alphaLockButton() }) {
        // The picture is of the whole cell, so the button's rectangle has to be turned into the
        // cell's coordinates first.
        auto frame = button->convertRect(button->bounds(), cell.get());
        EXPECT_GT(pixelsWhere(image, frame, light), 20) << "a flag button is dark on the dark selection";
    }
    auto index = cell->layerIndexLabel();
    EXPECT_GT(pixelsWhere(image, index->convertRect(index->bounds(), cell.get()), light), 10) << "the number is dark on the dark selection";
    auto b = cell->bounds();
    // The last 40 points of the row, 16 high around its middle, where the handle is drawn.
    gfx::Rect handle { b.maxX() - 40, b.midY() - 8, 40, 16 };
    // The selection is #666466: the handle's lines stand out from it.
    EXPECT_GT(pixelsWhere(image, handle, [](const pxtest::Argb& p) { return p.r > 125; }), 20) << "no reorder handle on the selected row";
    // The unselected rows keep their handle too.
    auto other = cellAtRow(row == 0 ? 1 : 0);
    // The same rectangle fits here because the rows are equally large. On a white row the lines
    // are darker than the ground, so the test looks for solid pixels below 180.
    EXPECT_GT(pixelsWhere(pxtest::render(*other), handle, [](const pxtest::Argb& p) { return p.a > 200 && p.r < 180; }), 20);
}

TEST_F(LayerPanel, TheSelectedRowShowsItsIconsAndItsReorderHandle)
{
    expectSelectedRowShowsItsIconsAndItsReorderHandle();
}

// The tablet has its own cell layout, so the same check is run on it.
TEST_F(PadLayerPanel, TheSelectedRowShowsItsIconsAndItsReorderHandle)
{
    expectSelectedRowShowsItsIconsAndItsReorderHandle();
}

// The reorder grip of the selected row stands out from the selection
// ("#666466") as a graphic must, at least 3:1, as it does on the white rows.
TEST_F(LayerPanel, TheSelectedRowsReorderHandleReadsOnTheSelection)
{
    int row = selectedRow();
    ASSERT_GE(row, 0);
    auto cell = cellAtRow(row);
    auto image = pxtest::render(*cell);
    auto b = cell->bounds();
    // Keeps the lightest pixel, because the edges of thin lines blend into the ground and would
    // make the handle seem fainter than it is.
    double lightest = 0;
    for (int y = int(b.midY()) - 8; y < int(b.midY()) + 8; ++y)
        for (int x = int(b.maxX()) - 40; x < int(b.maxX()); ++x) {
            auto p = pxtest::pixel(image, x, y);
            lightest = std::max(lightest, gfx::relativeLuminance(p.r / 255.0, p.g / 255.0, p.b / 255.0));
        }
    double selection = gfx::relativeLuminance(gfx::Color::rgb8(0x66, 0x64, 0x66));
    // The selection has a luminance of about 0.13, so a ratio of 3 needs a line of about 0.49: 3 *
    // (0.13 + 0.05) - 0.05.
    EXPECT_GE(gfx::contrastRatio(lightest, selection), 3.0);
}

// The phone bars keep the engine's white title and signs and lie on the
// dark band those are drawn for: the band stands 3:1 from white, and every
// enabled sign shows against it.
TEST_F(LayerPanel, TheBarsShowTheirWhiteTitleAndSignsOnADarkBand)
{
    // The bars must have their final size before they are rendered and probed.
    fixture->window->layoutIfNeeded();
    auto top = panel->topBar();
    ASSERT_TRUE(top->titleLabel());
    EXPECT_EQ(top->titleLabel()->textColor(), gfx::Color::white());
    for (auto const& bar : { top, panel->bottomBar() }) {
        auto image = pxtest::render(*bar);
        // Takes the band's colour near the top edge, at three tenths of the width; this spot has
        // to stay clear of the title and the signs.
        auto band = pxtest::pixel(image, int(bar->bounds().width() * 0.3), 3);
        double bandLuminance = gfx::relativeLuminance(band.r / 255.0, band.g / 255.0, band.b / 255.0);
        // White has luminance 1, so the band may be at most 0.30: 1.05 / 0.35 = 3.
        EXPECT_GE(gfx::contrastRatio(1.0, bandLuminance), 3.0) << "a white title or sign cannot be read on the bar";
        for (auto const& item : bar->items()) {
            auto view = item->activeView();
            // Disabled signs are drawn at half strength and need not reach the contrast, so they
            // are passed over, as are items without a view.
            if (!view || view->alpha() < 0.9)
                continue;
            // The pixels are judged against the band measured above and not against a fixed
            // colour, so the check still holds if the band's shade changes.
            int standing = pixelsWhere(image, view->frame(), [&](const pxtest::Argb& p) {
                return gfx::contrastRatio(gfx::relativeLuminance(p.r / 255.0, p.g / 255.0, p.b / 255.0), bandLuminance) >= 3;
            });
            EXPECT_GT(standing, 10) << "a sign of the bar melts into it";
        }
    }
}

// Every text of the phone panel reads: the bar's title included.
TEST_F(LayerPanel, TheScreenCheckerFindsNoFaultOnThePhonePanel)
{
    // The checker looks at the views as they stand, so the layout has to be finished first.
    fixture->window->layoutIfNeeded();
    auto findings = testsupport::ScreenChecker().check(*fixture->window);
    EXPECT_TRUE(findings.empty()) << testsupport::ScreenChecker::describe(findings);
}

TEST_F(PadLayerPanel, BlendModePickerFollowsTheActiveLayerSilentlyAndRecordsPicks)
{
    auto picker = panel->blendModePicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->titles(), (std::vector<std::string> { "normal", "multiply", "screen", "exclude" }));
    EXPECT_FALSE(panel->topBar() == nullptr);
    // Remembered so that following the layer can be told apart from a pick by the user, which is
    // recorded.
    auto changes = painting->changeCount();
    // Changed on the layer itself; the picker must move to exclude, index 3, without taking its
    // own move for a pick.
    painting->activeLayer()->setBlendMode(kPXBlendModeExclude);
    EXPECT_EQ(picker->selectedIndex(), 3u);
    EXPECT_EQ(painting->changeCount(), changes) << "following the layer records nothing";
    picker->chooseItemAtIndex(1);
    settle();
    EXPECT_EQ(painting->activeLayer()->blendMode(), kPXBlendModeMultiply);
    EXPECT_EQ(lastActionName(), "Blend Mode: Multiply");
    auto& item = panel->navigationItem();
    // The tablet's edit buttons are in the navigation item, two on each side; the sizes are
    // checked before one is indexed.
    ASSERT_EQ(item.leftBarButtonItems().size(), 2u);
    ASSERT_EQ(item.rightBarButtonItems().size(), 2u);
    EXPECT_TRUE(item.rightBarButtonItems()[0]->isEnabled());
}

struct RowHeightCase {
    const char* device;
    gfx::Size paintingSize;
    double rowHeight;
};

class LayerPanelRowHeight : public ::testing::TestWithParam<RowHeightCase> { };

TEST_P(LayerPanelRowHeight, HalfTheThumbnailPlusTwentyAtLeastTheMinimum)
{
    // The device is set first, because the least row height depends on it: 128 on the tablet and
    // 110 on the phone.
    pxtest::DeviceScope device(GetParam().device);
    auto painting = PXPainting::initWithSize(GetParam().paintingSize);
    PXRecordDocumentChange(*painting, PXAddLayer::addLayerAtIndex(0));
    auto panel = PXLayerController::create();
    panel->setPainting(painting);
    // Loading the view is enough to set the row height; no window is needed.
    panel->loadViewIfNeeded();
    EXPECT_EQ(panel->layerTable()->rowHeight(), GetParam().rowHeight);
}

// Row one is 300 / 2 + 20 = 170 and row four 200 / 2 + 20 = 120. The two in between come to 70 and
// are raised to the least height of their device.
INSTANTIATE_TEST_SUITE_P(Table, LayerPanelRowHeight,
    ::testing::Values(RowHeightCase { "ipad", { 360, 300 }, 170 }, // thumbnail height 300
        RowHeightCase { "ipad", { 720, 200 }, 128 },                 // 100
        RowHeightCase { "iphone-8", { 200, 100 }, 110 },             // 100
        RowHeightCase { "iphone-8", { 300, 400 }, 120 }));           // 200

TEST(PXLayerCell, LaysTheControlsAndThumbnailOutBesideTheReorderHandle)
{
    pxtest::DeviceScope pad("ipad");
    auto cell = PXLayerCell::cellFromLayout(false);
    cell->setFrame({ 0, 0, 320, 128 });
    // The sizes are fixed by hand, so the expected centres follow from the layout alone and not
    // from a painting.
    cell->thumbnail()->setBounds({ 0, 0, 100, 80 });
    cell->controls()->setBounds({ 0, 0, 60, 54 });
    cell->layoutSubviews();
    // In a row 128 high both are centred at 64. The controls cover x from 50 to 110 and the
    // thumbnail 126 to 226, which leaves 16 points between them.
    EXPECT_EQ(cell->controls()->center(), gfx::Point(80, 64));
    EXPECT_EQ(cell->thumbnail()->center(), gfx::Point(176, 64));
}

TEST(PXLayerCell, PhoneLayoutStacksTheBlendButtonBelowTheControls)
{
    pxtest::DeviceScope phone("iphone-8");
    auto cell = PXLayerCell::cellFromLayout(true);
    ASSERT_TRUE(cell->blendModeButton());
    cell->setFrame({ 0, 0, 320, 110 });
    cell->layoutSubviews();
    double h = cell->controls()->frame().size.height;
    double b = cell->blendModeButton()->frame().size.height;
    // The controls, a gap of 6 and the button form one stack, and v is the space left above and
    // below it in a row of 110. Both centres are then moved up by 3, hence the -3 in each check.
    double v = (110 - (b + h + 6)) / 2;
    // Half a point of tolerance leaves room for frames placed on whole points.
    EXPECT_NEAR(cell->controls()->center().y, h / 2 + v - 3, 0.5);
    EXPECT_NEAR(cell->blendModeButton()->center().y, b / 2 + h + v + 6 - 3, 0.5);
    EXPECT_EQ(cell->blendModeButton()->center().x, cell->controls()->center().x);
}

}
