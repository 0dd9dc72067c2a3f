// Tests of the floating colour adjustment panels: placement, dragging and the adjustments.
#include "tests/painting/ui/UiTestSupport.h"
#include "tests/platform/ui/UiFixture.h"

#include "painting/model/PXFillColor.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "painting/ui/PXBlockingView.h"
#include "painting/ui/PXColorBalanceController.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXHueSaturationController.h"
#include "painting/ui/PXHueShifter.h"
#include "painting/ui/PXTouchEatingView.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/GeometryText.h"
#include "platform/ui/Label.h"

#include <cmath>

using namespace px;

namespace {

// A canvas of 380 × 500 at (10, 40) over a painting with one orange layer.
class AdjustmentPanel : public UiFixture {
protected:
    // Starts from a new shared state, no stored panel positions and an empty undo stack, which the
    // tests rely on when they expect a centred panel or a single undoable change.
    void SetUp() override
    {
        UiFixture::SetUp();
        window->setFrame(ui::Screen::main().bounds());
        window->setBackgroundColor(gfx::Color::grey(0.3));
        PXActiveState::resetSharedInstance();
        // The two panels store their origins under these keys; a leftover entry would take the
        // place of the centred position.
        for (const char* key : { "hue/saturation", "color balance" })
            base::UserDefaults::standard().removeObjectForKey(key);
        base::RunLoop::main().runUntilIdle();
        container = ui::View::create(window->bounds());
        window->addSubview(container);
        painting = PXPainting::initWithSize({ 150, 200 });
        ASSERT_TRUE(painting->context()) << "no OpenGL ES 2 context from EGL";
        painting->addLayer(PXLayer::layer());
        PXRecordDocumentChange(*painting, PXFillColor::fillColor(PXColor::colorWithHue(0.08, 0.9, 0.95, 1), *painting->activeLayer()));
        base::RunLoop::main().runOnce();
        // The fill above is itself an undoable change. The loop gets a turn first, then the stack
        // is emptied, so canUndo() starts out false.
        painting->undoManager()->removeAllActions();
        canvas = PXCanvas::create({ 10, 40, 380, 500 });
        container->addSubview(canvas);
        canvas->setPainting(painting);
        if (!canvas->hasEverBeenScaledToFit())
            canvas->scaleDocumentToFit(false);
        host.runUntilIdle();
    }
    void TearDown() override
    {
        canvas->removeViewCrumbs();
        canvas->removeFromSuperview();
        PXActiveState::resetSharedInstance();
        UiFixture::TearDown();
    }
    template<typename Panel>
    std::shared_ptr<Panel> show()
    {
        auto panel = Panel::create();
        panel->setPainting(painting);
        panel->runModalOverView(canvas);
        host.runUntilIdle();
        return panel;
    }
    // Slides a control's knob from its middle to x (in the control's space).
    void slide(const std::shared_ptr<ui::View>& control, double x)
    {
        // A null target view converts to window coordinates, which the host's touches use. The
        // touch begins at the middle because the knob of a neutral slider rests there, at 0.5.
        auto middle = control->convertPoint(control->bounds().center(), nullptr);
        // x is not limited to the control's bounds, so 400 or -400 drags past an end and leaves
        // the value at its limit.
        auto end = control->convertPoint({ x, control->bounds().midY() }, nullptr);
        host.touchDown(1, middle);
        host.touchMove(1, end);
        host.touchUp(1, end);
    }

