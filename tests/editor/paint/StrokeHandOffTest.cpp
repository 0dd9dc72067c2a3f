// Tests of strokes and erasures handed from the canvas into card layers, each one undo step.
#include "tests/editor/EditorFixture.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorUndoRedo.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "editor/EditorPaintTools.h"
#include "editor/paint/QVToolSettings.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

#include <algorithm>
#include <functional>
#include <cmath>

using namespace ornivel;

namespace {

// A small card keeps the painting (a third of the card's pixels) quick to
// draw on the software renderer.
constexpr CardSize kSmallCard { "small", 1050, 600 };

// The coordinates are picture pixels, not points. The alpha is the top byte of the ARGB value, so
// 0 is fully clear and 255 fully solid.
int alphaAt(const gfx::Image& image, int x, int y)
{
    return static_cast<int>(image.pixelARGB(x, y) >> 24);
}

// The tests rely on one pixel for each point here: a picture made for a 260 by 120 frame is
// sampled at pixel 130, 60 as its middle.
gfx::Image solidPicture(gfx::Size size, gfx::Color color)
{
    gfx::ImageContext context(size, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ {}, size });
    return context.image();
}

// Opens a small card for each test and offers the shared steps: showing the canvas, dragging a
// stroke, adding a picture layer and reading back what was painted. Strokes go in as real drags
// through the host, so the tests cover the path from touch to layer.
class StrokeHandOff : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // The saved tool settings go before the shared paint state is reset and the editor opens.
        // In any other order, a brush, colour or eraser kept from an earlier test could shape this
        // one.
        for (const char* key : { "brushes", "brush", "eraser", "PXPaintColorKey", "eraserPreview" })
            base::UserDefaults::standard().removeObjectForKey(key);
        px::PXActiveState::resetSharedInstance();
        useDevice("iphone-x");
        openEditor(kSmallCard);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use the canvas without checking it for null.
        ASSERT_TRUE(editor->paintTools().canvas()) << "the painting is made while the editor opens";
        if (auto brush = px::PXActiveState::sharedInstance().brush())
            brush->weight()->setValue(8);
    }
    void TearDown() override
    {
        EditorFixture::TearDown();
        // The paint state is shared by the whole process, so it is reset once more after the
        // editor's teardown to keep a changed brush from reaching the next test.
        px::PXActiveState::resetSharedInstance();
    }

    // The pen picker open: the pen draws on the card.
    void showCanvasForDrawing()
    {
        // The tools are set up and the colour chosen before the picker opens. The brush weight is
        // set again at the end, once the pen is the active tool. A failed ASSERT in here leaves
        // this helper but not the test that called it.
        editor->paintTools().setUpPaintingTools();
        editor->toolSettings->primaryColor = gfx::Color::black();
        editor->paintTools().penPicker().togglePencilPicker(true);
        host.advance(0.5);
        ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "Pen");
        ASSERT_FALSE(editor->paintTools().canvas()->isHidden());
        if (auto brush = px::PXActiveState::sharedInstance().brush())
            brush->weight()->setValue(8);
    }

    // A horizontal stroke across the canvas, in canvas points.
    void strokeAcross(double fromX, double toX, double y)
    {
        // Converting to a null view gives window coordinates, which the host's drag takes. The
        // path therefore stays on the same canvas points wherever the canvas sits in the window.
        auto from = editor->paintTools().canvas()->convertPoint({ fromX, y }, nullptr);
        auto to = editor->paintTools().canvas()->convertPoint({ toX, y }, nullptr);
        host.drag(from, to, 16, 0.3);
    }

    // A new top layer holding a picture of one colour at a frame of the layer container.
    std::shared_ptr<QVDrawingLayer> addPictureLayer(gfx::Rect frame, gfx::Color color)
    {
        // A new top layer is the front of the layers list, so the record is fetched right after
        // the insert, before another layer can take that place.
        editor->insertNewLayerAtTop();
        auto record = editor->layerStack().layers.front();
        record->layerName = "Vector";
        record->imageView->setFrame(frame);
        // The picture has the size of the frame, so it is not stretched and layer points match its
        // pixels.
        record->imageView->setImage(solidPicture(frame.size, color));
        return record;
    }

    // Layers without a picture are left out, so an empty layer in a newly opened card does not
    // count as painted. The result keeps the stack's order, top layer first.
    std::vector<std::shared_ptr<QVDrawingLayer>> paintedLayers() const
    {
        std::vector<std::shared_ptr<QVDrawingLayer>> found;
        for (auto const& record : editor->layerStack().layers)
            if (record && record->imageView && !record->imageView->image().isNull())
                found.push_back(record);
        return found;
    }

    // The layer's opaque pixels, in the layer container's points.
    static std::vector<gfx::Point> opaquePoints(const ui::ImageView& view)
    {
        std::vector<gfx::Point> points;
        auto const& image = view.image();
        // The scale is points per pixel, and the added half takes the middle of a pixel. For a
        // frame at x 40, 100 points wide with 200 pixels, the scale is 0.5 and pixel 0 lies at
        // 40.25. Any alpha above 0 counts, so faint stroke edges are measured too.
        auto frame = view.frame();
        double sx = frame.width() / image.pixelWidth();
        double sy = frame.height() / image.pixelHeight();
        for (int y = 0; y < image.pixelHeight(); ++y)
            for (int x = 0; x < image.pixelWidth(); ++x)
                if (alphaAt(image, x, y) != 0)
                    points.push_back({ frame.origin.x + (x + 0.5) * sx, frame.origin.y + (y + 0.5) * sy });
        return points;
    }

    void saveCard(const std::string& name)
    {
        // Lets pending screen changes settle before the picture is taken.
        host.advance(0.5);
        saveScreen(name);
    }
};

