// The editor's text labels: adding a label from the text defaults, the
// labels' call-backs, and the resize frame fitted to the edited label.
#include "editor/text/TextLabels.h"
#include "editor/CardSideState.h"

#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/layers/LayerParking.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/text/LabelPairing.h"
#include "editor/text/QVAttributedTextView.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/UUID.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {

// Adds a text label to the card in stages and keeps the active layer's image view and the resize
// frame matched to the label as it changes. An add builds the record, its image view and a hidden
// label at once, then finishes on the main queue: placement on a later turn, showing after 0.05 s,
// tap watching after 0.5 s. The edited label is a reference to a pointer held by the owner and is
// looked up again by the placing and showing steps, so it may have changed or be null by then.
TextLabels::TextLabels(CardSideState& side, Surroundings surroundings)
    : m_side(side)
    , m_around(std::move(surroundings))
{
}

// Works on the label and record captured at the add, but looks the edited label up afresh. The
// outline, shadow and reveal go to that current label and are skipped when there is none.
void TextLabels::showAddedLabel(const std::shared_ptr<QVStickerLabelView>& label, const std::shared_ptr<QVDrawingLayer>& record)
{
    auto& bar = m_around.toolBar();
    if (editedLabel())
        bar.applyDefaultOutlineAndShadowTo(*editedLabel());
    bar.syncTextControlsWithLabel();
    label->labelTextView->setAlignment(bar.defaults().currentTextAlignment.value_or(gfx::TextAlignment::Center));
    if (editedLabel())
        editedLabel()->setHidden(false);
    m_around.fitResizeBorder();
    // The size comes from the inner text view, but the centre and transform come from the label,
    // because the text view's own centre is measured inside the label and not on the card.
    if (record->imageView) {
        record->imageView->setBounds(label->labelTextView->bounds());
        record->imageView->setCenter(label->center());
        record->imageView->setTransform(label->transform());
    }
}

void TextLabels::placeAddedLabel()
{
    auto active = m_around.activeLayerView();
    auto label = editedLabel();
    if (!active || !label)
        return;
    auto center = active->center();
    m_around.noteLayerStart(center);
    // Undoing the add parks the label off the card.
    m_around.setters().setTranslate(center, label, kParkedLayerCenter);
    m_around.setters().setDeletedUndoLayerCenterPoint(kParkedLayerCenter);
    auto& zoom = m_around.cardZoom();
    auto scroll = zoom.projectScrollView();
    // On an unzoomed card the label is only centred here and stays hidden until showAddedLabel.
    // With an original scale of 1, a scale of 1 returns, while 2 goes on to show the label and lay
    // the border on its frame.
    if (!scroll || scroll->zoomScale() <= zoom.originalZoomScale()) {
        label->setCenter(center);
        return;
    }
    if (auto border = m_around.resizeBorder()) {
        border->setHidden(true);
        border->setFrame(label->frame());
        border->setHidden(false);
    }
    label->setHidden(false);
    m_around.placeResizeHandles();
}

