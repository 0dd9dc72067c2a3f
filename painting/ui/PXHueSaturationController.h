/*
 * Declares the panel that keeps three shifts, fed by three controls, and applies them together to
 * the active layer. Control events enter through takeShiftFrom and takeFinalShiftFrom, and both
 * end in performAdjustment. The controls and labels exist only once loadView has run.
 */
#pragma once

#include "painting/ui/PXColorAdjustmentController.h"

namespace ui {
class Control;
}

namespace px {

class PXColorSlider;
class PXHueShifter;

// The hue and saturation panel: a hue shift (a fraction of the colour
// circle, -0.5 to 0.5) and saturation and brightness factors (0 to 2).
// Controls by tag: 0 the hue shifter, 1 saturation, any other brightness.
class PXHueSaturationController : public PXColorAdjustmentController {
public:
    static std::shared_ptr<PXHueSaturationController> create();

    // Only the tag of the argument is used; the value comes from the member control that the tag
    // stands for.
    void takeShiftFrom(ui::Control&);
    void takeFinalShiftFrom(ui::Control&);
    void performAdjustment();
    void resetShiftsToZero() override;
    void accept() override;

    float hueShift() const { return m_hueShift; }
    // A shift from -1 to 1 with 0 as neutral, one less than the factor given to the layer.
    float saturationShift() const { return m_saturationShift; }
    float brightnessShift() const { return m_brightnessShift; }
    const std::shared_ptr<PXHueShifter>& hueShifter() const { return m_hueShifter; }
    const std::shared_ptr<PXColorSlider>& saturationSlider() const { return m_saturationSlider; }
    const std::shared_ptr<PXColorSlider>& brightnessSlider() const { return m_brightnessSlider; }
    const std::shared_ptr<ui::Label>& hueLabel() const { return m_hueLabel; }
    const std::shared_ptr<ui::Label>& saturationLabel() const { return m_saturationLabel; }
    const std::shared_ptr<ui::Label>& brightnessLabel() const { return m_brightnessLabel; }

    void loadView() override;
    void viewDidLoad() override;

protected:
    PXHueSaturationController();

private:
    // Null until loadView; resetShiftsToZero loads the view first for that reason.
    std::shared_ptr<PXHueShifter> m_hueShifter;
    std::shared_ptr<PXColorSlider> m_saturationSlider;
    std::shared_ptr<PXColorSlider> m_brightnessSlider;
    std::shared_ptr<ui::Label> m_hueLabel;
    std::shared_ptr<ui::Label> m_saturationLabel;
    std::shared_ptr<ui::Label> m_brightnessLabel;
    float m_hueShift { 0 };
    float m_saturationShift { 0 };
    float m_brightnessShift { 0 };
};

}