TEST_F(StrokeHandOff, AStrokeBecomesACardLayerUnderItsPathAndUndoesInOneStep)
{
    ASSERT_TRUE(paintedLayers().empty());
    auto before = editor->layerStack().layers.size();
    showCanvasForDrawing();

    strokeAcross(60, 280, 100);
    // The painting reaches the layer some time after the finger lifts, so the host's clock is
    // moved on before the layers are read.
    host.advance(3);

    auto painted = paintedLayers();
    ASSERT_EQ(painted.size(), 1u) << "the stroke landed in one card layer";
    auto record = painted.front();
    EXPECT_EQ(record->layerName, "Extra");
    EXPECT_GE(editor->layerStack().layers.size(), before);
    auto points = opaquePoints(*record->imageView);
    // The path is 220 points long. This check also stops the loop below from passing on an empty
    // list.
    ASSERT_GT(points.size(), 200u);
    for (auto const& point : points) {
        // Allows 10 points round the path, so y from 90 to 110 and x from 50 to 290.
        ASSERT_LE(std::abs(point.y - 100), 10) << "painted off the path at " << point.x << "," << point.y;
        ASSERT_GE(point.x, 50);
        ASSERT_LE(point.x, 290);
    }
    // Cropped to what was painted.
    EXPECT_LE(record->imageView->frame().height(), 20);
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);
    saveCard("editor-stroke-layer.png");

    // The view is held on its own, so it can still be examined after the undo whatever happens to
    // its record in the stack.
    auto view = record->imageView;
    editor->undoRedo().undoNew();
    EXPECT_TRUE(view->image().isNull()) << "one undo takes the whole stroke back";
    editor->undoRedo().redoNew();
    ASSERT_FALSE(view->image().isNull());
    // Equal counts show that redo restores the whole stroke, not a part of it.
    EXPECT_EQ(opaquePoints(*view).size(), points.size());
}

