// The text tool bar's styling: the title, shadow and stroke modes, the
// controls that follow the label being edited, colour choice, alignment,
// sizes, shadow offsets and underline.
#include "editor/EditorTextToolBar.h"
#include "editor/ScreenSurroundings.h"
#include "editor/UndoableSetters.h"
#include "editor/EditorPaintTools.h"
#include "platform/ui/ViewController.h"
#include "editor/CardSideState.h"

#include "editor/shared/EditorDevice.h"
#include "components/ValueStepper.h"
#include "editor/shared/BundleImage.h"
#include "editor/text/FPFontPickerView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/Layer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "storage/QVDrawingLayer.h"

#include <cmath>

namespace ornivel {
namespace {

// Null entries are skipped, so callers can list controls that have not been built; the one flag
// goes to the whole group.
void showControls(std::initializer_list<std::shared_ptr<ui::View>> views, bool shown)
{
    for (auto& view : views)
        if (view)
            view->setHidden(!shown);
}

// The underline buttons' pictures, one row per style, in the order none, single, double.
struct UnderlineImages {
    // The key showUnderlineImages looks a row up by. The table has four styles for three buttons:
    // Single and Thick both belong to the single button, which shows a different picture for each.
    gfx::UnderlineStyle style;
    const char* none;
    const char* single;
    const char* doubled;
};
constexpr UnderlineImages kUnderlineImages[] = {
    { gfx::UnderlineStyle::None, "text_underline_none", "text_underline_single_inactive", "text_underline_double_inactive" },
    { gfx::UnderlineStyle::Single, "text_underline_none_inactive", "text_underline_single", "text_underline_double_inactive" },
    { gfx::UnderlineStyle::Thick, "text_underline_none_inactive", "text_underline_thick", "text_underline_double_inactive" },
    { gfx::UnderlineStyle::Double, "text_underline_none_inactive", "text_underline_single_inactive", "text_underline_double" },
};

}

// The letter on the chosen mode's light grey circle: the panel's own near-black.
const gfx::Color kChosenModeLetter = gfx::Color::grey(0.12);

// Re-applying a label's own alignment lays its text out again.
static void relayoutLabel(const std::shared_ptr<QVStickerLabelView>& label)
{
    // A null label is accepted and does nothing, so callers pass on whatever label is being edited
    // without checking it first.
    if (label)
        label->labelTextView->setAlignment(label->labelTextView->alignment());
}

// Finds the style's row and gives the three buttons that row's pictures. Only pictures change
// here; the label and the defaults are the caller's to set. A style without a row leaves the
// buttons as they were.
void EditorTextToolBar::showUnderlineImages(gfx::UnderlineStyle style)
{
    for (auto& row : kUnderlineImages) {
        if (row.style != style)
            continue;
        if (m_underlineNone)
            m_underlineNone->setImage(bundleImage(row.none), ui::ControlState::Normal);
        if (m_underlineSingle)
            m_underlineSingle->setImage(bundleImage(row.single), ui::ControlState::Normal);
        if (m_underlineDouble)
            m_underlineDouble->setImage(bundleImage(row.doubled), ui::ControlState::Normal);
    }
}

// Equal as the eye sees them: the same components, whichever colour space
// they were made in (white as a grey and white as RGB are one swatch).
static bool sameColor(const std::optional<gfx::Color>& a, const std::optional<gfx::Color>& b)
{
    // Two absent colours count as equal and an absent one never equals a present one. matchSwatch
    // relies on this when neither the label nor the defaults have a colour.
    if (!a || !b)
        return !a && !b;
    if (*a == *b)
        return true;
    // A colour that cannot be given as RGBA matches nothing beyond the exact comparison above.
    auto x = a->rgba(), y = b->rgba();
    if (!x || !y)
        return false;
    // The tolerance is about 0.00195, half the step between neighbouring 8-bit levels (1/255,
    // about 0.0039). A rounding difference of 0.001 still matches, while levels 128 and 129 stay
    // two different colours. Alpha is compared too, so a half-transparent red is not the opaque
    // red swatch.
    auto near = [](double p, double q) { return std::abs(p - q) < 1.0 / 512; };
    return near(x->red, y->red) && near(x->green, y->green) && near(x->blue, y->blue) && near(x->alpha, y->alpha);
}

// Shows, without reporting it, the swatch of the label's colour of a kind.
// Display only: selecting here must not recolour the label or mark the card
// changed, so the strip is told silently.
void EditorTextToolBar::matchSwatch(SwatchKind kind)
{
    // Without the colour picker's view there is no strip to mark, and the method ends before it
    // touches the default index or lays the label out.
    if (!std::shared_ptr<ui::View>(m_parts.tools->colorMenus().mainColorPickerView()))
        return;
    auto label = editedLabel();
    std::optional<gfx::Color> labelColor;
    // The switch points these at the defaults of the chosen kind, so the comparison and the index
    // update below are written once for all three kinds.
    std::optional<gfx::Color>* defaultColor = nullptr;
    int64_t* defaultIndex = nullptr;
    switch (kind) {
    case SwatchKind::Text:
        if (label)
            labelColor = label->labelTextView->foregroundColor();
        defaultColor = &m_defaults.defaultLabelColor;
        defaultIndex = &m_defaults.defaultLabelColorIndex;
        break;
    case SwatchKind::Shadow:
        // A shadow with zero opacity is treated as no shadow colour, whatever colour the layer
        // holds, so an unseen shadow does not mark a swatch as chosen.
        if (label && label->layer()->shadowOpacity() > 0)
            labelColor = label->layer()->shadowColor();
        defaultColor = &m_defaults.defaultShadowLabelColor;
        defaultIndex = &m_defaults.defaultShadowLabelColorIndex;
        break;
    case SwatchKind::Stroke:
        if (label)
            labelColor = label->labelTextView->strokeColor();
        defaultColor = &m_defaults.defaultStrokeLabelColor;
        defaultIndex = &m_defaults.defaultStrokeLabelColorIndex;
        break;
    }
    auto colors = swatchColors();
    // Gives the position of the first swatch that looks the same, or -1 when the colour is absent
    // or not on the strip. The -1 is passed on to showSwatchQuietly as it is.
    auto indexOf = [&](const std::optional<gfx::Color>& color) -> int64_t {
        if (!color)
            return -1;
        for (size_t i = 0; i < colors.size(); ++i)
            if (sameColor(colors[i], color))
                return static_cast<int64_t>(i);
        return -1;
    };
    // When the label wears the default colour, the stored index is worked out again from the
    // colour: a stored 4 becomes 7 if the colour now sits at 7. When the label has a colour of its
    // own, the default index is left alone and just the strip follows the label.
    if (sameColor(labelColor, *defaultColor)) {
        // The default index must name the default colour's swatch (or none):
        // a stale index would show another colour as chosen.
        *defaultIndex = indexOf(*defaultColor);
        showSwatchQuietly(*defaultIndex);
        relayoutLabel(label);
        return;
    }
    showSwatchQuietly(indexOf(labelColor));
    relayoutLabel(label);
}

// A label's look as the styling controls change it.
struct LabelStyle {
    // The fields are filled by position in of(), so their order here must stay the same as the
    // order of the values there. Font name and text opacity are not among them, so restoring a
    // style leaves those two as they are.
    std::optional<gfx::Color> foreground;
    std::optional<gfx::Color> stroke;
    // Signed as the text view holds it: the stroke slider writes the negative of its value, so 3
    // on the slider is -3 here.
    double strokeWidth { 0 };
    gfx::UnderlineStyle underline { gfx::UnderlineStyle::None };
    gfx::TextAlignment alignment { gfx::TextAlignment::Natural };
    gfx::Color shadowColor;
    gfx::Size shadowOffset;
    double shadowRadius { 0 };
    // A fraction, where the stepper shows per cent: 0.4 here is 40 there.
    double shadowOpacity { 0 };

