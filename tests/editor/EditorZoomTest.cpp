// Tests of the editor's zoom: the zoom buttons, fitting and centring, two-finger scrolls and pinches.
#include "EditorFixture.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"
#include "editor/CardLayerStack.h"
#include "storage/QVDrawingLayer.h"

#include "platform/gfx/GeometryText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

using namespace ornivel;

namespace {

// Runs each zoom test once for every device profile in the parameter list. Each test sets the
// profile first and opens the editor after it, so the views it measures belong to that device.
// Time is moved by hand through the host, which makes the number of zoom steps predictable.
class EditorZoom : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void pressAndHold(const std::weak_ptr<ui::Button>& weakButton, double seconds)
    {
        auto button = weakButton.lock();
        ASSERT_TRUE(button);
        // A view's center is given in its superview's coordinates, so the superview has to do the
        // conversion to the window, where the host puts its touches.
        auto center = button->superview()->convertPoint(button->center(), nullptr);
        host.touchDown(1, center);
        host.advance(seconds);
        host.touchUp(1, center);
        host.advance(0.2);
    }
    void expectCardCentredIn(const ui::View& area)
    {
        auto card = editor->panels().layerContainerViewMain();
        ASSERT_TRUE(card);
        // The card's middle is measured in its superview and the area's from the area's own left
        // edge, so the check needs both to start at the same x. Only the horizontal middle is
        // compared here.
        EXPECT_NEAR(card->frame().midX(), area.bounds().width() / 2, 0.5);
    }
};

TEST_P(EditorZoom, HoldingPlusZoomsInStepByStepAndShutsTheLimitsAgain)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto scroll = editor->zoom().projectScrollView();
    double before = scroll->zoomScale();
    pressAndHold(editor->buttonRow().zoomPlusButton(), 0.2);
    // One step at the press, then one every 0.05 s while held.
    EXPECT_GT(scroll->zoomScale(), before + 0.035);
    // A 0.2 s hold gives about five steps: one at the press and four at 0.05 s intervals. The
    // window of 0.035 to 0.065 therefore wants an average step between 0.007 and 0.013.
    EXPECT_LT(scroll->zoomScale(), before + 0.065);
    EXPECT_FALSE(editor->zoom().isRepeating());
    EXPECT_FALSE(editor->zoom().hasRepeatTimer());
    // Closed limits: the scroll view cannot zoom by itself.
    EXPECT_EQ(scroll->minimumZoomScale(), scroll->zoomScale());
    EXPECT_EQ(scroll->maximumZoomScale(), scroll->zoomScale());
    double held = scroll->zoomScale();
    // Half a second would hold ten more steps of 0.05 s, so a timer still running would show in
    // the exact comparison.
    host.advance(0.5);
    EXPECT_EQ(scroll->zoomScale(), held) << "releasing stops the steps at once";
    saveScreen(std::string("editor-zoomed-in-") + GetParam() + ".png");
}

TEST_P(EditorZoom, ZoomingOutBelowTheFitCentresTheCardInTheWorkArea)
{
    useDevice(GetParam());
    openEditor(kEUCard);
    auto scroll = editor->zoom().projectScrollView();
    double fitted = scroll->zoomScale();
    pressAndHold(editor->buttonRow().zoomMinusButton(), 0.3);
    EXPECT_LT(scroll->zoomScale(), fitted);
    EXPECT_LT(scroll->zoomScale(), editor->zoom().originalZoomScale());
    // At offset zero the scroll view's content and its visible area share an origin, so the card's
    // frame can be compared with the touch view directly.
    EXPECT_EQ(scroll->contentOffset(), gfx::Point(0, 0));
    expectCardCentredIn(*editor->touchView.lock());
    saveScreen(std::string("editor-zoomed-out-") + GetParam() + ".png");
}

TEST_P(EditorZoom, FittingBringsTheCardBackCentredWithItsMargin)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto scroll = editor->zoom().projectScrollView();
    // Zooms away from the opening scale first, so that the fit has something to undo.
    pressAndHold(editor->buttonRow().zoomPlusButton(), 0.5);
    editor->zoom().scheduleZoomToFit(0);
    host.advance(0.6);
    auto card = editor->panels().layerContainerViewMain();
    // The margin is the total for both sides: 30 leaves 15 on each side of a centred card.
    double margin = editor::isPad() ? (editor::isLargePadPro() ? 220 : 150) : 30;
    // The smaller ratio wins, so that the card fits both ways. For example, a 414 by 500 scroll
    // view, a margin of 30 and a card of 350 by 200 points give 470 / 200 = 2.35 and 384 / 350 =
    // 1.097, and the width decides.
    double expected = std::min((scroll->frame().height() - margin) / (kUSCard.height / 3),
        (scroll->frame().width() - margin) / (kUSCard.width / 3));
    EXPECT_NEAR(scroll->zoomScale(), expected, 1e-9);
    expectCardCentredIn(*scroll);
    EXPECT_NEAR(card->frame().midY(), scroll->frame().height() / 2, 0.5);
}

