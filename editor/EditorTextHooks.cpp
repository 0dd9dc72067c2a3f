// What the text tool bar's font strip and value stepper do to the label
// being edited and to the defaults of the next label, and how the resize
// frame is fitted to a label again after its font or text changed or the
// keyboard went.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "components/ValueStepper.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "storage/QVDrawingLayer.h"

void EditorTextToolBar::fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font& font)
{
    auto label = m_editor.layerStack().currentlyEditingLabel;
    if (label && label->labelTextView)
        label->labelTextView->setFontName(font.fontName());
    m_defaults.defaultFontName = font.fontName();
    if (label && label->labelTextView)
        label->labelTextView->setTextAlignment(label->labelTextView->textAlignment());
    m_editor.hideResizeBorder();
}

void EditorTextToolBar::stepperValueChanged(ValueStepper& sender)
{
    double v = sender.value();
    auto label = m_editor.layerStack().currentlyEditingLabel;
    if (m_shadowEditingActive) {
        if (label)
            label->layer()->setShadowOpacity(v / 100);
        m_defaults.defaultShadowTransparency = v;
    } else if (m_strokeEditingActive) {
        m_defaults.defaultStrokeTransparency = v;
        if (label && label->labelTextView) {
            if (auto stroke = label->labelTextView->strokeColor())
                label->labelTextView->setStrokeColor(stroke->withAlpha(v / 100));
        }
    } else {
        if (label && label->labelTextView)
            label->labelTextView->setAlpha(v / 100);
        m_defaults.defaultLabelTransparency = v;
    }
    if (label && label->labelTextView)
        label->labelTextView->setTextAlignment(label->labelTextView->textAlignment());
}

void QVDrawingViewController::hideResizeBorder()
{
    if (layerStack().currentlyEditingLabel)
        layerStack().currentlyEditingLabel->refitWidth();
    if (auto border = layerFrame().resizingBorderView())
        border->setHidden(true);
    onNextLayout([](QVDrawingViewController& self) {
        auto border = self.layerFrame().resizingBorderView();
        if (border)
            border->setHidden(false);
        auto label = self.layerStack().currentlyEditingLabel;
        if (!label) {
            self.layerFrame().dismissResizeBorder();
            return;
        }
        auto record = self.layerStack().activeRecord();
        if (record && record->imageView && label->labelTextView) {
            auto& imageView = *record->imageView;
            imageView.setTransform(gfx::AffineTransform::identity());
            imageView.setFrame(label->labelTextView->frame());
            imageView.setTransform(label->transform());
            imageView.setCenter(label->center());
        }
        self.layerFrame().updateResizeBorderFrame();
    });
}

void QVDrawingViewController::keyboardDidHide(const base::Notification&)
{
    // The resize frame comes back around a label being edited, unless the
    // label was only tapped.
    auto label = layerStack().currentlyEditingLabel;
    if (label && label->isUserInteractionEnabled() && !layerFrame().isOnlyTap())
        layerFrame().setUpResizeButtonsAndView(*label);
}