TEST_F(StrokeHandOff, ASecondStrokeMergesIntoTheLayerAndUndoesToTheFirst)
{
    showCanvasForDrawing();
    strokeAcross(60, 280, 60);
    host.advance(3);
    ASSERT_EQ(paintedLayers().size(), 1u);
    auto view = paintedLayers().front()->imageView;
    // A copy of the frame from before the merge. The second stroke needs a larger frame, and undo
    // has to restore the frame along with the picture, or the first stroke would be shown
    // stretched or out of place.
    auto firstFrame = view->frame();

    strokeAcross(60, 280, 140);
    host.advance(3);
    ASSERT_EQ(paintedLayers().size(), 1u) << "merged into the active layer";
    auto points = opaquePoints(*view);
    // The assertion in the loop rejects paint outside both bands but would pass with one stroke
    // missing, so the two flags record that each band was really painted.
    bool top = false, bottom = false;
    for (auto const& point : points) {
        top = top || std::abs(point.y - 60) <= 10;
        bottom = bottom || std::abs(point.y - 140) <= 10;
        ASSERT_TRUE(std::abs(point.y - 60) <= 10 || std::abs(point.y - 140) <= 10) << point.x << "," << point.y;
    }
    EXPECT_TRUE(top && bottom);

    editor->undoRedo().undoNew();
    EXPECT_EQ(view->frame(), firstFrame);
    for (auto const& point : opaquePoints(*view))
        ASSERT_LE(std::abs(point.y - 60), 10);
}

// The active layer is named "Text", and that name is what sets this case apart from a merge: the
// text layer must stay without a picture while the stroke gets a layer of its own.
TEST_F(StrokeHandOff, AStrokeOnATextLayerGoesIntoANewTopLayer)
{
    editor->insertNewLayerAtTop();
    auto text = editor->layerStack().layers.front();
    text->layerName = "Text";
    showCanvasForDrawing();
    strokeAcross(60, 280, 100);
    host.advance(3);
    EXPECT_EQ(text->layerName, "Text");
    EXPECT_TRUE(text->imageView->image().isNull());
    ASSERT_EQ(paintedLayers().size(), 1u);
    // The new layer must be both the front of the stack and the active one, index 0, not merely
    // present somewhere below the text.
    EXPECT_EQ(paintedLayers().front(), editor->layerStack().layers.front());
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 0);
}

TEST_F(StrokeHandOff, AnErasePassClearsThePictureUnderThePath)
{
    auto container = editor->panels().layerContainerView();
    ASSERT_TRUE(container);
    editor->insertNewLayerAtTop();
    auto record = editor->layerStack().layers.front();
    record->layerName = "Vector";
    auto view = record->imageView;
    // The picture spans x 40 to 300 and y 40 to 160, so the stroke from 60 to 280 at y 100 begins
    // and ends inside it and leaves picture on both sides.
    view->setFrame({ 40, 40, 260, 120 });
    view->setImage(solidPicture({ 260, 120 }, gfx::Color::rgb(1, 0, 0)));
    // As a placed picture is: its view takes taps.
    editor->attachLayerTapRecognizers();
    host.advance(0.5);
    auto tapOn = [&](const std::shared_ptr<ui::View>& target, gfx::Point inside) {
        host.tap(target->convertPoint(inside, nullptr));
        host.advance(0.5);
    };
    // The picture chosen on the card, then the eraser button.
    tapOn(container, { 170, 60 });
    // The tap must have chosen this picture before the eraser goes on, because the erase works on
    // the active layer.
    ASSERT_EQ(editor->activeLayerImageView(), view);
    ASSERT_FALSE(editor->layerFrame().resizingBorderView()->isHidden());
    tapOn(editor->paintTools().eraserButton(), editor->paintTools().eraserButton()->bounds().center());
    ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "Eraser");
    ASSERT_FALSE(editor->paintTools().canvas()->isHidden());
    px::PXActiveState::sharedInstance().brush()->weight()->setValue(20);

    strokeAcross(60, 280, 100);
    host.advance(3);

    // The canvas stands in for the layer during an erase, so the layer has to be visible again,
    // with its picture, once the erase is over.
    ASSERT_FALSE(view->isHidden());
    ASSERT_FALSE(view->image().isNull());
    // Without a transform the frame maps straight onto the picture's pixels, which the sampling
    // below depends on.
    EXPECT_TRUE(view->transform().isIdentity());
    auto frame = view->frame();
    EXPECT_NEAR(frame.origin.x, 40, 1);
    EXPECT_NEAR(frame.width(), 260, 1);
    // Pixel of the layer at a container point.
    auto alphaAtPoint = [&](gfx::Point p) {
        auto const& image = view->image();
        // Goes from container points to pixels through the frame, since the erased picture may
        // have another resolution. With the frame at x 40, 260 wide and 520 pixels across, point
        // 170 gives 130 * 520 / 260 = 260.
        int x = int((p.x - frame.origin.x) * image.pixelWidth() / frame.width());
        int y = int((p.y - frame.origin.y) * image.pixelHeight() / frame.height());
        return alphaAt(image, x, y);
    };
    // Two points on the path must be fully clear. The two kept points, at y 60 and y 150, lie 40
    // and 50 points away from it, well outside a brush of weight 20.
    EXPECT_EQ(alphaAtPoint({ 170, 100 }), 0) << "erased under the path";
    EXPECT_EQ(alphaAtPoint({ 100, 100 }), 0);
    EXPECT_EQ(alphaAtPoint({ 170, 60 }), 255) << "kept away from it";
    EXPECT_EQ(alphaAtPoint({ 170, 150 }), 255);
    saveCard("editor-erase-pass.png");

    // Undo goes through the button here, which also shows that the erase enabled it.
    auto undo = editor->buttonRow().undoButton();
    ASSERT_TRUE(undo && undo->isEnabled());
    tapOn(undo, undo->bounds().center());
    EXPECT_EQ(view->frame(), (gfx::Rect { 40, 40, 260, 120 }));
    // Pixel 130, 60 of the restored picture is container point 170, 100, one of those just erased.
    EXPECT_EQ(alphaAt(view->image(), 130, 60), 255) << "undo brings the picture back whole";
}

