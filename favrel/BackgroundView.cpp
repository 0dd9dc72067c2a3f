#include "favrel/BackgroundView.h"

#include "platform/ui/Layer.h"

namespace favrel {

namespace {
struct Constructible : BackgroundView {
    explicit Constructible(gfx::Rect frame) : BackgroundView(frame) { }
};
}

std::shared_ptr<BackgroundView> BackgroundView::create(gfx::Rect frame)
{
    return std::make_shared<Constructible>(frame);
}

BackgroundView::BackgroundView(gfx::Rect frame) : View(frame)
{
    setClipsToBounds(true);
    updateForBackgroundStyle();
}

void BackgroundView::setStyle(HUDBackgroundStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    updateForBackgroundStyle();
}

void BackgroundView::setColor(std::optional<gfx::Color> color)
{
    if (color == m_color)
        return;
    m_color = std::move(color);
    setBackgroundColor(m_color);
}

void BackgroundView::updateForBackgroundStyle()
{
    // The blur of what lies behind is not drawn yet; both styles paint the
    // tint colour.
    setBackgroundColor(m_color);
}

void BackgroundView::layoutSubviews()
{
    View::layoutSubviews();
    layer()->setCornerRadius(m_roundedCorners.cornerRadius(bounds().height()));
}

}
