// A navigation bar with chosen corners cut round, the floating colour panels' title bar.
#include "painting/ui/PXModalTitleBar.h"

#include "platform/gfx/Path.h"
#include "platform/ui/ShapeLayer.h"

namespace px {

std::shared_ptr<PXModalTitleBar> PXModalTitleBar::create(gfx::Rect frame)
{
    struct Constructible : PXModalTitleBar {
        explicit Constructible(gfx::Rect f)
            : PXModalTitleBar(f)
        {
        }
    };
    return std::make_shared<Constructible>(frame);
}

PXModalTitleBar::PXModalTitleBar(gfx::Rect frame)
    : ui::NavigationBar(frame)
{
    setOpaque(false);
    setBackgroundColor(std::nullopt);
}

void PXModalTitleBar::setCornerRadius(float radius)
{
    m_cornerRadius = radius;
    updateCornerClip();
}

void PXModalTitleBar::setRoundedCorners(uint32_t corners)
{
    m_roundedCorners = corners;
    updateCornerClip();
}

void PXModalTitleBar::layoutSubviews()
{
    ui::NavigationBar::layoutSubviews();
    updateCornerClip();
}

// The bar draws as any navigation bar does, inside a clip of the bounds with
// the chosen corners rounded: a mask on the layer clips the bar's own
// background and its items alike.
void PXModalTitleBar::updateCornerClip()
{
    if (!hadRoundedCorners()) {
        layer()->setMask(nullptr);
        return;
    }
    auto radius = [&](Corner corner) { return (m_roundedCorners & corner) ? double(m_cornerRadius) : 0.0; };
    gfx::CornerRadii radii { radius(TopLeft), radius(TopRight), radius(BottomRight), radius(BottomLeft) };
    auto mask = ui::ShapeLayer::create();
    mask->setFrame(bounds());
    mask->setPath(gfx::Path::roundedRect(bounds(), radii));
    mask->setFillColor(gfx::Color::black());
    layer()->setMask(mask);
}

}
