#pragma once

// The editor's text tool bar: the dark panel that slides up with the swatch
// strip when the text tab opens, with the font strip, the opacity stepper,
// the title, alignment, shadow and outline mode buttons, the underline
// buttons and the size and shadow offset sliders. It styles the label being
// edited and keeps the look the next new label gets. It holds the parts it
// calls and reaches the screen's own through its `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "editor/text/FPFontPickerView.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/TextAttributes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class GestureRecognizerDelegate;
class ImageView;
class Label;
class View;
}

namespace kit {
class ValuePopUpSlider;
}

namespace ornivel {

class CardGestureRules;
class CardLayerStack;
struct CardSideState;
class EditorButtonRow;
class EditorPaintTools;
class EditorPanelToggles;
class EditorPanels;
class LayerListPanel;
class QVStickerLabelView;
struct ScreenSurroundings;
class TextLabels;
class UndoableSetters;
struct LabelStyle;
class ValueStepper;

// The look a new label starts with; the bar's controls change it as they
// style the label being edited.
struct TextStyleDefaults {
    std::optional<gfx::Color> defaultLabelColor;
    std::optional<gfx::Color> defaultStrokeLabelColor;
    std::optional<gfx::Color> defaultShadowLabelColor;
    int64_t defaultLabelColorIndex { 0 };
    int64_t defaultStrokeLabelColorIndex { 0 };
    int64_t defaultShadowLabelColorIndex { 0 };
    double defaultShadowSize { 0 };
    double defaultStrokeSize { 0 };
    double defaultShadowOffsetX { 0 };
    double defaultShadowOffsetY { 0 };
    // Per cent, as the stepper shows them.
    double defaultLabelTransparency { 0 };
    double defaultShadowTransparency { 0 };
    double defaultStrokeTransparency { 0 };
    // The outline width the size slider last set.
    double strokeLabelWidth { 0 };
    // The edited label's alignment (currentTextAligment).
    std::optional<gfx::TextAlignment> currentTextAlignment;
    std::string defaultFontName;
    std::optional<gfx::UnderlineStyle> defaultUnderlineStyle;

    // What start-up sets: white text, a dark grey outline, no shadow.
    static TextStyleDefaults atStartUp();
};

class EditorTextToolBar : public FPFontPickerViewDelegate, public std::enable_shared_from_this<EditorTextToolBar> {
public:
    // The parts the bar works with: the panels (the bottom menu, the text
    // tab and its mark), the stack with the label being edited, the painting
    // tools and their swatch strip, the undo and zoom row it lifts, the panel
    // toggles, the setters' undo buttons, the text labels whose frame follows
    // a new font, the card's gesture rules and the layer list's previews.
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<CardLayerStack> stack;
        HeldPart<EditorPaintTools> tools;
        HeldPart<EditorButtonRow> row;
        HeldPart<EditorPanelToggles> toggles;
        HeldPart<UndoableSetters> setters;
        HeldPart<TextLabels> labels;
        HeldPart<CardGestureRules> gestureRules;
        HeldPart<LayerListPanel> list;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (whether the card changed); both outlive the part.
    EditorTextToolBar(const ScreenSurroundings& screen, CardSideState& side, Parts parts);
    ~EditorTextToolBar() override;

    // ---- Views (made by buildViews, or connected by hand in tests) ----
    // The bar and the panel on it that carries the controls.
    const std::shared_ptr<ui::View>& textBlackOverview() const { return m_textBlackOverview; }
    const std::shared_ptr<ui::View>& textBlackOverviewBackground() const { return m_textBlackOverviewBackground; }
    const std::shared_ptr<ValueStepper>& stepper() const { return m_stepper; }
    const std::shared_ptr<ui::Label>& stepperLabel() const { return m_stepperLabel; }
    std::shared_ptr<ui::Button> titleEditButton() const { return m_titleEditButton.lock(); }
    const std::shared_ptr<ui::Button>& AlignmentEditButton() const { return m_AlignmentEditButton; }
    std::shared_ptr<ui::Button> shadowEditButton() const { return m_shadowEditButton.lock(); }
    std::shared_ptr<ui::Button> strokeEditButton() const { return m_strokeEditButton.lock(); }
    const std::shared_ptr<kit::ValuePopUpSlider>& sizeSlider() const { return m_sizeSlider; }
    const std::shared_ptr<ui::Label>& sizeSliderLabel() const { return m_sizeSliderLabel; }
    const std::shared_ptr<kit::ValuePopUpSlider>& offsetXSlider() const { return m_offsetXSlider; }
    const std::shared_ptr<ui::Label>& offsetXSliderLabel() const { return m_offsetXSliderLabel; }
    const std::shared_ptr<kit::ValuePopUpSlider>& offsetYSlider() const { return m_offsetYSlider; }
    const std::shared_ptr<ui::Label>& offsetYSliderLabel() const { return m_offsetYSliderLabel; }
    const std::shared_ptr<ui::Button>& underlineNone() const { return m_underlineNone; }
    const std::shared_ptr<ui::Button>& underlineSingle() const { return m_underlineSingle; }
    const std::shared_ptr<ui::Button>& underlineDouble() const { return m_underlineDouble; }
    const std::shared_ptr<FPFontPickerView>& fontPickerView() const { return m_fontPickerView; }
    const std::shared_ptr<ui::ImageView>& activeFontIndicator() const { return m_activeFontIndicator; }
    // The bar's centre when open.
    gfx::Point tempTextBlackOverviewCenter() const { return m_tempTextBlackOverviewCenter; }
    // The mode buttons and the stepper of an editor made without its scene.
    void connectModeButtons(const std::shared_ptr<ui::Button>& title, const std::shared_ptr<ui::Button>& shadow,
        const std::shared_ptr<ui::Button>& stroke);
    void setStepper(const std::shared_ptr<ValueStepper>&);

