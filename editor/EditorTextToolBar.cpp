// The text tool bar: its set-up at start-up (the panel, the font strip, the
// value stepper and the row above it), its views and their wiring, the
// placements by device and after a turn, opening and closing it, and what
// the font strip and the stepper do to the label being edited.
#include "editor/EditorTextToolBar.h"
#include "editor/CardSideState.h"
#include "editor/CardGestureRules.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerListPanel.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanelToggles.h"
#include "editor/paint/TabButtonBounce.h"
#include "platform/ui/ViewController.h"

#include "components/ValueStepper.h"
#include "editor/shared/EditorDevice.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "editor/TextLabels.h"
#include "editor/UndoableSetters.h"
#include "platform/base/DispatchQueue.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/SwipeGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {

// The bar's height and the font strip's size before it is turned to lie
// flat, by device: (strip width, how much shorter than the short side).
struct TextBarMetrics { double barHeight; double stripWidth; double stripShortening; };

// The bar heights here are repeated in barControlSizes and textPanelSize (110 on a phone, 140 on a
// pad, 170 on a large one). Change them together, or the bar changes height between being built,
// set up and turned.
TextBarMetrics textBarMetrics()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? TextBarMetrics { 170, 70, 300 } : TextBarMetrics { 140, 60, 150 };
    return { 110, 45, 100 };
}

// Where the value stepper goes and how much smaller it gets, by device.
struct StepperPlacement { double stripFromBottom; double divisor; double y; bool stripAtTouchCenter; };

// stripFromBottom runs from the bar's bottom edge to the font strip's centre, y is the stepper's
// centre in the bar, and divisor shrinks both its sides. On a 110-point bar a stripFromBottom of
// 35 puts the strip's centre at 75.
StepperPlacement stepperPlacement()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? StepperPlacement { 55, 1, 45, false } : StepperPlacement { 45, 1.1, 30, false };
    // The 4-inch phone's bar is as narrow as the screen: the stepper takes
    // the other phones' size (larger, it would reach the mode buttons).
    if (editor::phoneClass() == DeviceType::iPhone5)
        return { 57, 1.7, 30, true };
    return { 35, 1.7, 29, false };
}

// The stepper stands in the bar's middle unless that puts it on the mode
// buttons' row ending at "O" (a narrow bar): then just right of that button.
double stepperCentreX(double middle, double stepperWidth, const std::shared_ptr<ui::Button>& stroke, const std::shared_ptr<ui::View>& bar)
{
    constexpr double kGap = 6;
    // The button's frame can be compared with places in the bar only while the bar is its direct
    // superview; otherwise the two are in different coordinates.
    if (!stroke || !bar || stroke->superview() != bar)
        return middle;
    // With "O" ending at 132 and a stepper 60 wide, the centre must be at least 132 + 6 + 30 =
    // 168. A bar 320 wide has its middle at 160, so 168 is taken; one 390 wide keeps its 195.
    return std::max(middle, stroke->frame().maxX() + kGap + stepperWidth / 2);
}

// The gap between two of the underline row's buttons.
constexpr double kUnderlineGap = 15;

// The underline row's middle: the bar's middle unless the row, reaching up
// beside the mode buttons, would lie on "S" and "O" there (a turned tablet's
// narrow bar): then it starts just right of "O", as the stepper does. `one`
// is any of its three buttons, `rowY` the row's height in the bar.
double underlineRowMiddle(double middle, const ui::View& one, double rowY, const std::shared_ptr<ui::Button>& stroke,
    const std::shared_ptr<ui::View>& bar)
{
    if (!stroke || !bar || stroke->superview() != bar)
        return middle;
    double top = rowY - one.frame().height() / 2;
    double bottom = rowY + one.frame().height() / 2;
    // The row stays in the middle if it lies wholly below or above "O". Buttons 40 high on a row
    // at 70 reach from 50 to 90, so they meet an "O" that spans 8 to 54 and the row has to move
    // aside.
    if (top >= stroke->frame().maxY() || bottom <= stroke->frame().minY())
        return middle;
    // The row is measured as one block: three buttons 40 wide and two gaps of 15 make 150.
    // stepperCentreX works for any width, so it gives the middle of this block too.
    return stepperCentreX(middle, 3 * one.frame().width() + 2 * kUnderlineGap, stroke, bar);
}

// The underline row sits this much off its scene place, by device.
double underlineRowOffset()
{
    // The offset is added to the row's y, so a negative one lifts the row and the 10 of an unknown
    // phone lowers it. Phone classes without a case get 0.
    if (editor::isPad())
        return -12;
    switch (editor::phoneClass()) {
    case DeviceType::iPhone6:
        return -10;
    case DeviceType::iPhone5:
        return -10; // lower, the row would meet the outline size caption
    case DeviceType::iPhone6Plus:
        return -11;
    case DeviceType::iPhoneX:
    case DeviceType::iPhoneXMax:
        return 0;
    case DeviceType::Unknown:
        return 10;
    }
    return 0;
}

}

// Collects the views that are dimmed together, captions and font strip included. Adding a control
// to the bar means adding it here and, if it can be disabled, to the list in
// updateTextToolControls as well.
std::vector<std::shared_ptr<ui::View>> EditorTextToolBar::textToolControls() const
{
    std::vector<std::shared_ptr<ui::View>> controls { m_stepperLabel, m_stepper, titleEditButton(), m_AlignmentEditButton,
        shadowEditButton(), strokeEditButton(), m_underlineNone, m_underlineSingle, m_underlineDouble, m_offsetXSlider,
        m_offsetYSlider, m_offsetXSliderLabel, m_offsetYSliderLabel, m_sizeSlider, m_sizeSliderLabel };
    controls.push_back(m_fontPickerView);
    // Controls that were not made are dropped, so callers can use the views without checking for
    // null.
    std::erase(controls, nullptr);
    return controls;
}

// The bar is hidden at the end of its closing slide, so this stays true while it slides down.
bool EditorTextToolBar::isShown() const
{
    return m_textBlackOverview && !m_textBlackOverview->isHidden();
}

double EditorTextToolBar::height() const
{
    return m_textBlackOverview ? m_textBlackOverview->frame().height() : 0;
}

// Puts the bar on the bottom menu, makes the font strip and records the bar's open place. It needs
// the bar from buildViews and the menu; without either it does nothing and there is no font strip.
void EditorTextToolBar::setUpTextToolPanel()
{
    auto root = m_screen.controller.view();
    auto touch = m_screen.workArea();
    auto menu = m_parts.panels->bottomMenuView();
    if (!m_textBlackOverview || !menu)
        return;
    // The shorter side gives the same width whichever way the device is held at start-up.
    double shortSide = std::min(root->frame().width(), root->frame().height());
    double menuY = menu->frame().origin.y;
    auto metrics = textBarMetrics();
    // The bar's bottom edge meets the menu's top: a menu at 600 and a height of 110 put the bar at
    // 490.
    m_textBlackOverview->setFrame({ 0, menuY - metrics.barHeight, shortSide, metrics.barHeight });
    if (touch)
        m_textBlackOverview->setCenter({ touch->center().x, m_textBlackOverview->center().y });
    // On a phone with a short side of 375 the strip is 45 by 275. The origin is provisional;
    // layoutTextToolBar centres the strip in the bar.
    m_fontPickerView = FPFontPickerView::create({ 0, 100, metrics.stripWidth, shortSide - metrics.stripShortening });
    // This centre is the open position that showEmojiTextTool slides the bar to, so it has to be
    // recorded again whenever the bar is moved, as restTextTools and layoutForOrientation do.
    m_tempTextBlackOverviewCenter = m_textBlackOverview->center();
    m_parts.row->layoutUndoRedoButtons(0);
}

