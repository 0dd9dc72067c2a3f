// The editor's text labels: adding a label from the text defaults, the
// labels' call-backs, and the resize frame fitted to the edited label.
#include "editor/TextLabels.h"
#include "editor/CardSideState.h"

#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorZoom.h"
#include "editor/layers/LayerParking.h"
#include "editor/UndoableSetters.h"
#include "editor/text/LabelPairing.h"
#include "editor/text/QVAttributedTextView.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UUID.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {

TextLabels::TextLabels(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
{
}

std::shared_ptr<QVStickerLabelView>& TextLabels::editedLabel()
{
    return m_parts.stack->currentlyEditingLabel;
}

void TextLabels::addTopTextLayer(const std::shared_ptr<QVDrawingLayer>& record, const std::shared_ptr<QVStickerLabelView>& label)
{
    auto& stack = *m_parts.stack;
    stack.changeActiveLayer(0, [&] { stack.layers.insert(stack.layers.begin(), record); });
    stack.labels.insert(stack.labels.begin(), label);
}

void TextLabels::keepActiveTransform()
{
    if (!m_parts.frame->isResizePressed())
        m_parts.frame->commitActiveTransform();
}

void TextLabels::frameNewLayer()
{
    m_parts.frame->prepareActiveLayerForGestures();
    m_parts.frame->showResizeBorder();
    m_parts.frame->updateResizeBorderFrame();
}

void TextLabels::showSwatchStrip()
{
    if (m_parts.tools->colorMenus().mainColorPickerView() && m_parts.tools->colorMenus().mainColorPickerView()->isHidden())
        m_parts.tools->colorMenus().toggleMainColorPicker();
}

void TextLabels::showAddedLabel(const std::shared_ptr<QVStickerLabelView>& label, const std::shared_ptr<QVDrawingLayer>& record)
{
    auto& bar = *m_parts.textBar;
    if (editedLabel())
        bar.applyDefaultOutlineAndShadowTo(*editedLabel());
    bar.syncTextControlsWithLabel();
    label->labelTextView->setAlignment(bar.defaults().currentTextAlignment.value_or(gfx::TextAlignment::Center));
    if (editedLabel())
        editedLabel()->setHidden(false);
    m_parts.frame->updateResizeBorderFrame();
    if (record->imageView) {
        record->imageView->setBounds(label->labelTextView->bounds());
        record->imageView->setCenter(label->center());
        record->imageView->setTransform(label->transform());
    }
}

void TextLabels::placeAddedLabel()
{
    auto active = m_parts.stack->activeLayerImageView();
    auto label = editedLabel();
    if (!active || !label)
        return;
    auto center = active->center();
    m_parts.frame->setOriginalImageViewCenter(center);
    // Undoing the add parks the label off the card.
    m_parts.setters->setTranslate(center, label, kParkedLayerCenter);
    m_parts.setters->setDeletedUndoLayerCenterPoint(kParkedLayerCenter);
    auto& zoom = *m_parts.zoom;
    auto scroll = zoom.projectScrollView();
    if (!scroll || scroll->zoomScale() <= zoom.originalZoomScale()) {
        label->setCenter(center);
        return;
    }
    if (auto border = m_parts.frame->resizingBorderView()) {
        border->setHidden(true);
        border->setFrame(label->frame());
        border->setHidden(false);
    }
    label->setHidden(false);
    m_parts.frame->layoutResizeHandles();
}

void TextLabels::textButtonAddAction()
{
    auto& bar = *m_parts.textBar;
    bar.resetToTitleMode();
    auto weak = weak_from_this();
    if (auto button = m_parts.panels->textButtonAdd()) {
        button->setEnabled(false);
        std::weak_ptr<ui::Button> weakButton = button;
        base::DispatchQueue::main().asyncAfter(1.0, [weakButton] {
            if (auto again = weakButton.lock())
                again->setEnabled(true);
        });
    }
    if (auto border = m_parts.frame->resizingBorderView(); border && !border->isHidden()) {
        keepActiveTransform();
        m_parts.stack->endLabelEditing();
        m_side.didUserMakeChanges = true;
        m_parts.frame->detachLayerGestures();
        border->setHidden(true);
    }
    m_side.didUserMakeChanges = true;
    if (auto& edited = editedLabel()) {
        edited->labelTextView->resignFirstResponder();
        edited->setUserInteractionEnabled(false);
    }
    m_parts.frame->dismissResizeBorder();

    auto container = m_parts.panels->layerContainerView();
    if (!container)
        return;
    auto record = std::make_shared<QVDrawingLayer>();
    record->layerName = "Text";
    record->layerID = base::UUID().uuidString();
    record->visible = true;
    record->imageView = ui::ImageView::create(container->bounds());
    record->imageView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    container->addSubview(record->imageView);

    double w = container->frame().size.width, h = container->frame().size.height;
    auto label = QVStickerLabelView::create({ 0, 0, 1.5 * w, 1.5 * w });
    double factor = w < h ? 0.5 * w / label->frame().size.width : 0.5 * h / label->frame().size.height;
    label->setTransform(label->transform().scaled(factor, factor));
    label->setCenter(container->center());
    label->delegate = weak;
    bar.applyDefaultsTo(*label);
    addTopTextLayer(record, label);
    label->setShowsContentShadow(true);
    container->addSubview(label);
    editedLabel() = label;
    label->setHidden(true);
    label->setUserInteractionEnabled(true);

    bar.applyDefaultEffectsTo(*label);

    base::DispatchQueue::main().asyncAfter(0.05, [weak, label, record] {
        if (auto self = weak.lock())
            self->showAddedLabel(label, record);
    });
    bar.showTitleModeSelected();
    base::DispatchQueue::main().async([weak] {
        if (auto self = weak.lock())
            self->placeAddedLabel();
    });
    frameNewLayer();
    base::DispatchQueue::main().asyncAfter(0.5, [weak] {
        if (auto self = weak.lock())
            self->m_parts.stack->attachTextLayerTapRecognizers();
    });
    showSwatchStrip();
    bar.updateTextToolControls(true);
    m_parts.list->reloadLayerPreviews();
}

std::optional<size_t> TextLabels::ownLayerIndex(const QVStickerLabelView& label) const
{
    auto& stack = *m_parts.stack;
    auto paired = labelpairing::labelsOfRecords(stack.layers, stack.labels);
    for (size_t index = 0; index < paired.size(); ++index)
        if (paired[index].get() == &label)
            return index;
    return std::nullopt;
}

std::shared_ptr<ui::ImageView> TextLabels::ownLayerView(const QVStickerLabelView& label, bool& active) const
{
    auto index = ownLayerIndex(label);
    if (!index)
        return nullptr;
    active = static_cast<int64_t>(*index) == m_parts.stack->activeLayerIndex;
    return m_parts.stack->layers[*index]->imageView;
}

void TextLabels::followLabel(ui::ImageView& view, const QVStickerLabelView& label)
{
    auto& text = *label.labelTextView;
    view.setTransform(gfx::AffineTransform::identity());
    view.setBounds(text.bounds());
    view.setFrame(text.frame());
    // The label's own turn and scale (its text view stands upright inside
    // it), as a side opened again places the view.
    view.setTransform(label.transform());
    view.setCenter(label.center());
}

void TextLabels::labelTextChanged(QVStickerLabelView& label)
{
    // A label standing on a text layer's view (the layer it shows) takes that
    // view along, whichever layer is chosen: another label on the same
    // centre, or the label being edited, never hands its size to the chosen
    // layer.
    bool onActiveLayer = false;
    if (auto own = ownLayerView(label, onActiveLayer)) {
        followLabel(*own, label);
        if (onActiveLayer && (!editedLabel() || editedLabel().get() == &label))
            hideResizeBorder();
        return;
    }
    // A label on no layer's centre yet (a new one, or one being moved): it
    // lays itself out again after its editing ended too (the filter result of
    // the whole card becomes the active layer just then), so only a text
    // layer's view follows it, and only for the label being edited or, with
    // none edited, the label standing on that layer.
    if (!m_parts.tools->isActiveLayerTextLayer() || (editedLabel() && editedLabel().get() != &label))
        return;
    auto active = m_parts.stack->activeLayerImageView();
    if (active && !editedLabel() && !labelpairing::sameCentre(active->center(), label.center()))
        return;
    if (active)
        followLabel(*active, label);
    hideResizeBorder();
}

void TextLabels::labelViewDidStartEditing(QVStickerLabelView& label)
{
    // Typing changes the card: without this a save after typing alone would
    // close the editor and drop the new text.
    m_side.didUserMakeChanges = true;
    if (!editedLabel()) {
        // The label typed into becomes the chosen layer too: the frame's
        // gestures and the commit of its transform act on the chosen layer's
        // own label, and would otherwise move this label with another
        // layer's view, or give it that view's turn.
        if (auto own = ownLayerIndex(label); own && static_cast<int64_t>(*own) != m_parts.stack->activeLayerIndex)
            m_parts.stack->changeActiveLayer(static_cast<int64_t>(*own));
        editedLabel() = std::static_pointer_cast<QVStickerLabelView>(label.sharedView());
    }
    // The screen hands a label's reports on to this part; the keys about to
    // be typed report here directly.
    label.delegate = weak_from_this();
}

void TextLabels::labelViewWillChangeText(QVStickerLabelView& label)
{
    m_parts.setters->labelWillChangeText(std::static_pointer_cast<QVStickerLabelView>(label.sharedView()));
}

void TextLabels::hideResizeBorder()
{
    if (auto& label = editedLabel())
        label->refitToText();
    if (auto border = m_parts.frame->resizingBorderView())
        border->setHidden(true);
    m_screen.atNextLayout([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& frame = *self->m_parts.frame;
        if (auto border = frame.resizingBorderView())
            border->setHidden(false);
        auto label = self->editedLabel();
        if (!label) {
            frame.dismissResizeBorder();
            return;
        }
        // The edited label's own layer, whichever is chosen; the chosen one
        // for a label on no layer's centre yet.
        bool onActiveLayer = false;
        auto imageView = self->ownLayerView(*label, onActiveLayer);
        if (!imageView)
            imageView = self->m_parts.stack->activeLayerImageView();
        if (imageView && label->labelTextView) {
            imageView->setTransform(gfx::AffineTransform::identity());
            imageView->setFrame(label->labelTextView->frame());
            imageView->setTransform(label->transform());
            imageView->setCenter(label->center());
        }
        frame.updateResizeBorderFrame();
    });
}

void TextLabels::keyboardDidHide()
{
    // The resize frame comes back around a label being edited, unless the
    // label was only tapped.
    auto label = editedLabel();
    if (label && label->isUserInteractionEnabled() && !m_parts.frame->isOnlyTap())
        m_parts.frame->setUpResizeButtonsAndView(*label);
}

} // namespace ornivel