    // ---- Which colour the swatch strip edits ----
    bool titleEditingActive() const { return m_titleEditingActive; }
    bool shadowEditingActive() const { return m_shadowEditingActive; }
    bool strokeEditingActive() const { return m_strokeEditingActive; }
    // The label's own colour, without touching the buttons unless the
    // outline's or the shadow's controls show (the title mode's come back).
    void resetToTitleMode();

    const TextStyleDefaults& defaults() const { return m_defaults; }
    void setDefaults(const TextStyleDefaults& defaults) { m_defaults = defaults; }

    // ---- Set-up ----
    // The scene's bar and its controls on the editor's view, wired to the part.
    // Answers the panel, on which the editor adds its own "+T" button.
    std::shared_ptr<ui::View> buildViews(ui::View& root, double bottomMenuHeight);
    // Start-up's device placements of the buttons, underline row and sliders.
    void placeControlsForDevice(bool tallPhone);
    // The font strip joins the panel; the alignment button gets its picture.
    void setUpFontStripAndAlignment(bool interactive);
    // The size slider's two frames, the shadow one half as wide; the label defaults.
    void recordSliderFramesAndDefaults();
    // The down swipe, the sliders' pop-up colour and the bar's shadow.
    void finishStartUp(gfx::Color popUpColor);
    void roundModeButtons();
    void setUpTextToolPanel();
    void layoutTextToolOffsetSliders();
    void restTextTools();
    void layoutTextToolBar();
    // After a turn: the bar ends at the bottom menu and its controls stay centred.
    void layoutForOrientation(double menuY, double shortSide, std::optional<double> touchCenterX);
    // The active-font dot under the font strip's middle.
    void placeFontIndicator();
    void tearDown();

    // ---- Opening, closing, enabling ----
    void showEmojiTextTool();
    void closeTextToolBar();
    // The same, as the design tabs name it.
    void closeEmojiTextTool() { closeTextToolBar(); }
    bool isShown() const;
    // The bar's height, zero without a bar.
    double height() const;
    void updateTextToolControls(bool enable);
    void recordTextToolHomePositions();
    // Card storage's scheduleEditingLabelRefresh: done at once, not 0.6 s later.
    void refreshTextToolControlsIfEditing();

    // ---- Styling the label being edited ----
    void seUpforTitleEditing();
    void seUpForShadowEditing();
    void seUpforStrokeEditing();
    void seUpforAlignmentEditing();
    void syncTextControlsWithLabel();
    void syncTextToolControls();
    // Title mode with its button marked, unless the title button already is;
    // the controls of another mode give way to the title mode's.
    void showTitleModeSelected();
    // Records the label's look so that the styling change about to happen can be undone.
    void registerLabelStyleUndo();
    // The controls of the mode being left slide off the bar's left edge; those
    // of the mode entered come in from the right to their home places.
    void animateOutEditingModeControls();
    void animateInEditingModeControls();
    void setUnderlineStyleNone();
    void setUnderlineStyleSingle();
    void setUnderlineStyleDouble();
    void sizeSliderChanged(double value);
    void offsetWidthSliderChanged(double value);
    void offsetHeightSliderChanged(double value);
    void stepperValueChanged(ValueStepper&);
    void fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font& font) override;
    // A swatch chosen while a text mode is on colours the label; false when
    // no text mode takes it (the painting tools' colour then).
    bool applySwatchColor(int64_t index, gfx::Color color, bool toolsMenuActive);
    // The layer settings' opacity for the label being edited.
    void showLabelOpacity(double opacity);
    // A new label takes the defaults: its font and colour as it is made,
    // then underline, shadow size, offset and opacity and the outline width;
    // the outline and shadow colours a moment later.
    void applyDefaultsTo(QVStickerLabelView&) const;
    void applyDefaultEffectsTo(QVStickerLabelView&) const;
    void applyDefaultOutlineAndShadowTo(QVStickerLabelView&) const;

private:
    // The controls that dim while no label is edited.
    std::vector<std::shared_ptr<ui::View>> textToolControls() const;
    void connectButton(const std::shared_ptr<ui::Button>&, void (EditorTextToolBar::*action)());
    void connectSlider(const std::shared_ptr<kit::ValuePopUpSlider>&, void (EditorTextToolBar::*action)(double));
    void showUnderlineImages(gfx::UnderlineStyle);
    enum class SwatchKind { Text, Shadow, Stroke };
    void matchSwatch(SwatchKind);
    void highlightModeButton(const std::shared_ptr<ui::Button>& chosen);
    // The title mode and its controls (the font strip) in place of another mode's.
    void showTitleControls();
    // The shadow and outline buttons in a row to the right of the title button.
    void lineUpModeButtons();
    // The shadow and outline modes' controls and their home places, laid out
    // for a bar `formerWidth` wide, take the bar's width now.
    void fitModeControlsToBar(double formerWidth);
    // Runs `step` on the main queue after `delay` seconds unless the part is gone.
    void runLater(double delay, void (*step)(EditorTextToolBar&));
    // The label being edited, or null.
    std::shared_ptr<QVStickerLabelView> editedLabel() const;
    // Puts a label back to a recorded look, undoably (the redo returns to the look it has now).
    void restoreLabelStyle(const std::shared_ptr<QVStickerLabelView>&, const LabelStyle&);
    // The stepper shows the open mode's opacity of this label, or the
    // mode's default without one.
    void showModeOpacity(const std::shared_ptr<QVStickerLabelView>&);