TEST_F(StrokeHandOff, AnEraseOnATextLayerIsRefusedWithAHint)
{
    editor->insertNewLayerAtTop();
    editor->layerStack().layers.front()->layerName = "Text";
    // The canvas is put into erase mode directly, without the eraser button, so the refusal is
    // tested where the stroke arrives.
    editor->paintTools().canvas()->setHidden(false);
    editor->paintTools().canvas()->setUserInteractionEnabled(true);
    editor->paintTools().canvas()->setIsEraseModeActive(true);
    strokeAcross(60, 280, 100);
    host.advance(0.5);
    // The comparison is exact, including the spaces on both sides of the line break.
    EXPECT_EQ(editor->paintTools().hintBanner().infoLabelBlockErasing()->text(), "Text can be erased by \n tapping \"Clear\" on layer menu");
}

}

namespace {

// Pixels of the eraser's red ("e9433b") in a picture.
int redPixels(const gfx::Image& image)
{
    int count = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            auto argb = image.pixelARGB(x, y);
            int a = int(argb >> 24), r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
            // The limits leave room for blended edges: the eraser's red is 233, 67, 59 and passes,
            // while clear, white, black and blue pixels do not.
            if (a > 128 && r > 180 && g < 120 && b < 120)
                ++count;
        }
    return count;
}

// Whether `upper` is drawn over `lower`: their branches under the nearest
// view holding both, compared by their order among its subviews.
bool drawnAbove(const std::shared_ptr<ui::View>& upper, const std::shared_ptr<ui::View>& lower)
{
    // The chain runs from the view itself up to its root, so the entry before any ancestor is that
    // ancestor's child on the upper view's branch.
    std::vector<std::shared_ptr<ui::View>> upperChain;
    for (auto at = upper; at; at = at->superview())
        upperChain.push_back(at);
    std::shared_ptr<ui::View> lowerChild = lower;
    // lowerChild trails one step behind at, so it is the direct child of at on the lower view's
    // branch. It must be assigned before at moves up.
    for (auto at = lower->superview(); at; lowerChild = at, at = at->superview()) {
        auto found = std::find(upperChain.begin(), upperChain.end(), at);
        // An ancestor missing from the chain is not shared yet, so the climb goes on. A match at
        // the very start means upper itself holds lower and has no child on its own branch to
        // compare.
        if (found == upperChain.end() || found == upperChain.begin())
            continue;
        auto upperChild = *(found - 1);
        auto const& order = at->subviews();
        // Later subviews are drawn over earlier ones. If one view holds the other, both branches
        // are the same child and the answer is false.
        return std::find(order.begin(), order.end(), upperChild) > std::find(order.begin(), order.end(), lowerChild);
    }
    // The views have no ancestor in common, so neither can be said to cover the other.
    return false;
}

}

