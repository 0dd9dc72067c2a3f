// Tests of the engine's colour picker: the paint colour, alpha, wheel and square.
#include "tests/painting/ui/UiTestSupport.h"
#include "tests/platform/ui/UiFixture.h"

#include "painting/render/PXActiveState.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorPickerController.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXColorSquare.h"
#include "painting/ui/PXColorWheel.h"
#include "painting/ui/PXImageView.h"
#include "painting/ui/PXMatrixView.h"
#include "painting/ui/PXSwatches.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/ImageContext.h"

#include <cmath>

using namespace px;

namespace {

// Drives the colour picker by touches in a window and checks that the shared paint colour and the
// picker's parts agree. The fixture sets a paint colour and swatches, then presents the picker,
// which opens on that colour. Touches on the slider, wheel, square, a swatch or the old-colour
// circle change the paint colour in the shared state, where the tests read it back. The class here
// is the picker's delegate: it counts the requests to close and carries them out. Two further
// tests check the cell layout and the image view's sizing without a picker.
class ClosingPresenter : public PXColorPickerControllerDelegate {
public:
    // Dismisses without animation, so an idle run loop is enough for the picker to be gone.
    void dismissViewController(ui::ViewController& controller) override
    {
        ++asked;
        controller.dismiss(false);
    }
    int asked { 0 };
};

// The picker presented full screen over a home screen, the paint colour a
// half-transparent orange and swatch 0 a green.
class ColorPicker : public UiFixture {
protected:
    // The colours go in before the picker is created, because it takes its starting colour from
    // the shared state; the delegate is set before it is presented.
    void SetUp() override
    {
        UiFixture::SetUp();
        window->setFrame(ui::Screen::main().bounds());
        PXActiveState::resetSharedInstance();
        base::UserDefaults::resetStandard();
        base::RunLoop::main().resetForTesting();
        auto& state = PXActiveState::sharedInstance();
        state.setPaintColor(PXColor::colorWithHue(0.08, 0.9, 0.95, 0.8));
        state.setSwatch(PXColor::colorWithHue(0.33, 0.8, 0.7, 1), 0);
        state.setSwatch(nullptr, 1);
        home = ui::ViewController::create();
        window->setRootViewController(home);
        picker = PXColorPickerController::create();
        picker->setDelegate(presenter);
        home->present(picker, false);
        // The tests compute their touch points from the controls' frames, so the layout must be
        // done first.
        window->layoutIfNeeded();
        host.runUntilIdle();
    }
    void TearDown() override
    {
        PXActiveState::resetSharedInstance();
        UiFixture::TearDown();
    }
    // Reads the shared state and not the picker, so a test sees what the picker wrote back.
    static PXColor::Ptr paintColor() { return PXActiveState::sharedInstance().paintColor(); }
    gfx::Point inWindow(const std::shared_ptr<ui::View>& view, gfx::Point point) const { return view->convertPoint(point, nullptr); }