    static LabelStyle of(QVStickerLabelView& label)
    {
        auto& text = *label.labelTextView;
        auto& layer = *label.layer();
        return { text.foregroundColor(), text.strokeColor(), text.strokeWidth(), text.underline(), text.alignment(),
            layer.shadowColor(), layer.shadowOffset(), layer.shadowRadius(), layer.shadowOpacity() };
    }
    // Writes the look and nothing more: no undo step and no change mark. The alignment goes in
    // after the other text properties, so the layout it sets off already has the restored colours,
    // stroke and underline.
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

// Undo and redo both run through here. Each call registers the look it is about to replace, then
// applies the one it was given. If a shadow went from 0 to 0.5, undoing registers the 0.5 look and
// applies 0, and the next call swaps them again. The label must not be null;
// registerLabelStyleUndo makes sure of that for the first step.
void EditorTextToolBar::restoreLabelStyle(const std::shared_ptr<QVStickerLabelView>& label, const LabelStyle& style)
{
    // Must be read before applyTo below; taken afterwards it would hold the look just restored,
    // and the opposite step would change nothing. The step captures the label's shared pointer, so
    // the label stays alive as long as the step does, even when it is no longer being edited.
    auto now = LabelStyle::of(*label);
    (*m_screen.controller.undoManager()).registerUndo(shared_from_this(), [label, now](EditorTextToolBar& bar) {
        bar.restoreLabelStyle(label, now);
    });
    style.applyTo(*label);
    // The undo may have ended the label's editing first: while no other
    // label is taken up, the stepper still speaks of this one.
    if (auto edited = editedLabel(); !edited || edited == label)
        showModeOpacity(label);
    m_parts.setters->updateUndoRedoButtons();
}

// Puts the current mode's opacity on the stepper in per cent, from the label if there is one and
// otherwise from the defaults. The mode flags choose which opacity is meant, so they have to be
// set before this is called. In the stroke mode opacity is the alpha of the stroke colour; a label
// with no stroke colour leaves the stepper as it was.
void EditorTextToolBar::showModeOpacity(const std::shared_ptr<QVStickerLabelView>& label)
{
    // Text opacity is cut to a whole per cent, so an alpha of 0.879 shows as 87. Shadow and stroke
    // opacity are passed on without cutting.
    if (!m_stepper)
        return;
    // Written from code: the stepper does not report these as changes, so
    // showing a label's opacity never rewrites it. A label shows its own:
    // an undo may have given it back another than the defaults hold.
    if (m_titleEditingActive)
        m_stepper->setValue(label ? std::trunc(label->labelTextView->alpha() * 100) : m_defaults.defaultLabelTransparency);
    else if (m_shadowEditingActive)
        m_stepper->setValue(label ? label->layer()->shadowOpacity() * 100 : m_defaults.defaultShadowTransparency);
    else if (m_strokeEditingActive && !label)
        m_stepper->setValue(m_defaults.defaultStrokeTransparency);
    else if (m_strokeEditingActive && label->labelTextView->strokeColor())
        m_stepper->setValue(label->labelTextView->strokeColor()->alpha() * 100);
}

// Has to be called before the label is changed, because it records the look as it stands at the
// call.
void EditorTextToolBar::registerLabelStyleUndo()
{
    // One step per styling action: the undo brings back the look before it.
    // The action that follows changes the label, so the side now has
    // something for Save to write.
    auto label = editedLabel();
    // With no label being edited there is nothing to undo, so neither a step nor the change mark
    // is made. The styling actions may still go on to change the defaults for later labels.
    if (!label)
        return;
    m_side.didUserMakeChanges = true;
    auto before = LabelStyle::of(*label);
    (*m_screen.controller.undoManager()).registerUndo(shared_from_this(), [label, before](EditorTextToolBar& bar) {
        bar.restoreLabelStyle(label, before);
    });
    m_parts.setters->updateUndoRedoButtons();
}

// Brings the font picker, underline buttons, stepper and swatch strip in line with the edited
// label. It also works the other way on the defaults: the label's underline becomes the default
// underline, and with no label that default becomes none.
void EditorTextToolBar::syncTextControlsWithLabel()
{
    // The picker gets the font by name at size 1, whatever size the label's text has.
    if (m_fontPickerView)
        m_fontPickerView->setFont(gfx::Font::named(editedLabel() ? editedLabel()->labelTextView->fontName() : m_defaults.defaultFontName, 1));
    auto style = editedLabel() ? editedLabel()->labelTextView->underline() : gfx::UnderlineStyle::None;
    switch (style) {
    case gfx::UnderlineStyle::Double:
    case gfx::UnderlineStyle::Single:
    case gfx::UnderlineStyle::Thick:
        // Reaching these cases proves there is a label: without one the style above is None and
        // the default case runs. That is why the pointer is used here unchecked.
        editedLabel()->labelTextView->setUnderline(style);
        m_defaults.defaultUnderlineStyle = style;
        showUnderlineImages(style);
        break;
    default:
        // The label has no underline at this point, so this call does not mark the card as
        // changed; it sets the default and the button pictures.
        setUnderlineStyleNone();
        break;
    }
    showModeOpacity(editedLabel());
    if (m_textBlackOverviewBackground) {
        // Only controls placed directly on the dark panel are raised. They are raised one after
        // another, so the last in the list ends up in front of the others.
        for (auto front : std::initializer_list<std::shared_ptr<ui::View>> { m_stepper, m_sizeSlider, m_offsetXSlider, m_offsetYSlider })
            if (front && front->superview() == m_textBlackOverviewBackground)
                m_textBlackOverviewBackground->bringSubviewToFront(front);
    }
    if (m_offsetXSlider)
        m_offsetXSlider->setValue(0);
    if (m_offsetYSlider)
        m_offsetYSlider->setValue(0);
    matchSwatch(SwatchKind::Text);
}

// With no label being edited, only the font picker is set. Going through syncTextControlsWithLabel
// in that case would also reset the default underline to none.
void EditorTextToolBar::syncTextToolControls()
{
    if (editedLabel()) {
        syncTextControlsWithLabel();
        return;
    }
    if (m_fontPickerView)
        m_fontPickerView->setFont(gfx::Font::named(m_defaults.defaultFontName, 1));
}

// The chosen mode's letter is dark on its light grey circle; the others are white on the panel.
static void markModeButton(ui::Button& button, bool chosen)
{
    // The light grey background is more than decoration: showTitleModeSelected reads it back to
    // tell whether the title mode is already marked. Changing the colour here means changing it
    // there as well.
    button.setBackgroundColor(chosen ? gfx::Color::lightGray() : gfx::Color::clear());
    button.setTitleColor(chosen ? kChosenModeLetter : gfx::Color::white(), ui::ControlState::Normal);
}

void EditorTextToolBar::showTitleModeSelected()
{
    // The outline's or the shadow's controls would stay on the bar and act
    // on nothing: the title mode's come back.
    if (m_strokeEditingActive || m_shadowEditingActive)
        showTitleControls();
    auto title = titleEditButton();
    // Ends here when the title button is missing or already grey. If showTitleControls has just
    // run, the button may not be grey yet, since its highlight comes 0.4 s later; the marks below
    // are then made at once.
    if (!title || title->backgroundColor() == gfx::Color::lightGray())
        return;
    markModeButton(*title, true);
    if (auto stroke = strokeEditButton())
        markModeButton(*stroke, false);
    if (auto shadow = shadowEditButton())
        markModeButton(*shadow, false);
    m_titleEditingActive = true;
    m_shadowEditingActive = false;
    m_strokeEditingActive = false;
}

// Over 0.4 s the chosen mode's button turns light grey and the other two clear.
void EditorTextToolBar::highlightModeButton(const std::shared_ptr<ui::Button>& chosen)
{
    auto buttons = { titleEditButton(), strokeEditButton(), shadowEditButton() };
    // The vector holds its own shared pointers and is copied into the closure, so the buttons stay
    // reachable without depending on the initializer list of this scope.
    std::vector<std::shared_ptr<ui::Button>> all(buttons);
    ui::View::animate(0.4, [all, chosen] {
        for (auto& button : all)
            if (button)
                markModeButton(*button, button == chosen);
    });
}

// The title button's way in: it needs a label being edited and another mode to leave, so choosing
// the title mode twice does not run the animations again. resetToTitleMode and
// showTitleModeSelected call showTitleControls without asking for a label.
void EditorTextToolBar::seUpforTitleEditing()
{
    if (!editedLabel() || m_titleEditingActive)
        return;
    showTitleControls();
}

void EditorTextToolBar::showTitleControls()
{
    // Must come before the flags change: it reads them to learn which mode's controls have to
    // leave. With the title flag already set it would move the font picker instead of the shadow
    // or stroke controls.
    animateOutEditingModeControls();
    m_titleEditingActive = true;
    m_shadowEditingActive = false;
    m_strokeEditingActive = false;
    // Runs after the flags are set, so that showModeOpacity inside it puts the text opacity on the
    // stepper and not the shadow's or stroke's.
    syncTextControlsWithLabel();
    auto weak = weak_from_this();
    // The wait covers the leaving animation: stroke and shadow controls go in two stages of 0.2 s,
    // the font picker in one of 0.3 s. Starting earlier would move views that are still on their
    // way out. The weak pointer lets the bar be destroyed during the wait.
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& bar = *self;
        // Another mode chosen meanwhile keeps its own controls.
        if (!bar.m_titleEditingActive)
            return;
        bar.animateInEditingModeControls();
        bar.highlightModeButton(bar.titleEditButton());
        bar.matchSwatch(SwatchKind::Text);
        // The font picker takes the place of the sliders and underline buttons, so those are
        // hidden in the same step. A picker that does not accept touches is not brought back, and
        // the other controls then keep their visibility.
        if (bar.m_fontPickerView && bar.m_fontPickerView->isUserInteractionEnabled()) {
            bar.m_fontPickerView->setHidden(false);
            showControls({ bar.m_sizeSliderLabel, bar.m_sizeSlider, bar.m_offsetXSliderLabel, bar.m_offsetXSlider,
                             bar.m_offsetYSliderLabel, bar.m_offsetYSlider, bar.m_underlineNone, bar.m_underlineSingle,
                             bar.m_underlineDouble },
                false);
        }
    });
}

