// The card editor's text styling: the title, shadow and stroke modes, the
// controls that follow the label being edited, colour choice, alignment,
// sizes, shadow offsets and underline.
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPaintTools.h"

#include "components/SwatchColorPicker.h"
#include "editor/EditorDevice.h"
#include "components/ValueStepper.h"
#include "editor/text/BundleImage.h"
#include "editor/text/FPFontPickerView.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "storage/QVDrawingLayer.h"

#include <cmath>

namespace {

// Picks which colour of the label matchSwatch looks up in the strip, and with it the pair of
// editor defaults (colour and index) that the lookup is compared with and may correct.
enum class SwatchKind { Text, Shadow, Stroke };

// A null entry is skipped, so callers can list controls without checking which of them exist.
void showControls(std::initializer_list<std::shared_ptr<ui::View>> views, bool shown)
{
    for (auto& view : views)
        if (view)
            view->setHidden(!shown);
}

// The underline buttons' pictures, one row per style, in the order none, single, double.
struct UnderlineImages {
    // The style acts as the key of the row. Thick has no button of its own: its picture goes on
    // the single button, which stands for both Single and Thick.
    gfx::UnderlineStyle style;
    const char* none;
    const char* single;
    const char* doubled;
};
// Each row names one active picture and two inactive ones, so applying a row also clears the
// highlight left by the previous style. A new underline style needs a row here, or
// showUnderlineImages will leave the old pictures standing.
constexpr UnderlineImages kUnderlineImages[] = {
    { gfx::UnderlineStyle::None, "text_underline_none", "text_underline_single_inactive", "text_underline_double_inactive" },
    { gfx::UnderlineStyle::Single, "text_underline_none_inactive", "text_underline_single", "text_underline_double_inactive" },
    { gfx::UnderlineStyle::Thick, "text_underline_none_inactive", "text_underline_thick", "text_underline_double_inactive" },
    { gfx::UnderlineStyle::Double, "text_underline_none_inactive", "text_underline_single_inactive", "text_underline_double" },
};

}

// Re-applying a label's own alignment lays its text out again.
static void relayoutLabel(const std::shared_ptr<QVStickerLabelView>& label)
{
    if (label)
        label->labelTextView->setAlignment(label->labelTextView->alignment());
}

static void showUnderlineImages(QVDrawingViewController& editor, gfx::UnderlineStyle style)
{
    // Searches the table for the style's row and sets the three buttons from it. A style without a
    // row changes nothing, and each button is checked separately because any of them may be
    // absent.
    for (auto& row : kUnderlineImages) {
        if (row.style != style)
            continue;
        if (editor.underlineNone)
            editor.underlineNone->setImage(bundleImage(row.none), ui::ControlState::Normal);
        if (editor.underlineSingle)
            editor.underlineSingle->setImage(bundleImage(row.single), ui::ControlState::Normal);
        if (editor.underlineDouble)
            editor.underlineDouble->setImage(bundleImage(row.doubled), ui::ControlState::Normal);
    }
}

// Equal as the eye sees them: the same components, whichever colour space
// they were made in (white as a grey and white as RGB are one swatch).
static bool sameColor(const std::optional<gfx::Color>& a, const std::optional<gfx::Color>& b)
{
    // Two missing colours count as equal and one missing colour never equals a present one.
    // matchSwatch relies on this when both the label and the default have no colour.
    if (!a || !b)
        return !a && !b;
    // Exact equality is tried first, so colours that cannot be turned into RGBA can still match
    // themselves. Below this point such a colour matches nothing.
    if (*a == *b)
        return true;
    auto x = a->rgba(), y = b->rgba();
    if (!x || !y)
        return false;
    // The tolerance is about half of one 8-bit step (1/255 is roughly 0.0039, 1/512 roughly
    // 0.00195). Components 0.500 and 0.501 are therefore the same, while 128/255 and 129/255 stay
    // different.
    auto near = [](double p, double q) { return std::abs(p - q) < 1.0 / 512; };
    return near(x->red, y->red) && near(x->green, y->green) && near(x->blue, y->blue) && near(x->alpha, y->alpha);
}

