#include "EditorFixture.h"

#include "storage/QVDrawingLayer.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr gfx::Point kParking { 4400, 4400 };

// Moves a view and records the move back, as the layer operations register
// their placements, deletions and moves.
void moveWithUndo(base::UndoManager& undo, const std::shared_ptr<ui::View>& view, gfx::Point to)
{
    auto from = view->center();
    undo.registerUndo(view, [&undo, from](ui::View& moved) { moveWithUndo(undo, moved.sharedView(), from); });
    view->setCenter(to);
}

class EditorUndoRedo : public EditorFixture {
protected:
    std::shared_ptr<QVDrawingLayer> addLayer(const std::string& id, gfx::Point center)
    {
        auto layer = std::make_shared<QVDrawingLayer>();
        layer->layerID = id;
        layer->layerName = "Extra";
        layer->imageView = ui::ImageView::create({ 0, 0, 40, 40 });
        layer->imageView->setCenter(center);
        editor->layerContainerView.lock()->addSubview(layer->imageView);
        editor->layers.insert(editor->layers.begin(), layer);
        return layer;
    }
    // One user action: its own turn of the run loop, so one undo step.
    void act(const std::function<void()>& action)
    {
        action();
        host.advance(0.01);
    }
    base::UndoManager& undo() { return *editor->undoManager(); }
};

TEST_F(EditorUndoRedo, UndoAndRedoWalkThroughAddMoveAndDelete)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    editor->deletedUndoLayerCenterPoint = kParking;
    auto a = addLayer("A", { 100, 100 });
    // Adding: the placement is registered so that undo parks the new layer.
    act([&] { moveWithUndo(undo(), a->imageView, { 100, 100 }); undo().registerUndo(a->imageView, [this](ui::View& v) { moveWithUndo(undo(), v.sharedView(), kParking); }); });
    act([&] { moveWithUndo(undo(), a->imageView, { 150, 120 }); });
    act([&] { moveWithUndo(undo(), a->imageView, kParking); });
    EXPECT_EQ(a->imageView->center(), kParking);

    editor->undoNew();
    host.advance(1);
    EXPECT_EQ(a->imageView->center(), gfx::Point(150, 120)) << "undoing the delete brings the layer back";
    editor->undoNew();
    host.advance(1);
    EXPECT_EQ(a->imageView->center(), gfx::Point(100, 100)) << "undoing the move";
    EXPECT_TRUE(editor->isUserTriggeringUndo);
    editor->redoNew();
    host.advance(1);
    EXPECT_EQ(a->imageView->center(), gfx::Point(150, 120));
    editor->redoNew();
    host.advance(1);
    EXPECT_EQ(a->imageView->center(), kParking);
    EXPECT_FALSE(editor->redoButton.lock()->isEnabled());
    EXPECT_FALSE(editor->isUserTriggeringUndo) << "a redo that empties the redo stack ends the undo run";
}

TEST_F(EditorUndoRedo, TheNextGestureKeepsDeletedLayersThatUndoCanStillBringBack)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    editor->deletedUndoLayerCenterPoint = kParking;
    auto a = addLayer("A", { 60, 60 });
    auto b = addLayer("B", { 120, 60 });
    act([&] { moveWithUndo(undo(), a->imageView, kParking); });
    act([&] { moveWithUndo(undo(), b->imageView, kParking); });
    editor->undoNew();
    host.advance(1);
    ASSERT_EQ(b->imageView->center(), gfx::Point(120, 60));

    editor->findAndDeleteOldLayers();
    EXPECT_TRUE(a->imageView->superview()) << "A's delete can still be undone";
    EXPECT_FALSE(editor->isUserTriggeringUndo);

    editor->undoNew();
    host.advance(1);
    EXPECT_EQ(a->imageView->center(), gfx::Point(60, 60));
    EXPECT_TRUE(a->imageView->superview());
    EXPECT_EQ(a->imageView->superview(), editor->layerContainerView.lock());
}

TEST_F(EditorUndoRedo, TheNextGestureRemovesALayerThatAnUndoTookBack)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    editor->deletedUndoLayerCenterPoint = kParking;
    auto c = addLayer("C", { 80, 80 });
    act([&] { undo().registerUndo(c->imageView, [this](ui::View& v) { moveWithUndo(undo(), v.sharedView(), kParking); }); });
    editor->undoNew();
    host.advance(1);
    ASSERT_EQ(c->imageView->center(), kParking);
    auto records = editor->layers.size();
    auto index = std::find(editor->layers.begin(), editor->layers.end(), c) - editor->layers.begin();
    base::LogCapture log;
    editor->findAndDeleteOldLayers();
    EXPECT_FALSE(c->imageView->superview());
    EXPECT_TRUE(log.contains("Find And Delete Old Layers " + std::to_string(index)));
    EXPECT_EQ(editor->layers.size(), records) << "the record stays";
}

TEST_F(EditorUndoRedo, OneBannerNamesTheStepAndASecondRequestIsDropped)
{
    useDevice("ipad");
    openEditor(kUSCard);
    auto label = editor->infoLabelUndoRedo;
    editor->undoNew();
    host.advance(0.25);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "Undo");
    EXPECT_EQ(label->tag(), 94);
    EXPECT_EQ(label->superview(), editor->view());
    auto undoTop = editor->undoButton.lock()->frame().origin.y;
    EXPECT_NEAR(label->center().y, undoTop - label->frame().height(), 1e-9);
    saveScreen("editor-undo-banner-ipad.png");
    editor->redoNew();
    EXPECT_EQ(label->text(), "Undo");
    host.advance(0.7);
    EXPECT_TRUE(label->isHidden());
    EXPECT_FALSE(label->superview());
    EXPECT_FALSE(editor->undoButton.lock()->isEnabled());
}

}
