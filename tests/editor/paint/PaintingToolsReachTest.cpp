// The painting tools as a user reaches them: the editor comes from the app's
// storyboard as the gallery makes it, and everything after that is touches on
// the editor's own buttons and card.
#include "tests/editor/EditorTouchSteps.h"
#include "tests/platform/ui/PixelDifference.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "app/AppStoryboards.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/PXBarSlider.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/paint/QVToolSettings.h"
#include "editor/PXQuorvinBrushController.h"
#include "editor/PXQuorvinBrushesController.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXCanvas.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "components/SwatchColorPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayerContentsCache.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Storyboard.h"
#include "storage/QVDrawingLayer.h"
#include "tests/support/TouchablePoint.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>

using namespace ornivel;

namespace {

// A small card keeps the painting quick to draw on the software renderer.
constexpr CardSize kSmallCard { "small", 1050, 600 };

class PaintingToolsReach : public EditorTouchSteps {
protected:
    virtual std::string device() const { return "iphone-x"; }
    // What the user's earlier sessions left in the defaults.
    virtual void storeUserDefaults() { }
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        for (const char* key : { "brushes", "brush", "eraser", "PXPaintColorKey", "eraserPreview" })
            base::UserDefaults::standard().removeObjectForKey(key);
        storeUserDefaults();
        px::PXActiveState::resetSharedInstance();
        registerAppStoryboards();
        useDevice(device());
        openFromStoryboard();
    }
    void TearDown() override
    {
        EditorTouchSteps::TearDown();
        ui::Storyboard::resetForTesting();
        px::PXActiveState::resetSharedInstance();
    }

    // The gallery's hand-off: the "EditScreenVC" scene of the main storyboard
    // (which the gallery lets go before the editor loads its view), the opener
    // as delegate, then the view.
    void openFromStoryboard()
    {
        opener = std::make_shared<FakeOpener>();
        opener->width = kSmallCard.width;
        opener->height = kSmallCard.height;
        editor = ui::Storyboard::named("Main")->instantiateAs<QVDrawingViewController>("EditScreenVC");
        ASSERT_TRUE(editor);
        editor->sideState().isNewProject = false;
        editor->sideState().isFrontCardProject = true;
        editor->delegate = opener;
        editor->becomeFirstResponder();
        auto bounds = root->view()->bounds();
        editor->view()->setFrame({ 0, 0, bounds.width(), bounds.height() });
        root->view()->addSubview(editor->view());
        host.advance(3.5);
        ASSERT_TRUE(editor->paintTools().canvas());
        ASSERT_TRUE(editor->paintTools().canvas()->superview()) << "the canvas lies in the card";
    }

    static gfx::Point centreOf(const std::shared_ptr<ui::View>& view) { return view->convertPoint(view->bounds().center(), nullptr); }

    void tap(const std::shared_ptr<ui::View>& view, double wait = 1)
    {
        ASSERT_TRUE(view);
        host.tap(centreOf(view));
        host.advance(wait);
    }

    void longPress(const std::shared_ptr<ui::View>& view)
    {
        auto point = centreOf(view);
        host.touchDown(1, point);
        host.advance(0.8);
        host.touchUp(1, point);
        host.advance(1);
    }

    std::vector<std::shared_ptr<QVDrawingLayer>> paintedLayers() const
    {
        std::vector<std::shared_ptr<QVDrawingLayer>> found;
        for (auto const& record : editor->layerStack().layers)
            if (record && record->imageView && !record->imageView->image().isNull())
                found.push_back(record);
        return found;
    }

    bool penPickerOpen() const { return editor->paintTools().penPicker().penPickerControllerIMV() && !editor->paintTools().penPicker().penPickerControllerIMV()->isHidden(); }
};

