// Undo and redo from the screen's buttons over steps a finger made: placing
// patterns, moving them with the frame, deleting them with the frame's delete
// button; the banner that names the step; the parked views the next gesture
// removes, and a redo that brings one back.
#include "EditorTouchSteps.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorUndoRedo.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "storage/QVDrawingLayer.h"
#include "platform/base/Log.h"
#include "platform/ui/ImageView.h"

#include <cmath>

using namespace ornivel;

namespace {

constexpr gfx::Point kParking { 4400, 4400 };

class EditorUndoRedo : public EditorTouchSteps {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("iphone-8");
        openEditor(kUSCard);
    }
    // A pattern placed from the vector tab and accepted with OK.
    std::shared_ptr<QVDrawingLayer> place(int tile)
    {
        auto placed = placeVectorPattern(tile);
        press(editor->layerFrame().resizeOkButton());
        return placed;
    }
    void choose(const std::shared_ptr<QVDrawingLayer>& layer)
    {
        host.tap(onCard(layer->imageView->center()));
        settle();
        EXPECT_EQ(editor->activeLayerImageView(), layer->imageView);
    }
    // Chosen and dragged by a vector on the card, the frame left open: the move is pending.
    void dragWithFrameOpen(const std::shared_ptr<QVDrawingLayer>& layer, gfx::Point by)
    {
        choose(layer);
        auto from = layer->imageView->center();
        host.drag(onCard(from), onCard({ from.x + by.x, from.y + by.y }), 10, 0.5);
        settle(0.3);
        EXPECT_NE(layer->imageView->center(), from);
        EXPECT_FALSE(editor->layerFrame().resizingBorderView()->isHidden());
    }
    // Dragged, and the frame closed.
    void move(const std::shared_ptr<QVDrawingLayer>& layer, gfx::Point by)
    {
        dragWithFrameOpen(layer, by);
        press(editor->layerFrame().closeLayerButton());
    }
    // To the card's left, clear of the middle where the next pattern lands.
    void moveAside(const std::shared_ptr<QVDrawingLayer>& layer)
    {
        auto width = editor->panels().layerContainerView()->bounds().width();
        move(layer, { width * 0.15 - layer->imageView->center().x, 0 });
    }
    void remove(const std::shared_ptr<QVDrawingLayer>& layer)
    {
        choose(layer);
        press(editor->layerFrame().deleteLayerButton());
    }
    // Two fingers spread apart about the card's middle.
    void pinchOnTheCard(double fromSpread, double toSpread)
    {
        auto middle = middleOf(editor->panels().layerContainerView());
        auto fingers = [&](double spread) {
            return std::vector<ui::TouchInput::Contact> { { 1, { middle.x - spread / 2, middle.y } }, { 2, { middle.x + spread / 2, middle.y } } };
        };
        host.touchesDown(fingers(fromSpread));
        for (int step = 1; step <= 10; ++step) {
            host.advance(0.02);
            host.touchesMove(fingers(fromSpread + (toSpread - fromSpread) * step / 10));
        }
        host.touchesUp(fingers(toSpread));
        settle(0.3);
    }
    // Two patterns: the first moved to the card's left, the second placed
    // after it in the middle, on top.
    std::pair<std::shared_ptr<QVDrawingLayer>, std::shared_ptr<QVDrawingLayer>> placeTwoApart()
    {
        auto first = place(2);
        EXPECT_TRUE(first);
        if (first)
            moveAside(first);
        auto second = place(7);
        EXPECT_TRUE(second);
        return { first, second };
    }
    void pressUndo() { press(editor->buttonRow().undoButton()); }
    void pressRedo() { press(editor->buttonRow().redoButton()); }
};