// Spreads the two offset sliders over the bar's present width and sets their captions over them.
void EditorTextToolBar::layoutTextToolOffsetSliders()
{
    if (!m_textBlackOverview || !m_offsetXSlider || !m_offsetYSlider)
        return;
    double barWidth = m_textBlackOverview->frame().width();
    double third = barWidth / 3;
    for (auto const& slider : { m_offsetXSlider, m_offsetYSlider }) {
        auto f = slider->frame();
        slider->setFrame({ f.origin.x, f.origin.y, third, f.height() });
    }
    // Each slider is moved half its width and 10 points more from the middle, which leaves a gap
    // of 20. A bar 360 wide has sliders of 120 centred at 110 and 250, so they end at 170 and
    // begin at 190.
    m_offsetXSlider->setCenter({ barWidth / 2 - third / 2 - 10, m_offsetXSlider->center().y });
    m_offsetYSlider->setCenter({ barWidth / 2 + third / 2 + 10, m_offsetYSlider->center().y });
    if (m_offsetXSliderLabel)
        m_offsetXSliderLabel->setCenter({ m_offsetXSlider->center().x, m_offsetXSliderLabel->center().y });
    // The Y caption takes its height from the X caption, which keeps the two level; hence both
    // must exist.
    if (m_offsetYSliderLabel && m_offsetXSliderLabel)
        m_offsetYSliderLabel->setCenter({ m_offsetYSlider->center().x, m_offsetXSliderLabel->center().y });
}

// Puts the other tools to rest, dims the text controls and brings the bar back over the work
// area's centre. The controls are dimmed but not disabled here; updateTextToolControls does both.
void EditorTextToolBar::restTextTools()
{
    restOtherTools();
    for (auto const& control : textToolControls())
        control->setAlpha(0.2);
    m_parts.list->reloadLayerPreviews();
    if (auto touch = m_screen.workArea(); touch && m_textBlackOverview) {
        m_textBlackOverview->setCenter({ touch->center().x, m_textBlackOverview->center().y });
        m_tempTextBlackOverviewCenter = m_textBlackOverview->center();
    }
}

// Replaces the stepper with a new one and places it with the font strip, the dot and the caption.
// As the stepper is new on each call, its range, value and target must all be set again here, and
// it starts at 100 whatever the old one showed.
void EditorTextToolBar::layoutTextToolBar()
{
    if (!m_textBlackOverview)
        return;
    // The font strip already lies across the bar (it turns its own picker),
    // so it is not turned again here.
    if (m_stepper)
        m_stepper->removeFromSuperview();
    m_stepper = ValueStepper::create();
    // The mode buttons go first, because stepperCentreX reads where "O" ends.
    lineUpModeButtons();
    double barWidth = m_textBlackOverview->frame().width();
    double middle = barWidth / 2;
    auto placement = stepperPlacement();
    if (m_fontPickerView) {
        double stripX = middle;
        if (placement.stripAtTouchCenter)
            if (auto touch = m_screen.workArea())
                stripX = touch->center().x;
        m_fontPickerView->setCenter({ stripX, m_textBlackOverview->frame().height() - placement.stripFromBottom });
    }
    auto f = m_stepper->frame();
    // The stepper is shrunk before it is centred, since its width decides how far it must keep
    // from "O". A divisor of 1.7 makes a width of 102 into 60.
    if (placement.divisor != 1)
        m_stepper->setFrame({ 0, 0, f.width() / placement.divisor, f.height() / placement.divisor });
    m_stepper->setCenter({ stepperCentreX(middle, m_stepper->frame().width(), strokeEditButton(), m_textBlackOverviewBackground), placement.y });
    // The dot hangs on the font strip's frame, so it is placed after the strip has its centre.
    placeFontIndicator();
    m_stepper->setTintColor(gfx::Color::white());
    m_stepper->setBackgroundColor(gfx::Color::clear());
    m_stepper->setMinimumValue(0);
    m_stepper->setMaximumValue(100);
    m_stepper->setStepValue(1);
    m_stepper->setValue(100);
    m_stepper->setAutorepeat(true);
    m_defaults.currentTextAlignment = gfx::TextAlignment::Center;
    if (m_textBlackOverviewBackground)
        m_textBlackOverviewBackground->addSubview(m_stepper);
    // The bar holds the stepper, so the handler captures the bar weakly to avoid a cycle.
    m_stepper->addTarget(shared_from_this(), ui::ControlEvent::AllEvents, [weak = weak_from_this()](ui::Control& sender) {
        if (auto bar = weak.lock())
            bar->stepperValueChanged(static_cast<ValueStepper&>(sender));
    });
    // The caption sits just above the stepper, clear of the mode controls below it.
    if (m_stepperLabel)
        m_stepperLabel->setCenter({ m_stepper->center().x, m_stepper->frame().minY() - m_stepperLabel->frame().height() / 2 - 1 });
}

// Opens the text tab: marks it, slides the bar up from below the screen with the colour strip
// above it, then enables or dims the controls.
void EditorTextToolBar::showEmojiTextTool()
{
    // If another panel or the custom colour picker is open, it is closed first and this method
    // runs again after 0.45 seconds. The second run makes the same check, so the bar opens once
    // nothing is in its place.
    if ((m_parts.panels->isChildViewShowing() || m_parts.tools->colorMenus().customColorPickerShowing())) {
        m_parts.panels->closeActivePanel();
        runLater(0.45, [](EditorTextToolBar& bar) { bar.showEmojiTextTool(); });
        return;
    }
    textTabOpened();
    if (!m_textBlackOverview)
        return;
    auto root = m_screen.controller.view();
    // The slide starts well below the view: with a height of 800 the centre starts at 1200. The
    // place is set while the bar is still hidden, so it doesn't show at its old one.
    m_textBlackOverview->setCenter({ m_textBlackOverview->center().x, 1.5 * root->frame().height() });
    m_textBlackOverview->setHidden(false);
    auto& colorMenus = m_parts.tools->colorMenus();
    auto strip = std::shared_ptr<ui::View>(colorMenus.mainColorPickerView());
    if (auto menu = m_parts.panels->bottomMenuView(); strip && menu) {
        // The colour strip's bottom edge rests on the open bar's top. With the menu at 700, a bar
        // of 110 and a strip of 40, the strip's centre is 570 and it reaches from 550 to 590,
        // where the bar begins.
        double y = menu->frame().origin.y - m_textBlackOverview->frame().height() - strip->frame().height() / 2;
        strip->setCenter({ strip->center().x, y });
        colorMenus.parkMainColorPicker();
    }
    auto bar = m_textBlackOverview;
    auto home = m_tempTextBlackOverviewCenter;
    double stripHeight = strip ? strip->frame().height() : 0;
    // The undo row is lifted over the bar and the colour strip together; without a strip its
    // height counts as 0.
    ui::View::animate(0.2, [weak = weak_from_this(), bar, home, stripHeight] {
        bar->setCenter(home);
        if (auto self = weak.lock())
            self->m_parts.row->layoutUndoRedoButtons(bar->frame().height() + stripHeight);
    });
    // With a label being edited the controls are ready at once. Without one they are dimmed after
    // 0.3 seconds, when the 0.2-second slide is over.
    if (editedLabel())
        updateTextToolControls(true);
    else
        runLater(0.3, [](EditorTextToolBar& bar) { bar.updateTextToolControls(false); });
    // The tools come with their swatches: a strip left shown but parked
    // slides in as a hidden one does.
    colorMenus.hideParkedMainColorPicker();
    // The call is a toggle, so it is made only for a hidden strip; on a shown one it would work
    // the other way.
    if (strip && strip->isHidden())
        colorMenus.toggleMainColorPicker();
}