TEST_F(PaintingToolsReach, TheAppStoryboardsMakeTheColourAndBrushPickers)
{
    for (const char* name : { "Main", "QVInklore_iPadPRO" }) {
        auto board = ui::Storyboard::named(name);
        ASSERT_TRUE(board) << name;
        EXPECT_TRUE(board->instantiateAs<CPSampleColorPickerViewController>("ToolSettingsBarView")) << name;
        EXPECT_TRUE(board->instantiateAs<PXQuorvinBrushesController>("QuorvinSketchPickerView")) << name;
    }
}

TEST_F(PaintingToolsReach, ThePenStartsWithTheEditorsBrushSizeAndTheBrushTool)
{
    // Start-up gives the pen its size two seconds in; the picker shows it.
    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    auto brush = px::PXActiveState::sharedInstance().brush();
    ASSERT_TRUE(brush);
    auto& weight = *brush->weight();
    EXPECT_EQ(weight.value(), std::clamp(300.0f, weight.minimumValue(), weight.maximumValue()));
    auto slider = editor->paintTools().penPicker().penPickerController()->brushSlider;
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), std::clamp(300.0f, slider->minimumValue, slider->maximumValue));
    // The tool settings the editor keeps for the next opening name the brush
    // (stored when the editor leaves the screen).
    ASSERT_TRUE(editor->toolSettings);
    EXPECT_EQ(editor->toolSettings->drawingTool, "Brush");
    editor->viewWillDisappear(false);
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("DRAWING_TOOL"), "Brush");
}

TEST_F(PaintingToolsReach, TheBrushPickerDrawsItsRowsWhenFirstOpenedAndFillsItsPanel)
{
    // Opening the editor draws none of the picker's brush strokes: it is hidden until asked for.
    auto picker = editor->paintTools().penPicker().penPickerController();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isViewLoaded()) << "the picker's rows wait until it is first opened";

    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    auto panel = editor->paintTools().penPicker().penPickerControllerIMV();
    ASSERT_TRUE(picker->isViewLoaded());
    EXPECT_EQ(picker->view()->superview(), panel);
    EXPECT_EQ(picker->parent(), editor) << "the editor holds the picker as its child";
    EXPECT_EQ(picker->view()->frame(), gfx::Rect({ 0, 0 }, panel->bounds().size)) << "the picker fills its panel";
    auto& state = px::PXActiveState::sharedInstance();
    EXPECT_EQ(picker->brushTable->numberOfRows(0), int(state.brushesCount())) << "a row for every brush";
    EXPECT_EQ(picker->brushTable->indexPathForSelectedRow(), ui::IndexPath::forRow(int(state.indexOfActiveBrush()), 0))
        << "the active brush's row is chosen";
    auto first = std::dynamic_pointer_cast<PXBrushCell>(picker->brushTable->cellForRow({ 0, 0 }));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->preview->image().isNull()) << "the rows show their brushes' strokes";
}

TEST_F(PaintingToolsReach, ALongPressOnTheEraserOpensThePenAndAStrokeOnTheCardBecomesALayer)
{
    ASSERT_TRUE(editor->paintTools().penPicker().penPickerController());
    EXPECT_TRUE(editor->paintTools().canvas()->isScaledToFit()) << "the canvas was fitted to the card it lies in";
    ASSERT_TRUE(paintedLayers().empty());

    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    EXPECT_EQ(editor->paintTools().activeDrawingToolName(), "Pen");
    EXPECT_FALSE(editor->paintTools().canvas()->isHidden());
    EXPECT_EQ(editor->paintTools().penPicker().penPickerController()->view()->superview(), editor->paintTools().penPicker().penPickerControllerIMV());
    saveScreen("painting-tools-pen-picker-open.png");

    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto bounds = card->bounds();
    auto from = card->convertPoint({ bounds.width() * 0.2, bounds.height() * 0.5 }, nullptr);
    auto to = card->convertPoint({ bounds.width() * 0.8, bounds.height() * 0.5 }, nullptr);
    host.drag(from, to, 16, 0.3);
    host.advance(3);

    auto painted = paintedLayers();
    ASSERT_EQ(painted.size(), 1u) << "the stroke landed in one card layer";
    auto layerView = painted.front()->imageView;
    EXPECT_EQ(layerView->superview(), editor->panels().layerContainerView());
    saveScreen("painting-tools-stroke-drawn.png");

    // The text tab puts the pen away: the pen picker slides up and the text tool opens.
    tap(editor->panels().textToolButton(), 1.5);
    EXPECT_FALSE(penPickerOpen());
    EXPECT_TRUE(editor->paintTools().canvas()->isHidden());
    EXPECT_EQ(editor->paintTools().activeDrawingToolName(), "ToolText");
    ASSERT_TRUE(editor->textToolBar().textBlackOverview());
    EXPECT_FALSE(editor->textToolBar().textBlackOverview()->isHidden());

    saveScreen("painting-tools-text-tool-after-pen.png");
}