TEST_P(EditorZoom, ZoomingInAndOutMovesTheCardButNeverResizesItOrItsLayers)
{
    // A side saved after zooming opens again at the sizes it stored: a
    // zoom that stretched the card by the last bits would stretch every
    // layer with it, and the reopened side would draw its edges otherwise.
    useDevice(GetParam());
    openEditor(kEUCard);
    auto card = editor->panels().layerContainerViewMain();
    auto layers = editor->panels().layerContainerView();
    ASSERT_TRUE(card && layers);
    // Written out to the last bit.
    auto sizes = [&] {
        // Bounds are compared, not frames, because a frame also changes with the position and
        // scale a zoom gives the view. As the layers are listed in order, a lost, added or
        // reordered layer can fail the comparison too.
        std::vector<std::string> all { gfx::stringFromRect(card->bounds()), gfx::stringFromRect(layers->bounds()) };
        for (auto& layer : editor->layerStack().layers)
            all.push_back(gfx::stringFromRect(layer->imageView->bounds()));
        return all;
    };
    auto opened = sizes();
    // By the timing of the steps, 0.3 s out is about seven steps and 0.15 s in about four, so each
    // round ends some three steps further out. Repeating it lets small rounding errors add up
    // until they show.
    for (int round = 0; round < 3; ++round) {
        pressAndHold(editor->buttonRow().zoomMinusButton(), 0.3);
        pressAndHold(editor->buttonRow().zoomPlusButton(), 0.15);
    }
    EXPECT_LT(editor->zoom().projectScrollView()->zoomScale(), editor->zoom().originalZoomScale());
    expectCardCentredIn(*editor->touchView.lock());
    EXPECT_EQ(sizes(), opened);
}

// Test names may not hold the hyphens and dots of the profile names. The second and third letters
// decide: "ph" in "iphone-8" gives phone, "pa" in "ipad-pro-12.9" gives tablet. Names must be
// unique in the suite, so a second phone would need a finer rule.
INSTANTIATE_TEST_SUITE_P(Devices, EditorZoom, ::testing::Values("iphone-8", "ipad-pro-12.9"),
    [](auto const& info) { return info.param[1] == 'p' && info.param[2] == 'h' ? std::string("phone") : std::string("tablet"); });

// Two fingers on the card's work area, moved together or apart by steps.
class EditorTwoFingers : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        useDevice("iphone-8");
        openEditor(kUSCard);
        scroll = editor->zoom().projectScrollView();
        ASSERT_TRUE(scroll);
    }
    // The middle of the work area, in the window.
    gfx::Point middle() const { return scroll->convertPoint(scroll->bounds().center(), nullptr); }
    // Finger 1 starts left of the centre and finger 2 right of it, each at half the spread. From
    // 60 to 200 in ten steps they go from 30 to 100 points off the centre, and stand at 65 after
    // step five.
    void fingers(gfx::Point center, double fromSpread, double toSpread, gfx::Point moveBy, int steps = 10)
    {
        auto at = [&](int finger, double spread, double share) {
            double sign = finger == 1 ? -1 : 1;
            return gfx::Point { center.x + sign * spread / 2 + moveBy.x * share, center.y + moveBy.y * share };
        };
        host.touchesDown({ { 1, at(1, fromSpread, 0) }, { 2, at(2, fromSpread, 0) } });
        for (int step = 1; step <= steps; ++step) {
            host.advance(0.02);
            // The cast matters: an integer division would give 0 for each step but the last.
            double share = double(step) / steps;
            double spread = fromSpread + (toSpread - fromSpread) * share;
            host.touchesMove({ { 1, at(1, spread, share) }, { 2, at(2, spread, share) } });
        }
        host.touchesUp({ { 1, at(1, toSpread, 1) }, { 2, at(2, toSpread, 1) } });
        host.advance(0.5);
    }
    std::shared_ptr<ui::ScrollView> scroll;
};

TEST_F(EditorTwoFingers, MovingTogetherScrollsTheCardByTheFingersWay)
{
    auto before = scroll->contentOffset();
    fingers(middle(), 80, 80, { -20, -10 });
    auto after = scroll->contentOffset();
    // The recogniser takes the fingers once they have moved a little: most of the way counts.
    EXPECT_GT(after.x - before.x, 10);
    // Equal spreads make this a pure move. Fingers going 20 left raise the offset by at most 20,
    // with half a point for rounding.
    EXPECT_LE(after.x - before.x, 20.5);
    EXPECT_GT(after.y - before.y, 4);
    EXPECT_LE(after.y - before.y, 10.5);
}

TEST_F(EditorTwoFingers, ALongPullStopsShortOfTheBoundInsteadOfGoingPastIt)
{
    auto content = scroll->contentSize();
    // Far to the left, in steps: each step past the bound is dropped whole.
    fingers(middle(), 80, 80, { -600, 0 }, 30);
    auto offset = scroll->contentOffset();
    EXPECT_LE(offset.x, content.width - 100);
    // 600 points in 30 steps are 20 a step, so dropping the first step that would cross the bound
    // leaves the offset less than 20 short of it. The 30 allows some slack.
    EXPECT_GT(offset.x, content.width - 100 - 30) << "the steps before the bound were taken";
}

TEST_F(EditorTwoFingers, SpreadingZoomsInAndPinchingZoomsOutAndTheLimitsCloseAfter)
{
    double fitted = scroll->zoomScale();
    fingers(middle(), 60, 200, { 0, 0 });
    double spread = scroll->zoomScale();
    EXPECT_GT(spread, fitted);
    EXPECT_EQ(scroll->minimumZoomScale(), scroll->zoomScale()) << "closed limits: the view cannot zoom by itself";
    EXPECT_EQ(scroll->maximumZoomScale(), scroll->zoomScale());
    auto checker = editor->zoom().checkerBoardImageView();
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(checker && card);
    EXPECT_FALSE(checker->isHidden());
    EXPECT_EQ(checker->frame(), card->frame()) << "the checkerboard follows the card";
    saveScreen("editor-pinched-open-iphone-8.png");
    fingers(middle(), 200, 60, { 0, 0 });
    // Only the direction is checked, as the closing pinch need not land exactly on the fitted
    // scale.
    EXPECT_LT(scroll->zoomScale(), spread);
}

}
