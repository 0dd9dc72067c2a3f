// The text tool bar: its set-up at start-up (the panel, the font strip, the
// value stepper and the row above it), opening and closing it, enabling its
// controls and recording their home positions.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPaintTools.h"

#include "components/SwatchColorPicker.h"
#include "components/ValueStepper.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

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
    if (editor::phoneClass() == DeviceType::iPhone5)
        return { 57, 1.2, 30, true };
    return { 35, 1.7, 29, false };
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
        return 12;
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

std::vector<std::shared_ptr<ui::View>> QVDrawingViewController::textToolControls() const
{
    std::vector<std::shared_ptr<ui::View>> controls { stepperLabel, stepper, titleEditButton.lock(), AlignmentEditButton,
        shadowEditButton.lock(), strokeEditButton.lock(), underlineNone, underlineSingle, underlineDouble, offsetXSlider,
        offsetYSlider, offsetXSliderLabel, offsetYSliderLabel, sizeSlider, sizeSliderLabel };
    controls.push_back(fontPickerView);
    std::erase(controls, nullptr);
    return controls;
}

void QVDrawingViewController::setUpTextToolPanel()
{
    auto root = view();
    auto touch = touchView.lock();
    if (!textBlackOverview || !bottomMenuView)
        return;
    double shortSide = std::min(root->frame().width(), root->frame().height());
    double menuY = bottomMenuView->frame().origin.y;
    auto metrics = textBarMetrics();
    textBlackOverview->setFrame({ 0, menuY - metrics.barHeight, shortSide, metrics.barHeight });
    if (touch)
        textBlackOverview->setCenter({ touch->center().x, textBlackOverview->center().y });
    fontPickerView = FPFontPickerView::create({ 0, 100, metrics.stripWidth, shortSide - metrics.stripShortening });
    tempTextBlackOverviewCenter = textBlackOverview->center();
    applyZoomButtonRowRule(0);
}

void QVDrawingViewController::layoutTextToolOffsetSliders()
{
    if (!textBlackOverview || !offsetXSlider || !offsetYSlider)
        return;
    double barWidth = textBlackOverview->frame().width();
    double third = barWidth / 3;
    for (auto const& slider : { offsetXSlider, offsetYSlider }) {
        auto f = slider->frame();
        slider->setFrame({ f.origin.x, f.origin.y, third, f.height() });
    }
    offsetXSlider->setCenter({ barWidth / 2 - third / 2 - 10, offsetXSlider->center().y });
    offsetYSlider->setCenter({ barWidth / 2 + third / 2 + 10, offsetYSlider->center().y });
    if (offsetXSliderLabel)
        offsetXSliderLabel->setCenter({ offsetXSlider->center().x, offsetXSliderLabel->center().y });
    if (offsetYSliderLabel && offsetXSliderLabel)
        offsetYSliderLabel->setCenter({ offsetYSlider->center().x, offsetXSliderLabel->center().y });
}

void QVDrawingViewController::restTextTools()
{
    if (paintTools().penPickerControllerIMV())
        paintTools().penPickerControllerIMV()->setHidden(true);
    relayoutPanelsAfterRotation();
    placeLayersPanel(false);
    for (auto const& control : textToolControls())
        control->setAlpha(0.2);
    reloadLayerPreviews();
    if (auto touch = touchView.lock(); touch && textBlackOverview) {
        textBlackOverview->setCenter({ touch->center().x, textBlackOverview->center().y });
        tempTextBlackOverviewCenter = textBlackOverview->center();
    }
}

void QVDrawingViewController::layoutTextToolBar()
{
    if (!textBlackOverview)
        return;
    // The font strip already lies across the bar (it turns its own picker),
    // so it is not turned again here.
    if (stepper)
        stepper->removeFromSuperview();
    stepper = ValueStepper::create();
    auto title = titleEditButton.lock();
    auto shadow = shadowEditButton.lock();
    auto stroke = strokeEditButton.lock();
    if (title && shadow && stroke) {
        auto c = title->center();
        shadow->setCenter({ c.x + shadow->frame().width() + 5, c.y });
        stroke->setCenter({ c.x + shadow->frame().width() + stroke->frame().width() + 10, c.y });
    }
    double barWidth = textBlackOverview->frame().width();
    double middle = barWidth / 2;
    auto placement = stepperPlacement();
    if (fontPickerView) {
        double stripX = middle;
        if (placement.stripAtTouchCenter)
            if (auto touch = touchView.lock())
                stripX = touch->center().x;
        fontPickerView->setCenter({ stripX, textBlackOverview->frame().height() - placement.stripFromBottom });
    }
    auto f = stepper->frame();
    if (placement.divisor != 1)
        stepper->setFrame({ 0, 0, f.width() / placement.divisor, f.height() / placement.divisor });
    stepper->setCenter({ middle, placement.y });
    if (activeFontIndicator && fontPickerView)
        activeFontIndicator->setCenter({ fontPickerView->center().x, fontPickerView->frame().origin.y + fontPickerView->frame().height() });
    stepper->setTintColor(gfx::Color::white());
    stepper->setBackgroundColor(gfx::Color::clear());
    stepper->setMinimumValue(0);
    stepper->setMaximumValue(100);
    stepper->setStepValue(1);
    stepper->setValue(100);
    stepper->setAutorepeat(true);
    currentTextAlignment = gfx::TextAlignment::Center;
    if (textBlackOverviewBackground)
        textBlackOverviewBackground->addSubview(stepper);
    stepper->addTarget(sharedEditor(), ui::ControlEvent::AllEvents, [weak = weakEditor()](ui::Control& sender) {
        if (auto self = weak.lock())
            self->stepperValueChanged(static_cast<ValueStepper&>(sender));
    });
    // The caption sits just above the stepper, clear of the mode controls below it.
    if (stepperLabel)
        stepperLabel->setCenter({ middle, stepper->frame().minY() - stepperLabel->frame().height() / 2 - 1 });
}