// Closes the tab in two steps: textTabClosed clears the tab's state at once, and the animation's
// completion hides the bar, calls textTabGone and clears the mode flags.
void EditorTextToolBar::closeTextToolBar()
{
    // An edited label takes the bar back to title editing and fresh control values before it
    // slides away.
    if (editedLabel()) {
        seUpforTitleEditing();
        refreshTextToolControlsIfEditing();
    }
    // This comes before the check for the bar, so the tab's state is cleared even when there is no
    // bar to slide.
    textTabClosed();
    if (!m_textBlackOverview)
        return;
    double height = m_screen.controller.view()->frame().height();
    auto bar = m_textBlackOverview;
    ui::View::animate(0.15, [weak = weak_from_this(), bar, height] {
        bar->setCenter({ bar->center().x, height });
        if (auto self = weak.lock())
            self->m_parts.tools->colorMenus().parkMainColorPicker();
    }, [weak = weak_from_this(), bar](bool) {
        // The completion holds the bar's view itself, so the view is hidden even if this object
        // has gone in the meantime.
        bar->setHidden(true);
        auto self = weak.lock();
        if (!self)
            return;
        self->textTabGone();
        // With all three flags off the stepper acts on the text's opacity. Until the slide ends it
        // still follows the mode that was active.
        self->m_shadowEditingActive = false;
        self->m_titleEditingActive = false;
        self->m_strokeEditingActive = false;
    });
    m_parts.row->layoutUndoRedoButtons(0);
}

// Switches the controls on or off and fades them between 1 and 0.2.
void EditorTextToolBar::updateTextToolControls(bool enable)
{
    // Enabling is refused unless the text tool is the active one, which stops a late call from
    // waking the controls after a change of tool. Disabling goes through in any case.
    if (enable && !(m_parts.tools->activeDrawingToolName() == drawingtool::kText))
        return;
    // The controls take the label's values before they are enabled, so the user doesn't start from
    // those of an earlier label.
    if (enable)
        refreshTextToolControlsIfEditing();
    // The strip and the stepper's caption show as inactive with the controls.
    if (m_fontPickerView)
        m_fontPickerView->setEnabled(enable);
    std::vector<std::shared_ptr<ui::Control>> controls { m_stepper, titleEditButton(), m_AlignmentEditButton,
        shadowEditButton(), strokeEditButton(), m_underlineNone, m_underlineSingle, m_underlineDouble, m_offsetXSlider,
        m_offsetYSlider, m_sizeSlider };
    for (auto const& control : controls) {
        if (control)
            control->setEnabled(enable);
    }
    for (auto const& label : { m_offsetXSliderLabel, m_offsetYSliderLabel, m_sizeSliderLabel, m_stepperLabel }) {
        if (label)
            label->setEnabled(enable);
    }
    auto views = textToolControls();
    // The views are captured by value, which keeps them alive for the animation even if the bar
    // drops them.
    ui::View::animate(0.2, [views, enable] {
        for (auto const& view : views)
            view->setAlpha(enable ? 1.0 : 0.2);
    });
}

// Records where each control rests when its mode shows it; nothing is moved here. It relies on
// recordSliderFramesAndDefaults having run, because the shadow caption's place uses
// m_sizeSliderShadowFrame, and on placeControlsForDevice having made its shifts.
void EditorTextToolBar::recordTextToolHomePositions()
{
    if (!m_textBlackOverview)
        return;
    double h = m_textBlackOverview->frame().width() / 2;
    double u = underlineRowOffset();
    // An x of 0 means "not recorded yet". The first value stays, so calling this again, with
    // controls parked elsewhere, doesn't overwrite the homes.
    auto record = [](gfx::Point& home, gfx::Point value) {
        if (home.x == 0)
            home = value;
    };
    if (m_stepper)
        record(m_tempStepperCenter, m_stepper->center());
    if (m_stepperLabel)
        record(m_tempStepperLabelCenter, { h, m_stepperLabel->center().y });
    if (m_fontPickerView)
        record(m_tempFontPickerCenter, m_fontPickerView->center());
    // The underline row lies under the stepper: the device's offset may not
    // lift a button onto it.
    auto underlineY = [this, u](const ui::View& button) {
        // With the stepper ending at 45 and a button 26 high, the button's centre can't be above
        // 45 + 1 + 13 = 59. The test applies only if both are in the same superview, where their
        // frames can be compared.
        double y = button.center().y + u;
        if (m_stepper && m_stepper->superview() && m_stepper->superview() == button.superview())
            y = std::max(y, m_stepper->frame().maxY() + 1 + button.frame().height() / 2);
        return y;
    };
    // The single-underline button stands in the row's middle, so it decides the middle for all
    // three.
    double row = m_underlineSingle
        ? underlineRowMiddle(h, *m_underlineSingle, underlineY(*m_underlineSingle), strokeEditButton(), m_textBlackOverviewBackground)
        : h;
    if (m_underlineSingle)
        record(m_tempUnderlineSingleCenter, { row, underlineY(*m_underlineSingle) });
    // The neighbours stand one button and one gap away: 40-point buttons are at the middle minus
    // 55, the middle, and the middle plus 55.
    if (m_underlineNone)
        record(m_tempUnderlineNoneCenter, { row - m_underlineNone->frame().width() - kUnderlineGap, underlineY(*m_underlineNone) });
    if (m_underlineDouble)
        record(m_tempUnderlineDoubleCenter, { row + m_underlineDouble->frame().width() + kUnderlineGap, underlineY(*m_underlineDouble) });
    if (m_offsetXSlider)
        record(m_tempOffsetXSliderCenter, m_offsetXSlider->center());
    if (m_offsetYSlider)
        record(m_tempOffsetYSliderCenter, m_offsetYSlider->center());
    if (m_offsetXSliderLabel)
        record(m_tempOffsetXSliderLabelCenter, m_offsetXSliderLabel->center());
    if (m_offsetYSliderLabel)
        record(m_tempOffsetYSliderLabelCenter, m_offsetYSliderLabel->center());
    if (m_sizeSlider) {
        record(m_tempSizeSliderCenter, { h, m_sizeSlider->center().y });
        // The size slider has two homes: its own row for the shadow mode and the offset sliders'
        // row for the stroke mode. The second reads the Y slider's home, so that one must be
        // recorded above.
        record(m_tempStrokeSizeSliderCenter, { h, m_tempOffsetYSliderCenter.y });
        // "Stroke Size" stands above its slider; where the underline row
        // reaches down to it (a short bar), in the middle of the gap between the two.
        double captionY = m_tempStrokeSizeSliderCenter.y - m_sizeSlider->frame().height() / 2 - 10;
        if (m_sizeSliderLabel && m_underlineSingle && m_underlineSingle->superview() == m_sizeSliderLabel->superview()) {
            double rowBottom = m_tempUnderlineSingleCenter.y + m_underlineSingle->frame().height() / 2;
            double sliderTop = m_tempStrokeSizeSliderCenter.y - m_sizeSlider->frame().height() / 2;
            // With the slider's top at 81.5 the caption's centre would be 71.5. If it is 14 high
            // it begins at 64.5, inside a row ending at 67, so it moves to (67 + 81.5) / 2 =
            // 74.25.
            if (captionY - m_sizeSliderLabel->frame().height() / 2 < rowBottom)
                captionY = (rowBottom + sliderTop) / 2;
        }
        record(m_tempStrokeSizeSliderLabelCenter, { h, captionY });
    }
    // The shadow size caption stands on its slider's row, to the slider's
    // left (a little high, clear of the offset captions below): above the
    // slider it would lie on the opacity stepper.
    if (m_sizeSliderLabel && m_sizeSlider) {
        double captionWidth = m_sizeSliderLabel->frame().width();
        // The caption ends 8 points left of the halved shadow slider: with a middle of 180, a
        // slider of 70 and a caption of 100, its centre is 180 - 35 - 8 - 50 = 87.
        record(m_tempSizeSliderLabelCenter, { h - m_sizeSliderShadowFrame.width() / 2 - 8 - captionWidth / 2, m_tempSizeSliderCenter.y - 5 });
    }
}