// Shows, without reporting it, the swatch of the label's colour of a kind.
// Display only: selecting here must not recolour the label or mark the card
// changed, so the strip is told silently.
static void matchSwatch(QVDrawingViewController& editor, SwatchKind kind)
{
    auto strip = editor.paintTools().mainColorPickerView();
    if (!strip)
        return;
    // With no label being edited, labelColor stays empty. That equals the default only if the
    // default is empty too; otherwise the strip is given index -1.
    auto label = editor.currentlyEditingLabel;
    std::optional<gfx::Color> labelColor;
    // These point into the editor itself, so the correction of the default index further down is
    // written straight to the editor's field for the chosen kind.
    std::optional<gfx::Color>* defaultColor = nullptr;
    int64_t* defaultIndex = nullptr;
    switch (kind) {
    case SwatchKind::Text:
        if (label)
            labelColor = label->labelTextView->foregroundColor();
        defaultColor = &editor.defaultLabelColor;
        defaultIndex = &editor.defaultLabelColorIndex;
        break;
    case SwatchKind::Shadow:
        // A shadow with zero opacity cannot be seen, so its colour is treated as missing instead
        // of being shown as chosen.
        if (label && label->layer()->shadowOpacity() > 0)
            labelColor = label->layer()->shadowColor();
        defaultColor = &editor.defaultShadowLabelColor;
        defaultIndex = &editor.defaultShadowLabelColorIndex;
        break;
    case SwatchKind::Stroke:
        if (label)
            labelColor = label->labelTextView->strokeColor();
        defaultColor = &editor.defaultStrokeLabelColor;
        defaultIndex = &editor.defaultStrokeLabelColorIndex;
        break;
    }
    const auto& colors = strip->colors();
    // Gives the position of the first swatch that matches, or -1 when the colour is missing or not
    // in the strip. With near-equal swatches the lower index wins.
    auto indexOf = [&](const std::optional<gfx::Color>& color) -> int64_t {
        if (!color)
            return -1;
        for (size_t i = 0; i < colors.size(); ++i)
            if (sameColor(colors[i], color))
                return static_cast<int64_t>(i);
        return -1;
    };
    if (sameColor(labelColor, *defaultColor)) {
        // The default index must name the default colour's swatch (or none):
        // a stale index would show another colour as chosen.
        *defaultIndex = indexOf(*defaultColor);
        strip->selectSwatch(*defaultIndex, true);
        relayoutLabel(label);
        return;
    }
    // The label differs from the default here, so the editor's default colour and index are left
    // as they are and only the strip's selection follows the label.
    strip->selectSwatch(indexOf(labelColor), true);
    relayoutLabel(label);
}

// A label's look as the styling controls change it.
struct LabelStyle {
    // The two text colours are optional so that a label without one is recorded, and later
    // restored, as having none.
    std::optional<gfx::Color> foreground;
    std::optional<gfx::Color> stroke;
    // Held with the sign the label uses, which is the negative of the slider's value (see
    // sizeSliderChanged).
    double strokeWidth { 0 };
    gfx::UnderlineStyle underline { gfx::UnderlineStyle::None };
    gfx::TextAlignment alignment { gfx::TextAlignment::Natural };
    gfx::Color shadowColor;
    gfx::Size shadowOffset;
    double shadowRadius { 0 };
    double shadowOpacity { 0 };

    // Takes a copy of the values, so later changes to the label do not alter the record. The list
    // is matched to the fields by position: a new field must be added at the same place in both,
    // and in applyTo as well. Text, font and the view's alpha are not recorded, so restoring a
    // look leaves them alone.
    static LabelStyle of(QVStickerLabelView& label)
    {
        auto& text = *label.labelTextView;
        auto& layer = *label.layer();
        return { text.foregroundColor(), text.strokeColor(), text.strokeWidth(), text.underline(), text.alignment(),
            layer.shadowColor(), layer.shadowOffset(), layer.shadowRadius(), layer.shadowOpacity() };
    }
    // Writes every recorded field, including those the action did not touch, so the label ends
    // with exactly the recorded look whatever changed in between.
    void applyTo(QVStickerLabelView& label) const
    {
        auto& text = *label.labelTextView;
        text.setForegroundColor(foreground);
        text.setStrokeColor(stroke);
        text.setStrokeWidth(strokeWidth);
        text.setUnderline(underline);
        text.setAlignment(alignment);
        auto& layer = *label.layer();
        layer.setShadowColor(shadowColor);
        layer.setShadowOffset(shadowOffset);
        layer.setShadowRadius(shadowRadius);
        layer.setShadowOpacity(shadowOpacity);
    }
};

// Puts a label back to a recorded look, undoably (the redo returns to the look it has now).
static void restoreLabelStyle(QVDrawingViewController& editor, const std::shared_ptr<QVStickerLabelView>& label, const LabelStyle& style)
{
    // The present look must be read before the style is applied, or the opposite step would record
    // the look just restored. Going from look A to B, an undo records B and applies A; the redo
    // then records A and applies B, and so on in turn.
    auto now = LabelStyle::of(*label);
    // The step holds the label by shared pointer, so the label lives at least as long as the step
    // does. The editor is not captured: it arrives as the target.
    editor.undoManager()->registerUndo(editor.sharedEditor(), [label, now](QVDrawingViewController& target) {
        restoreLabelStyle(target, label, now);
    });
    style.applyTo(*label);
    editor.updateUndoRedoButtons();
}

// Call this before changing the label, since the look is read at once. Without a label there is
// nothing to restore and no step is added, so the styling methods may call it unconditionally.
void QVDrawingViewController::registerLabelStyleUndo()
{
    // One step per styling action: the undo brings back the look before it.
    auto label = currentlyEditingLabel;
    if (!label)
        return;
    auto before = LabelStyle::of(*label);
    undoManager()->registerUndo(sharedEditor(), [label, before](QVDrawingViewController& editor) {
        restoreLabelStyle(editor, label, before);
    });
    updateUndoRedoButtons();
}

