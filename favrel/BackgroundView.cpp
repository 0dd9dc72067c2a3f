// The progress overlay's bezel and background: a colour or a blur, with its corners.
#include "favrel/BackgroundView.h"

#include "platform/ui/Layer.h"

namespace favrel {

namespace {
// The base constructor is protected and make_shared needs a public one, so this local subclass
// opens it for create() alone.
struct Constructible : BackgroundView {
    explicit Constructible(gfx::Rect frame) : BackgroundView(frame) { }
};
}

std::shared_ptr<BackgroundView> BackgroundView::create(gfx::Rect frame)
{
    auto view = std::make_shared<Constructible>(frame);
    // The effect view joins once the view is owned (a constructor cannot share itself).
    view->updateForBackgroundStyle();
    return view;
}

BackgroundView::BackgroundView(gfx::Rect frame) : View(frame)
{
    setClipsToBounds(true);
}

void BackgroundView::setStyle(HUDBackgroundStyle style)
{
    // Without this check, setting the same style again would tear down and rebuild the blur for
    // nothing.
    if (style == m_style)
        return;
    m_style = style;
    updateForBackgroundStyle();
}

void BackgroundView::setBlurEffectStyle(ui::BlurEffectStyle style)
{
    if (style == m_blurEffectStyle)
        return;
    m_blurEffectStyle = style;
    updateForBackgroundStyle();
}

void BackgroundView::setColor(std::optional<gfx::Color> color)
{
    if (color == m_color)
        return;
    m_color = std::move(color);
    setBackgroundColor(m_color);
}

// Rebuilds from the current style. The old effect view leaves first, so at most one blur made here
// is held at a time.
void BackgroundView::updateForBackgroundStyle()
{
    if (m_effectView) {
        m_effectView->removeFromSuperview();
        m_effectView.reset();
    }
    if (m_style == HUDBackgroundStyle::Blur) {
        auto effect = ui::VisualEffectView::create(m_blurEffectStyle, bounds());
        // The blur is made at the present bounds, which are empty for a default frame; the
        // flexible mask lets it grow with the view.
        effect->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
        // Index 0 keeps the blur beneath subviews that were added earlier.
        insertSubview(effect, 0);
        // The tint colour lies behind the blur.
        setBackgroundColor(m_color);
        layer()->setAllowsGroupOpacity(false);
        m_effectView = std::move(effect);
        return;
    }
    setBackgroundColor(m_color);
}

void BackgroundView::layoutSubviews()
{
    View::layoutSubviews();
    layer()->setCornerRadius(m_roundedCorners.cornerRadius(bounds().height()));
}

}