// Without an edited label the controls keep the values they show.
void EditorTextToolBar::refreshTextToolControlsIfEditing()
{
    if (editedLabel())
        syncTextToolControls();
}

namespace {

// The bar's own sizes: on a tablet its controls are made for a finger on a
// bar up to 170 points high, on a phone they fit a 110-point bar.
struct BarControlSizes {
    double barHeight;
    double modeButton;      // the A, S and O buttons, square
    double modeButtonStep;  // from one mode button's left edge to the next
    double modeButtonsX;    // the title button's left edge
    double modeLetter;      // their letters' size
    double caption;         // the captions' letters
    double captionHeight;
    double underlineButton;
};

BarControlSizes barControlSizes()
{
    // On a pad the start-up trims the mode buttons by 2 points (every pad
    // counts as a tall class), to 44.
    if (editor::isPad())
        return { editor::isLargePadPro() ? 170.0 : 140.0, 46, 54, 64, 20, 14, 18, 40 };
    // On a phone the mode buttons' left edges are 38, 71 and 104, which leaves gaps of 5, the same
    // gap lineUpModeButtons keeps later.
    return { 110, 28, 33, 38, 15, 11, 14, 26 };
}

// The caption is made at the origin with the device's height and font size; the caller sets its
// centre.
std::shared_ptr<ui::Label> makeCaption(double width, std::string text)
{
    auto sizes = barControlSizes();
    auto label = ui::Label::create({ 0, 0, width, sizes.captionHeight });
    label->setText(std::move(text));
    label->setTextColor(gfx::Color::white());
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFont(sizes.caption));
    return label;
}

// The bar's size after a turn, by device: how much narrower than the short
// side, and its height.
struct TextPanelSize { double narrower; double height; };

TextPanelSize textPanelSize()
{
    // A pad with a short side of 834 gets a bar of 484. A phone's bar stays as wide as the short
    // side.
    if (editor::isPad())
        return editor::isLargePadPro() ? TextPanelSize { 400, 170 } : TextPanelSize { 350, 140 };
    return { 0, 110 };
}

}

// The style a new label gets until the user picks another; recordSliderFramesAndDefaults installs
// it.
TextStyleDefaults TextStyleDefaults::atStartUp()
{
    TextStyleDefaults defaults;
    defaults.defaultLabelColor = gfx::Color::white();
    defaults.defaultStrokeLabelColor = gfx::Color::darkGray();
    defaults.defaultShadowLabelColor = gfx::Color::clear();
    defaults.defaultLabelColorIndex = 9;
    defaults.defaultStrokeLabelColorIndex = 0;
    defaults.defaultShadowLabelColorIndex = -1;
    defaults.strokeLabelWidth = 0;
    defaults.defaultFontName = "AvenirNext-Medium";
    defaults.defaultUnderlineStyle = gfx::UnderlineStyle::None;
    // Despite the name, these three are opacities in percent: stepperValueChanged stores the same
    // number it applies as v / 100. So 100 is fully opaque, and the stroke's 0 is invisible.
    defaults.defaultLabelTransparency = 100;
    defaults.defaultShadowTransparency = 100;
    defaults.defaultStrokeTransparency = 0;
    return defaults;
}

// A stepper and the alignment button exist from the start, but no targets are added here: the
// connecting methods use shared_from_this, which doesn't work until a shared_ptr owns the object.
EditorTextToolBar::EditorTextToolBar(const ScreenSurroundings& screen, CardSideState& side, Parts parts)
    : m_screen(screen)
    , m_side(side)
    , m_parts(parts)
    , m_stepper(ValueStepper::create())
    , m_AlignmentEditButton(ui::Button::create(ui::ButtonType::System))
{
}

EditorTextToolBar::~EditorTextToolBar() = default;

// Wires a tap to one of the bar's methods. A null button is skipped, so callers needn't check.
void EditorTextToolBar::connectButton(const std::shared_ptr<ui::Button>& button, void (EditorTextToolBar::*action)())
{
    if (!button)
        return;
    button->addTarget(shared_from_this(), ui::ControlEvent::TouchUpInside, [weak = weak_from_this(), action](auto&) {
        if (auto bar = weak.lock())
            ((*bar).*action)();
    });
}

