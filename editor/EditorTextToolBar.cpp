// The text tool bar: its set-up at start-up (the panel, the font strip, the
// value stepper and the row above it), opening and closing it, enabling its
// controls and recording their home positions.
#include "editor/EditorTextToolBar.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerListPanel.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/paint/TabButtonBounce.h"
#include "platform/ui/ViewController.h"

#include "editor/EditorDevice.h"

#include "components/ValueStepper.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace ornivel {
namespace {

// The bar's height and the font strip's size before it is turned to lie
// flat, by device: (strip width, how much shorter than the short side).
struct TextBarMetrics { double barHeight; double stripWidth; double stripShortening; };

TextBarMetrics textBarMetrics()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? TextBarMetrics { 170, 70, 300 } : TextBarMetrics { 140, 60, 150 };
    return { 110, 45, 100 };
}

// Where the value stepper goes and how much smaller it gets, by device.
struct StepperPlacement { double stripFromBottom; double divisor; double y; bool stripAtTouchCenter; };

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
    if (!stroke || !bar || stroke->superview() != bar)
        return middle;
    return std::max(middle, stroke->frame().maxX() + kGap + stepperWidth / 2);
}

// The underline row sits this much off its scene place, by device.
double underlineRowOffset()
{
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

std::vector<std::shared_ptr<ui::View>> EditorTextToolBar::textToolControls() const
{
    std::vector<std::shared_ptr<ui::View>> controls { m_stepperLabel, m_stepper, titleEditButton(), m_AlignmentEditButton,
        shadowEditButton(), strokeEditButton(), m_underlineNone, m_underlineSingle, m_underlineDouble, m_offsetXSlider,
        m_offsetYSlider, m_offsetXSliderLabel, m_offsetYSliderLabel, m_sizeSlider, m_sizeSliderLabel };
    controls.push_back(m_fontPickerView);
    std::erase(controls, nullptr);
    return controls;
}

bool EditorTextToolBar::isShown() const
{
    return m_textBlackOverview && !m_textBlackOverview->isHidden();
}

double EditorTextToolBar::height() const
{
    return m_textBlackOverview ? m_textBlackOverview->frame().height() : 0;
}

void EditorTextToolBar::setUpTextToolPanel()
{
    auto root = m_screen.controller.view();
    auto touch = m_screen.workArea();
    auto menu = m_parts.panels->bottomMenuView();
    if (!m_textBlackOverview || !menu)
        return;
    double shortSide = std::min(root->frame().width(), root->frame().height());
    double menuY = menu->frame().origin.y;
    auto metrics = textBarMetrics();
    m_textBlackOverview->setFrame({ 0, menuY - metrics.barHeight, shortSide, metrics.barHeight });
    if (touch)
        m_textBlackOverview->setCenter({ touch->center().x, m_textBlackOverview->center().y });
    m_fontPickerView = FPFontPickerView::create({ 0, 100, metrics.stripWidth, shortSide - metrics.stripShortening });
    m_tempTextBlackOverviewCenter = m_textBlackOverview->center();
    m_parts.row->layoutUndoRedoButtons(0);
}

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
    m_offsetXSlider->setCenter({ barWidth / 2 - third / 2 - 10, m_offsetXSlider->center().y });
    m_offsetYSlider->setCenter({ barWidth / 2 + third / 2 + 10, m_offsetYSlider->center().y });
    if (m_offsetXSliderLabel)
        m_offsetXSliderLabel->setCenter({ m_offsetXSlider->center().x, m_offsetXSliderLabel->center().y });
    if (m_offsetYSliderLabel && m_offsetXSliderLabel)
        m_offsetYSliderLabel->setCenter({ m_offsetYSlider->center().x, m_offsetXSliderLabel->center().y });
}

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

