// The card editor's text labels: adding a label from the text defaults,
// the label's call-backs, and preparing the active layer for gestures.
#include "editor/QVDrawingViewController.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"

#include "components/SwatchColorPicker.h"
#include "editor/layers/LayerParking.h"
#include "editor/text/FPFontPickerView.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UUID.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "storage/QVDrawingLayer.h"

namespace {

// A moment after the add, with the defaults applied: the label shows and
// the layer's view takes its place.
void showAddedLabel(QVDrawingViewController& editor, const std::shared_ptr<QVStickerLabelView>& label,
    const std::shared_ptr<QVDrawingLayer>& record)
{
    if (editor.layerStack().currentlyEditingLabel)
        editor.textToolBar().applyDefaultOutlineAndShadowTo(*editor.layerStack().currentlyEditingLabel);
    editor.textToolBar().syncTextControlsWithLabel();
    label->labelTextView->setAlignment(editor.textToolBar().defaults().currentTextAlignment.value_or(gfx::TextAlignment::Center));
    if (editor.layerStack().currentlyEditingLabel)
        editor.layerStack().currentlyEditingLabel->setHidden(false);
    editor.layerFrame().updateResizeBorderFrame();
    if (record->imageView) {
        record->imageView->setBounds(label->labelTextView->bounds());
        record->imageView->setCenter(label->center());
        record->imageView->setTransform(label->transform());
    }
}

// The add as an undo step, and the frame around the label on a zoomed card.
void placeAddedLabel(QVDrawingViewController& editor)
{
    auto active = editor.layerStack().activeLayerImageView();
    if (!active || !editor.layerStack().currentlyEditingLabel)
        return;
    auto center = active->center();
    editor.layerFrame().setOriginalImageViewCenter(center);
    // Undoing the add parks the label off the card.
    editor.setTranslate(center, editor.layerStack().currentlyEditingLabel, kParkedLayerCenter);
    editor.undoableSetters().setDeletedUndoLayerCenterPoint(kParkedLayerCenter);
    auto scroll = editor.zoom().projectScrollView();
    if (!scroll || scroll->zoomScale() <= editor.zoom().originalZoomScale()) {
        editor.layerStack().currentlyEditingLabel->setCenter(center);
        return;
    }
    if (auto border = editor.layerFrame().resizingBorderView()) {
        border->setHidden(true);
        border->setFrame(editor.layerStack().currentlyEditingLabel->frame());
        border->setHidden(false);
    }
    editor.layerStack().currentlyEditingLabel->setHidden(false);
    editor.layerFrame().layoutResizeHandles();
}

}

void QVDrawingViewController::textButtonAddAction()
{
    textToolBar().resetToTitleMode();
    auto weak = weakEditor();
    if (auto button = panels().textButtonAdd()) {
        button->setEnabled(false);
        std::weak_ptr<ui::Button> weakButton = button;
        base::DispatchQueue::main().asyncAfter(1.0, [weakButton] {
            if (auto again = weakButton.lock())
                again->setEnabled(true);
        });
    }
    if (auto border = layerFrame().resizingBorderView(); border && !border->isHidden()) {
        if (!layerFrame().isResizePressed())
            layerFrame().commitActiveTransform();
        layerStack().endLabelEditing();
        didUserMakeChanges = true;
        layerFrame().detachLayerGestures();
        border->setHidden(true);
    }
    didUserMakeChanges = true;
    if (layerStack().currentlyEditingLabel) {
        layerStack().currentlyEditingLabel->labelTextView->resignFirstResponder();
        layerStack().currentlyEditingLabel->setUserInteractionEnabled(false);
    }
    layerFrame().dismissResizeBorder();

    auto container = panels().layerContainerView();
    if (!container)
        return;
    auto record = std::make_shared<QVDrawingLayer>();
    record->layerName = "Text";
    record->layerID = base::UUID().uuidString();
    record->visible = true;
    record->imageView = ui::ImageView::create(container->bounds());
    record->imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    container->addSubview(record->imageView);
    layerStack().layers.insert(layerStack().layers.begin(), record);
    layerStack().activeLayerIndex = 0;

    double w = container->frame().size.width, h = container->frame().size.height;
    auto label = QVStickerLabelView::create({ 0, 0, 1.5 * w, 1.5 * w });
    double factor = w < h ? 0.5 * w / label->frame().size.width : 0.5 * h / label->frame().size.height;
    label->setTransform(label->transform().scaled(factor, factor));
    label->setCenter(container->center());
    label->delegate = std::shared_ptr<QVStickerLabelViewDelegate>(sharedEditor(), this);
    textToolBar().applyDefaultsTo(*label);
    layerStack().labels.insert(layerStack().labels.begin(), label);
    label->setShowsContentShadow(true);
    container->addSubview(label);
    layerStack().currentlyEditingLabel = label;
    label->setHidden(true);
    label->setUserInteractionEnabled(true);

    textToolBar().applyDefaultEffectsTo(*label);

    base::DispatchQueue::main().asyncAfter(0.05, [weak, label, record] {
        if (auto editor = weak.lock())
            showAddedLabel(*editor, label, record);
    });
    textToolBar().showTitleModeSelected();
    base::DispatchQueue::main().async([weak] {
        if (auto editor = weak.lock())
            placeAddedLabel(*editor);
    });
    layerFrame().prepareActiveLayerForGestures();
    layerFrame().showResizeBorder();
    layerFrame().updateResizeBorderFrame();
    base::DispatchQueue::main().asyncAfter(0.5, [weak] {
        if (auto editor = weak.lock())
            editor->layerStack().attachTextLayerTapRecognizers();
    });
    if (paintTools().mainColorPickerView() && paintTools().mainColorPickerView()->isHidden())
        paintTools().toggleMainColorPicker();
    textToolBar().updateTextToolControls(true);
    reloadLayerPreviews();
}

void QVDrawingViewController::labelTextChanged(QVStickerLabelView& label)
{
    // A label lays itself out again after its editing ended too (the filter
    // result of the whole card becomes the active layer just then): only a
    // text layer's view follows its label, and only the label being edited.
    if (!isActiveLayerTextLayer() || (layerStack().currentlyEditingLabel && layerStack().currentlyEditingLabel.get() != &label))
        return;
    if (auto active = layerStack().activeLayerImageView()) {
        auto& text = *label.labelTextView;
        active->setTransform(gfx::AffineTransform::identity());
        active->setBounds(text.bounds());
        active->setFrame(text.frame());
        active->setTransform(text.transform());
        active->setCenter(label.center());
    }
    hideResizeBorder();
}

void QVDrawingViewController::labelViewDidStartEditing(QVStickerLabelView& label)
{
    // Typing changes the card: without this a save after typing alone would
    // close the editor and drop the new text.
    didUserMakeChanges = true;
    if (!layerStack().currentlyEditingLabel)
        layerStack().currentlyEditingLabel = std::static_pointer_cast<QVStickerLabelView>(label.sharedView());
}