// Wires a slider's value to one of the bar's methods and brackets the drag for undo. Unlike
// connectButton it doesn't check for null, so the slider must exist.
void EditorTextToolBar::connectSlider(const std::shared_ptr<kit::ValuePopUpSlider>& slider, void (EditorTextToolBar::*action)(double))
{
    auto owner = shared_from_this();
    auto weak = weak_from_this();
    slider->addTarget(owner, ui::ControlEvent::ValueChanged, [weak, action](ui::Control& sender) {
        if (auto bar = weak.lock())
            ((*bar).*action)(static_cast<ui::Slider&>(sender).value());
    });
    // The undo step is registered when the finger goes down, before the value changes, so one drag
    // is undone as a whole. The flag records that this has been done for the drag in progress.
    slider->addTarget(owner, ui::ControlEvent::TouchDown, [weak](ui::Control&) {
        if (auto bar = weak.lock()) {
            bar->registerLabelStyleUndo();
            bar->m_sliderDragRegistered = true;
        }
    });
    // A touch can end inside, outside or by being cancelled; all three must clear the flag, or it
    // would stay set after the drag.
    slider->addTarget(owner, ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside | ui::ControlEvent::TouchCancel,
        [weak](ui::Control&) {
            if (auto bar = weak.lock())
                bar->m_sliderDragRegistered = false;
        });
}

// Runs a step on the bar after a delay if the bar still exists. The step is a plain function
// pointer, so it can't capture anything and has to read the state from the bar when it runs.
void EditorTextToolBar::runLater(double delay, void (*step)(EditorTextToolBar&))
{
    base::afterDelayWhileAlive(weak_from_this(), delay, std::move(step));
}

// Remembers the three buttons and nothing more; buildViews adds their tap targets.
void EditorTextToolBar::connectModeButtons(const std::shared_ptr<ui::Button>& title, const std::shared_ptr<ui::Button>& shadow,
    const std::shared_ptr<ui::Button>& stroke)
{
    m_titleEditButton = title;
    m_shadowEditButton = shadow;
    m_strokeEditButton = stroke;
}

// Swaps the stepper without wiring or placing it. A later layoutTextToolBar replaces it again.
void EditorTextToolBar::setStepper(const std::shared_ptr<ValueStepper>& stepper)
{
    m_stepper = stepper;
}

// Builds the hidden bar with all its controls and returns the inner view that holds them. The
// places are a first draft: the device adjustments, the recorded homes and layoutTextToolBar
// refine them. The object must already be owned by a shared_ptr, because the wiring at the end
// needs it.
std::shared_ptr<ui::View> EditorTextToolBar::buildViews(ui::View& root, double bottomMenuHeight)
{
    double width = root.bounds().width();
    double height = root.bounds().height();
    auto sizes = barControlSizes();
    double barHeight = sizes.barHeight;
    // The bar stands directly on the bottom menu: a view 800 high with a menu of 60 and a bar of
    // 110 puts it at 630.
    m_textBlackOverview = ui::View::create({ 0, height - bottomMenuHeight - barHeight, width, barHeight });
    m_textBlackOverview->setBackgroundColor(gfx::Color::grey(0.08));
    m_textBlackOverview->setHidden(true);
    root.addSubview(m_textBlackOverview);
    // Two nested views share the work: the outer one is moved, hidden and given a shadow, the
    // inner one clips the controls. The inner one resizes with the outer, so it follows every new
    // frame of the bar.
    m_textBlackOverviewBackground = ui::View::create(m_textBlackOverview->bounds());
    m_textBlackOverviewBackground->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_textBlackOverviewBackground->setBackgroundColor(gfx::Color::grey(0.12));
    // The white samples and controls show on this dark ground only: a
    // tablet's turned bar is narrower than the font strip, whose samples
    // past its ends were white on the light screen.
    m_textBlackOverviewBackground->setClipsToBounds(true);
    m_textBlackOverview->addSubview(m_textBlackOverviewBackground);
    auto& panel = m_textBlackOverviewBackground;

    auto styleButton = [&](double x, const char* title) {
        auto button = ui::Button::create(ui::ButtonType::Custom, { x, 8, sizes.modeButton, sizes.modeButton });
        button->setTitle(title);
        if (editor::isPad())
            button->titleLabel()->setFont(gfx::Font::systemFont(sizes.modeLetter));
        button->setTitleColor(gfx::Color::white());
        button->layer()->setBorderWidth(1);
        button->layer()->setBorderColor(gfx::Color::grey(0.5));
        panel->addSubview(button);
        return button;
    };
    auto title = styleButton(sizes.modeButtonsX, "A");
    auto shadow = styleButton(sizes.modeButtonsX + sizes.modeButtonStep, "S");
    auto stroke = styleButton(sizes.modeButtonsX + 2 * sizes.modeButtonStep, "O");
    connectModeButtons(title, shadow, stroke);

    m_stepperLabel = makeCaption(editor::isPad() ? 110 : 80, "Opacity");
    m_stepperLabel->setCenter({ width / 2, editor::isPad() ? 72.0 : 48.0 });
    panel->addSubview(m_stepperLabel);

    // Controls of the shadow and stroke modes wait hidden at their home
    // places; a mode's set-up slides its own in and shows them.
    double sizeRowY = editor::isPad() ? 82 : 64;
    double offsetRowY = barHeight - (editor::isPad() ? 22 : 18);
    // On a phone the slider is half the bar but at most 200: a width of 320 gives 160, one of 428
    // gives 200. placeControlsForDevice later scales it to 0.7 of that.
    double sliderWidth = editor::isPad() ? width / 3 : std::min(200.0, width / 2);
    m_sizeSlider = kit::ValuePopUpSlider::create({ 0, 0, sliderWidth, 30 });
    m_sizeSlider->setMinimumValue(0);
    m_sizeSlider->setMaximumValue(10);
    m_sizeSlider->setCenter({ width / 2, sizeRowY });
    m_sizeSlider->setHidden(true);
    panel->addSubview(m_sizeSlider);
    m_sizeSliderLabel = makeCaption(editor::isPad() ? 130 : 100, "Shadow Size");
    m_sizeSliderLabel->setCenter({ width / 2, sizeRowY - 25 });
    m_sizeSliderLabel->setHidden(true);
    panel->addSubview(m_sizeSliderLabel);
    m_offsetXSlider = kit::ValuePopUpSlider::create({ 0, 0, width / 3, 30 });
    // A shadow up to ten points either way suits every card size.
    m_offsetXSlider->setMinimumValue(-10);
    m_offsetXSlider->setMaximumValue(10);
    // The same spacing as in layoutTextToolOffsetSliders: width / 6 is half a slider, and 10 more
    // on each side leaves a gap of 20 between the two.
    m_offsetXSlider->setCenter({ width / 2 - width / 6 - 10, offsetRowY });
    m_offsetXSlider->setHidden(true);
    panel->addSubview(m_offsetXSlider);
    m_offsetXSliderLabel = makeCaption(editor::isPad() ? 130 : 100, "Offset X");
    double captionAbove = editor::isPad() ? 26 : 18;
    m_offsetXSliderLabel->setCenter({ m_offsetXSlider->center().x, offsetRowY - captionAbove });
    m_offsetXSliderLabel->setHidden(true);
    panel->addSubview(m_offsetXSliderLabel);
    m_offsetYSlider = kit::ValuePopUpSlider::create({ 0, 0, width / 3, 30 });
    m_offsetYSlider->setMinimumValue(-10);
    m_offsetYSlider->setMaximumValue(10);
    m_offsetYSlider->setCenter({ width / 2 + width / 6 + 10, offsetRowY });
    m_offsetYSlider->setHidden(true);
    panel->addSubview(m_offsetYSlider);
    m_offsetYSliderLabel = makeCaption(editor::isPad() ? 130 : 100, "Offset Y");
    m_offsetYSliderLabel->setCenter({ m_offsetYSlider->center().x, offsetRowY - captionAbove });
    m_offsetYSliderLabel->setHidden(true);
    panel->addSubview(m_offsetYSliderLabel);
    // The three underline buttons are made on one spot and hidden. recordTextToolHomePositions
    // works out the places that spread them into a row.
    auto underline = [&](const char* image) {
        double side = sizes.underlineButton;
        auto button = ui::Button::create(ui::ButtonType::Custom, { 0, 0, side, side });
        button->setImage(editor::iconFitting(editor::bundleImage(image), { side, side }, 0.6));
        button->setCenter({ width / 2, sizeRowY });
        button->setHidden(true);
        panel->addSubview(button);
        return button;
    };
    m_underlineNone = underline("text_underline_none");
    m_underlineSingle = underline("text_underline_single");
    m_underlineDouble = underline("text_underline_double");
    m_activeFontIndicator = ui::ImageView::create({ 0, 0, 6, 6 });
    m_activeFontIndicator->setBackgroundColor(gfx::Color::white());
    m_activeFontIndicator->layer()->setCornerRadius(3);
    panel->addSubview(m_activeFontIndicator);

    connectButton(title, &EditorTextToolBar::seUpforTitleEditing);
    connectButton(shadow, &EditorTextToolBar::seUpForShadowEditing);
    connectButton(stroke, &EditorTextToolBar::seUpforStrokeEditing);
    connectButton(m_underlineNone, &EditorTextToolBar::setUnderlineStyleNone);
    connectButton(m_underlineSingle, &EditorTextToolBar::setUnderlineStyleSingle);
    connectButton(m_underlineDouble, &EditorTextToolBar::setUnderlineStyleDouble);
    connectSlider(m_sizeSlider, &EditorTextToolBar::sizeSliderChanged);
    connectSlider(m_offsetXSlider, &EditorTextToolBar::offsetWidthSliderChanged);
    connectSlider(m_offsetYSlider, &EditorTextToolBar::offsetHeightSliderChanged);
    return panel;
}