// Follows the same order as showTitleControls: the old mode's controls leave while its flag is
// still set, the flags change, and 0.4 s later the shadow controls are set up and slide in. It
// does nothing without an edited label or when the shadow mode is already on.
void EditorTextToolBar::seUpForShadowEditing()
{
    if (!editedLabel() || m_shadowEditingActive)
        return;
    animateOutEditingModeControls();
    m_shadowEditingActive = true;
    m_titleEditingActive = false;
    m_strokeEditingActive = false;
    auto weak = weak_from_this();
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& bar = *self;
        // Another mode chosen meanwhile keeps its own controls.
        if (!bar.m_shadowEditingActive)
            return;
        bar.highlightModeButton(bar.shadowEditButton());
        bar.matchSwatch(SwatchKind::Shadow);
        // A visible font picker means the title controls were showing, and those hide the size
        // slider and its caption; both are brought back as the picker goes.
        if (bar.m_fontPickerView && !bar.m_fontPickerView->isHidden()) {
            bar.m_fontPickerView->setHidden(true);
            showControls({ bar.m_sizeSliderLabel, bar.m_sizeSlider }, true);
        }
        showControls({ bar.m_underlineNone, bar.m_underlineSingle, bar.m_underlineDouble }, false);
        showControls({ bar.m_offsetXSliderLabel, bar.m_offsetXSlider, bar.m_offsetYSliderLabel, bar.m_offsetYSlider }, true);
        // The one size slider and its caption serve both the shadow and the stroke mode, so each
        // mode sets the wording, alignment and frame again when it is entered.
        if (bar.m_sizeSliderLabel) {
            bar.m_sizeSliderLabel->setText("Shadow Size");
            bar.m_sizeSliderLabel->setTextAlignment(gfx::TextAlignment::Right);
        }
        if (auto slider = bar.m_sizeSlider) {
            // Hidden while it is resized and moved, so the jump is not seen. It is shown again
            // after animateInEditingModeControls has put it at its starting point off to the
            // right.
            slider->setHidden(true);
            slider->setFrame(bar.m_sizeSliderShadowFrame);
            // The size from the frame above lasts, but this centre does not:
            // animateInEditingModeControls places the slider and its caption again and ends at the
            // stored home centres. The resting position in this mode is set by those.
            slider->setCenter({ bar.m_screen.controller.view()->bounds().midX(), slider->center().y });
            // On the 4.7- and 5.5-inch phones the opacity stepper reaches down
            // to 10 points above the slider: the caption sits a little lower there.
            double captionGap = !editor::isPad() && editor::isSixClassPhone() ? 6 : 10;
            if (auto caption = bar.m_sizeSliderLabel)
                caption->setCenter({ bar.m_screen.controller.view()->bounds().midX(), slider->center().y - 0.5 * slider->frame().height() - captionGap });
            slider->setMaximumValue(10);
            if (bar.editedLabel())
                slider->setValue(bar.editedLabel()->layer()->shadowRadius());
        }
        // The shadow's opacity has to be put on the stepper here, because this mode does not go
        // through syncTextControlsWithLabel: 0.35 on the layer shows as 35.
        if (bar.m_stepper && bar.editedLabel())
            bar.m_stepper->setValue(bar.editedLabel()->layer()->shadowOpacity() * 100);
        bar.animateInEditingModeControls();
        if (bar.m_sizeSlider)
            bar.m_sizeSlider->setHidden(false);
    });
}

