// Tests of the transform overlay's placement transform and its angle snapping.
#include "painting/render/PXCanvas.h"
#include "painting/render/PXTransformOverlay.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using px::PXTransformOverlay;

// Drives the transform overlay through its setters, gesture handler and simulated touches, and
// checks the placement it ends up with. Angle snapping is tested by table; the fixture then puts a
// canvas and an overlay in a real window and counts value changes. Gestures change the placement
// at once but report it through the run loop, so tests must run the loop before they expect a
// count.
struct AngleCase {
    double degrees;
    float snapped; // radians; NAN: returned unchanged
};

class CleanAngle : public ::testing::TestWithParam<AngleCase> { };

TEST_P(CleanAngle, SnapsWithinADegreeOfARightAngle)
{
    float radians = static_cast<float>(GetParam().degrees * std::numbers::pi / 180);
    // NaN never equals anything, itself included, so it can mark rows whose angle must come back
    // bit for bit.
    float expected = std::isnan(GetParam().snapped) ? radians : GetParam().snapped;
    EXPECT_EQ(PXTransformOverlay::cleanAngle(radians), expected);
}

// Results wrap into one positive turn: −89.5° becomes 270° and 359.5° becomes 0. An angle a full
// degree away, such as 91°, is already left alone.
INSTANTIATE_TEST_SUITE_P(Table, CleanAngle,
    ::testing::Values(AngleCase { 90.5, 1.5707964f }, AngleCase { 180.9, 3.1415927f }, AngleCase { 270.2, 4.712389f },
        AngleCase { 359.5, 0 }, AngleCase { -0.5, 0 }, AngleCase { -89.5, 4.712389f }, AngleCase { 91, NAN },
        AngleCase { 1, NAN }, AngleCase { 45, NAN }));

class TransformOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Application and screen are shared by all tests in the process, so they are reset before
        // the window is made and again in TearDown.
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        window = ui::Window::create(gfx::Rect(0, 0, 320, 480));
        window->makeKeyAndVisible();
        canvas = px::PXCanvas::create(window->bounds());
        window->addSubview(canvas);
        overlay = PXTransformOverlay::create(window->bounds());
        overlay->setCanvas(canvas);
        window->addSubview(overlay);
        overlay->addTarget(this, ui::ControlEvent::ValueChanged, [this](ui::Control&) { ++valueChanges; });
    }
    void TearDown() override
    {
        window->setHidden(true);
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    // As a member it exists before SetUp creates the window and outlives TearDown.
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<px::PXCanvas> canvas;
    std::shared_ptr<PXTransformOverlay> overlay;
    int valueChanges { 0 };
};

TEST_F(TransformOverlay, AlignedTransformKeepsAnUnrotatedPlacementWithItsShear)
{
    // With b = 0 the x axis is not rotated, so there is nothing to snap; the 0.5 is shear and must
    // survive.
    gfx::AffineTransform sheared { 2, 0, 0.5, 3, 7, 9 };
    overlay->setTransform(sheared);
    EXPECT_EQ(overlay->alignedTransform(), sheared);
}

TEST_F(TransformOverlay, AlignedTransformSnapsANearlyRightAngleAndKeepsScaleAndOrigin)
{
    float angle = static_cast<float>(90.4 * std::numbers::pi / 180);
    // Snapped to 90° with scale 2, the matrix has a = 0, b = 2, c = −2. The origin stays at (30,
    // 40) because the translation is applied outside the rotation.
    overlay->setTransform(gfx::AffineTransform::identity().translated(30, 40).scaled(2, 2).rotated(angle));
    auto aligned = overlay->alignedTransform();
    EXPECT_NEAR(aligned.a, 0, 1e-6);
    EXPECT_NEAR(aligned.b, 2, 1e-6);
    EXPECT_NEAR(aligned.c, -2, 1e-6);
    EXPECT_NEAR(aligned.tx, 30, 1e-9);
    EXPECT_NEAR(aligned.ty, 40, 1e-9);
}

TEST_F(TransformOverlay, PanMovesThePlacementInDocumentPixels)
{
    canvas->setScale(0.5);
    auto pan = ui::PanGestureRecognizer::create();
    pan->setTranslation({ 10, 0 }, canvas.get());
    pan->setState(ui::GestureRecognizerState::Changed);
    overlay->handlePanGesture(*pan);

    // Ten points at the screen's scale, at half a device pixel per document pixel.
    double expected = 10 * ui::Screen::main().scale() / 0.5;
    EXPECT_DOUBLE_EQ(overlay->transform().tx, expected);
    // The handler sets the translation back to zero, so the next event brings just the new
    // movement; otherwise earlier movement would be added again.
    EXPECT_EQ(pan->translation(canvas.get()), gfx::Point(0, 0));
}