TEST_F(PaintingToolsReach, ASecondLongPressPutsThePenAwayAndATapThenSelectsTheStrokesLayer)
{
    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto bounds = card->bounds();
    host.drag(card->convertPoint({ bounds.width() * 0.3, bounds.height() * 0.4 }, nullptr),
        card->convertPoint({ bounds.width() * 0.7, bounds.height() * 0.4 }, nullptr), 16, 0.3);
    host.advance(3);
    auto painted = paintedLayers();
    ASSERT_EQ(painted.size(), 1u);

    longPress(editor->paintTools().eraserButton());
    EXPECT_FALSE(penPickerOpen()) << "the second long press closes the pen picker";
    EXPECT_TRUE(editor->paintTools().canvas()->isHidden());
    EXPECT_FALSE(editor->paintTools().canvas()->isUserInteractionEnabled());
    EXPECT_NE(editor->paintTools().activeDrawingToolName(), "Pen");

    // A tap on the empty card drops any frame; a tap on the stroke frames its layer.
    host.tap(card->convertPoint({ 4, 4 }, nullptr));
    host.advance(1);
    auto layerView = painted.front()->imageView;
    tap(layerView);
    auto border = editor->layerFrame().resizingBorderView();
    ASSERT_TRUE(border);
    EXPECT_FALSE(border->isHidden()) << "the tapped layer is framed";
    ASSERT_GE(editor->layerStack().activeLayerIndex, 0);
    ASSERT_LT(static_cast<size_t>(editor->layerStack().activeLayerIndex), editor->layerStack().layers.size());
    EXPECT_EQ(editor->layerStack().layers[static_cast<size_t>(editor->layerStack().activeLayerIndex)], painted.front());
    EXPECT_EQ(paintedLayers().size(), 1u) << "the tap drew nothing";
    saveScreen("painting-tools-layer-selected-after-pen.png");

    // The framed layer moves with a drag, so the layer gestures are back.
    auto before = layerView->center();
    auto from = centreOf(layerView);
    host.drag(from, { from.x + 30, from.y + 10 }, 10, 0.3);
    host.advance(1);
    EXPECT_NE(layerView->center(), before) << "the layer follows a drag after the pen";
}

TEST_F(PaintingToolsReach, TheColourTabOpensAndClosesTheColourPickerAndTheLayerTabTheList)
{
    auto tab = editor->panels().backgroundTabButton();
    ASSERT_TRUE(tab);
    tap(tab);
    ASSERT_TRUE(editor->paintTools().colorMenus().customColorPickerShowing());
    auto screen = editor->paintTools().colorMenus().customColorPickerView();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(screen->view()->window()) << "the colour picker is on screen";
    EXPECT_EQ(editor->activeTabName, "Color Picker");
    saveScreen("painting-tools-colour-picker-open.png");

    tap(tab);
    EXPECT_FALSE(editor->paintTools().colorMenus().customColorPickerShowing());
    EXPECT_FALSE(screen->view()->superview()) << "the second tap closes the colour picker";

    // The layer-list tab opens its list with one tap (a second action would close it again).
    ASSERT_TRUE(editor->panels().layersViewController());
    tap(editor->panels().toggleLayersButton());
    EXPECT_FALSE(editor->panels().layersViewController()->view()->isHidden());
    EXPECT_EQ(editor->activeTabName, "LayersPreview");
    saveScreen("painting-tools-layer-list-open.png");

    // Opening the colour picker from there closes the list first.
    tap(tab, 1.5);
    EXPECT_TRUE(editor->paintTools().colorMenus().customColorPickerShowing());
    EXPECT_TRUE(editor->panels().layersViewController()->view()->isHidden());
}