// Adjusts the built controls to the device. The shifts, shrinks and scaling build on the present
// values, so this is meant for one run: a second would scale the sliders to 0.49 and move the
// buttons again.
void EditorTextToolBar::placeControlsForDevice(bool tallPhone)
{
    auto root = m_screen.controller.view();
    if (tallPhone) {
        for (auto const& button : { m_underlineNone, m_underlineSingle, m_underlineDouble })
            if (button)
                button->setCenter({ button->center().x, button->center().y - 15 });
    }
    if (!editor::isPad()) {
        // The transform changes the frame but not the bounds: a slider of 200 by 30 shows as 140
        // by 21. Code that resizes these sliders must mind the difference, as fitModeControlsToBar
        // does.
        for (auto const& slider : { m_sizeSlider, m_offsetXSlider, m_offsetYSlider })
            if (slider)
                slider->setTransform(slider->transform().scaled(0.7, 0.7));
        if (m_sizeSlider)
            m_sizeSlider->setCenter({ root->center().x, m_sizeSlider->center().y });
    }
    auto title = titleEditButton();
    if (!title)
        return;
    auto phone = editor::phoneClass();
    if (phone == DeviceType::iPhone6) {
        title->setFrame(title->frame().offsetBy(7, 0));
    } else if (phone == DeviceType::iPhoneX) {
        auto f = title->frame();
        // The title button is moved right and all three mode buttons shrink by 2 points a side,
        // from 28 to 26, while staying level with one another.
        title->setFrame({ f.origin.x + 15, f.origin.y + 2, f.width() - 2, f.height() - 2 });
        for (auto const& button : { strokeEditButton(), shadowEditButton() }) {
            if (!button)
                continue;
            auto b = button->frame();
            button->setFrame({ b.origin.x, b.origin.y + 2, b.width() - 2, b.height() - 2 });
        }
    }
    auto f = title->frame();
    double inset = editor::isPad() ? 50 : 35;
    // The alignment button goes to the left of "A" and is 2 points smaller: a title at 38 and 28
    // wide gives a left edge of 3 and a width of 26, ending at 29. It is measured after the title
    // has its final frame.
    m_AlignmentEditButton->setFrame({ f.origin.x - inset, f.origin.y + 2, f.width() - 2, f.height() - 2 });
}

// Hooks up the font strip and the alignment button. Without interactive the strip is not added to
// the bar and layoutTextToolBar is not scheduled, but the alignment button is set up either way.
void EditorTextToolBar::setUpFontStripAndAlignment(bool interactive)
{
    if (interactive && m_fontPickerView) {
        m_fontPickerView->setSizeComponentHidden(true);
        m_fontPickerView->delegate = weak_from_this();
        if (m_textBlackOverviewBackground)
            m_textBlackOverviewBackground->addSubview(m_fontPickerView);
    }
    if (interactive)
        runLater(1.0, [](EditorTextToolBar& bar) { bar.layoutTextToolBar(); });

    // The alignment button, made with the editor.
    m_AlignmentEditButton->setEnabled(true);
    connectButton(m_AlignmentEditButton, &EditorTextToolBar::seUpforAlignmentEditing);
    // The icon is fitted to the button's present size, so placeControlsForDevice has to give the
    // button its frame first.
    m_AlignmentEditButton->setImage(
        editor::iconFitting(editor::bundleImage("text_align_left_inactive"), m_AlignmentEditButton->frame().size, 0.8));
    if (m_textBlackOverviewBackground) {
        m_textBlackOverviewBackground->addSubview(m_AlignmentEditButton);
        m_textBlackOverviewBackground->bringSubviewToFront(m_AlignmentEditButton);
    }
}

// Records the size slider's full frame for the stroke mode and one of half the width for the
// shadow mode, where the caption stands beside it. The frame includes the phone's 0.7 scaling, so
// that must be applied before: 200 becomes 140, and half of it 70.
void EditorTextToolBar::recordSliderFramesAndDefaults()
{
    if (m_sizeSlider) {
        m_sizeSliderOriginalFrame = m_sizeSlider->frame();
        m_sizeSliderShadowFrame = { m_sizeSliderOriginalFrame.origin,
            { m_sizeSliderOriginalFrame.width() / 2, m_sizeSliderOriginalFrame.height() } };
    }
    m_defaults = TextStyleDefaults::atStartUp();
}