// The stroke counterpart of seUpForShadowEditing, with the same order: old controls out, flags
// changed, new controls in after 0.4 s. Here the underline buttons are shown and the shadow offset
// sliders hidden.
void EditorTextToolBar::seUpforStrokeEditing()
{
    if (!editedLabel() || m_strokeEditingActive)
        return;
    animateOutEditingModeControls();
    m_strokeEditingActive = true;
    m_titleEditingActive = false;
    m_shadowEditingActive = false;
    auto weak = weak_from_this();
    base::DispatchQueue::main().asyncAfter(0.4, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        auto& bar = *self;
        // Another mode chosen meanwhile keeps its own controls.
        if (!bar.m_strokeEditingActive)
            return;
        bar.matchSwatch(SwatchKind::Stroke);
        bar.highlightModeButton(bar.strokeEditButton());
        if (bar.m_fontPickerView && !bar.m_fontPickerView->isHidden()) {
            bar.m_fontPickerView->setHidden(true);
            showControls({ bar.m_sizeSliderLabel, bar.m_sizeSlider }, true);
        }
        showControls({ bar.m_underlineNone, bar.m_underlineSingle, bar.m_underlineDouble }, true);
        showControls({ bar.m_offsetXSliderLabel, bar.m_offsetXSlider, bar.m_offsetYSliderLabel, bar.m_offsetYSlider }, false);
        if (bar.m_sizeSliderLabel) {
            bar.m_sizeSliderLabel->setText("Stroke Size");
            bar.m_sizeSliderLabel->setTextAlignment(gfx::TextAlignment::Center);
        }
        if (auto slider = bar.m_sizeSlider) {
            slider->setFrame(bar.m_sizeSliderOriginalFrame);
            // The slider takes the row of the horizontal offset slider, which is hidden in this
            // mode. If that slider does not exist, the row from the slider's own frame is kept.
            double y = bar.m_offsetXSlider ? bar.m_offsetXSlider->center().y : slider->center().y;
            slider->setCenter({ bar.m_screen.controller.view()->bounds().midX(), y });
            if (auto caption = bar.m_sizeSliderLabel)
                caption->setCenter({ bar.m_screen.controller.view()->bounds().midX(), slider->center().y - 0.5 * slider->frame().height() });
            // The slider works with the positive width kept in the defaults; the text view is
            // given the negative of it.
            slider->setValue(bar.m_defaults.strokeLabelWidth);
            slider->setHidden(true);
            slider->setMaximumValue(10);
        }
        bar.animateInEditingModeControls();
        if (bar.m_sizeSlider)
            bar.m_sizeSlider->setHidden(false);
        // Stroke opacity lives in the stroke colour's alpha, so a label without a stroke colour
        // has none to show and the stepper is not touched.
        if (auto label = bar.editedLabel(); label && label->labelTextView->strokeColor() && bar.m_stepper) {
            bar.m_stepper->setValue(label->labelTextView->strokeColor()->alpha() * 100);
            relayoutLabel(label);
        }
    });
}