void QVDrawingViewController::showEmojiTextTool()
{
    if (isChildViewShowing || paintTools().customColorPickerShowing()) {
        closeActivePanel();
        afterDelay(0.45, [](QVDrawingViewController& self) { self.showEmojiTextTool(); });
        return;
    }
    // The mark moves under this tab even when another tab left it showing.
    if (auto indicator = activeTabIndicator.lock()) {
        if (textToolButton)
            indicator->setCenter({ textToolButton->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    bounceTabButton(textToolButton);
    activeTabName = "Text";
    isChildViewShowing = true;
    if (auto record = activeRecord(); record && record->imageView)
        record->imageView->setUserInteractionEnabled(false);
    if (!textBlackOverview)
        return;
    auto root = view();
    double width = root->frame().width();
    textBlackOverview->setCenter({ textBlackOverview->center().x, 1.5 * root->frame().height() });
    textBlackOverview->setHidden(false);
    if (paintTools().mainColorPickerView() && bottomMenuView) {
        double y = bottomMenuView->frame().origin.y - textBlackOverview->frame().height() - paintTools().mainColorPickerView()->frame().height() / 2;
        paintTools().mainColorPickerView()->setCenter({ 1.5 * width, y });
    }
    auto bar = textBlackOverview;
    auto home = tempTextBlackOverviewCenter;
    double stripHeight = paintTools().mainColorPickerView() ? paintTools().mainColorPickerView()->frame().height() : 0;
    ui::View::animate(0.2, [weak = weakEditor(), bar, home, stripHeight] {
        bar->setCenter(home);
        if (auto self = weak.lock())
            self->applyZoomButtonRowRule(bar->frame().height() + stripHeight);
    });
    if (currentlyEditingLabel)
        updateTextToolControls(true);
    else
        afterDelay(0.3, [](QVDrawingViewController& self) { self.updateTextToolControls(false); });
    if (paintTools().mainColorPickerView() && paintTools().mainColorPickerView()->isHidden())
        paintTools().toggleMainColorPicker();
}

void QVDrawingViewController::closeTextToolBar()
{
    if (currentlyEditingLabel) {
        seUpforTitleEditing();
        refreshTextToolControlsIfEditing();
    }
    bounceTabButton(textToolButton);
    activeTabName.clear();
    isChildViewShowing = false;
    if (!textBlackOverview)
        return;
    auto root = view();
    double width = root->frame().width();
    double height = root->frame().height();
    auto bar = textBlackOverview;
    auto strip = paintTools().mainColorPickerView();
    ui::View::animate(0.15, [bar, strip, width, height] {
        bar->setCenter({ bar->center().x, height });
        if (strip)
            strip->setCenter({ 1.5 * width, strip->center().y });
    }, [weak = weakEditor(), bar](bool) {
        bar->setHidden(true);
        auto self = weak.lock();
        if (!self)
            return;
        self->resetVectorTabTitleColor("");
        if (self->paintTools().isMainColorPickerShown())
            self->paintTools().toggleMainColorPicker();
        self->shadowEditingActive = false;
        self->titleEditingActive = false;
        self->strokeEditingActive = false;
    });
    applyZoomButtonRowRule(0);
}

void QVDrawingViewController::updateTextToolControls(bool enable)
{
    if (enable && paintTools().activeDrawingToolName() != drawingtool::kText)
        return;
    if (enable)
        refreshTextToolControlsIfEditing();
    if (fontPickerView)
        fontPickerView->setUserInteractionEnabled(enable);
    std::vector<std::shared_ptr<ui::Control>> controls { stepper, titleEditButton.lock(), AlignmentEditButton,
        shadowEditButton.lock(), strokeEditButton.lock(), underlineNone, underlineSingle, underlineDouble, offsetXSlider,
        offsetYSlider, sizeSlider };
    for (auto const& control : controls) {
        if (control)
            control->setEnabled(enable);
    }
    for (auto const& label : { offsetXSliderLabel, offsetYSliderLabel, sizeSliderLabel }) {
        if (label)
            label->setEnabled(enable);
    }
    auto views = textToolControls();
    ui::View::animate(0.2, [views, enable] {
        for (auto const& view : views)
            view->setAlpha(enable ? 1.0 : 0.2);
    });
}

void QVDrawingViewController::recordTextToolHomePositions()
{
    if (!textBlackOverview)
        return;
    double h = textBlackOverview->frame().width() / 2;
    double u = underlineRowOffset();
    auto record = [](gfx::Point& home, gfx::Point value) {
        if (home.x == 0)
            home = value;
    };
    if (stepper)
        record(tempStepperCenter, stepper->center());
    if (stepperLabel)
        record(tempStepperLabelCenter, { h, stepperLabel->center().y });
    if (fontPickerView)
        record(tempFontPickerCenter, fontPickerView->center());
    if (underlineSingle)
        record(tempUnderlineSingleCenter, { h, underlineSingle->center().y + u });
    if (underlineNone)
        record(tempUnderlineNoneCenter, { h - underlineNone->frame().width() - 15, underlineNone->center().y + u });
    if (underlineDouble)
        record(tempUnderlineDoubleCenter, { h + underlineDouble->frame().width() + 15, underlineDouble->center().y + u });
    if (offsetXSlider)
        record(tempOffsetXSliderCenter, offsetXSlider->center());
    if (offsetYSlider)
        record(tempOffsetYSliderCenter, offsetYSlider->center());
    if (offsetXSliderLabel)
        record(tempOffsetXSliderLabelCenter, offsetXSliderLabel->center());
    if (offsetYSliderLabel)
        record(tempOffsetYSliderLabelCenter, offsetYSliderLabel->center());
    if (sizeSlider) {
        record(tempSizeSliderCenter, { h, sizeSlider->center().y });
        record(tempStrokeSizeSliderCenter, { h, tempOffsetYSliderCenter.y });
        record(tempStrokeSizeSliderLabelCenter, { h, tempStrokeSizeSliderCenter.y - sizeSlider->frame().height() / 2 - 10 });
    }
    // The shadow size caption stands on its slider's row, to the slider's
    // left (a little high, clear of the offset captions below): above the
    // slider it would lie on the opacity stepper.
    if (sizeSliderLabel && sizeSlider) {
        double captionWidth = sizeSliderLabel->frame().width();
        record(tempSizeSliderLabelCenter, { h - sizeSliderShadowFrame.width() / 2 - 8 - captionWidth / 2, tempSizeSliderCenter.y - 5 });
    }
}

void QVDrawingViewController::refreshTextToolControlsIfEditing()
{
    if (currentlyEditingLabel) {
        syncTextToolControls();
    }
}

void QVDrawingViewController::setUpSwatchColorPicker()
{
    auto root = view();
    auto touch = touchView.lock();
    double width = touch ? touch->frame().width() : root->frame().width();
    double viewHeight = root->frame().height();
    gfx::Rect frame;
    if (editor::isPad()) {
        if (editor::isLargePadPro()) {
            auto screen = ui::Screen::main().bounds();
            bool elevenInch = screen.width() == 1194 || screen.height() == 1194;
            frame = { 0, viewHeight - (elevenInch ? 55 : 45), width, 45 };
        } else {
            frame = { 0, viewHeight - 40, width, 40 };
        }
    } else if (editor::phoneClass() == DeviceType::iPhone5) {
        frame = { 0, viewHeight - 40, width, 40 };
    } else if (editor::isTallPhoneClass() && touch) {
        frame = { 0, touch->frame().maxY() - 30, width, 30 };
    } else {
        frame = { 0, viewHeight - 30, width, 30 };
    }
    paintTools().setMainColorPickerView(SwatchColorPicker::create(frame));
    root->addSubview(paintTools().mainColorPickerView());
    if (currentlyEditingLabel && currentlyEditingLabel->labelTextView) {
        // Assigning the alignment again makes the label lay its text out anew.
        auto& text = *currentlyEditingLabel->labelTextView;
        text.setTextAlignment(text.textAlignment());
    }
    paintTools().mainColorPickerView()->setDelegate(std::dynamic_pointer_cast<SwatchColorPickerDelegate>(sharedEditor()));
    paintTools().mainColorPickerView()->setSelectionColor(gfx::Color::darkGray());
    paintTools().mainColorPickerView()->setSelectedBorderWidth(4);
    paintTools().mainColorPickerView()->setCellSpacing(0);
    auto layer = paintTools().mainColorPickerView()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(2);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
    paintTools().mainColorPickerView()->selectSwatch(0);
}
