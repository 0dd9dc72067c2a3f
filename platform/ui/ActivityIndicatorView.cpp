// A spinner of twelve fading spokes.
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/base/Timer.h"
#include "platform/gfx/Context.h"

#include <cmath>
#include <numbers>

namespace ui {

namespace {

bool isLarge(ActivityIndicatorViewStyle style)
{
    return style == ActivityIndicatorViewStyle::WhiteLarge || style == ActivityIndicatorViewStyle::Large;
}

}

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorViewStyle style)
{
    // The constructor is protected and make_shared needs a public one, which this local subclass
    // provides.
    struct Made : ActivityIndicatorView {
        explicit Made(ActivityIndicatorViewStyle s) : ActivityIndicatorView(s) { }
    };
    return std::make_shared<Made>(style);
}

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : m_style(style)
{
    auto size = intrinsicContentSize();
    setBounds({ 0, 0, size.width, size.height });
    setDrawsContent(true);
    setUserInteractionEnabled(false);
    // Matches the initial state: not animating, with hidesWhenStopped on.
    setHidden(true);
}

ActivityIndicatorView::~ActivityIndicatorView()
{
    // The timer repeats and its callback holds a raw `this`, so it must not outlive the view.
    if (m_timer)
        m_timer->invalidate();
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style)
{
    m_style = style;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

gfx::Color ActivityIndicatorView::color() const
{
    if (m_color)
        return *m_color;
    switch (m_style) {
    case ActivityIndicatorViewStyle::WhiteLarge:
    case ActivityIndicatorViewStyle::White:
        return gfx::Color::white();
    default:
        return gfx::Color::gray();
    }
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    // While animating the view stays visible; stopAnimating applies the new setting later.
    m_hidesWhenStopped = hides;
    if (!m_animating)
        setHidden(hides);
}

gfx::Size ActivityIndicatorView::intrinsicContentSize() const
{
    return isLarge(m_style) ? gfx::Size { 37, 37 } : gfx::Size { 20, 20 };
}

void ActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    m_animating = true;
    setHidden(false);
    // The callback touches `this` only after the weak reference shows that the view still exists,
    // and holding it weakly lets the view go while the timer runs.
    std::weak_ptr<View> weak = sharedView();
    m_timer = base::Timer::scheduled(1.0 / 12, true, [weak, this](base::Timer&) {
        if (!weak.lock())
            return;
        // Twelve ticks a second over twelve spokes make one full turn a second.
        m_phase = (m_phase + 1) % 12;
        setNeedsDisplay();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    if (!m_animating)
        return;
    // The phase is kept, so the next start goes on from the same spoke.
    m_animating = false;
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::draw(gfx::Context& context, gfx::Rect)
{
    auto area = bounds();
    double radius = std::min(area.width(), area.height()) / 2;
    auto centre = area.center();
    context.setLineWidth(radius * 0.2);
    context.setLineCap(gfx::LineCap::Round);
    for (int spoke = 0; spoke < 12; ++spoke) {
        // Spoke 0 points straight up, and each further spoke is turned by 30 degrees.
        double angle = spoke * std::numbers::pi / 6 - std::numbers::pi / 2;
        // Ticks since this spoke was brightest; adding 12 keeps the remainder from going negative.
        // At phase 2, spoke 5 has age 9 and alpha factor 1 - 9/14, about 0.36. The oldest, age 11,
        // keeps about 0.21, so no spoke vanishes.
        int age = (m_phase - spoke + 12) % 12;
        context.setStrokeColor(color().withAlpha(color().alpha() * (1 - age / 14.0)));
        context.beginPath();
        context.moveTo({ centre.x + std::cos(angle) * radius * 0.5, centre.y + std::sin(angle) * radius * 0.5 });
        context.lineTo({ centre.x + std::cos(angle) * radius * 0.9, centre.y + std::sin(angle) * radius * 0.9 });
        context.strokePath();
    }
}

}