// Gives a chosen swatch to the part of the label the current mode edits, and to the matching
// default, so the next label starts with it too. True means the colour was used for text; false
// means nothing here was changed and the caller still has the colour to deal with. The shadow and
// stroke modes take it even while the tools menu is active, the title mode does not.
bool EditorTextToolBar::applySwatchColor(int64_t index, gfx::Color color, bool toolsMenuActive)
{
    auto label = editedLabel();
    if (m_shadowEditingActive) {
        // The undo step is taken ahead of any change, as in the other two branches, so that it
        // holds the old colour. With no edited label there is no step, and the default changes all
        // the same.
        registerLabelStyleUndo();
        m_defaults.defaultShadowLabelColorIndex = index;
        m_defaults.defaultShadowLabelColor = color;
        if (label)
            label->layer()->setShadowColor(color);
    } else if (m_strokeEditingActive) {
        registerLabelStyleUndo();
        m_defaults.defaultStrokeLabelColorIndex = index;
        m_defaults.defaultStrokeLabelColor = color;
        if (label)
            label->labelTextView->setStrokeColor(color);
        // A new stroke colour brings its own alpha and so replaces the stroke opacity; the stepper
        // has to follow, with an alpha of 0.5 showing as 50.
        if (m_stepper)
            m_stepper->setValue(color.alpha() * 100);
    } else if (m_titleEditingActive && !toolsMenuActive) {
        registerLabelStyleUndo();
        m_defaults.defaultLabelColorIndex = index;
        base::log(std::to_string(index));
        m_defaults.defaultLabelColor = color;
        if (label)
            label->labelTextView->setForegroundColor(color);
    } else {
        return false;
    }
    m_side.didUserMakeChanges = true;
    relayoutLabel(label);
    return true;
}

void EditorTextToolBar::resetToTitleMode()
{
    // Leaving the stroke or shadow mode needs the full change of controls. In the title mode, or
    // with no mode set yet, setting the flags is enough and nothing is animated.
    if (m_strokeEditingActive || m_shadowEditingActive) {
        showTitleControls();
        return;
    }
    m_shadowEditingActive = false;
    m_titleEditingActive = true;
    m_strokeEditingActive = false;
}

// Takes a fraction. 0.755 shows as 75 on the stepper, while the default keeps 75.5. In the shadow
// and stroke modes the stepper stands for another opacity and is left alone, but the default for
// new labels still changes.
void EditorTextToolBar::showLabelOpacity(double opacity)
{
    if (!m_shadowEditingActive && !m_strokeEditingActive && m_stepper)
        m_stepper->setValue(std::trunc(opacity * 100));
    // Kept in per cent, as the stepper and new labels read it.
    m_defaults.defaultLabelTransparency = opacity * 100;
}

// Covers the font and text colour only; the underline, stroke and shadow defaults are in the two
// methods that follow. None of the three registers an undo step or marks the card as changed.
void EditorTextToolBar::applyDefaultsTo(QVStickerLabelView& label) const
{
    auto& text = *label.labelTextView;
    text.setFontName(m_defaults.defaultFontName);
    text.setForegroundColor(m_defaults.defaultLabelColor);
}

