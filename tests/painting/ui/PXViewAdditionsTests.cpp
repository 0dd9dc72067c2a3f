// Tests of the engine's view geometry helpers.
#include "painting/ui/PXEtchedLine.h"
#include "painting/ui/PXEventForwardingView.h"
#include "painting/ui/PXImageButton.h"
#include "painting/ui/PXModalTitleBar.h"
#include "painting/ui/PXViewAdditions.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace {

// Checks the view geometry helpers by setting one value and reading back the whole frame, so an
// unwanted change of another side shows up too. The centring helper runs from a table, where the
// resulting centre may differ from the requested one because the origin is rounded. The later
// tests cover small views through their subviews, hit testing and rendered pixels. One of them
// changes the shared screen's scale and has to restore it.
struct SharpCase {
    gfx::Size size;
    gfx::Point centre;
    gfx::Point origin;
    gfx::Point resultingCentre;
};

class SetSharpCenter : public ::testing::TestWithParam<SharpCase> { };

TEST_P(SetSharpCenter, PutsTheOriginOnWholePoints)
{
    auto view = ui::View::create({ { 0, 0 }, GetParam().size });
    px::setSharpCenter(*view, GetParam().centre);
    EXPECT_EQ(view->frame().origin, GetParam().origin);
    EXPECT_EQ(px::sharpCenter(*view), GetParam().resultingCentre);
    // Rounding moves the view but must not stretch it.
    EXPECT_EQ(view->frame().size, GetParam().size);
}

// The origin is the centre less half the size, rounded with halves going away from zero: 10.25 -
// 2.5 = 7.75 becomes 8, 10 - 1.5 = 8.5 becomes 9, and -3.5 - 2 = -5.5 becomes -6. Adding half the
// size back gives the resulting centre, such as 9 + 1.5 = 10.5.
INSTANTIATE_TEST_SUITE_P(Table, SetSharpCenter,
    ::testing::Values(SharpCase { { 5, 5 }, { 10.25, 10.25 }, { 8, 8 }, { 10.5, 10.5 } },
        SharpCase { { 3, 3 }, { 10, 10 }, { 9, 9 }, { 10.5, 10.5 } },
        SharpCase { { 4, 4 }, { -3.5, -3.5 }, { -6, -6 }, { -4, -4 } }));

TEST(ViewAdditions, EdgeSettersMoveTheFrameAndKeepItsSize)
{
    auto view = ui::View::create({ 10, 20, 30, 40 });
    // The right edge goes to 100 by moving x to 100 - 30 = 70. Each later step starts from the
    // frame the one before it left.
    px::setRight(*view, 100);
    EXPECT_EQ(view->frame(), gfx::Rect(70, 20, 30, 40));
    px::setBottom(*view, 100);
    EXPECT_EQ(view->frame(), gfx::Rect(70, 60, 30, 40));
    px::setTop(*view, 5);
    px::setLeft(*view, 6);
    EXPECT_EQ(view->frame(), gfx::Rect(6, 5, 30, 40));
    // Width and height grow or shrink from the origin, which stays at (6, 5); the edges then lie
    // at 6 + 12 and 5 + 13, both 18.
    px::setWidth(*view, 12);
    px::setHeight(*view, 13);
    EXPECT_EQ(view->frame(), gfx::Rect(6, 5, 12, 13));
    EXPECT_EQ(px::right(*view), 18);
    EXPECT_EQ(px::bottom(*view), 18);
}

TEST(ViewAdditions, SetFramePreservingHeightKeepsTheHeight)
{
    auto view = ui::View::create({ 0, 0, 10, 40 });
    // The height of 500 is ignored and the view's own 40 stays.
    px::setFramePreservingHeight(*view, { 1, 2, 300, 500 });
    EXPECT_EQ(view->frame(), gfx::Rect(1, 2, 300, 40));
}

TEST(ViewAdditions, ImageForViewIsOpaqueAtTheGivenScale)
{
    auto view = ui::View::create({ 50, 50, 20, 10 });
    view->setBackgroundColor(gfx::Color::red());
    auto image = px::imageForViewWithScale(*view, 2);
    // 20 × 10 points at scale 2 give 40 × 20 pixels. The view's position at (50, 50) must not
    // shift the picture, so the middle pixel is red.
    EXPECT_EQ(image.pixelWidth(), 40);
    EXPECT_EQ(image.pixelHeight(), 20);
    EXPECT_EQ(image.pixelARGB(20, 10), 0xFFFF0000u);
}

