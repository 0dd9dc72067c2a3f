// What the text tool bar's font strip and value stepper do to the label
// being edited and to the defaults of the next label.
#include "editor/EditorTextToolBar.h"
#include "editor/text/TextLabels.h"

#include "components/ValueStepper.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/ui/Layer.h"

namespace ornivel {

// Applies a picked font or a stepper value to the label being edited and to the defaults for the
// next label. Both handlers work without an edited label; the defaults change all the same. The
// stepper's target depends on the mode flags the bar keeps: shadow, stroke, or else the text
// itself. Both end the label's change by setting its alignment to the value it already has, so
// that setter runs after the new look is in place.
void EditorTextToolBar::fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font& font)
{
    auto label = editedLabel();
    if (label && label->labelTextView)
        label->labelTextView->setFontName(font.fontName());
    m_defaults.defaultFontName = font.fontName();
    if (label && label->labelTextView)
        label->labelTextView->setTextAlignment(label->labelTextView->textAlignment());
    m_parts.labels->hideResizeBorder();
}

void EditorTextToolBar::stepperValueChanged(ValueStepper& sender)
{
    double v = sender.value();
    auto label = editedLabel();
    // Shadow is tested first, so it wins if both flags are set. The default keeps the percentage,
    // while the label gets a fraction: 40 becomes 0.4.
    if (m_shadowEditingActive) {
        if (label)
            label->layer()->setShadowOpacity(v / 100);
        m_defaults.defaultShadowTransparency = v;
    } else if (m_strokeEditingActive) {
        m_defaults.defaultStrokeTransparency = v;
        if (label && label->labelTextView) {
            // A text without a stroke colour gets none here; the new value then goes to the
            // default alone.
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

} // namespace ornivel
