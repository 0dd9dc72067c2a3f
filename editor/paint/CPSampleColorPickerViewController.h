#pragma once

#include "editor/paint/QVHexKeyboard.h"
#include "platform/gfx/Color.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ornivel {

class CPColorInfoView;
class CPColorPickerView;
class CurrentDeviceCheck;

} // namespace ornivel

namespace ui {
class Button;
class ImageView;
class Label;
class TextField;
}

// What the colour picker screen asks of the screen that shows it.
namespace ornivel {

class CPColorPickerViewControllerDelegate {
public:
    virtual ~CPColorPickerViewControllerDelegate() = default;
    // Every colour change: a drag, a tap or a hexadecimal entry.
    virtual void setSelectedProjectColor(const gfx::Color&) = 0;
    virtual void closeColorPickerWheels() = 0;
    virtual void setTransparentBackground() = 0;
    // The panel rose over its hexadecimal keyboard, its top now `top` in
    // the points of the view that holds it; then it went back down.
    virtual void colorPanelRaised(double top) { (void)top; }
    virtual void colorPanelLowered() { }
};

// The panel in which the user picks the card's background colour: it slides
// up into its frame, holds one colour picker with an upright brightness
// slider at the right, offers a hexadecimal entry with its own keyboard and
// reports every change at once. A downward swipe closes it.
class CPSampleColorPickerViewController : public ui::ViewController, public HexKeyboardDelegate {
public:
    static constexpr int kOverlayTag = 62;
    static constexpr const char* kAnimateViewKey = "AnimateView";

    static std::shared_ptr<CPSampleColorPickerViewController> create();
    // Registers the "ToolSettingsBarView" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");

    std::weak_ptr<CPColorPickerViewControllerDelegate> delegate;
    gfx::Color color { gfx::Color::white() };
    bool isWallpaperView { false };
    bool isIconMenu { false };
    bool isSecondaryColorActive { false };
    std::shared_ptr<QVHexKeyboard> customKeyboard;
    gfx::Color primaryColor;
    uint64_t yValue { 0 };
    uint64_t xValue { 0 };
    uint64_t heightValue { 0 };
    uint64_t widthValue { 0 };
    gfx::Color secondaryColor;
    std::shared_ptr<CPColorInfoView> colorInfoView;
    std::weak_ptr<ui::Button> infoViewButton;
    std::weak_ptr<ui::Label> primaryColorLabel;
    std::weak_ptr<ui::TextField> hexTextField;
    std::weak_ptr<ui::Button> closeButton;
    std::weak_ptr<ui::Button> clearButton;
    std::weak_ptr<ui::ImageView> bgView;
    std::shared_ptr<CPColorPickerView> colorPickerView;
    std::shared_ptr<CurrentDeviceCheck> currentDeviceCheck;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewWillDisappear(bool animated) override;

    void updatePickerVariables();
    // Icon-menu mode: the slider and the map are disabled and the map dimmed.
    void delay();
    void infoViewAction();
    void updatePreviewColor() override;
    void hideKeyBoard() override;
    void colorDidChange(CPColorPickerView&);
    void closeMenu();
    void setTransparentColor();

protected:
    CPSampleColorPickerViewController() = default;

private:
    // The colour of the field's text when it is "#" and six digits.
    void applyHexText(const std::string& text);
    void removeOverlay();
    // While the hexadecimal keyboard raises the panel, it stands in front of
    // the screen's other views (the undo and zoom row it is raised into).
    void comeToFront();
    void goBackToItsPlace();

    std::weak_ptr<ui::View> m_viewAboveBeforeEditing;
    std::shared_ptr<ui::Button> m_infoViewButton;
    std::shared_ptr<ui::Label> m_primaryColorLabel;
    std::shared_ptr<ui::TextField> m_hexTextField;
    std::shared_ptr<ui::Button> m_closeButton;
    std::shared_ptr<ui::Button> m_clearButton;
    std::shared_ptr<ui::ImageView> m_bgView;
};

} // namespace ornivel
