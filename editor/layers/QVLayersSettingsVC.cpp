// The layer settings pop-up: visibility, the opacity slider, effects, transform, clear and delete of the active layer.
#include "editor/layers/QVLayersSettingsVC.h"

#include "components/DeviceClass.h"
#include "editor/shared/BundleImage.h"
#include "components/HexColorText.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Storyboard.h"

#include <array>
#include <cstdio>

namespace ornivel {

// Builds the pop-up's controls in code and passes what the user does with them to the delegate,
// which does the work on the active layer. The panel keeps no layer, only the last hidden flag and
// opacity. The delegate is held weakly, and when it is gone the controls still change their own
// looks but nothing else happens. loadView must come first, as it makes the band to which
// viewDidLoad adds the hairline. viewDidLayoutSubviews then places the controls for the panel's
// actual shape.
std::shared_ptr<QVLayersSettingsVC> QVLayersSettingsVC::create()
{
    struct Made : QVLayersSettingsVC { };
    return std::make_shared<Made>();
}

void QVLayersSettingsVC::registerScene(const std::string& storyboardName)
{
    ui::Storyboard::registerScene(storyboardName, "LayerSettingsSidebar", [] { return create(); });
}

std::string QVLayersSettingsVC::opacityText(double opacity)
{
    auto percent = static_cast<int>(static_cast<float>(opacity) * 100.0f);
    return std::to_string(percent) + " %";
}

void QVLayersSettingsVC::loadView()
{
    // The scene: a rounded panel with a title band, the eye, the opacity
    // slider and its label, and the four commands in a row.
    auto root = ui::View::create({ 0, 0, 240, 150 });
    bgView = ui::View::create(root->bounds());
    bgView->setBackgroundColor(colorFromHexString("2b2b2b", 1));
    bgView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    root->addSubview(bgView);
    upperTabBG = ui::ImageView::create({ 0, 0, 240, 36 });
    upperTabBG->setBackgroundColor(colorFromHexString("686868", 0.9));
    upperTabBG->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(upperTabBG);
    titleBarBackground = ui::ImageView::create({ 0, 0, 240, 36 });
    titleBarBackground->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(titleBarBackground);
    titleBar = ui::NavigationBar::create({ 40, 0, 160, 36 });
    titleBar->setBarTintColor(gfx::Color::clear());
    titleBar->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(titleBar);
    // The title is a label of its own, added after the bar with the same frame so that it lies on
    // top.
    auto title = ui::Label::create({ 40, 0, 160, 36 });
    title->setText("Layer");
    title->setTextAlignment(gfx::TextAlignment::Center);
    title->setTextColor(gfx::Color::white());
    title->setFont(gfx::Font::systemFont(13));
    title->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    root->addSubview(title);

    visabilityButton = ui::Button::create(ui::ButtonType::Custom);
    visabilityButton->setFrame({ 8, 4, 28, 28 });
    root->addSubview(visabilityButton);

    sliderOpacity = ui::Slider::create({ 12, 48, 160, 30 });
    sliderOpacity->setMinimumValue(0);
    sliderOpacity->setMaximumValue(1);
    root->addSubview(sliderOpacity);
    opacityValueLabel = ui::Label::create({ 176, 48, 60, 30 });
    opacityValueLabel->setTextColor(gfx::Color::white());
    opacityValueLabel->setFont(gfx::Font::systemFont(13));
    root->addSubview(opacityValueLabel);

    // The commands are 56 wide and start 59 apart, at 4, 63, 122 and 181. The last one ends at
    // 237, inside the panel's 240.
    auto makeCommand = [&](const char* text, double x) {
        auto button = ui::Button::create(ui::ButtonType::System);
        button->setFrame({ x, 96, 56, 40 });
        button->setTitle(text, ui::ControlState::Normal);
        button->setTitleColor(gfx::Color::white(), ui::ControlState::Normal);
        root->addSubview(button);
        return button;
    };
    efxButton = makeCommand("Effects", 4);
    transformButton = makeCommand("Transform", 63);
    clearButton = makeCommand("Clear", 122);
    deleteButton = makeCommand("Delete", 181);
    setView(root);

    std::weak_ptr<QVLayersSettingsVC> weak = sharedAs<QVLayersSettingsVC>();
    // The panel owns the buttons, so an action holding a shared pointer to the panel would keep
    // both alive for good. The weak pointer avoids that circle.
    auto wire = [&](const std::shared_ptr<ui::Button>& button, void (QVLayersSettingsVC::*action)()) {
        button->addTarget(this, ui::ControlEvent::TouchUpInside, [weak, action](auto&) {
            if (auto panel = weak.lock())
                (panel.get()->*action)();
        });
    };
    wire(visabilityButton, &QVLayersSettingsVC::visabilityChanged);
    wire(efxButton, &QVLayersSettingsVC::efxLayerAction);
    wire(transformButton, &QVLayersSettingsVC::transformLayerAction);
    wire(clearButton, &QVLayersSettingsVC::clearLayerAction);
    wire(deleteButton, &QVLayersSettingsVC::deleteLayerAction);
    // This handler is attached to the opacity slider alone, which is why the cast from Control to
    // Slider holds.
    sliderOpacity->addTarget(this, ui::ControlEvent::ValueChanged, [weak](ui::Control& control) {
        if (auto panel = weak.lock())
            panel->opacitySliderChanged(static_cast<ui::Slider&>(control));
    });

    // On a phone the slider is drawn at 0.7 of its size. Its old frame is then put back, so the
    // thumb and track look smaller while the control still fills the same row.
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone) {
        auto frame = sliderOpacity->frame();
        sliderOpacity->setTransform(sliderOpacity->transform().scaled(0.7, 0.7));
        sliderOpacity->setFrame(frame);
    }
}