void EditorTextToolBar::applyDefaultEffectsTo(QVStickerLabelView& label) const
{
    auto& text = *label.labelTextView;
    // The default underline may be unset, which counts as no underline.
    text.setUnderline(m_defaults.defaultUnderlineStyle.value_or(gfx::UnderlineStyle::None));
    label.layer()->setShadowRadius(m_defaults.defaultShadowSize);
    text.setStrokeWidth(m_defaults.defaultStrokeSize);
    label.layer()->setShadowOffset({ m_defaults.defaultShadowOffsetX, m_defaults.defaultShadowOffsetY });
    // The picker is moved to the label's font, so it names the font the label really has. A label
    // without a font name leaves the picker where it was.
    if (!text.fontName().empty() && m_fontPickerView)
        m_fontPickerView->setFont(gfx::Font::named(text.fontName(), 1));
    // The default is in per cent and the layer takes a fraction, so 100 becomes 1.
    label.layer()->setShadowOpacity(m_defaults.defaultShadowTransparency / 100);
}

void EditorTextToolBar::applyDefaultOutlineAndShadowTo(QVStickerLabelView& label) const
{
    auto& text = *label.labelTextView;
    text.setStrokeColor(m_defaults.defaultStrokeLabelColor);
    // The layer needs a definite colour, so an unset default becomes clear. The stroke colour
    // above may stay unset and is passed on that way.
    label.layer()->setShadowColor(m_defaults.defaultShadowLabelColor.value_or(gfx::Color::clear()));
    // Negated just as sizeSliderChanged does it: a default width of 3 reaches the text as -3.
    text.setStrokeWidth(-m_defaults.strokeLabelWidth);
}

// One button steps through the alignments: centre goes to right, right to left, and left back to
// centre. No default is stored, so the choice belongs to the edited label alone.
void EditorTextToolBar::seUpforAlignmentEditing()
{
    registerLabelStyleUndo();
    if (editedLabel()) {
        auto& text = *editedLabel()->labelTextView;
        // A natural or justified label shows its lines from the left (a card
        // saved before its alignment was kept reopens natural): the next step is the centre.
        switch (text.alignment()) {
        case gfx::TextAlignment::Center:
            text.setAlignment(gfx::TextAlignment::Right);
            break;
        case gfx::TextAlignment::Right:
            text.setAlignment(gfx::TextAlignment::Left);
            break;
        default:
            text.setAlignment(gfx::TextAlignment::Center);
            break;
        }
    }
    base::log("test alignment se aktivirao");
}

// Serves the shadow radius or the stroke width, depending on the mode. In the title mode neither
// is written.
void EditorTextToolBar::sizeSliderChanged(double value)
{
    // While the flag is set, the values that arrive add no steps of their own, so undoing goes
    // back to the look from before them. With the flag clear, this value gets its own step, taken
    // before the change.
    if (!m_sliderDragRegistered)
        registerLabelStyleUndo();
    if (m_shadowEditingActive) {
        if (editedLabel())
            editedLabel()->layer()->setShadowRadius(value);
        m_defaults.defaultShadowSize = value;
    } else if (m_strokeEditingActive) {
        if (editedLabel())
            editedLabel()->labelTextView->setStrokeWidth(-value);
        // Both defaults are kept equal because they are read in different places: strokeLabelWidth
        // by applyDefaultOutlineAndShadowTo and by the slider's setup, defaultStrokeSize by
        // applyDefaultEffectsTo.
        m_defaults.strokeLabelWidth = value;
        m_defaults.defaultStrokeSize = value;
    }
    relayoutLabel(editedLabel());
}

void EditorTextToolBar::offsetWidthSliderChanged(double value)
{
    if (!m_sliderDragRegistered)
        registerLabelStyleUndo();
    if (editedLabel()) {
        // The layer takes the offset as a whole, so the present one is read first to keep its
        // height: { 2, 5 } with a new value of 3 becomes { 3, 5 }.
        auto offset = editedLabel()->layer()->shadowOffset();
        editedLabel()->layer()->setShadowOffset({ value, offset.height });
    }
    m_defaults.defaultShadowOffsetX = value;
}

void EditorTextToolBar::offsetHeightSliderChanged(double value)
{
    if (!m_sliderDragRegistered)
        registerLabelStyleUndo();
    if (editedLabel()) {
        // The mirror case of the width slider: the width is kept, and { 2, 5 } with a new value of
        // 3 becomes { 2, 3 }.
        auto offset = editedLabel()->layer()->shadowOffset();
        editedLabel()->layer()->setShadowOffset({ offset.width, value });
    }
    m_defaults.defaultShadowOffsetY = value;
}

// Registers no undo step, unlike the single and double setters, so syncTextControlsWithLabel can
// call it just to show a label without adding to the undo history.
void EditorTextToolBar::setUnderlineStyleNone()
{
    if (auto label = editedLabel()) {
        // Also called to show a label that has no underline: only taking one away is a change.
        if (label->labelTextView->underline() != gfx::UnderlineStyle::None)
            m_side.didUserMakeChanges = true;
        label->labelTextView->setUnderline(gfx::UnderlineStyle::None);
    }
    m_defaults.defaultUnderlineStyle = gfx::UnderlineStyle::None;
    showUnderlineImages(gfx::UnderlineStyle::None);
    relayoutLabel(editedLabel());
}