void TextLabels::textButtonAddAction()
{
    auto& bar = m_around.toolBar();
    bar.resetToTitleMode();
    auto weak = weak_from_this();
    // The button stays off for one second, so a quick second tap does not add another label. The
    // timer holds it weakly and does nothing if the button is gone.
    if (auto button = m_around.addButton()) {
        button->setEnabled(false);
        std::weak_ptr<ui::Button> weakButton = button;
        base::DispatchQueue::main().asyncAfter(1.0, [weakButton] {
            if (auto again = weakButton.lock())
                again->setEnabled(true);
        });
    }
    // The transform in progress is kept before the gestures and border go, while the previous
    // layer is still the active one.
    if (auto border = m_around.resizeBorder(); border && !border->isHidden()) {
        m_around.keepActiveTransform();
        m_around.stopLabelEditing();
        m_side.didUserMakeChanges = true;
        m_around.releaseLayerGestures();
        border->setHidden(true);
    }
    m_side.didUserMakeChanges = true;
    if (auto& edited = editedLabel()) {
        edited->labelTextView->resignFirstResponder();
        edited->setUserInteractionEnabled(false);
    }
    m_around.removeResizeBorder();

    // Without a card view nothing is added, though the previous edit is already closed and the
    // card already marked as changed.
    auto container = m_around.cardView();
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
    // Scales the label to half the card's shorter side. A 300 by 400 card gives a 450 point square
    // and a factor of 150 / 450 = 1/3, shown at 150; a 400 by 300 card gives 600 and 0.25, again
    // 150.
    double factor = w < h ? 0.5 * w / label->frame().size.width : 0.5 * h / label->frame().size.height;
    label->setTransform(label->transform().scaled(factor, factor));
    label->setCenter(container->center());
    label->delegate = weak;
    bar.applyDefaultsTo(*label);
    m_around.addTopTextLayer(record, label);
    label->setShowsContentShadow(true);
    container->addSubview(label);
    // Writes into the owner's pointer. Until then, labelTextChanged ignores reports from the new
    // label if an older one is still the edited label.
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
    m_around.frameNewLayer();
    base::DispatchQueue::main().asyncAfter(0.5, [weak] {
        if (auto self = weak.lock())
            self->m_around.watchTextLayerTaps();
    });
    m_around.showSwatchStrip();
    bar.updateTextToolControls(true);
    m_around.refreshLayerPreviews();
}

void TextLabels::labelTextChanged(QVStickerLabelView& label)
{
    // A label lays itself out again after its editing ended too (the filter
    // result of the whole card becomes the active layer just then): only a
    // text layer's view follows its label, and only the label being edited
    // or, with none edited, the label standing on that layer.
    if (!m_around.activeLayerIsText() || (editedLabel() && editedLabel().get() != &label))
        return;
    auto active = m_around.activeLayerView();
    if (active && !editedLabel() && !labelpairing::sameCentre(active->center(), label.center()))
        return;
    // The old transform is cleared before the frame is set and the new one goes on afterwards, so
    // the frame is not applied through a leftover rotation or scale. The centre is set last, in
    // the card's coordinates.
    if (active) {
        auto& text = *label.labelTextView;
        active->setTransform(gfx::AffineTransform::identity());
        active->setBounds(text.bounds());
        active->setFrame(text.frame());
        active->setTransform(text.transform());
        active->setCenter(label.center());
    }
    hideResizeBorder();
}

void TextLabels::labelViewDidStartEditing(QVStickerLabelView& label)
{
    // Typing changes the card: without this a save after typing alone would
    // close the editor and drop the new text.
    m_side.didUserMakeChanges = true;
    // A label already being edited is kept; only an empty slot is filled, with a shared pointer
    // obtained from the label itself.
    if (!editedLabel())
        editedLabel() = std::static_pointer_cast<QVStickerLabelView>(label.sharedView());
}

// Hides the border now and defers the fitting to the next layout pass, when the label is looked up
// again. If none is being edited by then, the frame is removed instead of fitted.
void TextLabels::hideResizeBorder()
{
    if (auto& label = editedLabel())
        label->refitWidth();
    if (auto border = m_around.resizeBorder())
        border->setHidden(true);
    m_around.atNextLayout([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& around = self->m_around;
        if (auto border = around.resizeBorder())
            border->setHidden(false);
        auto label = self->editedLabel();
        if (!label) {
            around.removeResizeBorder();
            return;
        }
        auto imageView = around.activeLayerView();
        if (imageView && label->labelTextView) {
            imageView->setTransform(gfx::AffineTransform::identity());
            imageView->setFrame(label->labelTextView->frame());
            imageView->setTransform(label->transform());
            imageView->setCenter(label->center());
        }
        around.fitResizeBorder();
    });
}

// A label whose touches were switched off, as textButtonAddAction does to the previous one, gets
// no frame back.
void TextLabels::keyboardDidHide()
{
    // The resize frame comes back around a label being edited, unless the
    // label was only tapped.
    auto label = editedLabel();
    if (label && label->isUserInteractionEnabled() && !m_around.labelOnlyTapped())
        m_around.frameLabel(*label);
}

} // namespace ornivel