void EditorTextToolBar::layoutTextToolBar()
{
    if (!m_textBlackOverview)
        return;
    // The font strip already lies across the bar (it turns its own picker),
    // so it is not turned again here.
    if (m_stepper)
        m_stepper->removeFromSuperview();
    m_stepper = ValueStepper::create();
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
    if (placement.divisor != 1)
        m_stepper->setFrame({ 0, 0, f.width() / placement.divisor, f.height() / placement.divisor });
    m_stepper->setCenter({ stepperCentreX(middle, m_stepper->frame().width(), strokeEditButton(), m_textBlackOverviewBackground), placement.y });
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
    m_stepper->addTarget(shared_from_this(), ui::ControlEvent::AllEvents, [weak = weak_from_this()](ui::Control& sender) {
        if (auto bar = weak.lock())
            bar->stepperValueChanged(static_cast<ValueStepper&>(sender));
    });
    // The caption sits just above the stepper, clear of the mode controls below it.
    if (m_stepperLabel)
        m_stepperLabel->setCenter({ m_stepper->center().x, m_stepper->frame().minY() - m_stepperLabel->frame().height() / 2 - 1 });
}

void EditorTextToolBar::showEmojiTextTool()
{
    if ((m_parts.panels->isChildViewShowing() || m_parts.tools->customColorPickerShowing())) {
        m_parts.panels->closeActivePanel();
        runLater(0.45, [](EditorTextToolBar& bar) { bar.showEmojiTextTool(); });
        return;
    }
    textTabOpened();
    if (!m_textBlackOverview)
        return;
    auto root = m_screen.controller.view();
    double width = root->frame().width();
    m_textBlackOverview->setCenter({ m_textBlackOverview->center().x, 1.5 * root->frame().height() });
    m_textBlackOverview->setHidden(false);
    auto strip = std::shared_ptr<ui::View>(m_parts.tools->mainColorPickerView());
    if (auto menu = m_parts.panels->bottomMenuView(); strip && menu) {
        double y = menu->frame().origin.y - m_textBlackOverview->frame().height() - strip->frame().height() / 2;
        strip->setCenter({ 1.5 * width, y });
    }
    auto bar = m_textBlackOverview;
    auto home = m_tempTextBlackOverviewCenter;
    double stripHeight = strip ? strip->frame().height() : 0;
    ui::View::animate(0.2, [weak = weak_from_this(), bar, home, stripHeight] {
        bar->setCenter(home);
        if (auto self = weak.lock())
            self->m_parts.row->layoutUndoRedoButtons(bar->frame().height() + stripHeight);
    });
    if (editedLabel())
        updateTextToolControls(true);
    else
        runLater(0.3, [](EditorTextToolBar& bar) { bar.updateTextToolControls(false); });
    if (strip && strip->isHidden())
        m_parts.tools->toggleMainColorPicker();
}

void EditorTextToolBar::closeTextToolBar()
{
    if (editedLabel()) {
        seUpforTitleEditing();
        refreshTextToolControlsIfEditing();
    }
    textTabClosed();
    if (!m_textBlackOverview)
        return;
    auto root = m_screen.controller.view();
    double width = root->frame().width();
    double height = root->frame().height();
    auto bar = m_textBlackOverview;
    auto strip = std::shared_ptr<ui::View>(m_parts.tools->mainColorPickerView());
    ui::View::animate(0.15, [bar, strip, width, height] {
        bar->setCenter({ bar->center().x, height });
        if (strip)
            strip->setCenter({ 1.5 * width, strip->center().y });
    }, [weak = weak_from_this(), bar](bool) {
        bar->setHidden(true);
        auto self = weak.lock();
        if (!self)
            return;
        self->textTabGone();
        self->m_shadowEditingActive = false;
        self->m_titleEditingActive = false;
        self->m_strokeEditingActive = false;
    });
    m_parts.row->layoutUndoRedoButtons(0);
}

void EditorTextToolBar::updateTextToolControls(bool enable)
{
    if (enable && !(m_parts.tools->activeDrawingToolName() == drawingtool::kText))
        return;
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
    ui::View::animate(0.2, [views, enable] {
        for (auto const& view : views)
            view->setAlpha(enable ? 1.0 : 0.2);
    });
}