TEST_F(EditorUndoRedo, UndoAndRedoWalkThroughAddMoveAndDelete)
{
    auto a = place(2);
    ASSERT_TRUE(a);
    auto placedAt = a->imageView->center();
    move(a, { 60, 30 });
    auto movedTo = a->imageView->center();
    ASSERT_NE(movedTo, placedAt);
    remove(a);
    EXPECT_EQ(a->imageView->center(), kParking);

    pressUndo();
    EXPECT_EQ(a->imageView->center(), movedTo) << "undoing the delete brings the layer back";
    pressUndo();
    EXPECT_EQ(a->imageView->center(), placedAt) << "undoing the move";
    EXPECT_TRUE(editor->undoRedo().isUserTriggeringUndo());
    pressRedo();
    EXPECT_EQ(a->imageView->center(), movedTo);
    pressRedo();
    EXPECT_EQ(a->imageView->center(), kParking);
    EXPECT_FALSE(editor->buttonRow().redoButton()->isEnabled());
    EXPECT_FALSE(editor->undoRedo().isUserTriggeringUndo()) << "a redo that empties the redo stack ends the undo run";
}

// The deleted top layer stays the active one, parked off the card; framed
// again by the transform tab and pinched, the pinch is a step of its own
// that starts at the parking point, not where the layer stood before the
// delete: undoing it leaves the layer deleted, and after undo to the
// opening and redo to the end the layer is gone as before the undos.
TEST_F(EditorUndoRedo, APinchOfTheDeletedLayerIsUndoneWithoutBringingItBack)
{
    auto a = place(2);
    ASSERT_TRUE(a);
    remove(a);
    ASSERT_EQ(a->imageView->center(), kParking);
    ASSERT_EQ(editor->activeLayerImageView(), a->imageView) << "the deleted layer is no longer the active one";

    press(editor->panels().transformLayerButton());
    pinchOnTheCard(80, 120);
    press(editor->panels().transformLayerButton());
    auto pinched = a->imageView->transform();
    ASSERT_GT(std::hypot(pinched.a, pinched.b), 1.1) << "the pinch did not scale the deleted layer";
    ASSERT_EQ(a->imageView->center(), kParking);

    pressUndo();
    EXPECT_EQ(a->imageView->center(), kParking) << "undoing the pinch brought the deleted layer back";
    EXPECT_DOUBLE_EQ(std::hypot(a->imageView->transform().a, a->imageView->transform().b), 1.0);
    pressRedo();

    int undos = 0;
    while (editor->buttonRow().undoButton()->isEnabled() && undos < 10) {
        pressUndo();
        ++undos;
    }
    for (int redo = 0; redo < undos; ++redo)
        pressRedo();
    EXPECT_EQ(a->imageView->center(), kParking) << "redo to the end left the deleted layer on the card";
    EXPECT_EQ(a->imageView->transform(), pinched);
}

TEST_F(EditorUndoRedo, UndoWhileTheFrameIsShownTakesBackExactlyThePendingMove)
{
    auto a = place(2);
    ASSERT_TRUE(a);
    auto placedAt = a->imageView->center();
    dragWithFrameOpen(a, { 300, 0 });
    pressUndo();
    EXPECT_TRUE(editor->layerFrame().resizingBorderView()->isHidden()) << "the frame closed";
    EXPECT_EQ(a->imageView->center(), placedAt) << "the pending move was the step undone";
}

TEST_F(EditorUndoRedo, RedoAfterAnUndoThatClosedTheFrameMakesThePendingMoveAgain)
{
    auto a = place(2);
    ASSERT_TRUE(a);
    auto placedAt = a->imageView->center();
    dragWithFrameOpen(a, { 300, 0 });
    auto movedTo = a->imageView->center();
    pressUndo();
    ASSERT_TRUE(editor->layerFrame().resizingBorderView()->isHidden());
    ASSERT_EQ(a->imageView->center(), placedAt);

    pressRedo();
    EXPECT_EQ(a->imageView->center(), movedTo) << "the move the undo took back is made again";
    EXPECT_FALSE(editor->buttonRow().redoButton()->isEnabled()) << "nothing is left to redo";
    pressUndo();
    EXPECT_EQ(a->imageView->center(), placedAt) << "the move is one step";
}

TEST_F(EditorUndoRedo, RedoWhileTheFrameIsShownClosesItWithoutRecordingThePendingMove)
{
    auto a = place(2);
    ASSERT_TRUE(a);
    auto placedAt = a->imageView->center();
    move(a, { 60, 30 });
    auto movedTo = a->imageView->center();
    ASSERT_NE(movedTo, placedAt);
    pressUndo();
    ASSERT_EQ(a->imageView->center(), placedAt);

    dragWithFrameOpen(a, { 0, 100 });
    pressRedo();
    EXPECT_TRUE(editor->layerFrame().resizingBorderView()->isHidden()) << "the frame closed";
    EXPECT_EQ(a->imageView->center(), movedTo) << "the undone move is redone";
    // The pending drag was no step: one undo goes back to where the pattern was placed.
    pressUndo();
    EXPECT_EQ(a->imageView->center(), placedAt);
}

