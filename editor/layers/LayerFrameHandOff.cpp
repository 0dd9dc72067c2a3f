// Makes the resize frame for the editor: what it reads of the screen and
// asks of it.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorZoom.h"
#include "editor/layers/UndoableSetters.h"

#include "editor/layers/LayerFrame.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/text/LabelPairing.h"
#include "editor/text/QVAttributedTextView.h"
#include "painting/render/PXCanvas.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {

// Builds the callbacks through which the resize frame reads the screen and acts on it, then hands
// them to a new frame together with the editor's `sideState()`. The callbacks that need the editor
// capture its pointer and look each part up when called, so the frame follows an active layer,
// label or panel that changes after it was made. Some answer with views, the card size or the
// active layer's label; others report the stages of a transform, or pass a finished one to the
// undoable setters.
std::shared_ptr<LayerFrame> QVDrawingViewController::makeLayerFrame()
{
    // The editor owns the frame, so `this` outlives every call.
    LayerFrame::Surroundings around;
    around.screenView = [this] { return view(); };
    around.cardScrollView = [this] { return zoom().projectScrollView(); };
    around.cardView = [this] { return panels().layerContainerViewMain(); };
    around.layersView = [this] { return panels().layerContainerView(); };
    around.checkerBoard = [this] { return zoom().checkerBoardImageView(); };
    // The editor holds this view weakly, so the answer is null once the view is gone.
    around.workArea = [this] { return touchView.lock(); };
    around.cardPixelSize = [this] { return projectPixelSize(); };
    around.designPanel = [this] { return panels().shownDesignPanelView(); };
    around.swatchStrip = [this] { return std::shared_ptr<ui::View>(paintTools().mainColorPickerView()); };
    around.activeTabName = [this] { return activeTabName; };
    around.activeLayerView = [this] { return layerStack().activeLayerImageView(); };
    around.activeLayerIsText = [this] {
        auto record = layerStack().activeRecord();
        return record && record->layerName == "Text";
    };
    around.activeLayerLabels = [this] {
        // Of two labels on one centre only the active layer's own is framed and edited.
        std::vector<std::shared_ptr<QVStickerLabelView>> own;
        auto& stack = layerStack();
        auto paired = labelpairing::labelsOfRecords(stack.layers, stack.labels);
        // A negative index is ruled out before the cast, because -1 as a size_t becomes a huge
        // number. With index 2 and four pairs the result holds the third label; an index out of
        // range, or a layer paired with no label, gives an empty list.
        if (stack.activeLayerIndex >= 0 && size_t(stack.activeLayerIndex) < paired.size() && paired[size_t(stack.activeLayerIndex)])
            own.push_back(paired[size_t(stack.activeLayerIndex)]);
        return own;
    };
    around.editedLabel = [this] { return layerStack().currentlyEditingLabel; };
    around.editLabel = [this](const std::shared_ptr<QVStickerLabelView>& label) {
        layerStack().currentlyEditingLabel = label;
        label->setUserInteractionEnabled(true);
        // The aliasing pointer shares ownership with the editor's own shared pointer while
        // pointing at its delegate base, so no second owner is created for `this`.
        label->delegate = std::shared_ptr<QVStickerLabelViewDelegate>(sharedEditor(), this);
        textToolBar().showTitleModeSelected();
        undoableSetters().setLabelTextUndoOf(label, label->labelTextView->text());
    };
    around.stopLabelEditing = [this] { layerStack().endLabelEditing(); };
    around.refitLabel = [](QVStickerLabelView& label) { label.refitWidth(); };
    around.transformPrepared = [this] {
        if (paintTools().canvas())
            paintTools().canvas()->setHidden(true);
        // A layer made ready for moving is no longer erased: the tool goes
        // off with its icon.
        paintTools().switchOffEraserIfActive();
    };
    around.transformStarted = [this] {
        layerStack().attachLayerTapRecognizers();
        closeSettingsPopUp();
    };
    around.sideChangeBegins = [this] {
        // The old layers are dropped only when the change follows an undo; otherwise nothing
        // happens here.
        if (undoRedo().isUserTriggeringUndo())
            undoRedo().findAndDeleteOldLayers();
    };
    around.transformEnded = [this] {
        paintTools().switchOffEraserIfActive();
        autosave().scheduleAutosave();
    };
    around.labelFramed = [this] { textToolBar().updateTextToolControls(true); };
    around.labelTransformed = [this] { textToolBar().syncTextToolControls(); };
    around.reloadLayerPreviews = [this] { reloadLayerPreviews(); };
    around.registerLayerTransform = [this](const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& start,
                                        gfx::Point startCenter) {
        // The view's present transform, picture and bounds are passed as the new state, so this
        // has to be called once the view has reached its final transform. Undo returns it to
        // `start` at `startCenter`.
        undoableSetters().setTransform2(imageView->transform(), imageView, start, imageView->image(), imageView->bounds(), startCenter);
    };
    around.registerLabelTransform = [this](const std::shared_ptr<QVStickerLabelView>& label,
                                        const std::shared_ptr<ui::ImageView>& imageView, const gfx::AffineTransform& start) {
        // The label's new transform is read from the image view, which must therefore already
        // match the label.
        undoableSetters().setTransform(imageView->transform(), label, start);
        // Both transforms are the same here because the call above records the change of
        // transform; this one records the label's present text and colour and the image view's
        // centre.
        undoableSetters().setTransform3(imageView->transform(), label, imageView, imageView->transform(), imageView->bounds(), imageView->center(),
            label->labelTextView->text(), label->labelTextView->foregroundColor());
    };
    around.deleteActiveLayer = [this] { layerStack().deleteActiveLayer(); };
    return std::make_shared<LayerFrame>(sideState(), std::move(around));
}

} // namespace ornivel
