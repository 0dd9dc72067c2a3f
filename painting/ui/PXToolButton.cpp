// A square button for one painting tool, selected while it is the active tool.
#include "painting/ui/PXToolButton.h"

#include "painting/render/PXActiveState.h"
#include "painting/render/PXTool.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Screen.h"

namespace px {

std::shared_ptr<PXToolButton> PXToolButton::create(gfx::Rect frame)
{
    struct Constructible : PXToolButton {
        explicit Constructible(gfx::Rect f)
            : PXToolButton(f)
        {
        }
    };
    auto button = std::make_shared<Constructible>(frame);
    std::weak_ptr<PXToolButton> weak = button;
    base::NotificationCenter::defaultCenter().addObserver(button.get(), PXActiveToolDidChange, nullptr,
        [weak](const base::Notification&) {
            if (auto self = weak.lock())
                self->activeToolChanged();
        });
    return button;
}

PXToolButton::PXToolButton(gfx::Rect frame)
    : ui::Button(ui::ButtonType::Custom, frame)
{
    imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    layer()->setShadowRadius(1);
    layer()->setShadowOpacity(0.9);
    layer()->setShadowOffset({ 0, 0 });
    layer()->setShouldRasterize(true);
    layer()->setRasterizationScale(ui::Screen::main().scale());
    // Stretchable as the platform does it: left and top caps of 8, one point in the middle.
    setBackgroundImage(selectedImage().withCapInsets({ 8, 8, 21, 21 }), ui::ControlState::Selected);
}

PXToolButton::~PXToolButton()
{
    base::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

void PXToolButton::setTool(const std::shared_ptr<PXTool>& tool)
{
    m_tool = tool;
    setImage(tool ? tool->icon() : gfx::Image {});
}

void PXToolButton::activeToolChanged()
{
    // The shared state announces its first tool while it is being made; asking
    // for it from that announcement would start making it again, without end.
    // The outer call reads the tool once the state exists.
    static bool askingForState = false;
    if (askingForState)
        return;
    askingForState = true;
    auto& state = PXActiveState::sharedInstance();
    askingForState = false;
    auto active = state.activeTool();
    auto mine = m_tool.lock();
    setSelected(mine && active == mine);
}

void PXToolButton::setPhoneLandscapeMode(bool landscape)
{
    auto tool = m_tool.lock();
    if (landscape) {
        setFrame({ 0, 0, 32, 28 });
        setImage(tool ? tool->landscapeIcon() : gfx::Image {});
    } else {
        setFrame({ 0, 0, 36, 36 });
        setImage(tool ? tool->icon() : gfx::Image {});
    }
}

gfx::Image PXToolButton::selectedImage()
{
    gfx::ImageContext canvas({ 30, 30 }, false, 0);
    auto& context = canvas.context();
    gfx::Rect square { 0, 0, 30, 30 };
    auto rounded = gfx::Path::roundedRect(square, 6);

    context.save();
    context.clipToPath(gfx::Path::roundedRect(square.insetBy(1, 2), 6));
    context.setFillColor(gfx::Color::rgb(32 / 255.0, 105 / 255.0, 221 / 255.0, 0.05));
    context.fillRect(square);
    // An inner shadow: the ring outside the rounded square casts it inwards.
    gfx::Path ring = gfx::Path::rect({ -20, -20, 70, 70 });
    ring.addPath(rounded);
    context.setShadow({ 0, 0 }, 7, gfx::Color::black().withAlpha(0.15));
    context.setFillColor(gfx::Color::black());
    context.fill(ring, gfx::FillRule::EvenOdd);
    context.restore();

    context.setStrokeColor(gfx::Color::white());
    context.setLineWidth(1);
    context.stroke(gfx::Path::roundedRect(square.insetBy(0.5, 1.5), 6));
    return canvas.takeImage();
}

}