    // Superview of the canvas and, once shown, of the panel; its edges limit where the panel may
    // lie.
    std::shared_ptr<ui::View> container;
    std::shared_ptr<PXPainting> painting;
    std::shared_ptr<PXCanvas> canvas;
};

TEST_F(AdjustmentPanel, FirstShowsCentredOnTheCanvasRoundedDown)
{
    auto panel = show<PXHueSaturationController>();
    auto size = panel->view()->frame().size;
    EXPECT_EQ(panel->view()->superview(), container);
    // The canvas centre is 10 + 190 = 200 across and 40 + 250 = 290 down. A panel 201 high would
    // start at 290 - 100.5 = 189.5, rounded down to 189.
    EXPECT_EQ(panel->view()->frame().origin, gfx::Point(std::floor(10 + 190 - size.width / 2), std::floor(40 + 250 - size.height / 2)));
    EXPECT_TRUE(panel->isUp());
    EXPECT_EQ(panel->hueLabel()->text(), "0");
    EXPECT_EQ(panel->saturationLabel()->text(), "0");
    // The middle of the track, 0.5, is the neutral position that the label shows as 0.
    EXPECT_NEAR(panel->saturationSlider()->floatValue(), 0.5, 1e-3);
    EXPECT_NEAR(panel->brightnessSlider()->floatValue(), 0.5, 1e-3);
    // The drag handle leaves 75 points of the title bar free at each end.
    EXPECT_EQ(panel->dragHandle()->frame(), gfx::Rect(75, 0, 170, 44));
    window->layoutIfNeeded();
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("painting-ui-hue-saturation.png")));
}

TEST_F(AdjustmentPanel, AStoredPositionPartlyOffScreenIsPulledBackInside)
{
    // Must be written before show(), which places the panel by it. Both coordinates are out of
    // range: -200 is pulled to 5, and 5000 back until the lower edge is 5 above the container's.
    base::UserDefaults::standard().setString("{-200, 5000}", "color balance");
    auto panel = show<PXColorBalanceController>();
    auto frame = panel->view()->frame();
    EXPECT_DOUBLE_EQ(frame.minX(), 5);
    EXPECT_DOUBLE_EQ(frame.maxY(), container->bounds().maxY() - 5);
}

TEST_F(AdjustmentPanel, ASlowReleasePartlyOffTheEdgeSlidesBackInside)
{
    auto panel = show<PXHueSaturationController>();
    auto view = panel->view();
    // Moved over the left edge directly, without a drag, so the return is the work of
    // finishDragWithVelocity() alone.
    view->setCenter({ view->center().x - 300, view->center().y });
    panel->finishDragWithVelocity({ 20, 0 });
    host.advance(0.1);
    auto moving = view->layer()->presentation();
    // The position is the layer's centre, so half the width is taken off to get the left edge as
    // drawn at this moment; after 0.1 s it is still on its way.
    EXPECT_LT(moving.position.x - moving.bounds.width() / 2, 5);
    host.advance(0.3);
    EXPECT_DOUBLE_EQ(view->frame().minX(), 5);
    // The stored origin is where the panel ends up.
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("hue/saturation"), gfx::stringFromPoint(view->frame().origin));
}

TEST_F(AdjustmentPanel, AFlingThrowsThePanelByVelocityToThePointEightyFive)
{
    auto panel = show<PXHueSaturationController>();
    auto view = panel->view();
    // Room to the left: the panel starts at the right edge.
    panel->constrainOriginToSuperview({ 10000, view->frame().minY() }, false);
    double start = view->frame().minX();
    panel->finishDragWithVelocity({ -2000, 0 });
    host.advance(0.5);
    // 2000 to the power 0.85 is about 640 points. Where less room is left before the 5-point
    // margin, start - 5 is the distance instead.
    EXPECT_NEAR(start - view->frame().minX(), std::min(std::pow(2000.0, 0.85), start - 5), 1);
    // A fling past the edge stops 5 points inside it.
    panel->finishDragWithVelocity({ -2000, 0 });
    host.advance(0.5);
    EXPECT_DOUBLE_EQ(view->frame().minX(), 5);
}

