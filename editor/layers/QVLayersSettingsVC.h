#pragma once

#include "platform/ui/ViewController.h"

#include <memory>

namespace ui {
class Button;
class ImageView;
class Label;
class NavigationBar;
class Slider;
}

// What the layer settings pop-up asks of the editor.
namespace ornivel {

class QVLayersSettingsVCDelegate {
public:
    virtual ~QVLayersSettingsVCDelegate() = default;
    virtual void setActiveLayerHidden(bool hidden) = 0;
    // From 0 to 1.
    virtual void setActiveLayerOpacity(double opacity) = 0;
    virtual void showEffectsForActiveLayer() = 0;
    virtual void transformActiveLayer() = 0;
    virtual void deleteActiveLayer() = 0;
    virtual void clearActiveLayer() = 0;
};

// The small pop-up that acts on the active layer: visibility, an opacity
// slider with its "NN %" label, and effects, transform, clear and delete.
class QVLayersSettingsVC : public ui::ViewController {
public:
    static std::shared_ptr<QVLayersSettingsVC> create();
    // Registers the "LayerSettingsSidebar" scene with the named storyboard.
    static void registerScene(const std::string& storyboardName = "Main");

    std::shared_ptr<ui::Slider> sliderOpacity;
    std::shared_ptr<ui::Label> opacityValueLabel;
    std::shared_ptr<ui::Button> visabilityButton;
    std::weak_ptr<QVLayersSettingsVCDelegate> delegate;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<ui::NavigationBar> titleBar;
    std::shared_ptr<ui::ImageView> titleBarBackground;
    bool isLayerHidden { false };
    double layerOpacityValue { 0 };
    std::shared_ptr<ui::ImageView> upperTabBG;
    std::shared_ptr<ui::Button> efxButton;
    std::shared_ptr<ui::Button> transformButton;
    std::shared_ptr<ui::Button> clearButton;
    std::shared_ptr<ui::Button> deleteButton;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void opacitySliderChanged(ui::Slider&);
    void visabilityChanged();
    void efxLayerAction();
    void transformLayerAction();
    void clearLayerAction();
    void deleteLayerAction();
    void applyLayerHiddenState();
    // The label's text for an opacity: whole per cent, then " %".
    static std::string opacityText(double opacity);

protected:
    QVLayersSettingsVC() = default;

private:
    void showEyeImage(bool hidden);

    std::shared_ptr<ui::Layer> m_hairline;
};

} // namespace ornivel
