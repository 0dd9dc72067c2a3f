// Tests of the canvas: touch mapping, fitting, zoom limits and view settings.
#include "painting/model/PXLayer.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "painting/render/PXFreehandTool.h"
#include "painting/render/PXLabel.h"
#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numbers>

namespace {

using px::PXCanvas;

// What reached the card editor's side, kept apart from the editor so that it
// outlives it.
struct EditorLog {
    std::vector<std::string> calls;
    std::vector<uint8_t> png;
    gfx::Rect frame;
    // Negative until the call arrives, since 0 could be a real time or alpha.
    double prepTime { -1 };
    double canvasAlphaAtDidEnd { -1 };
    int count(std::string_view name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

// Stands in for the card editor: it writes each call into the shared log and answers the canvas's
// questions from two fields that a test sets. It holds the canvas weakly, so that it cannot keep a
// closed canvas alive.
class RecordingEditor : public px::PXCanvasControllerDelegate {
public:
    RecordingEditor(std::shared_ptr<EditorLog> log, std::weak_ptr<PXCanvas> canvas)
        : m_log(std::move(log))
        , m_canvas(std::move(canvas))
    {
    }

    void didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override
    {
        m_log->calls.push_back("didEndDrawingEraseCanvas");
        m_log->png = png;
        m_log->frame = frame;
    }
    void didEndDrawingNewCanvas() override
    {
        m_log->calls.push_back("didEndDrawingNewCanvas");
        // The alpha has to be read during the call, because the canvas is opaque again by the time
        // a test can look.
        if (auto canvas = m_canvas.lock())
            m_log->canvasAlphaAtDidEnd = canvas->alpha();
    }
    void prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame) override
    {
        m_log->calls.push_back("prepNewCanvas");
        m_log->png = png;
        m_log->frame = frame;
        // Read from the same clock that the host advances, so the delay can be checked to a
        // microsecond.
        m_log->prepTime = base::Clock::current().now();
    }
    std::shared_ptr<ui::ImageView> fetchImageForErase() override
    {
        m_log->calls.push_back("fetchImageForErase");
        return eraseImage;
    }
    void hiddeImageForErase() override { m_log->calls.push_back("hiddeImageForErase"); }
    bool isActiveLayerTextLayer() override { return textLayer; }
    void blockTextLayerErasing() override { m_log->calls.push_back("blockTextLayerErasing"); }

    // Stays null unless a test sets it; the erase test puts the card's picture here before its
    // first stroke.
    std::shared_ptr<ui::ImageView> eraseImage;
    bool textLayer { false };

private:
    std::shared_ptr<EditorLog> m_log;
    std::weak_ptr<PXCanvas> m_canvas;
};

gfx::Image solidImage(gfx::Size size, const gfx::Color& color)
{
    // Scale 1 makes one point one pixel, so a size given in painting pixels yields exactly that
    // many.
    gfx::ImageContext context(size, false, 1);
    context.context().setFillColor(color);
    context.context().fillRect({ {}, size });
    return context.image();
}

int alphaAt(const gfx::Image& image, int x, int y)
{
    return static_cast<int>(image.pixelARGB(x, y) >> 24);
}

// A 150 × 100 painting with one layer, on a canvas filling a 300 × 200 point
// container on a screen of scale 2: fitted, one painting pixel is two points.
class CanvasFixture : public ::testing::Test {
protected:
    static constexpr gfx::Size paintingSize { 150, 100 };
    static constexpr gfx::Rect containerFrame { 0, 0, 300, 200 };

