// The overlay's round progress indicator: a pie in a circle, or a ring.
#include "favrel/RoundProgressView.h"

#include "platform/gfx/Context.h"

#include <numbers>

namespace favrel {

namespace {
// The constructor is protected and std::make_shared needs a public one, which this local subclass
// supplies.
struct Constructible : RoundProgressView {
    explicit Constructible(gfx::Rect frame) : RoundProgressView(frame) { }
};
}

std::shared_ptr<RoundProgressView> RoundProgressView::create()
{
    return create(gfx::Rect(0, 0, 37, 37));
}

std::shared_ptr<RoundProgressView> RoundProgressView::create(gfx::Rect frame)
{
    return std::make_shared<Constructible>(frame);
}

RoundProgressView::RoundProgressView(gfx::Rect frame) : View(frame)
{
    setDrawsContent(true);
    setBackgroundColor(gfx::Color::clear());
    setOpaque(false);
}

// Takes a fraction, where 1 is a full turn. An unchanged value causes no redraw, so callers may
// set it repeatedly at little cost.
void RoundProgressView::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    setNeedsDisplay();
}

void RoundProgressView::setAnnular(bool annular)
{
    if (annular == m_annular)
        return;
    m_annular = annular;
    setNeedsDisplay();
}

void RoundProgressView::setProgressTintColor(const gfx::Color& color)
{
    if (color == m_progressTintColor)
        return;
    m_progressTintColor = color;
    setNeedsDisplay();
}

void RoundProgressView::setBackgroundTintColor(const gfx::Color& color)
{
    if (color == m_backgroundTintColor)
        return;
    m_backgroundTintColor = color;
    setNeedsDisplay();
}

void RoundProgressView::draw(gfx::Context& context, gfx::Rect)
{
    // The given rectangle may be a dirty part; the indicator always draws whole.
    const gfx::Rect bounds = this->bounds();
    const gfx::Point centre(bounds.midX(), bounds.midY());
    const double width = bounds.width();
    constexpr double start = -std::numbers::pi / 2;
    // Angles start a quarter turn before zero, at twelve o'clock. Progress 0.25 ends at angle 0
    // (three o'clock) and progress 1 at 3π/2, one full turn on.
    const double end = m_progress * 2 * std::numbers::pi + start;

    // Line settings and the blend mode changed below must not leak into later drawing, hence the
    // matching restore at the end.
    context.save();
    if (m_annular) {
        // A stroke is centred on its path, so half the line width stays free at the edge. At width
        // 37 the radius is 17.5 and the ring reaches 18.5, exactly the edge.
        const double radius = (width - 2) / 2;
        context.setLineWidth(2);
        context.setLineCap(gfx::LineCap::Butt);
        context.beginPath();
        context.addArc(centre, radius, start, 3 * std::numbers::pi / 2, true);
        context.setStrokeColor(m_backgroundTintColor);
        context.strokePath();

        context.setLineCap(gfx::LineCap::Square);
        context.beginPath();
        context.addArc(centre, radius, start, end, true);
        context.setStrokeColor(m_progressTintColor);
        context.strokePath();
    } else {
        context.setStrokeColor(m_progressTintColor);
        context.setLineWidth(2);
        context.strokeEllipse(bounds.insetBy(1, 1));

        context.setLineWidth(4);
        context.setLineCap(gfx::LineCap::Butt);
        context.beginPath();
        // At width 37 the radius is 16.5, so the 4 point stroke covers 14.5 to 18.5 and runs over
        // the outline.
        context.addArc(centre, width / 2 - 2, start, end, true);
        // Copy replaces the pixels beneath, so a translucent tint does not build up where the arc
        // crosses the outline.
        context.setBlendMode(gfx::BlendMode::Copy);
        context.setStrokeColor(m_progressTintColor);
        context.strokePath();
    }
    context.restore();
}

}