// Brings the controls into line with the label being edited, or with the defaults where there is
// none. It reads the mode flags for the stepper, so a caller that switches mode must set them
// first, as seUpforTitleEditing does. The text colour's swatch is selected last, whichever mode is
// active.
void QVDrawingViewController::syncTextControlsWithLabel()
{
    if (fontPickerView)
        fontPickerView->setFont(gfx::Font::named(currentlyEditingLabel ? currentlyEditingLabel->labelTextView->fontName() : defaultFontName, 1));
    auto style = currentlyEditingLabel ? currentlyEditingLabel->labelTextView->underline() : gfx::UnderlineStyle::None;
    // The style can be Double, Single or Thick only when a label supplied it, which is why the
    // label is used below without another check. The style also becomes the editor's default.
    switch (style) {
    case gfx::UnderlineStyle::Double:
    case gfx::UnderlineStyle::Single:
    case gfx::UnderlineStyle::Thick:
        currentlyEditingLabel->labelTextView->setUnderline(style);
        defaultUnderlineStyle = style;
        showUnderlineImages(*this, style);
        break;
    // Reached for a label without underline and also when no label is being edited; both reset the
    // default underline style to None.
    default:
        setUnderlineStyleNone();
        break;
    }
    if (stepper) {
        // Written from code: the stepper does not report these as changes,
        // so showing a label's opacity never rewrites it.
        if (titleEditingActive)
            stepper->setValue(currentlyEditingLabel ? std::trunc(currentlyEditingLabel->labelTextView->alpha() * 100) : defaultLabelTransparency);
        else if (shadowEditingActive)
            stepper->setValue(defaultShadowTransparency);
        else if (strokeEditingActive)
            stepper->setValue(defaultStrokeTransparency);
    }
    if (textBlackOverviewBackground) {
        // Only controls that sit directly in the bar are raised. They are raised one after
        // another, so the last in the list ends on top.
        for (auto front : std::initializer_list<std::shared_ptr<ui::View>> { stepper, sizeSlider, offsetXSlider, offsetYSlider })
            if (front && front->superview() == textBlackOverviewBackground)
                textBlackOverviewBackground->bringSubviewToFront(front);
    }
    if (offsetXSlider)
        offsetXSlider->setValue(0);
    if (offsetYSlider)
        offsetYSlider->setValue(0);
    matchSwatch(*this, SwatchKind::Text);
}

// Without a label only the font picker is updated, to the default font; the underline, stepper and
// swatch keep what they show.
void QVDrawingViewController::syncTextToolControls()
{
    if (currentlyEditingLabel) {
        syncTextControlsWithLabel();
        return;
    }
    if (fontPickerView)
        fontPickerView->setFont(gfx::Font::named(defaultFontName, 1));
}

// Switches to title mode at once, without the slides and delay of seUpforTitleEditing. The
// button's light grey background serves as the sign that the mode is already shown: if it is grey,
// or the button is gone, neither the colours nor the mode flags are touched.
void QVDrawingViewController::showTitleModeSelected()
{
    auto title = titleEditButton.lock();
    if (!title || title->backgroundColor() == gfx::Color::lightGray())
        return;
    title->setBackgroundColor(gfx::Color::lightGray());
    if (auto stroke = strokeEditButton.lock())
        stroke->setBackgroundColor(gfx::Color::clear());
    if (auto shadow = shadowEditButton.lock())
        shadow->setBackgroundColor(gfx::Color::clear());
    // At most one of the three flags may be set, because the styling methods test them in if-else
    // chains and act on the first that is true.
    titleEditingActive = true;
    shadowEditingActive = false;
    strokeEditingActive = false;
}

// Over 0.4 s the chosen mode's button turns light grey and the other two clear.
static void highlightModeButton(QVDrawingViewController& editor, const std::shared_ptr<ui::Button>& chosen)
{
    // The buttons are copied into a vector because the animation block needs to own them.
    // Capturing the initializer list itself would keep only a view of an array that ends with this
    // function.
    auto buttons = { editor.titleEditButton.lock(), editor.strokeEditButton.lock(), editor.shadowEditButton.lock() };
    std::vector<std::shared_ptr<ui::Button>> all(buttons);
    ui::View::animate(0.4, [all, chosen] {
        for (auto& button : all)
            if (button)
                button->setBackgroundColor(button == chosen ? gfx::Color::lightGray() : gfx::Color::clear());
    });
}