void EditorTextToolBar::finishStartUp(gfx::Color popUpColor)
{
    if (m_textBlackOverview) {
        auto swipe = ui::SwipeGestureRecognizer::create();
        swipe->setDirection(ui::SwipeDirection::Down);
        swipe->setDelegate(std::shared_ptr<ui::GestureRecognizerDelegate>(m_parts.gestureRules.shared()));
        // Swiping down on the bar closes the open panel through the panels part. The recogniser is
        // kept by the bar's view, so the handler refers back weakly.
        swipe->addTarget(shared_from_this(), [weak = weak_from_this()](ui::GestureRecognizer&) {
            if (auto bar = weak.lock())
                bar->m_parts.panels->swipeDownMenuClose();
        });
        m_textBlackOverview->addGestureRecognizer(swipe);
    }
    for (auto const& slider : { m_sizeSlider, m_offsetXSlider, m_offsetYSlider }) {
        if (!slider)
            continue;
        slider->setPopUpViewColor(popUpColor);
        slider->setMinimumTrackTintColor(gfx::Color::white());
    }
    if (m_textBlackOverview) {
        auto& layer = *m_textBlackOverview->layer();
        layer.setShadowOffset({ 0, 3 });
        layer.setShadowRadius(6);
        layer.setShadowOpacity(0.15);
        // The shadow lies outside the layer's bounds, so this outer layer must not clip; the inner
        // background view does that for the controls.
        layer.setMasksToBounds(false);
    }
}

// The buttons are square, so half the width makes them circles. It has to run after the last size
// change, or the radius no longer fits.
void EditorTextToolBar::roundModeButtons()
{
    for (auto const& button : { titleEditButton(), m_AlignmentEditButton, strokeEditButton(), shadowEditButton() }) {
        if (button)
            button->layer()->setCornerRadius(button->frame().width() / 2);
    }
}

// Gives the bar its size and place for the turned screen, then brings its contents along. The
// recorded homes are changed as well as the views, so a later change of mode doesn't slide
// controls back to the old places.
void EditorTextToolBar::layoutForOrientation(double menuY, double shortSide, std::optional<double> touchCenterX)
{
    if (m_textBlackOverview) {
        auto size = textPanelSize();
        // The old width must be read before the new frame is set; fitModeControlsToBar scales by
        // the ratio of the two.
        double formerWidth = m_textBlackOverview->frame().width();
        m_textBlackOverview->setFrame({ 0, menuY - size.height, shortSide - size.narrower, size.height });
        fitModeControlsToBar(formerWidth);
        if (touchCenterX)
            m_textBlackOverview->setCenter({ *touchCenterX, m_textBlackOverview->center().y });
        // Recorded after the bar has been centred, so that the next opening slides it to the
        // turned screen's place.
        m_tempTextBlackOverviewCenter = m_textBlackOverview->center();
        double half = m_textBlackOverview->frame().width() / 2;
        // The stepper and its caption keep right of the mode buttons, as the
        // bar first placed them: centred in a narrow bar they lay on "S" and "O".
        lineUpModeButtons();
        // This relies on lineUpModeButtons having just placed "O", whose right edge limits how far
        // left the stepper may stand.
        double stepperX = m_stepper ? stepperCentreX(half, m_stepper->frame().width(), strokeEditButton(), m_textBlackOverviewBackground) : half;
        if (m_stepper) {
            m_tempStepperCenter = { stepperX, m_stepper->center().y };
            m_stepper->setCenter(m_tempStepperCenter);
        }
        if (m_stepperLabel) {
            m_tempStepperLabelCenter = { stepperX, m_stepperLabel->center().y };
            m_stepperLabel->setCenter(m_tempStepperLabelCenter);
        }
        // The font strip waits hidden off the bar in the shadow and outline
        // modes, and the active-font dot with it: brought to the middle, the
        // dot showed among the sliders. Only the strip's home moves then.
        if (m_fontPickerView) {
            m_tempFontPickerCenter = { half, m_fontPickerView->center().y };
            if (!m_fontPickerView->isHidden())
                m_fontPickerView->setCenter(m_tempFontPickerCenter);
        }
    }
}

// Rescales the mode sliders and moves every mode control's home to suit a bar of a new width. A
// turn that leaves the width as it was changes nothing, so repeated turns don't add up.
void EditorTextToolBar::fitModeControlsToBar(double formerWidth)
{
    double width = m_textBlackOverview->frame().width();
    if (width == formerWidth || formerWidth <= 0)
        return;
    // A tablet's bar narrows on its first turn: its sliders, a third of the
    // bar wide, and the places the modes slide them to were measured on the
    // wider bar, so the offset Y slider and the outline's third underline
    // stood past its end, cut off and out of reach.
    double scale = width / formerWidth;
    // Only the width is scaled: a bar going from 834 to 484 gives about 0.58, so a slider frame of
    // 278 becomes about 161.
    auto narrowed = [scale](gfx::Rect frame) { return gfx::Rect { frame.origin.x, frame.origin.y, frame.width() * scale, frame.height() }; };
    m_sizeSliderOriginalFrame = narrowed(m_sizeSliderOriginalFrame);
    m_sizeSliderShadowFrame = narrowed(m_sizeSliderShadowFrame);
    for (auto const& slider : { m_sizeSlider, m_offsetXSlider, m_offsetYSlider }) {
        if (!slider)
            continue;
        auto center = slider->center();
        // The bounds are resized rather than the frame, which leaves any transform on the slider
        // out of the sum. The centre is put back afterwards, so the slider shrinks about its
        // middle.
        slider->setBounds({ 0, 0, slider->bounds().width() * scale, slider->bounds().height() });
        slider->setCenter(center);
    }
    double h = width / 2;
    // Measured after the sliders were narrowed: half a slider and 10 points, as at start-up.
    double offsetReach = m_offsetXSlider ? m_offsetXSlider->frame().width() / 2 + 10 : 0;
    double underlineStep = m_underlineSingle ? m_underlineSingle->frame().width() + kUnderlineGap : 0;
    double captionWidth = m_sizeSliderLabel ? m_sizeSliderLabel->frame().width() : 0;
    // Each home as the start-up measured it on a bar this wide; a control
    // standing at its old home moves with it, one parked off the bar waits.
    auto rehome = [](gfx::Point& home, double x, std::initializer_list<std::shared_ptr<ui::View>> views) {
        // A home that was not recorded stays at 0, so recordTextToolHomePositions can still fill
        // it.
        if (home.x == 0)
            return;
        // Half a point of tolerance lets rounding pass. The views are compared with the old home,
        // so home.x may change only after this loop.
        for (auto const& view : views)
            if (view && std::abs(view->center().x - home.x) < 0.5)
                view->setCenter({ x, view->center().y });
        home.x = x;
    };
    rehome(m_tempOffsetXSliderCenter, h - offsetReach, { m_offsetXSlider });
    rehome(m_tempOffsetYSliderCenter, h + offsetReach, { m_offsetYSlider });
    rehome(m_tempOffsetXSliderLabelCenter, h - offsetReach, { m_offsetXSliderLabel });
    rehome(m_tempOffsetYSliderLabelCenter, h + offsetReach, { m_offsetYSliderLabel });
    double row = m_underlineSingle
        ? underlineRowMiddle(h, *m_underlineSingle, m_tempUnderlineSingleCenter.y, strokeEditButton(), m_textBlackOverviewBackground)
        : h;
    rehome(m_tempUnderlineNoneCenter, row - underlineStep, { m_underlineNone });
    rehome(m_tempUnderlineSingleCenter, row, { m_underlineSingle });
    rehome(m_tempUnderlineDoubleCenter, row + underlineStep, { m_underlineDouble });
    rehome(m_tempSizeSliderCenter, h, { m_sizeSlider });
    // The size slider has a home for each of two modes, and so has its caption. Both pairs are
    // updated, but the view moves just when it stands at the one being changed; if the first call
    // moved it already, the second merely updates its home.
    rehome(m_tempStrokeSizeSliderCenter, h, { m_sizeSlider });
    rehome(m_tempStrokeSizeSliderLabelCenter, h, { m_sizeSliderLabel });
    // This uses the shadow frame narrowed above, while the caption keeps its width.
    rehome(m_tempSizeSliderLabelCenter, h - m_sizeSliderShadowFrame.width() / 2 - 8 - captionWidth / 2, { m_sizeSliderLabel });
}