    std::shared_ptr<ui::ViewController> home;
    std::shared_ptr<PXColorPickerController> picker;
    std::shared_ptr<ClosingPresenter> presenter = std::make_shared<ClosingPresenter>();
};

TEST_F(ColorPicker, OpensOnThePaintColourEverywhere)
{
    auto colour = paintColor();
    // Both sides are dereferenced: the colours must be equal, not the same object.
    EXPECT_EQ(*picker->color(), *colour);
    EXPECT_EQ(*picker->colorComparator()->initialColor(), *colour);
    EXPECT_EQ(*picker->colorComparator()->currentColor(), *colour);
    EXPECT_NEAR(picker->colorWheel()->hue(), colour->hue(), 1e-4);
    ASSERT_TRUE(picker->colorSquare());
    EXPECT_EQ(*picker->colorSquare()->color(), *colour);
    EXPECT_EQ(picker->alphaSlider()->mode(), PXColorSliderModeAlpha);
    EXPECT_NEAR(picker->alphaSlider()->floatValue(), 0.8, 1e-6);
}

TEST_F(ColorPicker, TheAlphaSliderChangesOnlyTheAlphaOfThePaintColour)
{
    auto before = paintColor();
    auto slider = picker->alphaSlider();
    auto track = slider->trackRect();
    gfx::Point quarter { track.minX() + track.width() * 0.25, track.midY() };
    // The touch starts at 0.5, not on the knob at 0.8. Ending at 0.25 shows that the value follows
    // the finger's place; a relative drag would end at 0.55.
    host.touchDown(1, inWindow(slider, { track.midX(), track.midY() }));
    host.touchMove(1, inWindow(slider, quarter));
    host.touchUp(1, inWindow(slider, quarter));
    auto after = paintColor();
    EXPECT_NEAR(after->alpha(), 0.25, 1e-3);
    EXPECT_DOUBLE_EQ(after->hue(), before->hue());
    EXPECT_DOUBLE_EQ(after->saturation(), before->saturation());
    EXPECT_DOUBLE_EQ(after->brightness(), before->brightness());
}

TEST_F(ColorPicker, TheWheelKeepsSaturationBrightnessAndAlphaAndTheSquareRendersTheNewHue)
{
    auto before = paintColor();
    auto square = picker->colorSquare();
    ASSERT_TRUE(square);
    // Taken before the touch, so that only the renders it causes are counted.
    int renders = square->renderCount();
    auto wheel = picker->colorWheel();
    // The ring's middle, straight below the centre: hue 0.75.
    gfx::Point below { 150, 150 + 131.5 };
    host.touchDown(1, inWindow(wheel, below));
    host.touchUp(1, inWindow(wheel, below));
    auto after = paintColor();
    EXPECT_NEAR(after->hue(), 0.75, 1e-3);
    EXPECT_DOUBLE_EQ(after->saturation(), before->saturation());
    EXPECT_DOUBLE_EQ(after->brightness(), before->brightness());
    EXPECT_DOUBLE_EQ(after->alpha(), before->alpha());
    host.runUntilIdle();
    EXPECT_EQ(square->renderCount(), renders + 1);
    // The comparator's old colour stays the one the picker opened with.
    EXPECT_EQ(*picker->colorComparator()->initialColor(), *before);
}

TEST_F(ColorPicker, TheSquarePicksSaturationAndBrightness)
{
    auto square = picker->colorSquare();
    ASSERT_TRUE(square);
    auto track = square->trackRect();
    // Saturation grows to the right, so a quarter across is 0.25. Brightness grows upwards: 0.4
    // down from the top gives 1 - 0.4 = 0.6.
    gfx::Point point { track.minX() + track.width() * 0.25, track.minY() + track.height() * 0.4 };
    host.touchDown(1, inWindow(square, point));
    host.touchUp(1, inWindow(square, point));
    EXPECT_NEAR(paintColor()->saturation(), 0.25, 1e-3);
    EXPECT_NEAR(paintColor()->brightness(), 0.6, 1e-3);
    EXPECT_NEAR(paintColor()->alpha(), 0.8, 1e-3);
}

TEST_F(ColorPicker, ASwatchTapChoosesItAndADoubleTapAsksThePresenterToClose)
{
    auto swatches = picker->swatches();
    auto cell = inWindow(swatches, swatches->rectForSwatchIndex(0).center());
    host.tap(cell);
    EXPECT_EQ(paintColor()->hexValue(), PXColor::colorWithHue(0.33, 0.8, 0.7, 1)->hexValue());
    EXPECT_EQ(presenter->asked, 0);
    // A second's pause keeps the first tap from being joined with the double tap that follows.
    host.advance(1);
    host.tap(cell, 2);
    EXPECT_EQ(presenter->asked, 1);
    host.runUntilIdle();
    EXPECT_FALSE(home->presentedViewController());
}

TEST_F(ColorPicker, TheOldColourCircleBringsTheOldColourBack)
{
    auto before = paintColor();
    PXActiveState::sharedInstance().setPaintColor(PXColor::blueColor());
    // The shared state and the picker are both set to blue, while the comparator's initial colour
    // stays orange, the one the tap must restore.
    picker->setColor(PXColor::blueColor());
    auto comparator = picker->colorComparator();
    host.tap(inWindow(comparator, { 12, 12 }));
    EXPECT_EQ(*paintColor(), *before);
    EXPECT_EQ(*picker->colorComparator()->currentColor(), *before);
}

TEST_F(ColorPicker, OnAPhoneTheHalvesStackInPortraitAndSitSideBySideInLandscape)
{
    auto matrix = picker->matrix();
    ASSERT_TRUE(matrix);
    auto frame = picker->view()->frame();
    // Together the two calls keep the top where it is and lift the lower edge by 10: a height of
    // 667 becomes 657.
    EXPECT_EQ(matrix->frame(), frame.insetBy(0, 5).offsetBy(0, -5));
    EXPECT_EQ(matrix->columns(), 1u);
    EXPECT_EQ(matrix->rows(), 2u);
    EXPECT_EQ(matrix->cellViews().size(), 2u);
    EXPECT_LT(picker->firstCell()->frame().maxY(), picker->secondCell()->frame().minY());
    // Called directly, without turning the window, so the frame read above still holds for the
    // landscape checks.
    picker->willRotateToInterfaceOrientation(ui::InterfaceOrientation::LandscapeLeft, 0);
    EXPECT_EQ(matrix->frame(), frame);
    EXPECT_EQ(matrix->columns(), 2u);
    EXPECT_EQ(matrix->rows(), 1u);
    // The bar sits on the bottom edge, with a way out.
    auto bar = picker->bottomBar();
    EXPECT_DOUBLE_EQ(bar->frame().maxY(), frame.height());
    EXPECT_TRUE(bar->tightHitTest());
    EXPECT_EQ(bar->items().size(), 2u);
}

TEST_F(ColorPicker, IsKeptAsAPicture)
{
    window->layoutIfNeeded();
    host.runUntilIdle();
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("painting-ui-colour-picker.png")));
}