void EditorTextToolBar::setUnderlineStyleSingle()
{
    registerLabelStyleUndo();
    // The single button switches between two styles: on a single underline it gives a thick one,
    // and on any other style, thick included, a single one. The label's style has to be read
    // before it is set below. With no label the result is Single.
    auto style = editedLabel() && editedLabel()->labelTextView->underline() == gfx::UnderlineStyle::Single
        ? gfx::UnderlineStyle::Thick : gfx::UnderlineStyle::Single;
    if (editedLabel())
        editedLabel()->labelTextView->setUnderline(style);
    m_defaults.defaultUnderlineStyle = style;
    showUnderlineImages(style);
    relayoutLabel(editedLabel());
}

// The double button has no second style: it sets Double whatever the label had before.
void EditorTextToolBar::setUnderlineStyleDouble()
{
    registerLabelStyleUndo();
    if (editedLabel())
        editedLabel()->labelTextView->setUnderline(gfx::UnderlineStyle::Double);
    m_defaults.defaultUnderlineStyle = gfx::UnderlineStyle::Double;
    showUnderlineImages(gfx::UnderlineStyle::Double);
    relayoutLabel(editedLabel());
}

namespace {

// A control mirrored in x lies off the bar's left edge.
void mirrorInX(std::initializer_list<std::shared_ptr<ui::View>> views)
{
    // Only the sign of x changes, so a centre at 160 goes to -160. Mirroring the same view twice
    // brings it back on to the bar, so a leaving animation must do it once per control.
    for (auto const& view : views)
        if (view)
            view->setCenter({ -view->center().x, view->center().y });
}

}

// Sends the controls of the mode whose flag is still set off to the left, and must therefore run
// before the flags change. The animations outlive the call, so they hold the bar weakly and look
// it up again at each stage. Nothing moves when no mode is set.
void EditorTextToolBar::animateOutEditingModeControls()
{
    auto weak = weak_from_this();
    // The size slider and its caption leave last, after the mode's own controls.
    auto thenSizeSlider = [weak](bool) {
        ui::View::animate(0.2, [weak] {
            if (auto bar = weak.lock())
                mirrorInX({ bar->m_sizeSlider, bar->m_sizeSliderLabel });
        });
    };
    if (m_strokeEditingActive) {
        // Read before the animation starts, while the slider is still on its row. The underline
        // buttons move on to that row as the slider leaves, then go off to the left themselves in
        // the second stage.
        double sliderY = m_sizeSlider ? m_sizeSlider->center().y : 0;
        ui::View::animate(0.2, [weak, sliderY] {
            auto self = weak.lock();
            if (!self)
                return;
            auto& bar = *self;
            mirrorInX({ bar.m_sizeSlider, bar.m_sizeSliderLabel });
            for (auto const& button : { bar.m_underlineNone, bar.m_underlineSingle, bar.m_underlineDouble })
                if (button)
                    button->setCenter({ button->center().x, sliderY });
        }, [weak](bool) {
            ui::View::animate(0.2, [weak] {
                if (auto bar = weak.lock())
                    mirrorInX({ bar->m_underlineNone, bar->m_underlineSingle, bar->m_underlineDouble });
            });
        });
    } else if (m_shadowEditingActive) {
        // The offset sliders leave first while the size slider and its caption move on to the rows
        // they free; thenSizeSlider then sends those two after them.
        double sliderY = m_offsetXSlider ? m_offsetXSlider->center().y : 0;
        double captionY = m_offsetXSliderLabel ? m_offsetXSliderLabel->center().y : 0;
        ui::View::animate(0.2, [weak, sliderY, captionY] {
            auto self = weak.lock();
            if (!self)
                return;
            auto& bar = *self;
            mirrorInX({ bar.m_offsetXSlider, bar.m_offsetYSlider, bar.m_offsetXSliderLabel, bar.m_offsetYSliderLabel });
            if (bar.m_sizeSlider)
                bar.m_sizeSlider->setCenter({ bar.m_sizeSlider->center().x, sliderY });
            if (bar.m_sizeSliderLabel)
                bar.m_sizeSliderLabel->setCenter({ bar.m_sizeSliderLabel->center().x, captionY });
        }, thenSizeSlider);
    } else if (m_titleEditingActive && m_fontPickerView) {
        double width = m_screen.controller.view()->bounds().width();
        ui::View::animate(0.3, [weak, width] {
            auto self = weak.lock();
            if (!self || !self->m_fontPickerView)
                return;
            auto& bar = *self;
            auto strip = bar.m_fontPickerView;
            // With a width of 320 the strip's centre goes to -320, so a strip as wide as the view
            // ends at -160, clear of the edge.
            strip->setCenter({ -width, bar.m_tempFontPickerCenter.y });
            // Reads the strip's centre and frame after the strip has been moved, so the indicator
            // ends on its lower edge at the new place. Setting it first would leave it behind.
            if (bar.m_activeFontIndicator)
                bar.m_activeFontIndicator->setCenter({ strip->center().x, strip->frame().minY() + strip->frame().height() });
        });
    }
}