    // The application, screen, active state and stored defaults are shared by the whole process,
    // so each is reset before anything is built on it. The order matters: stored keys go first,
    // then the state is created, then its brush is changed, and only then does the canvas appear.
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-se"));
        px::PXActiveState::resetSharedInstance();
        // The engine's stored brushes and colour from earlier tests would change what a stroke paints.
        for (const char* key : { "brushes", "brush", "eraser", "PXPaintColorKey", "PXSwatchKey" })
            base::UserDefaults::standard().removeObjectForKey(key);
        // The saved weight is static and outlives every canvas, so a tilt test could otherwise
        // affect the next one.
        px::PXCanvas::resetSavedBrushWeight();
        // The first call after the reset creates the state anew, so the stored keys must be gone
        // by now.
        auto& state = px::PXActiveState::sharedInstance();
        base::RunLoop::main().runUntilIdle(); // the state configures its brushes in the next turn
        // Set after the run loop turn, since the brush's own configuration would otherwise come
        // later and could replace it. The narrow brush keeps strokes within the 12 pixel margin
        // checked below.
        if (auto brush = state.brush())
            brush->weight()->setValue(8);

        window = ui::Window::create(gfx::Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        container = ui::View::create(containerFrame);
        window->addSubview(container);

        painting = px::PXPainting::initWithSize(paintingSize);
        painting->addLayer(px::PXLayer::layer());
        canvas = PXCanvas::create(container->bounds());
        container->addSubview(canvas);
        canvas->setPainting(painting);
        // Fits only if setting the painting has not already done so; either way the tests start
        // from the fitted transform.
        if (!canvas->hasEverBeenScaledToFit())
            canvas->scaleDocumentToFit(false);

        log = std::make_shared<EditorLog>();
        // The fixture is the editor's owner. The canvas does not keep its delegate alive, which
        // one test uses by resetting this pointer.
        editor = std::make_shared<RecordingEditor>(log, canvas);
        canvas->setDelegate(editor);
        // Lets work queued by the setup finish, so that no redraw is pending when a test begins.
        host.runUntilIdle();
    }