// Does nothing without a label or when title mode is already on. The old mode's controls slide out
// first, and the new ones come in from a block run 0.4 s later, the time that the two 0.2 s slides
// of the stroke and shadow modes take.
void QVDrawingViewController::seUpforTitleEditing()
{
    if (!currentlyEditingLabel || titleEditingActive)
        return;
    // Must come before the flags change: the slide-out looks at them to find which mode's controls
    // are on screen.
    animateOutEditingModeControls();
    titleEditingActive = true;
    shadowEditingActive = false;
    strokeEditingActive = false;
    syncTextControlsWithLabel();
    auto weak = weakEditor();
    // The block holds the editor weakly, so a pending mode change does not keep a closed editor
    // alive; if it has gone, the block does nothing.
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto editor = weak.lock();
        if (!editor)
            return;
        editor->animateInEditingModeControls();
        highlightModeButton(*editor, editor->titleEditButton.lock());
        matchSwatch(*editor, SwatchKind::Text);
        // The font strip takes the place of the sliders and underline buttons, so showing it hides
        // all of those. While the strip does not accept touches, this exchange is skipped.
        if (editor->fontPickerView && editor->fontPickerView->isUserInteractionEnabled()) {
            editor->fontPickerView->setHidden(false);
            showControls({ editor->sizeSliderLabel, editor->sizeSlider, editor->offsetXSliderLabel, editor->offsetXSlider,
                             editor->offsetYSliderLabel, editor->offsetYSlider, editor->underlineNone, editor->underlineSingle,
                             editor->underlineDouble },
                false);
        }
    });
}

// Works in the same order as seUpforTitleEditing: slide out under the old flags, set the new
// flags, then fill and slide in the shadow controls after 0.4 s. The size slider is shared with
// stroke mode, so its caption, frame and value are set anew each time.
void QVDrawingViewController::seUpForShadowEditing()
{
    if (!currentlyEditingLabel || shadowEditingActive)
        return;
    animateOutEditingModeControls();
    shadowEditingActive = true;
    titleEditingActive = false;
    strokeEditingActive = false;
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto editor = weak.lock();
        if (!editor)
            return;
        highlightModeButton(*editor, editor->shadowEditButton.lock());
        matchSwatch(*editor, SwatchKind::Shadow);
        // A visible font strip means title mode was left, where the size slider and its caption
        // had been hidden; they are brought back here.
        if (editor->fontPickerView && !editor->fontPickerView->isHidden()) {
            editor->fontPickerView->setHidden(true);
            showControls({ editor->sizeSliderLabel, editor->sizeSlider }, true);
        }
        showControls({ editor->underlineNone, editor->underlineSingle, editor->underlineDouble }, false);
        showControls({ editor->offsetXSliderLabel, editor->offsetXSlider, editor->offsetYSliderLabel, editor->offsetYSlider }, true);
        if (editor->sizeSliderLabel) {
            editor->sizeSliderLabel->setText("Shadow Size");
            editor->sizeSliderLabel->setTextAlignment(gfx::TextAlignment::Right);
        }
        if (auto slider = editor->sizeSlider) {
            // Hidden while it is resized and moved, so that the jump to its starting place is not
            // seen. It is shown again once animateInEditingModeControls has placed it.
            slider->setHidden(true);
            // The frame gives the slider its size for this mode. Its final centre comes from
            // animateInEditingModeControls.
            slider->setFrame(editor->sizeSliderShadowFrame);
            slider->setCenter({ editor->view()->center().x, slider->center().y });
            // On the 4.7- and 5.5-inch phones the opacity stepper reaches down
            // to 10 points above the slider: the caption sits a little lower there.
            double captionGap = !editor::isPad() && editor::isSixClassPhone() ? 6 : 10;
            if (auto caption = editor->sizeSliderLabel)
                caption->setCenter({ editor->view()->center().x, slider->center().y - 0.5 * slider->frame().height() - captionGap });
            slider->setMaximumValue(10);
            if (editor->currentlyEditingLabel)
                slider->setValue(editor->currentlyEditingLabel->layer()->shadowRadius());
        }
        // The layer keeps opacity as a fraction and the stepper works in percent: 0.75 is shown as
        // 75.
        if (editor->stepper && editor->currentlyEditingLabel)
            editor->stepper->setValue(editor->currentlyEditingLabel->layer()->shadowOpacity() * 100);
        editor->animateInEditingModeControls();
        if (editor->sizeSlider)
            editor->sizeSlider->setHidden(false);
    });
}