// The brush picker's rows and the brush editor, by touch on a phone and a tablet.
class BrushEditorReach : public PaintingToolsReach, public ::testing::WithParamInterface<const char*> {
protected:
    std::string device() const override { return GetParam(); }
    // The point of a view nearest its middle where a touch lands on it.
    std::optional<gfx::Point> touchablePoint(const std::shared_ptr<ui::View>& view) const
    {
        return testsupport::touchablePoint(*window, view);
    }
    std::shared_ptr<PXBrushCell> row(int index) const
    {
        return std::dynamic_pointer_cast<PXBrushCell>(editor->paintTools().penPicker().penPickerController()->brushTable->cellForRow({ 0, index }));
    }
};

TEST_P(BrushEditorReach, ATapChoosesABrushAndItsEditButtonOpensTheBrushEditor)
{
    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    auto picker = editor->paintTools().penPicker().penPickerController();
    auto& table = *picker->brushTable;
    ASSERT_GE(table.numberOfRows(0), 3);
    saveScreen(std::string("brush-picker-") + GetParam() + ".png");

    // Every row a finger can reach takes the choice, and only the chosen row offers Edit.
    int reached = 0;
    for (int index = 0; index < table.numberOfRows(0); ++index) {
        auto cell = row(index);
        auto onRow = cell ? touchablePoint(cell) : std::nullopt;
        if (!onRow)
            continue;
        ++reached;
        host.tap(*onRow);
        host.advance(0.5);
        EXPECT_EQ(px::PXActiveState::sharedInstance().indexOfActiveBrush(), static_cast<size_t>(index)) << "row " << index;
        EXPECT_EQ(editor->paintTools().indexOfActiveBrush(), index) << "the editor heard of the choice";
        cell = row(index);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->isSelected());
        EXPECT_FALSE(cell->editButton->isHidden());
        EXPECT_TRUE(touchablePoint(cell->editButton)) << "a finger reaches the Edit button of row " << index;
        for (int other = 0; other < table.numberOfRows(0); ++other)
            if (auto shown = row(other); shown && other != index) {
                EXPECT_TRUE(shown->editButton->isHidden()) << "row " << other << " while row " << index << " is chosen";
            }
    }
    EXPECT_GE(reached, 2) << "rows a finger reaches";

    // The first row, chosen and edited: the brush editor slides down over the list.
    // A swipe down brings the list back to its top.
    auto list = picker->view()->convertRect(picker->view()->bounds(), nullptr);
    host.drag({ list.midX() - 40, list.minY() + 60 }, { list.midX() - 40, list.maxY() + 200 }, 10, 0.3);
    host.advance(2);
    auto first = row(0);
    ASSERT_TRUE(first);
    auto onFirst = touchablePoint(first);
    ASSERT_TRUE(onFirst) << "the top row is not under the size bar";
    host.tap(*onFirst);
    host.advance(0.5);
    first = row(0);
    auto onEdit = touchablePoint(first->editButton);
    ASSERT_TRUE(onEdit) << "the top row's Edit button is not under the size bar";
    host.tap(*onEdit);
    host.advance(1);
    auto brushEditor = picker->brushController;
    ASSERT_TRUE(brushEditor) << "Edit opens the brush editor";
    EXPECT_EQ(brushEditor->brush(), px::PXActiveState::sharedInstance().brushAtIndex(0));
    auto shown = brushEditor->view()->convertRect(brushEditor->view()->bounds(), nullptr);
    EXPECT_NEAR(shown.minY(), list.minY(), 0.5) << "over the list";
    saveScreen(std::string("brush-editor-") + GetParam() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Devices, BrushEditorReach, ::testing::Values("iphone-x", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

// The user's own brush list survives the eraser: the eraser's one-brush set
// is never saved over it, whatever is opened after the eraser.
class BrushListAfterTheEraser : public PaintingToolsReach {
protected:
    static std::string userBrush(int index)
    {
        return R"({"type":"PXBrush","generator":{"type":"PXRoundGeneratorHard","seed":)" + std::to_string(40 + index)
            + R"(,"size":{"type":"size","w":512,"h":512},"blurRadius":0,"hardness":1},"uuid":"userBrush00000000000)" + std::to_string(index)
            + R"(","weight":)" + std::to_string(3 + 2 * index)
            + R"(,"intensity":1,"angle":0,"spacing":0.02,"rotationalScatter":0,"positionalScatter":0,"angleDynamics":0,"weightDynamics":0,"intensityDynamics":0})";
    }
    void storeUserDefaults() override
    {
        std::string list = "[";
        for (int index = 1; index <= 5; ++index)
            list += (index > 1 ? "," : "") + userBrush(index);
        list += "]";
        base::UserDefaults::standard().setObject(base::Value(base::Data(list.begin(), list.end())), "brushes");
        base::UserDefaults::standard().setInteger(2, "brush");
    }
    static std::vector<std::string> brushIDs(const px::PXActiveState& state)
    {
        std::vector<std::string> ids;
        for (auto const& brush : state.brushes())
            ids.push_back(brush->uuid());
        return ids;
    }
    const std::vector<std::string> userIDs { "userBrush000000000001", "userBrush000000000002", "userBrush000000000003",
        "userBrush000000000004", "userBrush000000000005" };
};