    // Uses the canvas without a null check, so a test that closes its canvas must put another one
    // in place.
    void TearDown() override
    {
        // Drops the painting and the delegate first, so steps still waiting have no one to call.
        canvas->removeViewCrumbs();
        canvas->removeFromSuperview();
        window->setHidden(true);
        px::PXActiveState::resetSharedInstance();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    // A horizontal stroke across the canvas at view y = 100 (document y = 50).
    void strokeAcross(double fromX = 40, double toX = 260, double y = 100) { host.drag({ fromX, y }, { toX, y }, 12, 0.2); }

    // Decodes the PNG of the latest hand-off; before one has arrived there are no bytes to decode.
    gfx::Image handedImage() const { return gfx::Image::decode(log->png); }

    // Declared first, so it is destroyed after the window, canvas and editor below.
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> container;
    std::shared_ptr<px::PXPainting> painting;
    std::shared_ptr<PXCanvas> canvas;
    std::shared_ptr<EditorLog> log;
    std::shared_ptr<RecordingEditor> editor;
};

// ---- Transform ----

struct MappingCase {
    double zoomBy; // 1: as fitted
    gfx::Point view;
    gfx::Point document;
};

class CanvasMapping : public CanvasFixture, public ::testing::WithParamInterface<MappingCase> { };

TEST_P(CanvasMapping, TouchPointsMapToPaintingPixels)
{
    // A factor of 1 leaves the fitted transform untouched, so those rows test fitting without any
    // zoom call.
    if (GetParam().zoomBy != 1)
        canvas->scaleBy(GetParam().zoomBy);
    gfx::Point document = canvas->convertPointToDocument(GetParam().view);
    EXPECT_NEAR(document.x, GetParam().document.x, 1e-9);
    EXPECT_NEAR(document.y, GetParam().document.y, 1e-9);
    // Maps the result back, so the two conversions must also be inverses of each other.
    gfx::Point back = canvas->convertPointFromDocument(document);
    EXPECT_NEAR(back.x, GetParam().view.x, 1e-9);
    EXPECT_NEAR(back.y, GetParam().view.y, 1e-9);
}

// Each row follows from the centre: document = (75, 50) + (view - (150, 100)) / points per pixel.
// Zoomed in twice, view x = 0 gives 75 - 150 / 4 = 37.5. Zoomed out by half it gives 75 - 150 =
// -75, so points outside the painting map to negative coordinates and are not clamped.
INSTANTIATE_TEST_SUITE_P(Table, CanvasMapping,
    ::testing::Values(
        // Fitted: two points per painting pixel, document y down like the view's.
        MappingCase { 1, { 0, 0 }, { 0, 0 } }, MappingCase { 1, { 300, 200 }, { 150, 100 } },
        MappingCase { 1, { 40, 100 }, { 20, 50 } },
        // Zoomed in twice about the centre: four points per pixel.
        MappingCase { 2, { 150, 100 }, { 75, 50 } }, MappingCase { 2, { 0, 100 }, { 37.5, 50 } },
        MappingCase { 2, { 150, 0 }, { 75, 25 } },
        // Zoomed out by half: one point per pixel.
        MappingCase { 0.5, { 0, 0 }, { -75, -50 } }));

TEST_F(CanvasFixture, FittingShowsTheWholePaintingCentred)
{
    // The scale counts screen pixels per painting pixel: 300 / 150 points times the screen's scale
    // of 2 is 4.
    EXPECT_FLOAT_EQ(canvas->scale(), 4);
    EXPECT_TRUE(canvas->isScaledToFit());
    EXPECT_EQ(canvas->visibleRect(), gfx::Rect(0, 0, 150, 100));
    canvas->scaleBy(2);
    EXPECT_FALSE(canvas->isScaledToFit());
    // Twice the zoom shows half of each side, centred: x starts at (150 - 75) / 2 = 37.5 and y at
    // (100 - 50) / 2 = 25.
    EXPECT_EQ(canvas->visibleRect(), gfx::Rect(37.5, 25, 75, 50));
}

TEST_F(CanvasFixture, AnAnimatedFitEndsWhereAnImmediateOneDoes)
{
    canvas->scaleBy(3);
    canvas->offsetByDelta({ 40, 25 });
    // No time is advanced afterwards: the canvas must report the final transform as soon as the
    // call returns, even while the animation is still to run.
    canvas->scaleDocumentToFit(true);
    EXPECT_TRUE(canvas->isScaledToFit());
    EXPECT_EQ(canvas->visibleRect(), gfx::Rect(0, 0, 150, 100));
}

TEST_F(CanvasFixture, ZoomIsClampedBetweenTheMinimumAndSixtyFour)
{
    // From a scale of 4 this asks for 4000, far beyond the upper limit.
    canvas->scaleBy(1000);
    EXPECT_FLOAT_EQ(canvas->scale(), 64);
    canvas->scaleBy(1e-6);
    EXPECT_FLOAT_EQ(canvas->scale(), static_cast<float>(canvas->minimumZoom()));
    // The zoom message shows the displayed zoom.
    ASSERT_TRUE(canvas->messageLabel());
    // The painting is small enough that its minimum zoom is a scale of 1, hence 100%.
    EXPECT_EQ(canvas->messageLabel()->text(), "100%");
}

TEST_F(CanvasFixture, ViewSettingsRestoreTheTransform)
{
    canvas->scaleBy(2);
    canvas->offsetByDelta({ 13, -7 });
    auto settings = canvas->viewSettings();
    auto transform = canvas->canvasTransform();
    canvas->scaleDocumentToFit(false);
    // Makes sure the fit really moved the view; otherwise restoring the settings would prove
    // nothing.
    ASSERT_NE(canvas->canvasTransform(), transform);
    canvas->updateFromSettings(settings);
    EXPECT_EQ(canvas->canvasTransform(), transform);
}

TEST_F(CanvasFixture, ANewPaintingOfAnotherShapeIsPinnedWhereTheOldCentreWas)
{
    // Twice the size but the same 3:2 proportions, so the pivot keeps its numbers, (75, 50),
    // although the new painting's own centre is (150, 100).
    auto same = px::PXPainting::initWithSize({ 300, 200 });
    canvas->setPainting(same);
    EXPECT_EQ(canvas->userSpacePivot(), gfx::Point(75, 50));
    // Must be read before the next painting is set, because that replaces the transform it is
    // computed with.
    gfx::Point oldCentreOnScreen = canvas->convertPointFromDocument({ 150, 100 });

    auto square = px::PXPainting::initWithSize({ 80, 80 });
    canvas->setPainting(square);
    // Other proportions move the pivot to the new painting's centre, 80 / 2 each way, and the view
    // is shifted so that this centre lands where the old one was.
    EXPECT_EQ(canvas->userSpacePivot(), gfx::Point(40, 40));
    EXPECT_EQ(canvas->convertPointFromDocument({ 40, 40 }), oldCentreOnScreen);
}

// ---- Redraws ----

TEST_F(CanvasFixture, AContainerResizeKeepsTheCentredPointInTheCentre)
{
    // Without this mask the container's new frame would not reach the canvas.
    canvas->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    canvas->scaleBy(2);
    // Taken before the resize: the document point in the middle now is the one that must be in the
    // middle afterwards.
    gfx::Point centred = canvas->convertPointToDocument(canvas->bounds().center());
    container->setFrame({ 0, 0, 400, 300 }); // autoresizing sets the canvas's frame
    ASSERT_EQ(canvas->bounds().size, gfx::Size(400, 300));
    EXPECT_EQ(canvas->deviceSpacePivot(), gfx::Point(200, 150));
    gfx::Point shown = canvas->convertPointFromDocument(centred);
    EXPECT_NEAR(shown.x, 200, 1e-9);
    EXPECT_NEAR(shown.y, 150, 1e-9);
}

TEST_F(CanvasFixture, NotificationsOfOnePassGiveOneRedrawOfTheirUnion)
{
    px::PXPostNotification("PXLayerContentsChangedNotification", painting.get(),
        { { "rect", px::PXBoxed(px::PXValue(gfx::Rect(10, 10, 5, 5))) } });
    px::PXPostNotification("PXLayerOpacityChanged", painting.get(),
        { { "rect", px::PXBoxed(px::PXValue(gfx::Rect(30, 20, 10, 10))) } });
    // The union of both rectangles: x from 10 to 40 and y from 10 to 30, so 30 wide and 20 high.
    // The gap between them is redrawn too.
    EXPECT_EQ(canvas->dirtyRect(), gfx::Rect(10, 10, 30, 20));
    EXPECT_TRUE(base::RunLoop::main().hasPendingPerform(canvas.get(), "updateIfNeeded"));
    // One turn performs the single queued redraw, which empties the dirty rectangle and leaves
    // nothing queued.
    base::RunLoop::main().runOnce();
    EXPECT_EQ(canvas->dirtyRect(), gfx::Rect());
    EXPECT_FALSE(base::RunLoop::main().hasPendingPerform(canvas.get(), "updateIfNeeded"));

    // Sent without a rectangle, so everything visible has to be redrawn.
    px::PXPostNotification("PXLayerVisibilityChanged", painting.get());
    EXPECT_EQ(canvas->dirtyRect(), canvas->visibleRect());
}

// What the painting gained while the canvas was hidden is on the canvas as
// soon as it shows again: the red picture fills the fitted painting.
TEST_F(CanvasFixture, ACanvasShownAgainShowsWhatChangedWhileItWasHidden)
{
    // Renders at scale 1, so pixel coordinates are the canvas's view points and not painting
    // pixels.
    auto renderCanvas = [&] {
        gfx::ImageContext context(canvas->bounds().size, false, 1);
        canvas->layer()->renderInContext(context.context());
        return context.image();
    };
    EXPECT_EQ(alphaAt(renderCanvas(), 150, 100), 0);

    canvas->setHidden(true);
    painting->layers().front()->renderImage(solidImage(paintingSize, gfx::Color::red()), gfx::AffineTransform::identity());
    canvas->scaleDocumentToFit(false);
    // Lets queued redraws run while the canvas is still hidden, so they cannot be what updates it
    // later.
    host.runUntilIdle();
    // No run loop turn follows, so the new content must be there without waiting for one.
    canvas->setHidden(false);

    auto shown = renderCanvas();
    // The centre and points close to two opposite corners: the picture must fill the fitted area,
    // not only its middle.
    for (auto [x, y] : { std::pair { 150, 100 }, std::pair { 2, 2 }, std::pair { 297, 197 } })
        EXPECT_EQ(shown.pixelARGB(x, y), 0xFFFF0000u) << x << "," << y;
}

// ---- Messages ----

TEST_F(CanvasFixture, ATextMessageReplacesAnImageMessageAndReusesItsLabel)
{
    canvas->showImageMessage({ solidImage({ 20, 10 }, gfx::Color::white()), solidImage({ 30, 16 }, gfx::Color::white()) });
    ASSERT_TRUE(canvas->imageMessageView());
    // The images stand side by side: 20 + 30 wide, and as high as the taller one, 16.
    EXPECT_EQ(canvas->imageMessageView()->frame().size, gfx::Size(50, 16));
    EXPECT_EQ(canvas->imageMessageView()->superview(), container);

    canvas->showMessage("Hello");
    EXPECT_FALSE(canvas->imageMessageView());
    auto label = canvas->messageLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->superview(), container);
    EXPECT_GE(label->frame().width(), 120);
    // Centred on whole points at the container's centre.
    EXPECT_EQ(label->frame().origin.x, std::round(150 - label->frame().width() / 2));