// The counterpart of seUpForShadowEditing for the outline: it shows the underline buttons, hides
// the shadow offset controls and turns the shared size slider into a width slider.
void QVDrawingViewController::seUpforStrokeEditing()
{
    if (!currentlyEditingLabel || strokeEditingActive)
        return;
    animateOutEditingModeControls();
    strokeEditingActive = true;
    titleEditingActive = false;
    shadowEditingActive = false;
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto editor = weak.lock();
        if (!editor)
            return;
        matchSwatch(*editor, SwatchKind::Stroke);
        highlightModeButton(*editor, editor->strokeEditButton.lock());
        if (editor->fontPickerView && !editor->fontPickerView->isHidden()) {
            editor->fontPickerView->setHidden(true);
            showControls({ editor->sizeSliderLabel, editor->sizeSlider }, true);
        }
        showControls({ editor->underlineNone, editor->underlineSingle, editor->underlineDouble }, true);
        showControls({ editor->offsetXSliderLabel, editor->offsetXSlider, editor->offsetYSliderLabel, editor->offsetYSlider }, false);
        if (editor->sizeSliderLabel) {
            editor->sizeSliderLabel->setText("Stroke Size");
            editor->sizeSliderLabel->setTextAlignment(gfx::TextAlignment::Center);
        }
        if (auto slider = editor->sizeSlider) {
            slider->setFrame(editor->sizeSliderOriginalFrame);
            // Puts the slider on the row of the horizontal offset slider, which is hidden in this
            // mode; without that slider it keeps its own height.
            double y = editor->offsetXSlider ? editor->offsetXSlider->center().y : slider->center().y;
            slider->setCenter({ editor->view()->center().x, y });
            if (auto caption = editor->sizeSliderLabel)
                caption->setCenter({ editor->view()->center().x, slider->center().y - 0.5 * slider->frame().height() });
            // Shows the width last chosen on the slider, which is kept positive, and not the
            // negated width stored in the label.
            slider->setValue(editor->strokeLabelWidth);
            slider->setHidden(true);
            slider->setMaximumValue(10);
        }
        editor->animateInEditingModeControls();
        if (editor->sizeSlider)
            editor->sizeSlider->setHidden(false);
        // Stroke opacity has no field of its own: it is the alpha of the stroke colour, so 0.4
        // shows as 40. A label without a stroke colour leaves the stepper unchanged.
        if (auto label = editor->currentlyEditingLabel; label && label->labelTextView->strokeColor() && editor->stepper) {
            editor->stepper->setValue(label->labelTextView->strokeColor()->alpha() * 100);
            relayoutLabel(label);
        }
    });
}

// Sends the chosen colour to one target. Shadow mode comes first, then stroke, then title text if
// the tools menu is closed, then the open tools menu, and last the brush. In the three label modes
// the colour also becomes the default, even with no label to colour.
void QVDrawingViewController::didSelectColorAtIndex(SwatchColorPicker&, int64_t index, gfx::Color color)
{
    auto label = currentlyEditingLabel;
    // The same conditions as the three label branches below, tested ahead of them because the undo
    // step must record the look before the colour changes. Tool and brush colours add no label
    // step.
    if (shadowEditingActive || strokeEditingActive || (titleEditingActive && !paintTools().toolsMenuActive()))
        registerLabelStyleUndo();
    if (shadowEditingActive) {
        defaultShadowLabelColorIndex = index;
        defaultShadowLabelColor = color;
        if (label)
            label->layer()->setShadowColor(color);
    } else if (strokeEditingActive) {
        defaultStrokeLabelColorIndex = index;
        defaultStrokeLabelColor = color;
        if (label)
            label->labelTextView->setStrokeColor(color);
        // The new colour brings its own alpha, so the stepper is moved to match: an alpha of 0.5
        // shows as 50.
        if (stepper)
            stepper->setValue(color.alpha() * 100);
    } else if (titleEditingActive && !paintTools().toolsMenuActive()) {
        defaultLabelColorIndex = index;
        base::log(std::to_string(index));
        defaultLabelColor = color;
        if (label)
            label->labelTextView->setForegroundColor(color);
    } else if (paintTools().toolsMenuActive()) {
        // An index outside the layer list gives a null record, which skips the tinting while the
        // tools colour below is still set.
        auto record = activeLayerIndex >= 0 && activeLayerIndex < static_cast<int64_t>(layers.size()) ? layers[activeLayerIndex] : nullptr;
        // Only a layer named "Vector" with an image view is recoloured, by replacing its image
        // with a tinted one; the previews are then rebuilt to show it.
        if (record && record->layerName == "Vector" && record->imageView) {
            record->imageView->setImage(tintedImage(record->imageView->image(), color));
            reloadLayerPreviews();
        }
        paintTools().setDefaultToolsColor(color);
        didUserMakeChanges = true;
        return;
    } else {
        // A brush colour affects strokes still to be drawn, so this branch returns without marking
        // the card as changed.
        paintTools().setBrushColorTint(color);
        relayoutLabel(label);
        return;
    }
    didUserMakeChanges = true;
    relayoutLabel(label);
}

// Each call moves the label one step round the cycle left, centre, right and back to left. Any
// other alignment, such as Natural, stays as it is.
void QVDrawingViewController::seUpforAlignmentEditing()
{
    registerLabelStyleUndo();
    if (currentlyEditingLabel) {
        auto& text = *currentlyEditingLabel->labelTextView;
        switch (text.alignment()) {
        case gfx::TextAlignment::Left:
            text.setAlignment(gfx::TextAlignment::Center);
            break;
        case gfx::TextAlignment::Center:
            text.setAlignment(gfx::TextAlignment::Right);
            break;
        case gfx::TextAlignment::Right:
            text.setAlignment(gfx::TextAlignment::Left);
            break;
        default:
            break;
        }
    }
    base::log("test alignment se aktivirao");
}

