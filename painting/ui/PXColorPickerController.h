#pragma once

#include "painting/model/PXColor.h"
#include "painting/ui/PXSwatches.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace px {

class PXBar;
class PXBarItem;
class PXColorComparator;
class PXColorSlider;
class PXColorSquare;
class PXColorWheel;
class PXMatrixView;

// What the screen that shows the colour picker may answer: a double tap on
// a swatch asks it to close the picker.
class PXColorPickerControllerDelegate {
public:
    virtual ~PXColorPickerControllerDelegate() = default;
    virtual void dismissViewController(ui::ViewController&) = 0;
};

// The painting engine's full colour picker: hue wheel, saturation and
// brightness square, alpha slider, old and current colour, and swatches.
// Every change made with any of them becomes the paint colour at once and
// the other controls follow, so closing needs no commit. On a phone the two
// halves sit in a matrix (stacked in portrait, side by side in landscape)
// above a bottom bar with a dismiss button.
class PXColorPickerController : public ui::ViewController, public PXSwatchesDelegate {
public:
    static std::shared_ptr<PXColorPickerController> create();

    const PXColor::Ptr& color() const { return m_color; }
    // Shows the colour and makes it the paint colour (also a tapped swatch's call).
    void setColor(PXColor::Ptr) override;
    // Shows the colour on every control without touching the paint colour.
    void setColor_(PXColor::Ptr);
    // The comparator's old colour, also shown as the current one.
    void setInitialColor(PXColor::Ptr);

    void takeHueFrom(PXColorWheel&);
    void takeBrightnessAndSaturationFrom(PXColorSquare&);
    void takeAlphaFrom(PXColorSlider&);
    void takeBrightnessFrom(PXColorSlider&);
    void takeSaturationFrom(PXColorSlider&);
    void takeColorFromComparator(PXColorComparator&);
    void doubleTapped(PXSwatches&) override;
    // Asks the presenting screen to close the picker, without animation.
    void dismiss();
    using ui::ViewController::dismiss;

    std::shared_ptr<PXColorPickerControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXColorPickerControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    // The picker's parts (its interface file's outlets).
    const std::shared_ptr<PXColorComparator>& colorComparator() const { return m_colorComparator; }
    // None when the machine can make no GL context.
    const std::shared_ptr<PXColorSquare>& colorSquare() const { return m_colorSquare; }
    const std::shared_ptr<PXColorWheel>& colorWheel() const { return m_colorWheel; }
    const std::shared_ptr<PXSwatches>& swatches() const { return m_swatches; }
    const std::shared_ptr<PXColorSlider>& alphaSlider() const { return m_alphaSlider; }
    const std::shared_ptr<ui::View>& firstCell() const { return m_firstCell; }
    const std::shared_ptr<ui::View>& secondCell() const { return m_secondCell; }
    // The phone layout; none on a tablet.
    const std::shared_ptr<PXMatrixView>& matrix() const { return m_matrix; }

    // The phone's bottom bar, made on first use.
    std::shared_ptr<PXBar> bottomBar();
    std::vector<std::shared_ptr<PXBarItem>> bottomBarItems();
    std::shared_ptr<ui::View> rotatingFooterView();

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void viewWillTransitionToSize(gfx::Size) override;
    // Lays the matrix out for the orientation.
    void willRotateToInterfaceOrientation(ui::InterfaceOrientation, double duration);
    bool prefersStatusBarHidden() const override { return true; }
    ui::InterfaceOrientationMask supportedInterfaceOrientations() const override { return ui::InterfaceOrientationMask::All; }

protected:
    PXColorPickerController() = default;

private:
    PXColor::Ptr m_color;
    std::shared_ptr<PXColorComparator> m_colorComparator;
    std::shared_ptr<PXColorSquare> m_colorSquare;
    std::shared_ptr<PXColorWheel> m_colorWheel;
    std::shared_ptr<PXSwatches> m_swatches;
    std::shared_ptr<PXColorSlider> m_alphaSlider;
    std::weak_ptr<PXColorPickerControllerDelegate> m_delegate;
    std::weak_ptr<PXBar> m_bottomBar;
    std::shared_ptr<ui::View> m_firstCell;
    std::shared_ptr<ui::View> m_secondCell;
    std::shared_ptr<PXMatrixView> m_matrix;
};

}