TEST_F(BrushListAfterTheEraser, OpeningAndClosingThePenKeepsTheUsersFiveBrushes)
{
    // The editor's start-up gives the active brush (the third) its default
    // size, which makes it a brush of its own until the list is read again;
    // the other four stay as stored.
    auto startIDs = brushIDs(px::PXActiveState::sharedInstance());
    ASSERT_EQ(startIDs.size(), userIDs.size());
    for (std::size_t index = 0; index < userIDs.size(); ++index) {
        if (index != 2) {
            ASSERT_EQ(startIDs[index], userIDs[index]);
        }
    }
    // A picture on the card, framed by a tap, so the eraser can work on it.
    editor->insertNewLayerAtTop();
    auto record = editor->layerStack().layers.front();
    record->layerName = "Vector";
    auto picture = record->imageView;
    picture->setFrame({ 40, 40, 200, 100 });
    gfx::ImageContext context({ 200, 100 }, true, 1);
    context.context().setFillColor(gfx::Color::red());
    context.context().fillRect({ 0, 0, 200, 100 });
    picture->setImage(context.image());
    host.advance(0.5);
    tap(picture);
    auto border = editor->layerFrame().resizingBorderView();
    ASSERT_TRUE(border && !border->isHidden()) << "the tapped picture is framed";

    tap(editor->paintTools().eraserButton());
    ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "Eraser");
    EXPECT_EQ(px::PXActiveState::sharedInstance().brushesCount(), 1u) << "the eraser draws with its own set";

    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    EXPECT_EQ(editor->paintTools().activeDrawingToolName(), "Pen");
    EXPECT_EQ(brushIDs(px::PXActiveState::sharedInstance()), userIDs) << "the pen draws with the user's brushes";
    EXPECT_EQ(editor->paintTools().penPicker().penPickerController()->brushTable->numberOfRows(0), 5) << "and the picker shows them";
    saveScreen("brush-list-after-eraser-pen-open.png");

    longPress(editor->paintTools().eraserButton());
    ASSERT_FALSE(penPickerOpen());

    // What the next start reads.
    px::PXActiveState::resetSharedInstance();
    auto& restarted = px::PXActiveState::sharedInstance();
    host.advance(0.5);
    EXPECT_EQ(brushIDs(restarted), userIDs);
}

}