// Serves both modes that share the slider: shadow radius in one, stroke width in the other. The
// value is also kept as the default for that mode, with or without a label.
void QVDrawingViewController::sizeSliderChanged(double value)
{
    // A drag reports many values but should be undone in one go. Once the flag says the drag has
    // its step, no more are added; a change outside such a drag records its own.
    if (!m_sliderDragRegistered)
        registerLabelStyleUndo();
    if (shadowEditingActive) {
        if (currentlyEditingLabel)
            currentlyEditingLabel->layer()->setShadowRadius(value);
        defaultShadowSize = value;
    } else if (strokeEditingActive) {
        if (currentlyEditingLabel)
            currentlyEditingLabel->labelTextView->setStrokeWidth(-value);
        strokeLabelWidth = value;
        defaultStrokeSize = value;
    }
    relayoutLabel(currentlyEditingLabel);
}

// Changes the horizontal part of the shadow offset and carries the vertical part over: with an
// offset of (2, 3), a value of 5 gives (5, 3).
void QVDrawingViewController::offsetWidthSliderChanged(double value)
{
    if (!m_sliderDragRegistered)
        registerLabelStyleUndo();
    if (currentlyEditingLabel) {
        auto offset = currentlyEditingLabel->layer()->shadowOffset();
        currentlyEditingLabel->layer()->setShadowOffset({ value, offset.height });
    }
    defaultShadowOffsetX = value;
}

// The vertical twin of offsetWidthSliderChanged: with an offset of (2, 3), a value of 5 gives (2,
// 5).
void QVDrawingViewController::offsetHeightSliderChanged(double value)
{
    if (!m_sliderDragRegistered)
        registerLabelStyleUndo();
    if (currentlyEditingLabel) {
        auto offset = currentlyEditingLabel->layer()->shadowOffset();
        currentlyEditingLabel->layer()->setShadowOffset({ offset.width, value });
    }
    defaultShadowOffsetY = value;
}

// Records no undo step, unlike the Single and Double setters. syncTextControlsWithLabel also calls
// it just to show a label's state, and that must not add a step.
void QVDrawingViewController::setUnderlineStyleNone()
{
    if (currentlyEditingLabel)
        currentlyEditingLabel->labelTextView->setUnderline(gfx::UnderlineStyle::None);
    defaultUnderlineStyle = gfx::UnderlineStyle::None;
    showUnderlineImages(*this, gfx::UnderlineStyle::None);
    relayoutLabel(currentlyEditingLabel);
}

// Repeated calls switch the label between Single and Thick: from Single it goes to Thick, and from
// None, Thick or Double to Single. Without a label the result is Single.
void QVDrawingViewController::setUnderlineStyleSingle()
{
    registerLabelStyleUndo();
    auto style = currentlyEditingLabel && currentlyEditingLabel->labelTextView->underline() == gfx::UnderlineStyle::Single
        ? gfx::UnderlineStyle::Thick : gfx::UnderlineStyle::Single;
    if (currentlyEditingLabel)
        currentlyEditingLabel->labelTextView->setUnderline(style);
    defaultUnderlineStyle = style;
    showUnderlineImages(*this, style);
    relayoutLabel(currentlyEditingLabel);
}

// Unlike the single button this one has no second state: calling it on a double underline leaves
// it double.
void QVDrawingViewController::setUnderlineStyleDouble()
{
    registerLabelStyleUndo();
    if (currentlyEditingLabel)
        currentlyEditingLabel->labelTextView->setUnderline(gfx::UnderlineStyle::Double);
    defaultUnderlineStyle = gfx::UnderlineStyle::Double;
    showUnderlineImages(*this, gfx::UnderlineStyle::Double);
    relayoutLabel(currentlyEditingLabel);
}

// Stops touches on the save, vector and import tabs for 0.6 s. The vector tab's own touch state is
// the lock: if it is already off, the call returns, so a call at 0.3 s neither extends the first
// lock nor starts a second timer. Without a vector tab nothing is locked.
void QVDrawingViewController::lockTabButtonsBriefly()
{
    auto vector = vectorTabButton.lock();
    if (!vector || !vector->isUserInteractionEnabled())
        return;
    auto save = saveTabButton.lock();
    auto import = importTabButton.lock();
    for (auto& button : { save, vector, import })
        if (button)
            button->setUserInteractionEnabled(false);
    // Weak pointers let the buttons go away during the wait; those that have gone are skipped when
    // touches are turned back on.
    std::weak_ptr<ui::Button> weakSave = save, weakVector = vector, weakImport = import;
    base::DispatchQueue::main().asyncAfter(0.6, [weakSave, weakVector, weakImport] {
        for (auto& weak : { weakSave, weakVector, weakImport })
            if (auto button = weak.lock())
                button->setUserInteractionEnabled(true);
    });
}