TEST_F(TransformOverlay, GestureEventsOfOneRunLoopPassGiveOneValueChange)
{
    overlay->delayedUpdateTransform();
    overlay->delayedUpdateTransform();
    overlay->delayedUpdateTransform();
    // Three requests are pending and none has been reported yet; the run loop then delivers them
    // as one.
    EXPECT_EQ(valueChanges, 0);
    base::RunLoop::main().runUntilIdle();
    EXPECT_EQ(valueChanges, 1);

    // Flipping is a single action, not a stream of events, and reports without waiting for the
    // loop.
    overlay->flipHorizontally();
    EXPECT_EQ(valueChanges, 2);
    EXPECT_TRUE(overlay->horizontalFlip());
}

TEST_F(TransformOverlay, PinchScalesByTheRatioOfSuccessiveScales)
{
    std::vector<double> scales;
    for (const auto& recognizer : overlay->gestureRecognizers()) {
        if (auto pinch = std::dynamic_pointer_cast<ui::PinchGestureRecognizer>(recognizer)) {
            // A second target listens beside the overlay's own and records the scales the
            // recognizer really reported, so the test need not assume when the pinch begins.
            pinch->addTarget(this, [&scales](ui::GestureRecognizer& r) {
                scales.push_back(static_cast<ui::PinchGestureRecognizer&>(r).scale());
            });
        }
    }
    canvas->setTrueViewScale_(static_cast<float>(ui::Screen::main().scale()));
    canvas->resetDeviceSpacePivot();

    // The fingers start 100 apart and spread to 120, 140 and 170, always centred on x = 160.
    host.touchesDown({ { 1, { 110, 240 } }, { 2, { 210, 240 } } });
    host.touchesMove({ { 1, { 100, 240 } }, { 2, { 220, 240 } } });
    host.touchesMove({ { 1, { 90, 240 } }, { 2, { 230, 240 } } });
    host.touchesMove({ { 1, { 75, 240 } }, { 2, { 245, 240 } } });
    host.touchesUp({ { 1, { 75, 240 } }, { 2, { 245, 240 } } });
    base::RunLoop::main().runUntilIdle();

    // Without this guard the unsigned index size − 2 below could wrap round.
    ASSERT_GE(scales.size(), 3u);
    // The placement grew by the last changed scale over the one it began at.
    double expected = scales[scales.size() - 2] / scales.front();
    // The last entry comes from lifting the fingers, so the one before it is used. If the pinch
    // began at 1.2 and last changed at 1.7, the placement grows by 1.7 / 1.2 ≈ 1.417.
    EXPECT_NEAR(overlay->transform().a, expected, 1e-4);
    EXPECT_NEAR(overlay->transform().d, expected, 1e-4);
    // About the fingers' centre, which stayed put: that document point does not move.
    gfx::Point centre = canvas->convertPointToDocument({ 160, 240 });
    gfx::Point moved = overlay->transform().apply(centre);
    EXPECT_NEAR(moved.x, centre.x, 1e-3);
    EXPECT_NEAR(moved.y, centre.y, 1e-3);
    EXPECT_GE(valueChanges, 1);
}

TEST_F(TransformOverlay, LayoutBuildsTheBarsOnceAndTheButtonsRunTheBlocks)
{
    int accepted = 0;
    int cancelled = 0;
    overlay->setAcceptBlock([&] { ++accepted; });
    overlay->setCancelBlock([&] { ++cancelled; });
    overlay->setTitle("Place");
    overlay->setShowToolbar(true);
    overlay->setNeedsLayout();
    // Forces the layout now instead of at the next pass, as the bars do not exist before it.
    overlay->layoutIfNeeded();
    auto bar = overlay->navigationBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame(), gfx::Rect(0, 0, 320, 44));
    ASSERT_TRUE(overlay->toolbar());
    // The toolbar sits at the bottom: 480 − 44 = 436.
    EXPECT_EQ(overlay->toolbar()->frame(), gfx::Rect(0, 436, 320, 44));
    ASSERT_TRUE(bar->topItem());
    EXPECT_EQ(bar->topItem()->title(), "Place");
    // The right button accepts and the left one cancels.
    bar->topItem()->rightBarButtonItems().front()->trigger();
    bar->topItem()->leftBarButtonItems().front()->trigger();
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(cancelled, 1);

    overlay->setNeedsLayout();
    overlay->layoutIfNeeded();
    // A second layout must keep the same bar object, not build another.
    EXPECT_EQ(overlay->navigationBar(), bar);
}

}
