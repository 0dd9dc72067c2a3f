// A blurred, tinted picture of what lies behind the view.
#include "platform/ui/VisualEffectView.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/ImageProcessing.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

struct Material {
    BlurEffectStyle style;
    double radius;
    gfx::Color tint;
};

// Thicker materials blur more and wash the picture more strongly.
const Material materials[] = {
    { BlurEffectStyle::ExtraLight, 20, gfx::Color::grey(0.97, 0.8) },
    { BlurEffectStyle::Light, 20, gfx::Color::grey(0.97, 0.6) },
    { BlurEffectStyle::Dark, 20, gfx::Color::grey(0.11, 0.73) },
    { BlurEffectStyle::Regular, 20, gfx::Color::grey(0.97, 0.6) },
    { BlurEffectStyle::Prominent, 20, gfx::Color::grey(0.97, 0.8) },
    { BlurEffectStyle::SystemUltraThinMaterial, 10, gfx::Color::grey(0.97, 0.3) },
    { BlurEffectStyle::SystemThinMaterial, 15, gfx::Color::grey(0.97, 0.5) },
    { BlurEffectStyle::SystemMaterial, 20, gfx::Color::grey(0.97, 0.65) },
    { BlurEffectStyle::SystemThickMaterial, 25, gfx::Color::grey(0.97, 0.8) },
    { BlurEffectStyle::SystemChromeMaterial, 20, gfx::Color::grey(0.97, 0.75) },
};

const Material& material(BlurEffectStyle style)
{
    for (const auto& entry : materials)
        if (entry.style == style)
            return entry;
    return materials[0];
}

}

std::shared_ptr<VisualEffectView> VisualEffectView::create(BlurEffectStyle style, gfx::Rect frame)
{
    struct Made : VisualEffectView {
        Made(BlurEffectStyle s, gfx::Rect f) : VisualEffectView(s, f) { }
    };
    return std::make_shared<Made>(style, frame);
}

VisualEffectView::VisualEffectView(BlurEffectStyle style, gfx::Rect frame)
    : View(frame)
    , m_style(style)
{
    setUserInteractionEnabled(false);
}

double VisualEffectView::blurRadius(BlurEffectStyle style)
{
    return material(style).radius;
}

gfx::Color VisualEffectView::tint(BlurEffectStyle style)
{
    return material(style).tint;
}

void VisualEffectView::setStyle(BlurEffectStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    updateBackdrop();
}

void VisualEffectView::layoutSubviews()
{
    View::layoutSubviews();
    updateBackdrop();
}

void VisualEffectView::updateBackdrop()
{
    // Rendering the tree behind may lay views out, which may come back here.
    if (m_capturing)
        return;
    // A picture nobody can see is not worth the blur; the view takes one at
    // the first layout pass or update once it shows. The last one stays
    // meanwhile, for a fade-out that is still under way.
    if (!canBeSeen())
        return;
    m_capturing = true;
    View* root = this;
    while (auto parent = root->superview())
        root = parent.get();
    const gfx::Rect area = root == this ? gfx::Rect() : root->convertRectFrom(bounds(), this);
    gfx::Image picture;
    if (!area.isEmpty() && !area.isNull()) {
        const double scale = Screen::main().scale();
        picture = renderBackdrop(*root, area, scale);
    }
    layer()->setContents(std::move(picture));
    m_capturing = false;
}

bool VisualEffectView::canBeSeen() const
{
    if (isHidden() || alpha() <= 0)
        return false;
    for (auto view = superview(); view; view = view->superview()) {
        if (view->isHidden() || view->alpha() <= 0)
            return false;
    }
    return true;
}

gfx::Image VisualEffectView::renderBackdrop(View& root, gfx::Rect area, double scale)
{
    // What lies behind: this view and everything in front of it (the later
    // siblings of it and of each ancestor) are hidden while the tree renders.
    std::vector<std::shared_ptr<Layer>> hidden;
    auto hide = [&](const std::shared_ptr<View>& view) {
        if (!view->layer()->isHidden()) {
            view->layer()->setHidden(true);
            hidden.push_back(view->layer());
        }
    };
    std::shared_ptr<View> child = sharedView();
    hide(child);
    for (auto parent = superview(); parent; child = parent, parent = parent->superview()) {
        const auto& siblings = parent->subviews();
        auto at = std::find(siblings.begin(), siblings.end(), child);
        for (auto later = at == siblings.end() ? at : at + 1; later != siblings.end(); ++later)
            hide(*later);
    }

    // The margin keeps the blur from fading at the edges of the area.
    const double radius = blurRadius(m_style);
    const gfx::Rect padded = area.insetBy(-radius, -radius);
    gfx::ImageContext behind(padded.size, false, scale);
    behind.context().translate(-padded.minX(), -padded.minY());
    root.layer()->renderInContext(behind.context());
    for (auto& layer : hidden)
        layer->setHidden(false);

    gfx::Image blurred = gfx::gaussianBlur(behind.image(), radius * scale);
    gfx::ImageContext result(area.size, false, scale);
    auto& context = result.context();
    context.drawImage(blurred, gfx::Rect(-radius, -radius, padded.width(), padded.height()));
    context.setFillColor(tint(m_style));
    context.fillRect(gfx::Rect(0, 0, area.width(), area.height()));
    return result.takeImage();
}

}
