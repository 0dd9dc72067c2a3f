// The colour picker's colour panel: a swatch above its hexadecimal text.
#include "editor/paint/CPColorInfoView.h"

#include "components/DeviceClass.h"
#include "editor/paint/CPColorValues.h"
#include "components/HexColorText.h"
#include "editor/shared/BundleImage.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"

namespace ornivel {
namespace {

// Shows a colour as a drawn swatch with its hexadecimal text below. setColor() updates the text at
// once and asks for a redraw, in which draw() fills the swatch from the stored colour. Sizes
// depend on the device: layoutSubviews() and draw() each reserve their own strip at the bottom,
// and the swatch has to end where the label begins or above it.
bool isPad()
{
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
}

// Gives 8 off the iPad, 19 on the two iPad Pro classes named here and 14 on other iPads; the ||
// binds tighter than the ?:.
double labelFontSize()
{
    if (!isPad())
        return 8;
    auto pad = CurrentDeviceCheck::getIPadDeviceName();
    return pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11 ? 19 : 14;
}

}

std::shared_ptr<CPColorInfoView> CPColorInfoView::create(gfx::Rect frame)
{
    struct Made : CPColorInfoView {
        explicit Made(gfx::Rect f) : CPColorInfoView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->init();
    return view;
}

CPColorInfoView::CPColorInfoView(gfx::Rect frame)
    : ui::View(frame)
{
    setDrawsContent(true);
}

void CPColorInfoView::init()
{
    setBackgroundColor(colorFromHexString("181818", 1));
    setContentMode(ui::ContentMode::Redraw);
    layer()->setCornerRadius(4);
    setClipsToBounds(true);
    m_hexColorLabel = ui::Label::create();
    m_hexColorLabel->setBackgroundColor(gfx::Color::clear());
    m_hexColorLabel->setTextColor(gfx::Color::white());
    m_hexColorLabel->setTextAlignment(gfx::TextAlignment::Center);
    m_hexColorLabel->setTag(kHexLabelTag);
    m_hexColorLabel->setFont(gfx::Font::systemFont(labelFontSize()));
    addSubview(m_hexColorLabel);
    m_borderLayer = ui::Layer::create();
    m_borderLayer->setCornerRadius(3);
    m_borderLayer->setBorderColor(gfx::Color::lightGray());
    m_borderLayer->setBorderWidth(1 / ui::Screen::main().scale());
    layer()->addSublayer(m_borderLayer);
    // The icon has a fixed place that layout does not adjust. As the panel clips to its bounds, it
    // shows whole only from 114 wide and 110 high.
    auto settings = ui::ImageView::create({ 89, 85, 25, 25 });
    settings->setImage(bundleImage("color-settings"));
    addSubview(settings);
}

void CPColorInfoView::layoutSubviews()
{
    ui::View::layoutSubviews();
    auto b = bounds();
    // On an iPad 80 high the label covers 53 to 80, while draw() ends the swatch at 49, leaving a
    // gap of 4. Elsewhere both use 18 and meet.
    double a = isPad() ? 27 : 18;
    m_hexColorLabel->setFrame({ 0, b.height() - a, b.width(), a });
    m_borderLayer->setFrame(b);
    setNeedsDisplay();
}

void CPColorInfoView::setColor(const gfx::Color& color)
{
    m_color = color;
    m_hexColorLabel->setText(hexStringFromColor(color));
    setNeedsDisplay();
}

void CPColorInfoView::draw(gfx::Context& context, gfx::Rect)
{
    auto b = bounds();
    double e = isPad() ? 31 : 18;
    gfx::Rect swatch { 0, 0, b.width(), b.height() - e };
    // A panel no higher than the text strip has no room for a swatch.
    if (swatch.height() <= 0)
        return;
    context.setFillColor(m_color);
    context.fill(gfx::Path::roundedRect(swatch, gfx::CornerRadii { 4, 4, 0, 0 }));
}

} // namespace ornivel