    host.advance(0.3);
    canvas->showMessage("Again");
    // The same label object is used again, and at full alpha even if it had begun to fade.
    EXPECT_EQ(canvas->messageLabel(), label);
    EXPECT_EQ(label->alpha(), 1);
    host.advance(0.45);
    EXPECT_TRUE(canvas->messageLabel()); // the second message restarted the timer
    // Now 0.75 s have passed since the second message, so the label must be gone. At the check
    // before, the same time had passed since the first one, which shows that the timer was
    // restarted.
    host.advance(0.3);
    EXPECT_FALSE(canvas->messageLabel());
    EXPECT_FALSE(label->superview());
}

// ---- Drawing and the hand-off ----

TEST_F(CanvasFixture, AStrokeIsHandedOverAsAPNGPaintedUnderThePath)
{
    strokeAcross();
    // Holds from the lift until the image has been handed over.
    EXPECT_TRUE(canvas->isImageReturning());
    EXPECT_EQ(canvas->counter(), 1);

    // What the canvas shows now, kept for people to look at.
    gfx::Image shown;
    {
        gfx::ImageContext context(canvas->bounds().size, false, 1);
        canvas->layer()->renderInContext(context.context());
        shown = context.image();
    }
    std::ofstream(testsupport::artifactPath("canvas-stroke.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(shown.pngData().data()), static_cast<std::streamsize>(shown.pngData().size()));
    EXPECT_GT(alphaAt(shown, 150, 100), 0);
    // View y = 20 is 80 points above the stroke, so paint there would mean a wrong transform.
    EXPECT_EQ(alphaAt(shown, 150, 20), 0);

    double lifted = base::Clock::current().now();
    // Stops just short of the 1.05 s the hand-off takes; the next 0.1 s passes it.
    host.advance(1.0);
    EXPECT_EQ(log->count("prepNewCanvas"), 0);
    host.advance(0.1);
    ASSERT_EQ(log->calls, (std::vector<std::string> { "prepNewCanvas", "didEndDrawingNewCanvas" }));
    // 0.3 s after the lift, 0.25 s for the one counted stroke, then 0.5 s.
    EXPECT_NEAR(log->prepTime - lifted, 1.05, 1e-6);
    EXPECT_FALSE(canvas->isImageReturning());
    // The canvas is invisible while the editor takes over the picture and visible again
    // afterwards, so the stroke is not shown twice.
    EXPECT_EQ(log->canvasAlphaAtDidEnd, 0);
    EXPECT_EQ(canvas->alpha(), 1);
    EXPECT_EQ(log->frame, canvas->bounds());

    gfx::Image image = handedImage();
    ASSERT_FALSE(image.isNull());
    // The image has the painting's pixels, not the canvas's 300 × 200 points.
    ASSERT_EQ(image.pixelWidth(), 150);
    ASSERT_EQ(image.pixelHeight(), 100);
    // The stroke ran from (20, 50) to (130, 50) in painting pixels.
    EXPECT_GT(alphaAt(image, 75, 50), 0);
    int painted = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 150; ++x) {
            if (alphaAt(image, x, y) == 0)
                continue;
            // Every painted pixel must lie within 12 pixels of the path, which runs from x = 20 to
            // 130 at y = 50. That gives 8 to 142 across.
            ++painted;
            EXPECT_LE(std::abs(y - 50), 12) << "painted off the path at " << x << "," << y;
            EXPECT_GE(x, 8);
            EXPECT_LE(x, 142);
        }
    }
    // Keeps the loop above from passing on an almost empty image.
    EXPECT_GT(painted, 100);

    // The strokes went to the editor; the canvas layer is clear again.
    gfx::Image after = painting->image();
    EXPECT_EQ(alphaAt(after, 75, 50), 0);
}

TEST_F(CanvasFixture, ACancelledStrokeIsHandedOverLikeAnEndedOne)
{
    host.touchDown(3, { 40, 100 });
    host.touchMove(3, { 100, 100 });
    host.touchMove(3, { 160, 100 });
    // Ends the touch without a lift; what was painted so far must still reach the editor.
    host.touchInput().cancel({ 3 });
    host.runUntilIdle();
    EXPECT_FALSE(canvas->currentlyPainting());
    host.advance(1.1);
    EXPECT_EQ(log->count("prepNewCanvas"), 1);
    EXPECT_EQ(log->count("didEndDrawingNewCanvas"), 1);
}

TEST_F(CanvasFixture, AnEditorClosingEarlyCanTakeTheLastStrokeAtOnce)
{
    strokeAcross();
    // Part of the way through the 1.05 s wait, so a delayed step is still outstanding.
    host.advance(0.4);
    // Does the remaining work before it returns: the calls are checked with no time advanced in
    // between.
    canvas->finishPendingHandOff();
    ASSERT_EQ(log->calls, (std::vector<std::string> { "prepNewCanvas", "didEndDrawingNewCanvas" }));
    EXPECT_GT(alphaAt(handedImage(), 75, 50), 0);
    // Time enough for the delayed steps to fire; they must find nothing left to do and call nobody
    // again.
    host.advance(3);
    EXPECT_EQ(log->calls.size(), 2u);
    EXPECT_EQ(canvas->counter(), 0);
    EXPECT_FALSE(canvas->isImageReturning());
}

TEST_F(CanvasFixture, QuickStrokesAreHandedOverOnce)
{
    for (int i = 0; i < 3; ++i) {
        // Strokes at view y = 60, 90 and 120. The 0.1 s between them is shorter than the 0.3 s
        // wait after a lift, so a new stroke starts before the previous hand-off gets going.
        strokeAcross(40, 260, 60 + 30 * i);
        host.advance(0.1);
    }
    host.advance(3);
    EXPECT_EQ(log->count("prepNewCanvas"), 1);
    EXPECT_EQ(log->count("didEndDrawingNewCanvas"), 1);
    EXPECT_EQ(canvas->counter(), 0);
}

TEST_F(CanvasFixture, AnEditorThatWentAwayIsNotCalled)
{
    strokeAcross();
    // Releases the last strong reference while the hand-off is pending.
    editor.reset();
    host.advance(3);
    EXPECT_TRUE(log->calls.empty());
    // The layer is still cleared: the canvas is ready for the next editor.
    EXPECT_EQ(alphaAt(painting->image(), 75, 50), 0);
}

TEST_F(CanvasFixture, PendingHandOffWorkDoesNotKeepAClosedCanvasAlive)
{
    strokeAcross();
    std::weak_ptr<PXCanvas> watched = canvas;
    canvas->removeViewCrumbs();
    canvas->removeFromSuperview();
    // The container gave up its reference on the line before, so this should be the last one.
    // Anything still holding the canvas makes the next check fail.
    canvas.reset();
    EXPECT_TRUE(watched.expired()) << "delayed steps hold the canvas weakly";
    host.advance(5);
    EXPECT_EQ(log->count("prepNewCanvas"), 0) << "a closed canvas hands nothing over";
    // For TearDown.
    canvas = PXCanvas::create(container->bounds());
    container->addSubview(canvas);
}

TEST_F(CanvasFixture, TearDownDropsTheDelegateForPendingHandOffs)
{
    strokeAcross();
    canvas->removeViewCrumbs();
    host.advance(3);
    // The painting and delegate are dropped at once, so steps that come due later reach no editor,
    // although the fixture still keeps both the editor and the canvas alive.
    EXPECT_TRUE(log->calls.empty());
    EXPECT_FALSE(canvas->painting());
    EXPECT_FALSE(canvas->delegate());
}

TEST_F(CanvasFixture, AnErasePassHandsTheErasedCardLayerBack)
{
    auto cardLayer = ui::ImageView::withImage(solidImage(containerFrame.size, gfx::Color::rgb(1, 0, 0)));
    cardLayer->setFrame(canvas->bounds());
    editor->eraseImage = cardLayer;
    // The tool decides how strokes act on the layer, the mode below which hand-off the canvas
    // uses; an erase pass needs both.
    px::PXActiveState::sharedInstance().setEraserTool();
    canvas->setIsEraseModeActive(true);

    strokeAcross();
    EXPECT_EQ(log->count("fetchImageForErase"), 1);
    // Enough for the editor's own picture to be hidden, but too short for the hand-off, so the
    // second stroke joins the same pass.
    host.advance(0.2);
    EXPECT_EQ(log->count("hiddeImageForErase"), 1);
    EXPECT_FALSE(canvas->isHidden());
    strokeAcross(40, 260, 120);
    host.advance(3);

    // Two strokes, yet each call comes once: the card layer is fetched only for the first stroke
    // and goes back in one piece.
    ASSERT_EQ(log->calls, (std::vector<std::string> { "fetchImageForErase", "hiddeImageForErase", "didEndDrawingEraseCanvas" }));
    gfx::Image image = handedImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(alphaAt(image, 75, 50), 0);  // under the first erase stroke
    // View y = 120 is painting row 60, at two points per pixel.
    EXPECT_EQ(alphaAt(image, 75, 60), 0);  // under the second
    EXPECT_EQ(alphaAt(image, 75, 10), 255);  // the card layer's red, kept
    EXPECT_EQ(image.pixelARGB(75, 10) & 0xffffff, 0xff0000u);
    EXPECT_EQ(canvas->alpha(), 1);
}

TEST_F(CanvasFixture, ErasingATextLayerIsRefusedAtEveryPanEvent)
{
    editor->textLayer = true;
    canvas->setIsEraseModeActive(true);
    strokeAcross();
    host.advance(3);
    // At least three, for the start, the moves and the end of the pan; the exact number depends on
    // how many moves the host sends.
    EXPECT_GE(log->count("blockTextLayerErasing"), 3);
    // Every logged call is a refusal, so nothing was fetched, hidden or handed over.
    EXPECT_EQ(log->count("blockTextLayerErasing"), static_cast<int>(log->calls.size()));
    EXPECT_EQ(canvas->counter(), 0);
    EXPECT_FALSE(canvas->isImageReturning());
}

TEST_F(CanvasFixture, TheCanvasFollowsOneFingerOnly)
{
    // Both fingers land and move together, so neither has a head start that would explain the
    // single stroke.
    host.touchesDown({ { 1, { 40, 60 } }, { 2, { 40, 140 } } });
    host.touchesMove({ { 1, { 120, 60 } }, { 2, { 120, 140 } } });
    host.touchesMove({ { 1, { 200, 60 } }, { 2, { 200, 140 } } });
    host.touchesUp({ { 1, { 200, 60 } }, { 2, { 200, 140 } } });
    EXPECT_EQ(canvas->counter(), 1) << "one stroke, not none and not one a finger";
}

struct TiltCase {
    ui::TouchType type;
    double altitudeDegrees;
    float weightFactor;
};

class PencilTilt : public CanvasFixture, public ::testing::WithParamInterface<TiltCase> { };

TEST_P(PencilTilt, APencilHeldFlatPaintsTwiceAsWide)
{
    auto brush = px::PXActiveState::sharedInstance().brush();
    ASSERT_TRUE(brush);
    brush->weight()->setValue(10);
    double altitude = GetParam().altitudeDegrees * std::numbers::pi / 180;
    // The same contact id throughout makes the three events one touch.
    auto contact = [&](gfx::Point at) { return ui::TouchInput::Contact { 7, at, GetParam().type, 1, altitude }; };

    host.touchesDown({ contact({ 40, 100 }) });
    host.touchesMove({ contact({ 80, 100 }) });
    host.touchesMove({ contact({ 120, 100 }) });
    // Checked while the pencil is still down, because lifting it restores the weight.
    EXPECT_FLOAT_EQ(brush->weight()->value(), 10 * GetParam().weightFactor);
    host.touchesUp({ contact({ 120, 100 }) });
    EXPECT_FLOAT_EQ(brush->weight()->value(), 10);
    // The original weight is kept apart from the brush, so that the doubled one never becomes the
    // base for a later stroke.
    EXPECT_DOUBLE_EQ(PXCanvas::savedBrushWeight(), 10);
}

// 29 and 31 degrees lie on either side of the limit between flat and upright. The finger at 10
// degrees shows that the angle counts for a pencil only.
INSTANTIATE_TEST_SUITE_P(Table, PencilTilt,
    ::testing::Values(TiltCase { ui::TouchType::Pencil, 29, 2 }, TiltCase { ui::TouchType::Pencil, 31, 1 },
        TiltCase { ui::TouchType::Direct, 10, 1 }));

TEST_F(CanvasFixture, BrushTintIsTheColourOverBlackWithoutAlpha)
{
    canvas->setBrushColorTint(gfx::Color::rgb(1, 0, 0));
    auto red = px::PXActiveState::sharedInstance().paintColor();
    EXPECT_FLOAT_EQ(red->red(), 1);
    EXPECT_FLOAT_EQ(red->green(), 0);
    EXPECT_FLOAT_EQ(red->alpha(), 1);

    // White at half alpha over black is 1 * 0.5 + 0 * 0.5 = 0.5 in each channel, and the result is
    // opaque. The tolerance allows for rounding to whole colour steps.
    canvas->setBrushColorTint(gfx::Color::grey(1, 0.5));
    auto grey = px::PXActiveState::sharedInstance().paintColor();
    EXPECT_NEAR(grey->red(), 0.5, 0.01);
    EXPECT_NEAR(grey->blue(), 0.5, 0.01);
    EXPECT_FLOAT_EQ(grey->alpha(), 1);
}

}