// Locks the tabs, then 0.05 s later colours the vector tab's title: the secondary colour if the
// given tab is "Vector", dark grey for any other. The name is copied into the block because the
// caller's string may be gone by then.
void QVDrawingViewController::resetVectorTabTitleColor(const std::string& tabName)
{
    lockTabButtonsBriefly();
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.05, [weak, tabName] {
        auto editor = weak.lock();
        if (!editor)
            return;
        if (auto vector = editor->vectorTabButton.lock())
            vector->setTitleColor(tabName == "Vector" ? editor->colorFromHex(editor->globalHEXColorSecondary, 0.9) : gfx::Color::darkGray(),
                ui::ControlState::Normal);
    });
}

namespace {

// A control mirrored in x lies off the bar's left edge.
void mirrorInX(std::initializer_list<std::shared_ptr<ui::View>> views)
{
    // Only the sign of x changes, so a centre at 120 goes to -120 at the same height, and a view
    // whose left edge was at or beyond 0 ends wholly to the left of it. A second call would bring
    // the view back, so each slide-out must mirror a control once.
    for (auto const& view : views)
        if (view)
            view->setCenter({ -view->center().x, view->center().y });
}

}

// Slides out the controls of the mode whose flag is set, so it must run before the flags change.
// Stroke and shadow take two slides of 0.2 s, the second started when the first ends; the title's
// font strip takes one of 0.3 s. With no mode set nothing moves.
void QVDrawingViewController::animateOutEditingModeControls()
{
    auto weak = weakEditor();
    // The size slider and its caption leave last, after the mode's own controls.
    auto thenSizeSlider = [weak](bool) {
        ui::View::animate(0.2, [weak] {
            if (auto editor = weak.lock())
                mirrorInX({ editor->sizeSlider, editor->sizeSliderLabel });
        });
    };
    if (strokeEditingActive) {
        // The row's height is read before anything moves. In the first slide the slider and
        // caption leave while the underline buttons move onto their row; in the second the buttons
        // leave along it.
        double sliderY = sizeSlider ? sizeSlider->center().y : 0;
        ui::View::animate(0.2, [weak, sliderY] {
            auto editor = weak.lock();
            if (!editor)
                return;
            mirrorInX({ editor->sizeSlider, editor->sizeSliderLabel });
            for (auto const& button : { editor->underlineNone, editor->underlineSingle, editor->underlineDouble })
                if (button)
                    button->setCenter({ button->center().x, sliderY });
        }, [weak](bool) {
            ui::View::animate(0.2, [weak] {
                if (auto editor = weak.lock())
                    mirrorInX({ editor->underlineNone, editor->underlineSingle, editor->underlineDouble });
            });
        });
    } else if (shadowEditingActive) {
        // The offset sliders and captions leave first while the size slider and its caption move
        // into the row they free; thenSizeSlider then takes those two out.
        double sliderY = offsetXSlider ? offsetXSlider->center().y : 0;
        double captionY = offsetXSliderLabel ? offsetXSliderLabel->center().y : 0;
        ui::View::animate(0.2, [weak, sliderY, captionY] {
            auto editor = weak.lock();
            if (!editor)
                return;
            mirrorInX({ editor->offsetXSlider, editor->offsetYSlider, editor->offsetXSliderLabel, editor->offsetYSliderLabel });
            if (editor->sizeSlider)
                editor->sizeSlider->setCenter({ editor->sizeSlider->center().x, sliderY });
            if (editor->sizeSliderLabel)
                editor->sizeSliderLabel->setCenter({ editor->sizeSliderLabel->center().x, captionY });
        }, thenSizeSlider);
    } else if (titleEditingActive && fontPickerView) {
        double width = view()->bounds().width();
        ui::View::animate(0.3, [weak, width] {
            auto editor = weak.lock();
            if (!editor || !editor->fontPickerView)
                return;
            auto strip = editor->fontPickerView;
            // A centre one full bar width left of the edge: for a bar 375 wide the strip's centre
            // goes to -375.
            strip->setCenter({ -width, editor->tempFontPickerCenter.y });
            // The indicator is centred on the strip's bottom edge. It is worked out after the
            // strip has moved, because the strip's frame follows its centre.
            if (editor->activeFontIndicator)
                editor->activeFontIndicator->setCenter({ strip->center().x, strip->frame().minY() + strip->frame().height() });
        });
    }
}