TEST_F(AdjustmentPanel, DraggingTheTitleBarMovesThePanelAndStoresWhereItWasLeft)
{
    auto panel = show<PXColorBalanceController>();
    auto view = panel->view();
    auto before = view->frame().origin;
    // (85, 22) is the middle of a handle of 170 × 44.
    auto grip = panel->dragHandle()->convertPoint({ 85, 22 }, nullptr);
    host.drag(grip, { grip.x - 40, grip.y + 60 }, 10, 1.0);
    host.advance(0.5);
    auto after = view->frame().origin;
    EXPECT_NEAR(after.x, before.x - 40, 2);
    EXPECT_NEAR(after.y, before.y + 60, 2);
    EXPECT_EQ(base::UserDefaults::standard().stringForKey("color balance"), gfx::stringFromPoint(after));
}

TEST_F(AdjustmentPanel, ATouchOutsideBouncesThePanelAndTheCanvasStaysStill)
{
    auto panel = show<PXHueSaturationController>();
    EXPECT_TRUE(canvas->gesturesDisabled());
    auto panelFrame = panel->view()->frame();
    // Thirty points below the panel's lower edge, so the tap misses the panel.
    gfx::Point outside { 40, panelFrame.maxY() + 30 };
    host.tap(outside);
    host.advance(0.05);
    // m[0][0] is the horizontal scale; below 1, the panel is caught shrunk in the middle of the
    // bounce.
    EXPECT_LT(panel->view()->layer()->presentation().transform.m[0][0], 1);
    host.advance(0.5);
    EXPECT_TRUE(panel->view()->transform().isIdentity());
    EXPECT_TRUE(panel->isUp());
    // An empty action name shows that the tap recorded no change.
    EXPECT_TRUE(painting->undoManager()->undoActionName().empty());
}

// One row of the table: which control is dragged where, and what its label and the layer's preview
// must then read.
struct ShiftCase {
    const char* name;
    int control;  // 0 hue shifter, 1 saturation, 2 brightness
    double x;     // where the finger ends, in the control's space (beyond either end)
    const char* label;
    float factor;  // the hue shift, or the saturation or brightness factor
};
class HueSaturationShifts : public AdjustmentPanel, public ::testing::WithParamInterface<ShiftCase> { };

TEST_P(HueSaturationShifts, ShowTheirValueAndPreviewOnTheLayer)
{
    auto& c = GetParam();
    auto panel = show<PXHueSaturationController>();
    // Controls, labels and values are all listed as hue, saturation, brightness, so c.control
    // picks matching entries from the three arrays.
    std::shared_ptr<ui::View> controls[] = { panel->hueShifter(), panel->saturationSlider(), panel->brightnessSlider() };
    std::shared_ptr<ui::Label> labels[] = { panel->hueLabel(), panel->saturationLabel(), panel->brightnessLabel() };
    slide(controls[c.control], c.x);
    EXPECT_EQ(labels[c.control]->text(), c.label);
    auto preview = painting->activeLayer()->hueSaturation();
    ASSERT_TRUE(preview);
    float values[] = { preview->hueShift(), preview->saturationShift(), preview->brightnessShift() };
    EXPECT_NEAR(values[c.control], c.factor, 1e-4);
}