// Brings in the controls of the mode whose flag is now set, so it must run after the flags change.
// It sets the starting positions at once, outside any animation, and then moves the controls to
// the stored home centres, where they end up whatever position they had before.
void EditorTextToolBar::animateInEditingModeControls()
{
    double w = m_screen.controller.view()->bounds().width();
    auto weak = weak_from_this();
    // Puts a control one view width to the right of its home: with a width of 320, a home at 160
    // starts from 480. The height is given separately because the first stage runs on a shared
    // row.
    auto place = [w](const std::shared_ptr<ui::View>& view, double homeX, double y) {
        if (view)
            view->setCenter({ homeX + w, y });
    };
    if (m_strokeEditingActive) {
        // All the stroke controls start on the row of the horizontal offset slider. In the first
        // stage the underline buttons slide in along it; in the second they move to their own
        // heights while the size slider comes in on the row they leave.
        double rowY = m_tempOffsetXSliderCenter.y;
        place(m_underlineNone, m_tempUnderlineNoneCenter.x, rowY);
        place(m_underlineSingle, m_tempUnderlineSingleCenter.x, rowY);
        place(m_underlineDouble, m_tempUnderlineDoubleCenter.x, rowY);
        place(m_sizeSlider, m_tempStrokeSizeSliderCenter.x, rowY);
        place(m_sizeSliderLabel, m_tempSizeSliderLabelCenter.x, m_tempStrokeSizeSliderLabelCenter.y);
        ui::View::animate(0.2, [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            auto& bar = *self;
            for (auto const& [button, home] : { std::pair { bar.m_underlineNone, bar.m_tempUnderlineNoneCenter },
                     std::pair { bar.m_underlineSingle, bar.m_tempUnderlineSingleCenter },
                     std::pair { bar.m_underlineDouble, bar.m_tempUnderlineDoubleCenter } })
                if (button)
                    button->setCenter({ home.x, button->center().y });
        }, [weak](bool) {
            ui::View::animate(0.3, [weak] {
                auto self = weak.lock();
                if (!self)
                    return;
                auto& bar = *self;
                if (bar.m_underlineNone)
                    bar.m_underlineNone->setCenter(bar.m_tempUnderlineNoneCenter);
                if (bar.m_underlineSingle)
                    bar.m_underlineSingle->setCenter(bar.m_tempUnderlineSingleCenter);
                if (bar.m_underlineDouble)
                    bar.m_underlineDouble->setCenter(bar.m_tempUnderlineDoubleCenter);
                if (bar.m_sizeSliderLabel)
                    bar.m_sizeSliderLabel->setCenter(bar.m_tempStrokeSizeSliderLabelCenter);
                if (bar.m_sizeSlider)
                    bar.m_sizeSlider->setCenter(bar.m_tempStrokeSizeSliderCenter);
            });
        });
    } else if (m_shadowEditingActive) {
        // The rows are taken from where the offset sliders and captions stand now, with the stored
        // homes as the fallback when those controls do not exist.
        double y1 = m_offsetXSlider ? m_offsetXSlider->center().y : m_tempOffsetXSliderCenter.y;
        double y2 = m_offsetXSliderLabel ? m_offsetXSliderLabel->center().y : m_tempOffsetXSliderLabelCenter.y;
        place(m_offsetXSlider, m_tempOffsetXSliderCenter.x, y1);
        place(m_offsetYSlider, m_tempOffsetYSliderCenter.x, y1);
        place(m_sizeSlider, m_tempSizeSliderCenter.x, y1);
        place(m_offsetXSliderLabel, m_tempOffsetXSliderLabelCenter.x, y2);
        place(m_offsetYSliderLabel, m_tempOffsetYSliderLabelCenter.x, y2);
        place(m_sizeSliderLabel, m_tempSizeSliderLabelCenter.x, y2);
        // The reverse of the way out: the size slider and caption come in first along the offset
        // row, then move to their own height while the offset sliders and captions slide in.
        ui::View::animate(0.2, [weak, y1, y2] {
            auto self = weak.lock();
            if (!self)
                return;
            auto& bar = *self;
            if (bar.m_sizeSlider)
                bar.m_sizeSlider->setCenter({ bar.m_tempSizeSliderCenter.x, y1 });
            if (bar.m_sizeSliderLabel)
                bar.m_sizeSliderLabel->setCenter({ bar.m_tempSizeSliderLabelCenter.x, y2 });
        }, [weak](bool) {
            ui::View::animate(0.2, [weak] {
                auto self = weak.lock();
                if (!self)
                    return;
                auto& bar = *self;
                if (bar.m_sizeSlider)
                    bar.m_sizeSlider->setCenter(bar.m_tempSizeSliderCenter);
                if (bar.m_sizeSliderLabel)
                    bar.m_sizeSliderLabel->setCenter(bar.m_tempSizeSliderLabelCenter);
                if (bar.m_offsetXSlider)
                    bar.m_offsetXSlider->setCenter(bar.m_tempOffsetXSliderCenter);
                if (bar.m_offsetYSlider)
                    bar.m_offsetYSlider->setCenter(bar.m_tempOffsetYSliderCenter);
                if (bar.m_offsetXSliderLabel)
                    bar.m_offsetXSliderLabel->setCenter(bar.m_tempOffsetXSliderLabelCenter);
                if (bar.m_offsetYSliderLabel)
                    bar.m_offsetYSliderLabel->setCenter(bar.m_tempOffsetYSliderLabelCenter);
            });
        });
    } else if (m_titleEditingActive && m_fontPickerView) {
        // The font strip comes in from the left, the side it left by. Its start is set here again,
        // so the slide begins at the same point even if the strip was not sent off before.
        m_fontPickerView->setCenter({ -w, m_tempFontPickerCenter.y });
        if (m_activeFontIndicator)
            m_activeFontIndicator->setCenter({ m_fontPickerView->center().x, m_fontPickerView->frame().minY() + m_fontPickerView->frame().height() });
        ui::View::animate(0.3, [weak] {
            auto self = weak.lock();
            if (!self || !self->m_fontPickerView)
                return;
            auto& bar = *self;
            auto strip = bar.m_fontPickerView;
            strip->setCenter(bar.m_tempFontPickerCenter);
            if (bar.m_activeFontIndicator)
                bar.m_activeFontIndicator->setCenter({ strip->center().x, strip->frame().minY() + strip->frame().height() });
        });
    }
}

} // namespace ornivel