TEST_F(StrokeHandOff, TheEraserButtonLooksSwitchedOnWhileTheEraserIsOn)
{
    auto container = editor->panels().layerContainerView();
    ASSERT_TRUE(container);
    addPictureLayer({ 40, 40, 260, 120 }, gfx::Color::rgb(0, 0, 1));
    editor->attachLayerTapRecognizers();
    host.advance(0.5);
    host.tap(container->convertPoint({ 170, 60 }, nullptr));
    host.advance(0.5);
    auto button = editor->paintTools().eraserButton();
    ASSERT_TRUE(button);
    // This baseline makes the later count meaningful: any red found after the tap comes from the
    // switched-on look.
    ASSERT_EQ(redPixels(button->currentImage()), 0) << "the eraser's own picture has no red";

    host.tap(button->convertPoint(button->bounds().center(), nullptr));
    host.advance(0.5);
    ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "Eraser");
    EXPECT_GT(redPixels(button->currentImage()), 20) << "the eraser button does not look switched on";

    host.tap(button->convertPoint(button->bounds().center(), nullptr));
    host.advance(1);
    ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "");
    EXPECT_EQ(redPixels(button->currentImage()), 0) << "switched off, the button shows its own picture again";
}

TEST_F(StrokeHandOff, ErasingACardWideLayerKeepsTheLayersAboveItInSight)
{
    auto container = editor->panels().layerContainerView();
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(container && card);
    // The order of the two calls matters, since each new layer goes on top: the card-wide red
    // layer first, then the small blue one over it.
    auto lower = addPictureLayer(container->bounds(), gfx::Color::rgb(1, 0, 0));
    auto upper = addPictureLayer({ 40, 40, 80, 60 }, gfx::Color::rgb(0, 0, 1));
    editor->attachLayerTapRecognizers();
    host.advance(0.5);
    host.tap(container->convertPoint({ 250, 150 }, nullptr)); // beside the upper layer
    host.advance(0.5);
    ASSERT_EQ(editor->activeLayerImageView(), lower->imageView);
    auto button = editor->paintTools().eraserButton();
    host.tap(button->convertPoint(button->bounds().center(), nullptr));
    host.advance(0.5);
    ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "Eraser");
    auto canvas = editor->paintTools().canvas();
    // Together with the next check this places the canvas between the two layers, above the one it
    // erases and below the one that must stay in sight.
    EXPECT_TRUE(drawnAbove(upper->imageView, canvas)) << "the canvas, showing the erased layer, covers the layer above it";
    EXPECT_TRUE(drawnAbove(canvas, lower->imageView));

    // A stroke that starts on the upper layer still erases: the eraser's touches reach the canvas.
    px::PXActiveState::sharedInstance().brush()->weight()->setValue(20);
    // The middle of the upper layer, container point 80, 70, on the line of the stroke below. The
    // layer is drawn over the canvas, yet the hit test must pass it by and find the canvas.
    auto from = upper->imageView->convertPoint({ 40, 30 }, nullptr);
    EXPECT_EQ(editor->view()->window()->hitTest(from, nullptr), canvas);
    strokeAcross(60, 280, 70);
    // A short wait, to look while the erase is still being handed over and the layer is hidden.
    // The longer wait further down lets it finish.
    host.advance(0.3);
    EXPECT_TRUE(lower->imageView->isHidden()) << "the canvas shows the layer while it is erased";
    EXPECT_TRUE(drawnAbove(upper->imageView, canvas)) << "the layer above vanishes while the erase runs";
    host.advance(3);
    EXPECT_FALSE(lower->imageView->isHidden());

    // Off again: the pen draws with the canvas over the whole card, and the layers take taps again.
    host.tap(button->convertPoint(button->bounds().center(), nullptr));
    host.advance(1);
    ASSERT_EQ(editor->paintTools().activeDrawingToolName(), "");
    // The canvas sat among the layers during the erase, so switching off has to move it back to
    // the card's main view.
    EXPECT_EQ(canvas->superview(), card);
    EXPECT_TRUE(upper->imageView->isUserInteractionEnabled());
}

