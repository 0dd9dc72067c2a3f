/*
 * Turns the positions of three sliders into one colour balance on the painting's active layer.
 * loadView makes the sliders and labels, and viewDidLoad connects their touches to takeShiftFrom
 * and takeFinalShiftFrom. Both end in performAdjustment, which hands over all three stored shifts
 * and redraws the canvas. accept then records the layer's balance as a document change.
 */
#pragma once

#include "painting/ui/PXColorAdjustmentController.h"

namespace ui {
class Control;
}

namespace px {

class PXColorSlider;

// The colour balance panel: shifts along the cyan–red, magenta–green and
// yellow–blue axes, each -1 to 1. Controls by tag: 0 red, 1 green, any
// other blue.
class PXColorBalanceController : public PXColorAdjustmentController {
public:
    static std::shared_ptr<PXColorBalanceController> create();

    void takeShiftFrom(ui::Control&);
    void takeFinalShiftFrom(ui::Control&);
    void performAdjustment();
    void resetShiftsToZero() override;
    void accept() override;

    float redShift() const { return m_redShift; }
    float greenShift() const { return m_greenShift; }
    float blueShift() const { return m_blueShift; }
    const std::shared_ptr<PXColorSlider>& redSlider() const { return m_redSlider; }
    const std::shared_ptr<PXColorSlider>& greenSlider() const { return m_greenSlider; }
    const std::shared_ptr<PXColorSlider>& blueSlider() const { return m_blueSlider; }
    const std::shared_ptr<ui::Label>& redLabel() const { return m_redLabel; }
    const std::shared_ptr<ui::Label>& greenLabel() const { return m_greenLabel; }
    const std::shared_ptr<ui::Label>& blueLabel() const { return m_blueLabel; }

    void loadView() override;
    void viewDidLoad() override;

protected:
    PXColorBalanceController();

private:
    // The sliders and labels are null until loadView has run.
    std::shared_ptr<PXColorSlider> m_redSlider;
    std::shared_ptr<PXColorSlider> m_greenSlider;
    std::shared_ptr<PXColorSlider> m_blueSlider;
    std::shared_ptr<ui::Label> m_redLabel;
    std::shared_ptr<ui::Label> m_greenLabel;
    std::shared_ptr<ui::Label> m_blueLabel;
    // Zero is the middle of a slider. The fields keep their values between touches, since each
    // adjustment needs all three.
    float m_redShift { 0 };
    float m_greenShift { 0 };
    float m_blueShift { 0 };
};

}