// The reverse of animateOutEditingModeControls, run after the new flag is set. Controls are first
// put at their starting places without animation, then slid to the stored temp centres, which are
// their resting places.
void QVDrawingViewController::animateInEditingModeControls()
{
    double w = view()->bounds().width();
    auto weak = weakEditor();
    // Starts a control one bar width to the right of its resting x: in a bar 375 wide, a control
    // that rests at 100 starts at 475, outside the bar.
    auto place = [w](const std::shared_ptr<ui::View>& view, double homeX, double y) {
        if (view)
            view->setCenter({ homeX + w, y });
    };
    if (strokeEditingActive) {
        // Everything but the caption starts on one row. The underline buttons slide in along it
        // first; in the second slide they move to their own heights while the slider and caption
        // arrive.
        double rowY = tempOffsetXSliderCenter.y;
        place(underlineNone, tempUnderlineNoneCenter.x, rowY);
        place(underlineSingle, tempUnderlineSingleCenter.x, rowY);
        place(underlineDouble, tempUnderlineDoubleCenter.x, rowY);
        place(sizeSlider, tempStrokeSizeSliderCenter.x, rowY);
        place(sizeSliderLabel, tempSizeSliderLabelCenter.x, tempStrokeSizeSliderLabelCenter.y);
        ui::View::animate(0.2, [weak] {
            auto editor = weak.lock();
            if (!editor)
                return;
            for (auto const& [button, home] : { std::pair { editor->underlineNone, editor->tempUnderlineNoneCenter },
                     std::pair { editor->underlineSingle, editor->tempUnderlineSingleCenter },
                     std::pair { editor->underlineDouble, editor->tempUnderlineDoubleCenter } })
                if (button)
                    button->setCenter({ home.x, button->center().y });
        }, [weak](bool) {
            ui::View::animate(0.3, [weak] {
                auto editor = weak.lock();
                if (!editor)
                    return;
                if (editor->underlineNone)
                    editor->underlineNone->setCenter(editor->tempUnderlineNoneCenter);
                if (editor->underlineSingle)
                    editor->underlineSingle->setCenter(editor->tempUnderlineSingleCenter);
                if (editor->underlineDouble)
                    editor->underlineDouble->setCenter(editor->tempUnderlineDoubleCenter);
                if (editor->sizeSliderLabel)
                    editor->sizeSliderLabel->setCenter(editor->tempStrokeSizeSliderLabelCenter);
                if (editor->sizeSlider)
                    editor->sizeSlider->setCenter(editor->tempStrokeSizeSliderCenter);
            });
        });
    } else if (shadowEditingActive) {
        // The present heights can be used because the slide-out changed only the x of the offset
        // controls. The stored centres stand in when a control is absent.
        double y1 = offsetXSlider ? offsetXSlider->center().y : tempOffsetXSliderCenter.y;
        double y2 = offsetXSliderLabel ? offsetXSliderLabel->center().y : tempOffsetXSliderLabelCenter.y;
        place(offsetXSlider, tempOffsetXSliderCenter.x, y1);
        place(offsetYSlider, tempOffsetYSliderCenter.x, y1);
        place(sizeSlider, tempSizeSliderCenter.x, y1);
        place(offsetXSliderLabel, tempOffsetXSliderLabelCenter.x, y2);
        place(offsetYSliderLabel, tempOffsetYSliderLabelCenter.x, y2);
        place(sizeSliderLabel, tempSizeSliderLabelCenter.x, y2);
        ui::View::animate(0.2, [weak, y1, y2] {
            auto editor = weak.lock();
            if (!editor)
                return;
            // The size slider and its caption come in first along the offset controls' rows. The
            // second slide moves them to their own heights and so clears the rows for the offset
            // controls arriving then.
            if (editor->sizeSlider)
                editor->sizeSlider->setCenter({ editor->tempSizeSliderCenter.x, y1 });
            if (editor->sizeSliderLabel)
                editor->sizeSliderLabel->setCenter({ editor->tempSizeSliderLabelCenter.x, y2 });
        }, [weak](bool) {
            ui::View::animate(0.2, [weak] {
                auto editor = weak.lock();
                if (!editor)
                    return;
                if (editor->sizeSlider)
                    editor->sizeSlider->setCenter(editor->tempSizeSliderCenter);
                if (editor->sizeSliderLabel)
                    editor->sizeSliderLabel->setCenter(editor->tempSizeSliderLabelCenter);
                if (editor->offsetXSlider)
                    editor->offsetXSlider->setCenter(editor->tempOffsetXSliderCenter);
                if (editor->offsetYSlider)
                    editor->offsetYSlider->setCenter(editor->tempOffsetYSliderCenter);
                if (editor->offsetXSliderLabel)
                    editor->offsetXSliderLabel->setCenter(editor->tempOffsetXSliderLabelCenter);
                if (editor->offsetYSliderLabel)
                    editor->offsetYSliderLabel->setCenter(editor->tempOffsetYSliderLabelCenter);
            });
        });
    } else if (titleEditingActive && fontPickerView) {
        // The font strip enters from the left, the side it leaves by, unlike the other modes'
        // controls, which enter from the right. The indicator is placed after the strip here and
        // in the slide, as it takes its position from the strip's frame.
        fontPickerView->setCenter({ -w, tempFontPickerCenter.y });
        if (activeFontIndicator)
            activeFontIndicator->setCenter({ fontPickerView->center().x, fontPickerView->frame().minY() + fontPickerView->frame().height() });
        ui::View::animate(0.3, [weak] {
            auto editor = weak.lock();
            if (!editor || !editor->fontPickerView)
                return;
            auto strip = editor->fontPickerView;
            strip->setCenter(editor->tempFontPickerCenter);
            if (editor->activeFontIndicator)
                editor->activeFontIndicator->setCenter({ strip->center().x, strip->frame().minY() + strip->frame().height() });
        });
    }
}