TEST(PXImageButton, MarkingAddsOneCheckMarkAndUnmarkingRemovesIt)
{
    auto button = px::PXImageButton::create({ 0, 0, 60, 60 });
    button->setMarked(true);
    // Held to the end of the test, so a new mark cannot reuse the old one's address and make the
    // last comparison fail by chance.
    auto mark = button->markView();
    ASSERT_TRUE(mark);
    size_t subviews = button->subviews().size();
    button->setMarked(true);
    EXPECT_EQ(button->markView(), mark);
    EXPECT_EQ(button->subviews().size(), subviews);
    // The mark sits 12 points in from the right and bottom edges of a 60-point button.
    EXPECT_EQ(mark->center(), gfx::Point(48, 48));
    button->setMarked(false);
    EXPECT_FALSE(button->markView());
    EXPECT_FALSE(mark->superview());
    button->setMarked(true);
    EXPECT_TRUE(button->markView());
    EXPECT_NE(button->markView(), mark);
}

TEST(PXEventForwardingView, EmptyAreaTouchesGoToTheForwardedViewAndButtonsKeepTheirs)
{
    auto forwarding = px::PXEventForwardingView::create({ 0, 0, 100, 100 });
    auto button = ui::Button::create(ui::ButtonType::Custom, { 10, 10, 20, 20 });
    forwarding->addSubview(button);
    // Without a forwarding view the empty area takes no touch, so views behind it can.
    EXPECT_EQ(forwarding->hitTest({ 70, 70 }, nullptr), nullptr);
    auto target = ui::View::create({ 0, 0, 5, 5 });
    forwarding->setForwardToView(target);
    // The target is returned as it is, although it is in no window and its 5 × 5 points do not
    // contain the touch.
    EXPECT_EQ(forwarding->hitTest({ 70, 70 }, nullptr), target);
    EXPECT_EQ(forwarding->hitTest({ 15, 15 }, nullptr), button);
}

TEST(PXEtchedLine, DrawsADarkAndALightDevicePixelLine)
{
    auto profile = ui::Screen::main().profile();
    profile.scale = 2;
    // The line is made after the scale is set, and the canvas uses the same scale, so one pixel
    // row is half a point and the view has four rows.
    ui::Screen::main().useProfile(profile);
    auto line = px::PXEtchedLine::create({ 0, 0, 10, 2 });
    gfx::ImageContext canvas({ 10, 2 }, false, 2);
    line->layer()->renderInContext(canvas.context());
    auto image = canvas.image();
    auto dark = image.pixelARGB(5, 0);
    auto light = image.pixelARGB(5, 1);
    EXPECT_NEAR(int(dark >> 24), 128, 2);
    EXPECT_NEAR(int((dark >> 16) & 0xff), 64, 2); // white 0.5 at alpha 0.5, premultiplied
    // The light line fills the second pixel row, right below the dark one; the last row stays
    // empty.
    EXPECT_NEAR(int((light >> 16) & 0xff), 128, 2);
    EXPECT_EQ(image.pixelARGB(5, 3), 0u);
    // The screen is shared, so without this later tests would run at scale 2. The checks above
    // carry on after a failure, so this line is still reached.
    ui::Screen::main().resetForTesting();
}

TEST(PXModalTitleBar, RoundsOnlyTheChosenCorners)
{
    auto bar = px::PXModalTitleBar::create({ 0, 0, 100, 44 });
    bar->setBackgroundColor(gfx::Color::black());
    EXPECT_FALSE(bar->hadRoundedCorners());
    EXPECT_FALSE(bar->layer()->mask());
    bar->setCornerRadius(7);
    bar->setRoundedCorners(px::PXModalTitleBar::TopLeft | px::PXModalTitleBar::TopRight);
    EXPECT_TRUE(bar->hadRoundedCorners());
    auto image = bar->snapshotImage(1);
    // With a radius of 7 the whole corner pixel lies outside the arc, so its alpha is exactly 0,
    // while the square bottom corner stays at 255.
    EXPECT_EQ(image.pixelARGB(0, 0) >> 24, 0u);
    EXPECT_EQ(image.pixelARGB(99, 0) >> 24, 0u);
    EXPECT_EQ(image.pixelARGB(0, 43) >> 24, 255u);
    EXPECT_EQ(image.pixelARGB(50, 20) >> 24, 255u);
}

}