TEST(PXMatrixLayout, SpreadsTheCellsWithEqualGapsOnWholePoints)
{
    auto matrix = PXMatrixView::create({ 0, 0, 300, 200 });
    auto first = ui::View::create({ 0, 0, 100, 80 });
    auto second = ui::View::create({ 0, 0, 100, 80 });
    matrix->setCellViews({ first, second });
    matrix->setColumns(2);
    matrix->setRows(1);
    matrix->layoutIfNeeded();
    // Gaps of 33.33 points: centres at 83.3 and 216.7, origins on whole points.
    EXPECT_EQ(first->frame(), gfx::Rect(33, 60, 100, 80));
    // The second origin is 33.33 + 100 + 33.33 = 166.67, rounded to 167. The single row leaves
    // (200 - 80) / 2 = 60 above and below.
    EXPECT_EQ(second->frame(), gfx::Rect(167, 60, 100, 80));
    matrix->setColumns(1);
    matrix->setRows(2);
    matrix->layoutIfNeeded();
    // A single column leaves (300 - 100) / 2 = 100 on each side.
    EXPECT_EQ(first->frame().minX(), 100);
    EXPECT_EQ(second->frame().minX(), 100);
    EXPECT_LT(first->frame().maxY(), second->frame().minY());
}

TEST(PXImageViewSize, FollowsTheImageTimesTheScalingFactorAroundItsCentre)
{
    auto view = PXImageView::create({ 50, 50, 20, 20 });
    view->setScalingFactor(2);
    gfx::ImageContext image({ 40, 30 }, false, 1);
    view->setImage(image.image());
    // 40 × 30 doubled is 80 × 60. The centre stays at (60, 60), so the origin is 60 - 40 = 20
    // across and 60 - 30 = 30 down.
    EXPECT_EQ(view->frame(), gfx::Rect(20, 30, 80, 60));
    EXPECT_DOUBLE_EQ(view->cornerRadius(), 5);
    // No image is set, so this view keeps its 8 × 8 frame, a size at which the corners are not
    // rounded.
    auto tiny = PXImageView::create({ 0, 0, 8, 8 });
    EXPECT_DOUBLE_EQ(tiny->cornerRadius(), 0);
}

}
