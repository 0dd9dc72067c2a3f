// The colour balance panel: shifts along the cyan–red, magenta–green and yellow–blue axes.
#include "painting/ui/PXColorBalanceController.h"

#include "painting/model/PXChangeColorBalance.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXRecordDocumentChange.h"
#include "painting/render/PXCanvas.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXEtchedLine.h"
#include "platform/base/Bundle.h"
#include "platform/ui/Label.h"

#include <cmath>

namespace px {

namespace {

// TouchDown is among these, so putting a finger on a slider already applies a shift, before any
// movement.
constexpr ui::ControlEvent draggingEvents = ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragInside | ui::ControlEvent::TouchDragOutside;
constexpr ui::ControlEvent releaseEvents = ui::ControlEvent::TouchUpInside | ui::ControlEvent::TouchUpOutside;

// Each axis runs from its start colour (left) to its end colour (right).
struct BalanceAxis {
    PXColor::Ptr (*start)();
    PXColor::Ptr (*end)();
};
constexpr BalanceAxis kAxes[] = {
    { &PXColor::cyanColor, &PXColor::redColor },
    { &PXColor::magentaColor, &PXColor::greenColor },
    { &PXColor::yellowColor, &PXColor::blueColor },
};

PXColor::Ptr axisColor(int axis, float fraction)
{
    return kAxes[axis].start()->blendedColorWithFraction(fraction, *kAxes[axis].end());
}

}

// The constructor is protected and std::make_shared needs a public one, which the local subclass
// supplies.
std::shared_ptr<PXColorBalanceController> PXColorBalanceController::create()
{
    struct Made : PXColorBalanceController { };
    return std::make_shared<Made>();
}

PXColorBalanceController::PXColorBalanceController()
    : PXColorAdjustmentController("color balance", "Color Balance", 3)
{
}

void PXColorBalanceController::loadView()
{
    PXColorAdjustmentController::loadView();
    makeNameLabel(0, base::localized("Red"));
    makeNameLabel(1, base::localized("Green"));
    makeNameLabel(2, base::localized("Blue"));
    m_redSlider = PXColorSlider::create(controlFrame(0));
    m_greenSlider = PXColorSlider::create(controlFrame(1));
    m_blueSlider = PXColorSlider::create(controlFrame(2));
    // The tags must follow the order red, green, blue, because takeShiftFrom turns a tag back into
    // the index of the axis, the shift and the label.
    int tag = 0;
    for (auto& slider : { m_redSlider, m_greenSlider, m_blueSlider }) {
        slider->setTag(tag++);
        view()->addSubview(slider);
    }
    m_redLabel = makeValueLabel(0);
    m_greenLabel = makeValueLabel(1);
    m_blueLabel = makeValueLabel(2);
}

void PXColorBalanceController::viewDidLoad()
{
    PXColorAdjustmentController::viewDidLoad();
    m_redSlider->setMode(PXColorSliderModeRedBalance);
    m_greenSlider->setMode(PXColorSliderModeGreenBalance);
    m_blueSlider->setMode(PXColorSliderModeBlueBalance);
    // The controller owns the sliders and they keep these handlers, so a strong pointer captured
    // here would form a cycle and neither side would be freed.
    std::weak_ptr<PXColorBalanceController> weak = sharedAs<PXColorBalanceController>();
    for (auto& slider : { m_redSlider, m_greenSlider, m_blueSlider }) {
        slider->addTarget(this, draggingEvents, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->takeShiftFrom(sender);
        });
        slider->addTarget(this, releaseEvents, [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->takeFinalShiftFrom(sender);
        });
    }
    if (!PXSystemIsSevenOrLater())
        m_etchedLine->setHidden(true);
}

void PXColorBalanceController::takeShiftFrom(ui::Control& control)
{
    int axis = control.tag() == 0 ? 0 : control.tag() == 1 ? 1 : 2;
    // The tables hold the addresses of the members, all in axis order, so one index picks the
    // matching slider, shift and label, and the write through shifts lands in the field itself.
    const std::shared_ptr<PXColorSlider>* sliders[] = { &m_redSlider, &m_greenSlider, &m_blueSlider };
    float* shifts[] = { &m_redShift, &m_greenShift, &m_blueShift };
    const std::shared_ptr<ui::Label>* labels[] = { &m_redLabel, &m_greenLabel, &m_blueLabel };
    auto& slider = **sliders[axis];
    // The slider's 0 to 1 becomes a shift of -1 to 1 with the middle as zero. A value of 0.75
    // gives (0.75 - 0.5) * 2 = 0.5, shown as 50; a value of 0.25 gives -0.5, shown as -50.
    float value = slider.floatValue();
    slider.setColor(axisColor(axis, value));
    *shifts[axis] = (value - 0.5f) * 2;
    (*labels[axis])->setText(formattedValue(std::round(*shifts[axis] * 100)));
    performAdjustment();
}

// The sender is not read: the shifts were stored by takeShiftFrom during the touch, and this only
// applies them once more on release.
void PXColorBalanceController::takeFinalShiftFrom(ui::Control&)
{
    performAdjustment();
}

// Sends the three shifts together, so moving one slider keeps what the other two have set. Without
// a painting or an active layer the balance goes nowhere, but the canvas is still redrawn if there
// is one.
void PXColorBalanceController::performAdjustment()
{
    auto painting = this->painting();
    auto layer = painting ? painting->activeLayer() : nullptr;
    if (layer)
        layer->setColorBalance(PXColorBalance::colorBalanceWithRed(m_redShift, m_greenShift, m_blueShift));
    if (auto canvas = this->canvas())
        canvas->drawView();
}

void PXColorBalanceController::resetShiftsToZero()
{
    m_redShift = m_greenShift = m_blueShift = 0;
    // The sliders and labels are null until loadView has run, so the view must be loaded before
    // the loops below use them.
    loadViewIfNeeded();
    int axis = 0;
    for (auto& slider : { m_redSlider, m_greenSlider, m_blueSlider })
        slider->setColor(axisColor(axis++, 0.5f));
    for (auto& label : { m_redLabel, m_greenLabel, m_blueLabel })
        label->setText(formattedValue(0));
}

// The change is built from the balance read back from the layer after the base class has accepted,
// not from the three shift fields. Without an active layer nothing is recorded here.
void PXColorBalanceController::accept()
{
    PXColorAdjustmentController::accept();
    auto painting = this->painting();
    auto layer = painting ? painting->activeLayer() : nullptr;
    if (layer)
        PXRecordDocumentChange(*painting, PXChangeColorBalance::changeColorBalance(layer->colorBalance(), *layer));
}

}
