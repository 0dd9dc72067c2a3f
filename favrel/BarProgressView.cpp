// The overlay's horizontal progress bar with rounded ends.
#include "favrel/BarProgressView.h"

#include "favrel/TangentArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace favrel {

namespace {
// Gives make_shared a public constructor, since the one in BarProgressView is protected.
struct Constructible : BarProgressView {
    explicit Constructible(gfx::Rect frame) : BarProgressView(frame) { }
};
}

std::shared_ptr<BarProgressView> BarProgressView::create()
{
    return create(gfx::Rect(0, 0, 120, 20));
}

std::shared_ptr<BarProgressView> BarProgressView::create(gfx::Rect frame)
{
    return std::make_shared<Constructible>(frame);
}

BarProgressView::BarProgressView(gfx::Rect frame) : View(frame)
{
    setDrawsContent(true);
    // Clear and not opaque, so what lies behind the view shows around the rounded track.
    setBackgroundColor(gfx::Color::clear());
    setOpaque(false);
}

void BarProgressView::setProgress(double progress)
{
    // An unchanged value costs no redraw. The value is stored as given, without clamping to 0..1.
    if (progress == m_progress)
        return;
    m_progress = progress;
    setNeedsDisplay();
}

void BarProgressView::setLineColor(const gfx::Color& color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    setNeedsDisplay();
}

void BarProgressView::setProgressRemainingColor(const gfx::Color& color)
{
    if (color == m_progressRemainingColor)
        return;
    m_progressRemainingColor = color;
    setNeedsDisplay();
}

void BarProgressView::setProgressColor(const gfx::Color& color)
{
    if (color == m_progressColor)
        return;
    m_progressColor = color;
    setNeedsDisplay();
}

// Paints in two passes, the outlined track first and the fill on top. The shift to the rect's
// origin lets both use coordinates that start at 0, and save and restore keep it from leaking to
// the caller.
void BarProgressView::draw(gfx::Context& context, gfx::Rect rect)
{
    const double w = rect.width(), h = rect.height();
    context.save();
    context.translate(rect.minX(), rect.minY());
    TangentArcPath path(context);

    context.setLineWidth(2);
    context.setStrokeColor(m_lineColor);
    context.setFillColor(m_progressRemainingColor);
    // The track sits 2 points inside the rect, so its stroke of width 2 is not cut off. A height
    // of 20 gives a radius of 8.
    const double trackRadius = h / 2 - 2;
    context.beginPath();
    path.moveTo({ 2, h / 2 });
    path.arcTo({ 2, 2 }, { trackRadius + 2, 2 }, trackRadius);
    path.arcTo({ w - 2, 2 }, { w - 2, h / 2 }, trackRadius);
    path.arcTo({ w - 2, h - 2 }, { w - trackRadius - 2, h - 2 }, trackRadius);
    path.arcTo({ 2, h - 2 }, { 2, h / 2 }, trackRadius);
    context.fillAndStrokePath();

    context.setFillColor(m_progressColor);
    // The fill is inset by 4 points, which leaves a gap to the outline. A height of 20 gives a
    // radius of 6.
    const double r = h / 2 - 4;
    const double amount = m_progress * w;
    context.beginPath();
    // The fill ends on a straight stretch, so its edge is vertical. At 120 × 20 that holds for
    // amounts from 10 to 110; progress 0.5 gives 60.
    if (amount >= r + 4 && amount <= w - r - 4) {
        path.moveTo({ 4, h / 2 });
        path.arcTo({ 4, 4 }, { r + 4, 4 }, r);
        path.lineTo({ amount, 4 });
        path.lineTo({ amount, r + 4 });
        path.moveTo({ 4, h / 2 });
        path.arcTo({ 4, h - 4 }, { r + 4, h - 4 }, r);
        path.lineTo({ amount, h - 4 });
        path.lineTo({ amount, r + 4 });
    } else if (amount > r + 4) {
        const double x = w - r - 4;
        // How far the fill reaches into the right cap, as a share of its radius. At 120 × 20 and
        // progress 0.95, amount is 114 and x is 110, so the ratio is 4 / 6 and the angle about
        // 0.84 radians.
        const double ratio = (amount - x) / r;
        // Past the rounded tip the whole end is filled.
        const double angle = ratio > 1 ? 0 : std::acos(ratio);
        path.moveTo({ 4, h / 2 });
        path.arcTo({ 4, 4 }, { r + 4, 4 }, r);
        path.lineTo({ x, 4 });
        path.arc({ x, h / 2 }, r, std::numbers::pi, 2 * std::numbers::pi - angle, true);
        path.lineTo({ amount, h / 2 });
        path.moveTo({ 4, h / 2 });
        path.arcTo({ 4, h - 4 }, { r + 4, h - 4 }, r);
        path.lineTo({ x, h - 4 });
        path.arc({ x, h / 2 }, r, std::numbers::pi, angle, false);
        path.lineTo({ amount, h / 2 });
    } else if (amount > 0) {
        // Tiny amounts draw the whole left cap: at 120 × 20, progress 0.05 gives 6, yet the shape
        // reaches x = 10.
        path.moveTo({ 4, h / 2 });
        path.arcTo({ 4, 4 }, { r + 4, 4 }, r);
        path.lineTo({ r + 4, h / 2 });
        path.moveTo({ 4, h / 2 });
        path.arcTo({ 4, h - 4 }, { r + 4, h - 4 }, r);
        path.lineTo({ r + 4, h / 2 });
    }
    if (amount > 0)
        context.fillPath(gfx::FillRule::NonZero);
    context.restore();
}

}