    // The swatch strip's colours, and its chosen swatch shown without telling anyone.
    std::vector<gfx::Color> swatchColors() const;
    void showSwatchQuietly(int64_t index);
    // The tab bar's side of the text tab opening and closing, and what
    // follows once the closing bar has slid away.
    void textTabOpened();
    void textTabClosed();
    void textTabGone();
    // Start-up's rest: the pen picker, the side panels and the layers panel
    // put where they wait.
    void restOtherTools();

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
    TextStyleDefaults m_defaults;

    std::shared_ptr<ui::View> m_textBlackOverview;
    std::shared_ptr<ui::View> m_textBlackOverviewBackground;
    std::shared_ptr<ValueStepper> m_stepper;
    std::shared_ptr<ui::Label> m_stepperLabel;
    std::weak_ptr<ui::Button> m_titleEditButton;
    std::shared_ptr<ui::Button> m_AlignmentEditButton;
    std::weak_ptr<ui::Button> m_shadowEditButton;
    std::weak_ptr<ui::Button> m_strokeEditButton;
    std::shared_ptr<ui::Label> m_sizeSliderLabel;
    std::shared_ptr<kit::ValuePopUpSlider> m_sizeSlider;
    std::shared_ptr<ui::Label> m_offsetXSliderLabel;
    std::shared_ptr<kit::ValuePopUpSlider> m_offsetXSlider;
    std::shared_ptr<ui::Label> m_offsetYSliderLabel;
    std::shared_ptr<kit::ValuePopUpSlider> m_offsetYSlider;
    std::shared_ptr<ui::Button> m_underlineNone;
    std::shared_ptr<ui::Button> m_underlineSingle;
    std::shared_ptr<ui::Button> m_underlineDouble;
    std::shared_ptr<ui::ImageView> m_activeFontIndicator;
    std::shared_ptr<FPFontPickerView> m_fontPickerView;

    bool m_titleEditingActive { false };
    bool m_strokeEditingActive { false };
    bool m_shadowEditingActive { false };
    // A slider drag is one styling step: registered when the finger goes
    // down, not at every value it passes.
    bool m_sliderDragRegistered { false };
    gfx::Rect m_sizeSliderOriginalFrame;
    gfx::Rect m_sizeSliderShadowFrame;

    // Home places of the controls (a point whose x is 0 is not recorded yet).
    gfx::Point m_tempTextBlackOverviewCenter;
    gfx::Point m_tempStepperCenter;
    gfx::Point m_tempStepperLabelCenter;
    gfx::Point m_tempFontPickerCenter;
    gfx::Point m_tempUnderlineNoneCenter;
    gfx::Point m_tempUnderlineSingleCenter;
    gfx::Point m_tempUnderlineDoubleCenter;
    gfx::Point m_tempOffsetXSliderCenter;
    gfx::Point m_tempOffsetXSliderLabelCenter;
    gfx::Point m_tempOffsetYSliderCenter;
    gfx::Point m_tempOffsetYSliderLabelCenter;
    gfx::Point m_tempSizeSliderCenter;
    gfx::Point m_tempStrokeSizeSliderCenter;
    gfx::Point m_tempSizeSliderLabelCenter;
    gfx::Point m_tempStrokeSizeSliderLabelCenter;
};

} // namespace ornivel