// The colour of a picture's most opaque pixel, its alpha undone.
static gfx::Color inkOf(const gfx::Image& image)
{
    uint32_t best = 0;
    for (int y = 0; y < image.pixelHeight(); y += 2)
        for (int x = 0; x < image.pixelWidth(); x += 2)
            if (auto pixel = image.pixelARGB(x, y); (pixel >> 24) > (best >> 24))
                best = pixel;
    double alpha = (best >> 24) / 255.0;
    if (alpha <= 0)
        return gfx::Color::clear();
    auto channel = [&](int shift) { return ((best >> shift) & 0xFF) / 255.0 / alpha; };
    return gfx::Color::rgb(channel(16), channel(8), channel(0));
}

static void expectSameColour(const gfx::Color& seen, const gfx::Color& expected, const char* what)
{
    auto a = seen.rgba().value_or(gfx::RGBA {});
    auto b = expected.rgba().value_or(gfx::RGBA {});
    EXPECT_NEAR(a.red, b.red, 0.06) << what;
    EXPECT_NEAR(a.green, b.green, 0.06) << what;
    EXPECT_NEAR(a.blue, b.blue, 0.06) << what;
}

// A swatch picked while the designs show is the colour of the design placed
// next and of the pen when it opens later, not the start-up grey.
TEST_F(PaintingToolsReach, ASwatchPickedWithTheDesignsTintsTheNextDesignAndThePen)
{
    press(editor->panels().vectorTabButton(), 1.5);
    auto strip = editor->paintTools().colorMenus().mainColorPickerView();
    ASSERT_TRUE(strip);
    ASSERT_FALSE(strip->isHidden()) << "the designs show their colour strip";
    // A strong red, far from the start-up grey.
    int index = -1;
    for (size_t i = 0; i < strip->colors().size() && index < 0; ++i) {
        auto rgba = strip->colors()[i].rgba().value_or(gfx::RGBA {});
        if (rgba.red > 0.8 && rgba.green < 0.35 && rgba.blue < 0.35)
            index = int(i);
    }
    ASSERT_GE(index, 0) << "no red swatch";
    auto& collection = *strip->collectionView();
    collection.scrollToItem({ 0, index }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    settle(0.3);
    auto swatch = collection.layoutAttributesForItem({ 0, index });
    ASSERT_TRUE(swatch);
    host.tap(collection.convertPoint(swatch->center(), nullptr));
    settle(0.3);
    auto red = strip->colors()[size_t(index)];

    auto design = tapPatternTile(0);
    ASSERT_TRUE(design);
    ASSERT_FALSE(design->imageView->image().isNull());
    expectSameColour(inkOf(design->imageView->image()), red, "the design placed after the swatch");
    press(editor->panels().vectorTabButton(), 1.5);

    // The pen opens with the colour it will paint in.
    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    auto paint = px::PXActiveState::sharedInstance().paintColor();
    ASSERT_TRUE(paint);
    expectSameColour(gfx::Color::rgb(paint->red(), paint->green(), paint->blue()), red, "the pen's colour after the swatch");
}

// How many pixels differ by more than the rounding of kept pixels.
static int differingPixels(const gfx::Image& a, const gfx::Image& b)
{
    int count = 0;
    for (int y = 0; y < std::min(a.pixelHeight(), b.pixelHeight()); ++y)
        for (int x = 0; x < std::min(a.pixelWidth(), b.pixelWidth()); ++x) {
            auto p = a.pixelARGB(x, y), q = b.pixelARGB(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > kRounding) {
                    ++count;
                    break;
                }
        }
    return count;
}

// The pen picker and the brush editor in the window's frames, each drawn
// over the one before and repainting only what changed, as the window's are:
// after a scroll of the list, a drag of the size slider, Edit, "+" or a stamp
// chosen in the brush editor, the frame shows what a snapshot of the screen
// shows (the picker's rounded mask is a path round a layer without a frame of
// its own, and kept as pixels it once cut everything away, leaving an empty box).
enum class PickerStep { Scroll, SizeSlider, Edit, AddBrush, ChooseStamp };

struct PickerCase {
    const char* device;
    PickerStep step;
};

class PenPickerFrames : public PaintingToolsReach, public ::testing::WithParamInterface<PickerCase> {
protected:
    std::string device() const override { return GetParam().device; }
    void SetUp() override
    {
        host.setDrawsWindowFrames(true);
        PaintingToolsReach::SetUp();
    }
    // Brush previews drawn small come from halved copies on screen, and
    // their edges differ by more than rounding (some 3000 pixels); a picker
    // cut away (its 270 × 150 points) differs in tens of thousands.
    static constexpr int kStrayPixels = 8000;
    // What the window shows: the frame the host drew over the one before
    // after the last step, kept pixels and all.
    gfx::Image windowFrame()
    {
        auto frame = host.windowFrame();
        EXPECT_FALSE(frame.isNull()) << "the host draws window frames";
        return frame;
    }
    static void keep(const gfx::Image& image, const std::string& name)
    {
        auto data = image.pngData();
        std::ofstream(testsupport::artifactPath(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    void dragOn(gfx::Point from, gfx::Point to)
    {
        host.drag(from, to, 10, 0.3);
        host.advance(1);
    }
    void tapAt(std::optional<gfx::Point> point)
    {
        ASSERT_TRUE(point);
        host.tap(*point);
        host.advance(1);
    }
    // Edit on the first row opens the brush editor over the list.
    void openBrushEditor(PXQuorvinBrushesController& picker)
    {
        auto row = [&] { return std::dynamic_pointer_cast<PXBrushCell>(picker.brushTable->cellForRow({ 0, 0 })); };
        ASSERT_TRUE(row());
        tapAt(testsupport::touchablePoint(*window, row()));
        ASSERT_TRUE(row());
        tapAt(testsupport::touchablePoint(*window, row()->editButton));
        ASSERT_TRUE(picker.brushController) << "Edit opens the brush editor";
    }
    void act(PickerStep step)
    {
        auto picker = editor->paintTools().penPicker().penPickerController();
        auto list = picker->view()->convertRect(picker->view()->bounds(), nullptr);
        switch (step) {
        case PickerStep::Scroll:
            dragOn({ list.midX() - 40, list.maxY() - 30 }, { list.midX() - 40, list.minY() + 40 });
            break;
        case PickerStep::SizeSlider: {
            ASSERT_TRUE(picker->brushSlider);
            auto track = picker->brushSlider->convertRect(picker->brushSlider->bounds(), nullptr);
            dragOn({ track.minX() + track.width() * 0.3, track.midY() }, { track.minX() + track.width() * 0.7, track.midY() });
            break;
        }
        case PickerStep::Edit:
            openBrushEditor(*picker);
            break;
        case PickerStep::AddBrush:
            addBrush(*picker);
            break;
        case PickerStep::ChooseStamp:
            openBrushEditor(*picker);
            chooseAnotherStamp(*picker);
            break;
        }
    }

    // "+" at the end of the picker's bar adds a brush to the list.
    void addBrush(PXQuorvinBrushesController& picker)
    {
        auto const& items = picker.topBar()->items();
        auto add = std::find_if(items.rbegin(), items.rend(), [](auto const& item) { return item->view() != nullptr; });
        ASSERT_NE(add, items.rend());
        int rows = picker.brushTable->numberOfRows(0);
        tapAt(testsupport::touchablePoint(*window, (*add)->view()));
        EXPECT_EQ(picker.brushTable->numberOfRows(0), rows + 1) << "\"+\" adds a brush";
    }
    // A tap on a stamp the brush editor shows, other than the brush's own,
    // in the part of it the strip shows (on a small phone only an edge of
    // the next stamp peeps out beside the chosen one).
    void chooseAnotherStamp(PXQuorvinBrushesController& picker)
    {
        ASSERT_TRUE(picker.brushController);
        auto& brushEditor = *picker.brushController;
        auto brush = brushEditor.brush();
        auto strip = brushEditor.picker;
        ASSERT_TRUE(brush && strip);
        auto before = brush->generator();
        auto shown = strip->convertRect(strip->bounds(), nullptr);
        std::optional<gfx::Point> onStamp;
        for (size_t index = 0; index < strip->buttons().size() && !onStamp; ++index) {
            auto const& stamp = strip->buttons()[index];
            auto seen = stamp->convertRect(stamp->bounds(), nullptr).intersection(shown);
            if (index == strip->selectedIndex() || seen.isEmpty() || seen.width() < 8)
                continue;
            for (auto hit = window->hitTest(seen.center(), nullptr); hit && !onStamp; hit = hit->superview())
                if (hit == stamp)
                    onStamp = seen.center();
        }
        tapAt(onStamp);
        EXPECT_NE(brush->generator(), before) << "the tapped stamp is the brush's";
    }

    // Holds the next few frames to the snapshot.
    void expectFramesLikeTheSnapshot(const std::string& when)
    {
        for (int frame = 0; frame < 3; ++frame) {
            host.advance(0.2);
            auto shown = windowFrame();
            auto snapshot = host.renderScreen(1);
            int difference = differingPixels(shown, snapshot);
            if (difference > kStrayPixels) {
                keep(shown, "pen-picker-window-" + when + ".png");
                keep(snapshot, "pen-picker-snapshot-" + when + ".png");
            }
            ASSERT_LE(difference, kStrayPixels) << "frame " << frame << " " << when;
        }
    }

public:
    static std::string nameOf(PickerStep step)
    {
        switch (step) {
        case PickerStep::Scroll:
            return "scroll";
        case PickerStep::SizeSlider:
            return "sizeSlider";
        case PickerStep::Edit:
            return "edit";
        case PickerStep::AddBrush:
            return "addBrush";
        case PickerStep::ChooseStamp:
            return "chooseStamp";
        }
        return "step";
    }
};

TEST_P(PenPickerFrames, TheWindowShowsThePickerAsASnapshotDoes)
{
    ui::LayerContentsCache::shared().resetForTesting();
    longPress(editor->paintTools().eraserButton());
    ASSERT_TRUE(penPickerOpen());
    // Still frames: the picker and its mask are kept as pixels.
    expectFramesLikeTheSnapshot("as opened");
    act(GetParam().step);
    expectFramesLikeTheSnapshot(std::string(GetParam().device) + "-after-" + nameOf(GetParam().step));
    ui::LayerContentsCache::shared().resetForTesting();
}

INSTANTIATE_TEST_SUITE_P(Steps, PenPickerFrames,
    ::testing::ValuesIn([] {
        std::vector<PickerCase> cases;
        for (const char* device : { "iphone-xr", "iphone-se", "ipad" })
            for (auto step : { PickerStep::Scroll, PickerStep::SizeSlider, PickerStep::Edit, PickerStep::AddBrush, PickerStep::ChooseStamp })
                cases.push_back({ device, step });
        return cases;
    }()),
    [](auto const& info) {
        std::string device = info.param.device;
        std::replace(device.begin(), device.end(), '-', '_');
        return device + "_" + PenPickerFrames::nameOf(info.param.step);
    });