void EditorTextToolBar::recordTextToolHomePositions()
{
    if (!m_textBlackOverview)
        return;
    double h = m_textBlackOverview->frame().width() / 2;
    double u = underlineRowOffset();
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
        double y = button.center().y + u;
        if (m_stepper && m_stepper->superview() && m_stepper->superview() == button.superview())
            y = std::max(y, m_stepper->frame().maxY() + 1 + button.frame().height() / 2);
        return y;
    };
    if (m_underlineSingle)
        record(m_tempUnderlineSingleCenter, { h, underlineY(*m_underlineSingle) });
    if (m_underlineNone)
        record(m_tempUnderlineNoneCenter, { h - m_underlineNone->frame().width() - 15, underlineY(*m_underlineNone) });
    if (m_underlineDouble)
        record(m_tempUnderlineDoubleCenter, { h + m_underlineDouble->frame().width() + 15, underlineY(*m_underlineDouble) });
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
        record(m_tempStrokeSizeSliderCenter, { h, m_tempOffsetYSliderCenter.y });
        record(m_tempStrokeSizeSliderLabelCenter, { h, m_tempStrokeSizeSliderCenter.y - m_sizeSlider->frame().height() / 2 - 10 });
    }
    // The shadow size caption stands on its slider's row, to the slider's
    // left (a little high, clear of the offset captions below): above the
    // slider it would lie on the opacity stepper.
    if (m_sizeSliderLabel && m_sizeSlider) {
        double captionWidth = m_sizeSliderLabel->frame().width();
        record(m_tempSizeSliderLabelCenter, { h - m_sizeSliderShadowFrame.width() / 2 - 8 - captionWidth / 2, m_tempSizeSliderCenter.y - 5 });
    }
}

void EditorTextToolBar::refreshTextToolControlsIfEditing()
{
    if (editedLabel())
        syncTextToolControls();
}

std::shared_ptr<QVStickerLabelView> EditorTextToolBar::editedLabel() const
{
    return m_parts.stack->currentlyEditingLabel;
}

std::vector<gfx::Color> EditorTextToolBar::swatchColors() const
{
    auto strip = m_parts.tools->mainColorPickerView();
    return strip ? strip->colors() : std::vector<gfx::Color> {};
}

void EditorTextToolBar::showSwatchQuietly(int64_t index)
{
    if (auto strip = m_parts.tools->mainColorPickerView())
        strip->selectSwatch(index, true);
}

void EditorTextToolBar::textTabOpened()
{
    auto& panels = *m_parts.panels;
    // The mark moves under this tab even when another tab left it showing.
    if (auto indicator = panels.activeTabIndicator()) {
        if (panels.textToolButton())
            indicator->setCenter({ panels.textToolButton()->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    editor::animateTabSelection(panels.textToolButton(), panels.activeTabIndicator());
    m_screen.nameOpenTab("Text");
    panels.setChildViewShowing(true);
    if (auto layerView = m_parts.stack->activeLayerImageView())
        layerView->setUserInteractionEnabled(false);
}

void EditorTextToolBar::textTabClosed()
{
    editor::animateTabSelection(m_parts.panels->textToolButton(), m_parts.panels->activeTabIndicator());
    m_screen.nameOpenTab({});
    m_parts.panels->setChildViewShowing(false);
}

void EditorTextToolBar::textTabGone()
{
    m_parts.panels->resetVectorTabTitleColor("");
    if (m_parts.tools->isMainColorPickerShown())
        m_parts.tools->toggleMainColorPicker();
}

void EditorTextToolBar::restOtherTools()
{
    if (m_parts.tools->penPickerControllerIMV())
        m_parts.tools->penPickerControllerIMV()->setHidden(true);
    m_parts.toggles->relayoutPanelsAfterRotation();
    m_parts.toggles->placeLayersPanel(false);
}

} // namespace ornivel