// In these rows the hue shift is the label over 360: 180 / 360 = 0.5. The other two are factors, 1
// + label / 100: -100 gives 0 and +100 gives 2.
INSTANTIATE_TEST_SUITE_P(Table, HueSaturationShifts,
    ::testing::Values(ShiftCase { "HueRightEnd", 0, 400, "+180", 0.5f }, ShiftCase { "HueLeftEnd", 0, -400, "-180", -0.5f },
        ShiftCase { "SaturationNone", 1, -400, "-100", 0.0f }, ShiftCase { "SaturationDouble", 1, 400, "+100", 2.0f },
        ShiftCase { "BrightnessNone", 2, -400, "-100", 0.0f }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdjustmentPanel, AcceptRecordsOneUndoableChangeAndKeepsTheAdjustment)
{
    auto panel = show<PXHueSaturationController>();
    slide(panel->hueShifter(), 400);
    ASSERT_TRUE(painting->activeLayer()->hueSaturation());
    panel->accept();
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(panel->isUp());
    EXPECT_FALSE(panel->isViewLoaded());
    EXPECT_FALSE(canvas->gesturesDisabled());
    EXPECT_EQ(painting->undoManager()->undoActionName(), "Hue and Saturation");
    // One undo must use up the stack that SetUp left empty, so accepting made a single entry.
    painting->undoManager()->undo();
    EXPECT_FALSE(painting->undoManager()->canUndo());
}

TEST_F(AdjustmentPanel, CancelDropsBothAdjustmentsAndRecordsNothing)
{
    auto panel = show<PXColorBalanceController>();
    slide(panel->redSlider(), 400);
    EXPECT_EQ(panel->redLabel()->text(), "+100");
    ASSERT_TRUE(painting->activeLayer()->colorBalance());
    panel->cancel();
    base::RunLoop::main().runOnce();
    EXPECT_FALSE(painting->activeLayer()->colorBalance());
    // The drag set only the colour balance, but cancelling must leave neither adjustment on the
    // layer.
    EXPECT_FALSE(painting->activeLayer()->hueSaturation());
    EXPECT_FALSE(painting->undoManager()->canUndo());
    EXPECT_FALSE(panel->isUp());
}

TEST_F(AdjustmentPanel, ColourBalanceSlidersShowTheColourOfTheirAxisAndAcceptRecordsIt)
{
    auto panel = show<PXColorBalanceController>();
    slide(panel->greenSlider(), 0);
    EXPECT_EQ(panel->greenLabel()->text(), "-100");
    // Towards magenta: the knob shows the colour at that end.
    EXPECT_NEAR(panel->greenSlider()->color()->red(), 1, 1e-3);
    EXPECT_NEAR(panel->greenSlider()->color()->green(), 0, 1e-3);
    EXPECT_NEAR(panel->greenSlider()->floatValue(), 0, 1e-3);
    auto balance = painting->activeLayer()->colorBalance();
    ASSERT_TRUE(balance);
    // The expected value is -1/3: the raw -0.5 less -0.1667, the mean of the three shifts 0, -0.5
    // and 0.
    EXPECT_NEAR(balance->greenShift(), -0.5 + 0.5 / 3, 1e-4);
    window->layoutIfNeeded();
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("painting-ui-colour-balance.png")));
    panel->accept();
    base::RunLoop::main().runOnce();
    EXPECT_EQ(painting->undoManager()->undoActionName(), "Color Balance");
}

TEST_F(AdjustmentPanel, ShowingAgainStartsFromZero)
{
    auto panel = show<PXHueSaturationController>();
    slide(panel->saturationSlider(), 400);
    panel->cancel();
    // The same controller is shown a second time, so a value kept from before the cancel would
    // turn up in the checks below.
    panel->runModalOverView(canvas);
    host.runUntilIdle();
    EXPECT_FLOAT_EQ(panel->saturationShift(), 0);
    EXPECT_EQ(panel->saturationLabel()->text(), "0");
    EXPECT_NEAR(panel->saturationSlider()->floatValue(), 0.5, 1e-3);
    panel->dismissAnimated(true);
    // An animated dismissal takes time, so the clock moves on before the view is expected to be
    // unloaded.
    host.advance(0.5);
    EXPECT_FALSE(panel->isViewLoaded());
    EXPECT_FALSE(canvas->gesturesDisabled());
}

TEST(ValueLabels, ReadWithAnExplicitSign)
{
    EXPECT_EQ(PXColorAdjustmentController::formattedValue(25), "+25");
    EXPECT_EQ(PXColorAdjustmentController::formattedValue(-100), "-100");
    EXPECT_EQ(PXColorAdjustmentController::formattedValue(0), "0");
    // Negative zero must not print a minus sign.
    EXPECT_EQ(PXColorAdjustmentController::formattedValue(-0.0), "0");
}

}