void QVLayersSettingsVC::viewDidLoad()
{
    m_hairline = ui::Layer::create();
    auto band = upperTabBG->frame();
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    m_hairline->setBackgroundColor(gfx::Color::darkGray());
    // The line starts at the band's height, directly beneath it, and is drawn thicker on an iPad.
    m_hairline->setFrame({ 0, band.size.height, band.size.width, pad ? 0.6 : 0.2 });
    upperTabBG->layer()->addSublayer(m_hairline);
}

void QVLayersSettingsVC::viewDidLayoutSubviews()
{
    // The editor gives the pop-up a tall, narrow size: the slider then fills
    // the row under the title and the commands stack one under another.
    auto size = view()->bounds().size;
    // The band narrows with the panel; its hairline must too.
    if (m_hairline) {
        auto line = m_hairline->frame();
        m_hairline->setFrame({ line.origin.x, line.origin.y, upperTabBG->frame().width(), line.size.height });
    }
    // The order here is the order on screen in both layouts, and it matches the one in loadView.
    std::array<std::shared_ptr<ui::Button>, 4> commands { efxButton, transformButton, clearButton, deleteButton };
    // A panel at least as wide as it is tall gets the frames from loadView back. The third
    // command, for example, has i = 2 and lands at 4 + 118 = 122.
    if (size.width >= size.height) {
        sliderOpacity->setFrame({ 12, 48, 160, 30 });
        opacityValueLabel->setFrame({ 176, 48, 60, 30 });
        for (size_t i = 0; i < commands.size(); ++i)
            commands[i]->setFrame({ 4 + 59.0 * static_cast<double>(i), 96, 56, 40 });
        return;
    }
    double labelWidth = 48;
    // The slider takes what the label and margins leave. In a panel 100 wide it is 36 wide and
    // ends at 44, and the label runs from 48 to 96.
    sliderOpacity->setFrame({ 8, 44, size.width - 16 - labelWidth, 30 });
    opacityValueLabel->setFrame({ size.width - 4 - labelWidth, 44, labelWidth, 30 });
    double top = 84;
    // The four rows share the height below 84, less 4 at the bottom. A panel 250 tall gives rows
    // of 40.5 with buttons 38.5 tall, so the last one ends at 244. At a height of 96 or less the
    // buttons would have no height left.
    double rowHeight = (size.height - top - 4) / static_cast<double>(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        commands[i]->setFrame({ 8, top + rowHeight * static_cast<double>(i), size.width - 16, rowHeight - 2 });
}

void QVLayersSettingsVC::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
}

void QVLayersSettingsVC::showEyeImage(bool hidden)
{
    // The pictures are larger than the button, which shows them shrunk to fit.
    visabilityButton->setImage(bundleImage(hidden ? "layer_hidden" : "layer_unHidden"), ui::ControlState::Normal);
}

// Applies the stored flag without flipping it, for an owner that has just set isLayerHidden. It is
// more than a redraw, because the delegate is also told to give the layer that state.
void QVLayersSettingsVC::applyLayerHiddenState()
{
    bool hidden = isLayerHidden;
    showEyeImage(hidden);
    if (auto target = delegate.lock())
        target->setActiveLayerHidden(hidden);
    // The delegate call may have changed the flag, so the value that the eye now shows is written
    // back.
    isLayerHidden = hidden;
}

// Flips the flag. The new value is stored only after the delegate has returned, so during that
// call isLayerHidden still holds the old state.
void QVLayersSettingsVC::visabilityChanged()
{
    bool hidden = !isLayerHidden;
    showEyeImage(hidden);
    if (auto target = delegate.lock())
        target->setActiveLayerHidden(hidden);
    isLayerHidden = hidden;
}

// Runs for each change of the slider's value, not just at the end of a drag, so the delegate gets
// a stream of opacities between 0 and 1.
void QVLayersSettingsVC::opacitySliderChanged(ui::Slider& slider)
{
    // snprintf is given the buffer's size, so a longer text would be cut short and not run past
    // the end.
    char line[64];
    std::snprintf(line, sizeof line, "opacity Value: %g", slider.value());
    base::log(line);
    if (auto target = delegate.lock())
        target->setActiveLayerOpacity(slider.value());
    layerOpacityValue = slider.value();
    opacityValueLabel->setText(opacityText(slider.value()));
}

// Like the three commands below, this logs and then forwards. Locking the weak delegate keeps it
// alive until the call returns, even if that call closes the pop-up.
void QVLayersSettingsVC::efxLayerAction()
{
    base::log("EFX action");
    if (auto target = delegate.lock())
        target->showEffectsForActiveLayer();
}

void QVLayersSettingsVC::transformLayerAction()
{
    base::log("Transform action");
    if (auto target = delegate.lock())
        target->transformActiveLayer();
}

void QVLayersSettingsVC::clearLayerAction()
{
    base::log("clear action");
    if (auto target = delegate.lock())
        target->clearActiveLayer();
}

// The panel asks for no confirmation and does not close itself here. Both are left to the
// delegate.
void QVLayersSettingsVC::deleteLayerAction()
{
    base::log("delete action");
    if (auto target = delegate.lock())
        target->deleteActiveLayer();
}

} // namespace ornivel
