// A bar filled to its progress.
#include "platform/ui/ProgressView.h"

#include "platform/gfx/Context.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<ProgressView> ProgressView::create(gfx::Rect frame)
{
    // Opens the protected constructor to make_shared.
    struct Made : ProgressView {
        explicit Made(gfx::Rect f) : ProgressView(f) { }
    };
    return std::make_shared<Made>(frame);
}

ProgressView::ProgressView(gfx::Rect frame) : View(frame)
{
    setDrawsContent(true);
    // The bar only displays, so it takes no touches.
    setUserInteractionEnabled(false);
}

// Values outside the range are clamped, so 1.5 is stored as 1. Both branches store the value and
// ask for a redraw; the animated one does so inside a 0.2 second transition.
void ProgressView::setProgress(double progress, bool animated)
{
    // NaN (a division by a zero total) shows as no progress rather than poisoning the drawing.
    progress = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
    if (animated)
        transition(sharedView(), 0.2, ViewAnimationOptions::None, [&] { m_progress = progress; setNeedsDisplay(); });
    else {
        m_progress = progress;
        setNeedsDisplay();
    }
}

void ProgressView::draw(gfx::Context& context, gfx::Rect)
{
    auto area = bounds();
    // The track fills the whole bounds first, and the progress is painted over it.
    context.setFillColor(m_trackTint.value_or(gfx::Color::grey(0.85)));
    context.fillRect(area);
    context.setFillColor(m_progressTint.value_or(tintColor()));
    // A bar 200 wide at progress 0.25 is filled for 50 from its left edge.
    context.fillRect({ area.minX(), area.minY(), area.width() * m_progress, area.height() });
}

}
