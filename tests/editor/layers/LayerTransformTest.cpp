// Tests of moving, pinching and rotating a layer, each one undo step.
#include "EditorHarness.h"
#include "editor/LayerFrame.h"

#include <cmath>

using namespace ornivel;

namespace {

// Starts each test with two layers on the card and the red one chosen by a real tap, so the
// gestures that follow act on a framed layer and the undo stack holds no step of the test's own
// yet.
class LayerTransform : public EditorHarness {
protected:
    void SetUp() override
    {
        EditorHarness::SetUp();
        addPictureLayer("Vector", gfx::Color::blue(), { 260, 60 });
        // Added last, so it lies in front of the blue layer and is the first in the stack.
        picture = addPictureLayer("Vector", gfx::Color::red(), { 120, 100 });
        host.tap(onCard({ 120, 100 }));
        settle();
        // A fatal failure here makes GoogleTest skip the test body, so no gesture is judged
        // against the wrong layer.
        ASSERT_EQ(editor->activeLayerImageView(), picture->imageView);
    }
    // Commits with the frame's close button: the commit is one undo step.
    void pressOK()
    {
        // Compared with the count before the press, not with a fixed number, so the helper also
        // works for a second commit in the same test.
        size_t steps = editor->undoManager()->undoCount();
        pressClose();
        EXPECT_EQ(editor->undoManager()->undoCount(), steps + 1);
    }
    // Two fingers about a centre, from a spread and angle to another.
    void twoFingers(gfx::Point center, double fromSpread, double toSpread, double fromAngle, double toAngle)
    {
        // The fingers sit on opposite sides of the centre, half the spread away each: about (120,
        // 100) with spread 60 and angle 0 they are at x = 90 and x = 150. Their midpoint stays
        // put, so the gesture carries no pan.
        auto at = [&](int finger, double spread, double angle) {
            double sign = finger == 1 ? -1 : 1;
            return gfx::Point { center.x + sign * spread / 2 * std::cos(angle), center.y + sign * spread / 2 * std::sin(angle) };
        };
        host.touchesDown({ { 1, at(1, fromSpread, fromAngle) }, { 2, at(2, fromSpread, fromAngle) } });
        // Spread and angle change together in ten even steps, with the clock moved on between
        // them. A pinch from 60 to 120 passes 90 at step 5 and ends exactly on the target.
        for (int step = 1; step <= 10; ++step) {
            host.advance(0.02);
            double spread = fromSpread + (toSpread - fromSpread) * step / 10;
            double angle = fromAngle + (toAngle - fromAngle) * step / 10;
            host.touchesMove({ { 1, at(1, spread, angle) }, { 2, at(2, spread, angle) } });
        }
        host.touchesUp({ { 1, at(1, toSpread, toAngle) }, { 2, at(2, toSpread, toAngle) } });
        settle(0.3);
    }
    // With scale s and angle t, a = s cos t and b = s sin t, so the length of (a, b) gives the
    // scale whatever the rotation, and atan2 gives the angle in radians whatever the (positive)
    // scale.
    static double scaleOf(const gfx::AffineTransform& t) { return std::hypot(t.a, t.b); }
    static double angleOf(const gfx::AffineTransform& t) { return std::atan2(t.b, t.a); }
    std::shared_ptr<QVDrawingLayer> picture;
};

TEST_F(LayerTransform, MoveThenUndoAndRedo)
{
    auto start = picture->imageView->center();
    host.drag(onCard({ 120, 100 }), onCard({ 170, 130 }), 10, 0.5);
    settle(0.3);
    auto moved = picture->imageView->center();
    // The gesture itself is given 2 points of slack; undo and redo below must restore the stored
    // centres exactly.
    EXPECT_NEAR(moved.x - start.x, 50, 2);
    EXPECT_NEAR(moved.y - start.y, 30, 2);
    EXPECT_EQ(border->frame(), picture->imageView->frame());
    pressOK();
    ASSERT_TRUE(editor->undoManager()->canUndo());
    EXPECT_TRUE(undoButton->isEnabled());
    editor->undoManager()->undo();
    EXPECT_EQ(picture->imageView->center(), start);
    EXPECT_TRUE(editor->undoManager()->canRedo());
    editor->undoManager()->redo();
    EXPECT_EQ(picture->imageView->center(), moved);
}

TEST_F(LayerTransform, PinchThenUndoAndRedo)
{
    // 120 / 60 doubles the layer. The loose 0.15 is for the recognised gesture alone; redo has to
    // return to the scale actually reached, not to 2.0.
    twoFingers(onCard({ 120, 100 }), 60, 120, 0, 0);
    double scaled = scaleOf(picture->imageView->transform());
    EXPECT_NEAR(scaled, 2.0, 0.15);
    pressOK();
    editor->undoManager()->undo();
    EXPECT_NEAR(scaleOf(picture->imageView->transform()), 1.0, 1e-9);
    editor->undoManager()->redo();
    EXPECT_NEAR(scaleOf(picture->imageView->transform()), scaled, 1e-9);
}

TEST_F(LayerTransform, RotateThenUndoAndRedo)
{
    // The spread stays at 80, so only the angle changes, by 0.6 radians or about 34 degrees.
    twoFingers(onCard({ 120, 100 }), 80, 80, 0, 0.6);
    double turned = angleOf(picture->imageView->transform());
    EXPECT_NEAR(turned, 0.6, 0.1);
    pressOK();
    editor->undoManager()->undo();
    EXPECT_NEAR(angleOf(picture->imageView->transform()), 0, 1e-9);
    editor->undoManager()->redo();
    EXPECT_NEAR(angleOf(picture->imageView->transform()), turned, 1e-9);
}

// Two commits of different kinds on one layer: the first undo may take back only the pinch and
// must leave the move in place, the second takes back the move.
TEST_F(LayerTransform, EachStepUndoesOnItsOwn)
{
    auto start = picture->imageView->center();
    host.drag(onCard({ 120, 100 }), onCard({ 150, 100 }), 10, 0.5);
    settle(0.3);
    pressOK();
    auto afterMove = picture->imageView->center();
    // The layer is chosen again where it now lies, since the commit before put its frame away.
    host.tap(onCard(afterMove));
    settle();
    // 90 / 60 gives the scale of 1.5 expected below. Pinching about the layer's own centre leaves
    // that centre alone, which is why it can still be compared with afterMove after the last redo.
    twoFingers(onCard(afterMove), 60, 90, 0, 0);
    pressOK();
    double afterPinch = scaleOf(picture->imageView->transform());
    EXPECT_NEAR(afterPinch, 1.5, 0.15);
    editor->undoManager()->undo();
    EXPECT_NEAR(scaleOf(picture->imageView->transform()), 1.0, 1e-9);
    EXPECT_EQ(picture->imageView->center(), afterMove);
    editor->undoManager()->undo();
    EXPECT_EQ(picture->imageView->center(), start);
    editor->undoManager()->redo();
    editor->undoManager()->redo();
    EXPECT_EQ(picture->imageView->center(), afterMove);
    EXPECT_NEAR(scaleOf(picture->imageView->transform()), afterPinch, 1e-9);
}

TEST_F(LayerTransform, ASecondOKPressWhileTheCommitIsPendingAddsNoUndoStep)
{
    host.drag(onCard({ 120, 100 }), onCard({ 160, 100 }), 10, 0.5);
    settle(0.3);
    // Both presses come without letting the run loop turn between them, so the second arrives
    // before anything the first has put off can run. Settling in between would test something
    // else.
    editor->layerFrame().resizeOKButtonPressed();
    editor->layerFrame().resizeOKButtonPressed();
    settle(0.5);
    // One commit at most (the screen's commit may not register anything yet).
    EXPECT_LE(editor->undoManager()->undoCount(), 1u);
    EXPECT_TRUE(border->isHidden());
}

TEST_F(LayerTransform, CancelPutsTheLayerBack)
{
    auto start = picture->imageView->center();
    host.drag(onCard({ 120, 100 }), onCard({ 160, 140 }), 10, 0.5);
    settle(0.3);
    editor->layerFrame().resizeDeleteButtonPressed();
    settle(0.5);
    EXPECT_EQ(picture->imageView->center(), start);
    // Holds only because the set-up and the cancelled drag register no undo step either.
    EXPECT_FALSE(editor->undoManager()->canUndo());
}

TEST_F(LayerTransform, DeletingParksTheLayerAndUndoBringsItBack)
{
    auto start = picture->imageView->center();
    editor->deleteActiveLayer();
    settle(0.5);
    // Deleting keeps the layer's view and moves it to the parking centre; the list then counts one
    // row of the two. Undo only has to move the view back, so the same picture object can be
    // checked again.
    EXPECT_EQ(picture->imageView->center(), kParkedLayerCenter);
    EXPECT_EQ(list->numberOfSections(*list->collectionView), 1);
    editor->undoManager()->undo();
    EXPECT_EQ(picture->imageView->center(), start);
}

}