namespace {

// A picture erased and the erase undone (which closes the frame round the
// picture): the eraser is still on until `switchOff` puts it off.
class EraserAfterAnUndo : public StrokeHandOff {
protected:
    // Runs the whole scenario and leaves just the way of switching off to the caller, which
    // receives the erased picture's view.
    void eraseUndoAndSwitchOff(const std::function<void(const std::shared_ptr<ui::ImageView>&)>& switchOff)
    {
        auto container = editor->panels().layerContainerView();
        auto view = addPictureLayer({ 40, 40, 260, 120 }, gfx::Color::rgb(1, 0, 0))->imageView;
        editor->attachLayerTapRecognizers();
        host.advance(0.5);
        auto button = editor->paintTools().eraserButton();
        ASSERT_TRUE(button);
        tapOn(view);
        ASSERT_EQ(editor->activeLayerImageView(), view);
        tapOn(button);
        ASSERT_TRUE(editor->paintTools().isEraserOn());
        px::PXActiveState::sharedInstance().brush()->weight()->setValue(20);
        strokeAcross(60, 280, 100);
        host.advance(3);
        // Shows that this stroke really erases here. Without it, the final check that a drag
        // leaves the picture whole would prove nothing.
        ASSERT_EQ(alphaAt(view->image(), 130, 60), 0) << "the stroke erased nothing";
        tapOn(editor->buttonRow().undoButton());
        ASSERT_EQ(alphaAt(view->image(), 130, 60), 255) << "undo brings the picture back whole";
        // The case under test: undo has closed the frame round the picture, but the eraser is
        // still the active tool.
        ASSERT_TRUE(editor->paintTools().isEraserOn());

        switchOff(view);
        EXPECT_FALSE(editor->paintTools().isEraserOn()) << "the eraser is still on";
        EXPECT_EQ(redPixels(button->currentImage()), 0) << "the eraser button looks switched on";
        // A drag over the picture now erases nothing, wherever it leaves the picture.
        auto frame = view->frame();
        // The frame is read after switching off because the tap may have moved the picture. The
        // drag starts and ends 20 points inside it and runs 60 points down, across the pixel
        // sampled next.
        strokeAcross(frame.minX() + 20, frame.maxX() - 20, frame.minY() + 60);
        host.advance(3);
        EXPECT_EQ(alphaAt(view->image(), 130, 60), 255) << "the drag erased with the eraser shown off";
        // The drag may itself change the tool, so this asks for agreement between the button's
        // look and the eraser's state, not for a fixed state.
        EXPECT_EQ(redPixels(button->currentImage()) > 0, editor->paintTools().isEraserOn()) << "the button shows another tool";
    }
    void tapOn(const std::shared_ptr<ui::View>& view)
    {
        host.tap(view->convertPoint(view->bounds().center(), nullptr));
        host.advance(1);
    }
};

TEST_F(EraserAfterAnUndo, ItsButtonSwitchesItOff)
{
    // The picture handed over is ignored, since the button alone has to work with no frame open.
    eraseUndoAndSwitchOff([&](auto&) { tapOn(editor->paintTools().eraserButton()); });
}

TEST_F(EraserAfterAnUndo, ATapOnTheLayerSwitchesItOff)
{
    // Here the tap lands on the middle of the picture, right on the path erased and restored
    // before.
    eraseUndoAndSwitchOff([&](auto& picture) { tapOn(picture); });
}

}