// Lines up "S" and "O" to the right of "A", which stays where it is. With buttons 28 wide and "A"
// centred at 52, the others go to 85 and 118, leaving gaps of 5. Nothing moves unless all three
// exist.
void EditorTextToolBar::lineUpModeButtons()
{
    auto title = titleEditButton();
    auto shadow = shadowEditButton();
    auto stroke = strokeEditButton();
    if (title && shadow && stroke) {
        auto c = title->center();
        shadow->setCenter({ c.x + shadow->frame().width() + 5, c.y });
        stroke->setCenter({ c.x + shadow->frame().width() + stroke->frame().width() + 10, c.y });
    }
}

// The dot is centred on the middle of the font strip's bottom edge, so it must be placed again
// after the strip moves.
void EditorTextToolBar::placeFontIndicator()
{
    if (m_fontPickerView && m_activeFontIndicator)
        m_activeFontIndicator->setCenter(
            { m_fontPickerView->center().x, m_fontPickerView->frame().origin.y + m_fontPickerView->frame().height() });
}

// Lets go of the bar, after which isShown is false, height is 0 and the layout methods that test
// for the bar return early. The stepper is taken out of its superview separately.
void EditorTextToolBar::tearDown()
{
    m_textBlackOverview = nullptr;
    if (m_stepper)
        m_stepper->removeFromSuperview();
}

void EditorTextToolBar::fontPickerViewDidSelectFont(FPFontPickerView&, const gfx::Font& font)
{
    auto label = editedLabel();
    if (label && label->labelTextView) {
        // The font goes through the setters part instead of straight to the text view, and the
        // side is marked as changed only when there is a text to change.
        m_parts.setters->setLabelFont(label, font.fontName());
        m_side.didUserMakeChanges = true;
    }
    // The next label takes this font even if none is being edited now.
    m_defaults.defaultFontName = font.fontName();
    if (label && label->labelTextView)
        label->labelTextView->setTextAlignment(label->labelTextView->textAlignment());
    m_parts.labels->hideResizeBorder();
}

// Sends the stepper's 0 to 100 to whatever the active mode edits, and keeps it as that mode's
// default. With no label being edited the default alone changes.
void EditorTextToolBar::stepperValueChanged(ValueStepper& sender)
{
    double v = sender.value();
    auto label = editedLabel();
    if (label)
        m_side.didUserMakeChanges = true;
    // Shadow opacity belongs to the whole label's layer, while stroke and text opacity belong to
    // its text view. A value of 40 is applied as 0.4 but stored as 40.
    if (m_shadowEditingActive) {
        if (label)
            label->layer()->setShadowOpacity(v / 100);
        m_defaults.defaultShadowTransparency = v;
    } else if (m_strokeEditingActive) {
        m_defaults.defaultStrokeTransparency = v;
        if (label && label->labelTextView) {
            // The stroke keeps its colour and gets a new alpha; a text without a stroke colour is
            // left as it is.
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

// The stack owns the choice of edited label, so it is read afresh on each call and may be null.
std::shared_ptr<QVStickerLabelView> EditorTextToolBar::editedLabel() const
{
    return m_parts.stack->currentlyEditingLabel;
}

// Without a colour strip the list is empty, so callers must check an index against its size.
std::vector<gfx::Color> EditorTextToolBar::swatchColors() const
{
    auto strip = m_parts.tools->colorMenus().mainColorPickerView();
    return strip ? strip->colors() : std::vector<gfx::Color> {};
}

void EditorTextToolBar::showSwatchQuietly(int64_t index)
{
    if (auto strip = m_parts.tools->colorMenus().mainColorPickerView())
        strip->selectSwatch(index, true);
}

void EditorTextToolBar::textTabOpened()
{
    auto& panels = *m_parts.panels;
    // The mark moves under this tab even when another tab left it showing.
    if (auto indicator = panels.activeTabIndicator()) {
        // Only the x changes; the mark keeps its height on the menu.
        if (panels.textToolButton())
            indicator->setCenter({ panels.textToolButton()->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    editor::animateTabSelection(panels.textToolButton(), panels.activeTabIndicator());
    m_screen.nameOpenTab("Text");
    // showEmojiTextTool and other openers can read this flag to see that a panel has to be closed
    // first; textTabClosed clears it.
    panels.setChildViewShowing(true);
    // While text is being worked on, touches on the card pass the active layer's image view by.
    if (auto layerView = m_parts.stack->activeLayerImageView())
        layerView->setUserInteractionEnabled(false);
}

// Runs as the bar starts to slide away, so the tab counts as closed before the animation ends;
// textTabGone does what has to wait for the end.
void EditorTextToolBar::textTabClosed()
{
    editor::animateTabSelection(m_parts.panels->textToolButton(), m_parts.panels->activeTabIndicator());
    m_screen.nameOpenTab({});
    m_parts.panels->setChildViewShowing(false);
}

void EditorTextToolBar::textTabGone()
{
    m_parts.panels->resetVectorTabTitleColor("");
    // Checked first because the call is a toggle: on a strip already closed it would open it
    // again.
    if (m_parts.tools->colorMenus().isMainColorPickerShown())
        m_parts.tools->colorMenus().toggleMainColorPicker();
}

// Hides the brush picker if there is one, then has the toggles part lay out the panels again and
// place the layers panel. restTextTools calls this before it dims the bar's own controls.
void EditorTextToolBar::restOtherTools()
{
    if (m_parts.tools->penPicker().penPickerControllerIMV())
        m_parts.tools->penPicker().penPickerControllerIMV()->setHidden(true);
    m_parts.toggles->relayoutPanelsAfterRotation();
    m_parts.toggles->placeLayersPanel(false);
}

} // namespace ornivel
