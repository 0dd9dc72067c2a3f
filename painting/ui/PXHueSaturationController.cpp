// The hue and saturation panel: a hue shift and saturation and brightness factors.
#include "painting/ui/PXHueSaturationController.h"

#include "painting/model/PXChangeHueSaturation.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/render/PXCanvas.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXEtchedLine.h"
#include "platform/base/Bundle.h"
#include "painting/ui/PXHueShifter.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace px {

namespace {

// Turns three controls into a live adjustment of the painting's active layer. While a control is
// dragged, takeShiftFrom converts its value to a shift, stores it, updates the label and calls
// performAdjustment, which puts all three shifts on the layer and redraws the canvas. accept then
// records what the layer holds as a document change. The tags given in loadView pick the branch in
// takeShiftFrom, so the two must stay in step.
constexpr ui::ControlEvent draggingEvents = ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragInside | ui::ControlEvent::TouchDragOutside;
// A finger can leave the control during a drag, so the outside events belong to both sets; without
// them the adjustment would stop at the control's edge.
constexpr ui::ControlEvent releaseEvents = ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside;

}

std::shared_ptr<PXHueSaturationController> PXHueSaturationController::create()
{
    // std::make_shared cannot reach the protected constructor; the local subclass can, and its own
    // constructor is public.
    struct Made : PXHueSaturationController { };
    return std::make_shared<Made>();
}

PXHueSaturationController::PXHueSaturationController()
    : PXColorAdjustmentController("hue/saturation", "Hue & Saturation", 3)
{
}

void PXHueSaturationController::loadView()
{
    PXColorAdjustmentController::loadView();
    makeNameLabel(0, base::localized("Hue"));
    makeNameLabel(1, base::localized("Saturation"));
    makeNameLabel(2, base::localized("Brightness"));
    m_hueShifter = PXHueShifter::create(controlFrame(0));
    m_hueShifter->setTag(0);
    m_saturationSlider = PXColorSlider::create(controlFrame(1));
    m_saturationSlider->setTag(1);
    m_brightnessSlider = PXColorSlider::create(controlFrame(2));
    m_brightnessSlider->setTag(2);
    for (auto control : std::initializer_list<std::shared_ptr<ui::View>> { m_hueShifter, m_saturationSlider, m_brightnessSlider })
        view()->addSubview(control);
    m_hueLabel = makeValueLabel(0);
    m_saturationLabel = makeValueLabel(1);
    m_brightnessLabel = makeValueLabel(2);
}

void PXHueSaturationController::viewDidLoad()
{
    PXColorAdjustmentController::viewDidLoad();
    m_saturationSlider->setMode(PXColorSliderModeSaturation);
    m_brightnessSlider->setMode(PXColorSliderModeBrightness);
    // The controller owns the controls and the controls own these handlers, so a shared pointer
    // captured here would form a cycle and keep the panel alive.
    std::weak_ptr<PXHueSaturationController> weak = sharedAs<PXHueSaturationController>();
    for (auto control : std::initializer_list<std::shared_ptr<ui::Control>> { m_hueShifter, m_saturationSlider, m_brightnessSlider }) {
        control->addTarget(this, draggingEvents, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->takeShiftFrom(sender);
        });
        control->addTarget(this, releaseEvents, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->takeFinalShiftFrom(sender);
        });
    }
    if (!PXSystemIsSevenOrLater())
        m_etchedLine->setHidden(true);
}

void PXHueSaturationController::takeShiftFrom(ui::Control& control)
{
    if (control.tag() == 0) {
        // The shifter gives -1 to 1, halved to a fraction of the colour circle: 0.5 becomes 0.25,
        // shown as 90 degrees.
        m_hueShift = m_hueShifter->floatValue() * 0.5f;
        m_hueLabel->setText(formattedValue(std::round(m_hueShift * 360)));
    } else if (control.tag() == 1) {
        float value = m_saturationSlider->floatValue();
        m_saturationSlider->setColor(PXColor::colorWithHue(0.5, value, 1, 1));
        // The slider's middle is the neutral point: 0.5 gives shift 0, and 0.75 gives 0.5, shown
        // as 50.
        m_saturationShift = (value - 0.5f) * 2;
        m_saturationLabel->setText(formattedValue(std::round(m_saturationShift * 100)));
    } else {
        float value = m_brightnessSlider->floatValue();
        m_brightnessSlider->setColor(PXColor::colorWithHue(0, 0, value, 1));
        m_brightnessShift = (value - 0.5f) * 2;
        m_brightnessLabel->setText(formattedValue(std::round(m_brightnessShift * 100)));
    }
    performAdjustment();
}

void PXHueSaturationController::takeFinalShiftFrom(ui::Control&)
{
    // The value is not read again: TouchDown and the drag events have already stored it, so
    // release only applies the stored shifts once more.
    performAdjustment();
}

void PXHueSaturationController::performAdjustment()
{
    auto painting = this->painting();
    auto layer = painting ? painting->activeLayer() : nullptr;
    // Adding 1 turns a shift into a factor: 0 becomes 1, which changes nothing, and -1 becomes 0.
    // The hue shift is passed on as it is.
    if (layer)
        layer->setHueSaturation(PXHueSaturation::hueSaturationWithHue(m_hueShift, m_saturationShift + 1, m_brightnessShift + 1));
    if (auto canvas = this->canvas())
        canvas->drawView();
}

// Resets the stored shifts and the controls only; the layer keeps its adjustment until
// performAdjustment runs.
void PXHueSaturationController::resetShiftsToZero()
{
    m_hueShift = m_saturationShift = m_brightnessShift = 0;
    // The controls and labels are null until loadView has made them, and a reset may come before
    // that.
    loadViewIfNeeded();
    m_hueShifter->setFloatValue(0);
    // The 0.5 components match the neutral point in takeShiftFrom, where (0.5 - 0.5) * 2 is 0.
    m_saturationSlider->setColor(PXColor::colorWithHue(0.5, 0.5, 1, 1));
    m_brightnessSlider->setColor(PXColor::colorWithHue(0, 0, 0.5, 1));
    for (auto& label : { m_hueLabel, m_saturationLabel, m_brightnessLabel })
        label->setText(formattedValue(0));
}

void PXHueSaturationController::accept()
{
    PXColorAdjustmentController::accept();
    auto painting = this->painting();
    auto layer = painting ? painting->activeLayer() : nullptr;
    // The recorded values are read back from the layer, not from the shifts here, so
    // performAdjustment must have put them there first.
    if (layer)
        PXRecordDocumentChange(*painting, PXChangeHueSaturation::changeHueSaturation(layer->hueSaturation(), *layer));
}

}