TEST_F(EditorUndoRedo, TheNextGestureKeepsDeletedLayersThatUndoCanStillBringBack)
{
    auto [a, b] = placeTwoApart();
    ASSERT_TRUE(a && b);
    auto aAt = a->imageView->center();
    remove(a);
    remove(b);
    pressUndo();
    ASSERT_NE(b->imageView->center(), kParking);

    // A drag of B after the undo: the parked views are looked at.
    move(b, { 300, 0 });
    EXPECT_FALSE(editor->undoRedo().isUserTriggeringUndo());
    EXPECT_TRUE(a->imageView->superview()) << "A's delete can still be undone";

    for (int presses = 0; presses < 6 && a->imageView->center() == kParking; ++presses)
        pressUndo();
    EXPECT_EQ(a->imageView->center(), aAt);
    EXPECT_EQ(a->imageView->superview(), editor->panels().layerContainerView());
}

TEST_F(EditorUndoRedo, TheNextGestureRemovesALayerThatAnUndoTookBack)
{
    auto [c, d] = placeTwoApart();
    ASSERT_TRUE(c && d);
    pressUndo();
    ASSERT_EQ(d->imageView->center(), kParking) << "undoing the placing parks the new layer";
    auto records = editor->layerStack().layers.size();
    auto index = std::find(editor->layerStack().layers.begin(), editor->layerStack().layers.end(), d) - editor->layerStack().layers.begin();
    base::LogCapture log;
    move(c, { 0, 200 });
    EXPECT_FALSE(d->imageView->superview());
    EXPECT_TRUE(log.contains("Find And Delete Old Layers " + std::to_string(index)));
    EXPECT_EQ(editor->layerStack().layers.size(), records) << "the record stays";
}

TEST_F(EditorUndoRedo, ALayerTheNextGestureRemovedComesBackOnTheCardWithRedo)
{
    auto [c, d] = placeTwoApart();
    ASSERT_TRUE(c && d);
    auto dAt = d->imageView->center();
    pressUndo();
    ASSERT_EQ(d->imageView->center(), kParking);
    // The drag's move is still pending in the open frame, so the redo step
    // is still there when the gesture removes the parked view.
    dragWithFrameOpen(c, { 0, 200 });
    ASSERT_FALSE(d->imageView->superview());
    ASSERT_TRUE(editor->buttonRow().redoButton()->isEnabled());

    pressRedo();
    EXPECT_EQ(d->imageView->center(), dAt);
    auto card = editor->panels().layerContainerView();
    ASSERT_EQ(d->imageView->superview(), card) << "the layer brought back shows on the card";
    auto const& views = card->subviews();
    auto placeOf = [&](auto& layer) { return std::find(views.begin(), views.end(), layer->imageView) - views.begin(); };
    EXPECT_GT(placeOf(d), placeOf(c)) << "placed last, it lies on top again";
}

TEST_F(EditorUndoRedo, OneBannerNamesTheStepAndASecondRequestIsDropped)
{
    ASSERT_TRUE(place(2));
    auto label = editor->undoRedo().infoLabelUndoRedo();
    auto undo = editor->buttonRow().undoButton();
    host.tap(middleOf(undo));
    host.advance(0.25);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "Undo");
    EXPECT_EQ(label->tag(), 94);
    EXPECT_EQ(label->superview(), editor->view());
    EXPECT_NEAR(label->center().y, undo->frame().origin.y - label->frame().height(), 1e-9);
    saveScreen("editor-undo-banner-iphone-8.png");
    host.tap(middleOf(editor->buttonRow().redoButton()));
    host.advance(0.05);
    EXPECT_EQ(label->text(), "Undo") << "the redo's banner is dropped while one shows";
    host.advance(0.7);
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(label->superview());
}

}
