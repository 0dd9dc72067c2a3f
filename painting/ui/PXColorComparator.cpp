// The colour picker's old and current colour circles, each tappable.
#include "painting/ui/PXColorComparator.h"

#include "painting/model/PXTransparencyDrawing.h"
#include "painting/ui/PXInsetView.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Touch.h"

#include <cmath>

namespace px {

std::shared_ptr<PXColorComparator> PXColorComparator::create(gfx::Rect frame)
{
    struct Made : PXColorComparator {
        explicit Made(gfx::Rect frame) : PXColorComparator(frame) { }
    };
    // The constructor has already measured the circles, and the shadow overlay is drawn from those
    // measurements, so it can be built straight away.
    auto comparator = std::make_shared<Made>(frame);
    comparator->buildInsetShadowView();
    return comparator;
}

PXColorComparator::PXColorComparator(gfx::Rect frame)
    : PXColorSourceView(frame)
{
    m_initialColor = PXColor::whiteColor();
    m_currentColor = PXColor::whiteColor();
    // This also stores the measured size, so a first layout at the same size finds nothing to do.
    computeCircleRects();
    setBackgroundColor(std::nullopt);
    setOpaque(false);
    setDrawsContent(true);
}

void PXColorComparator::setTarget(std::weak_ptr<void> target, Action action)
{
    // Tells a target that was never given from one that has died. An empty weak pointer has no
    // control block and orders equal to another empty one, while an expired pointer still has its
    // block and does not. Testing expired() alone would silence an action set without a target. It
    // must be worked out before the move below empties the argument.
    m_hasTarget = target.owner_before(std::weak_ptr<void> {}) || std::weak_ptr<void> {}.owner_before(target);
    m_target = std::move(target);
    m_action = std::move(action);
}

void PXColorComparator::layoutSubviews()
{
    PXColorSourceView::layoutSubviews();
    // Layout can run without a change of size, and drawing the shadow picture again each time
    // would be wasted work.
    if (bounds().size == m_measuredSize)
        return;
    computeCircleRects();
    buildInsetShadowView();
    setNeedsDisplay();
}

// Bounds of 82 by 82 at the origin shrink to 80 by 80 at (1, 1). The small circle is then 40
// across at (1, 1); k is floor(80 / 8) = 10, so the large circle is 60 across and starts at (21,
// 21). The two overlap, which is why draw cuts a gap between them.
void PXColorComparator::computeCircleRects()
{
    m_measuredSize = bounds().size;
    auto r = bounds().insetBy(1, 1);
    m_leftCircle = { r.minX(), r.minY(), r.width() / 2, r.height() / 2 };
    double k = std::floor(r.width() / 8);
    m_rightCircle = { r.minX() + 2 * k, r.minY() + 2 * k, r.width() - 2 * k, r.height() - 2 * k };
}

void PXColorComparator::buildInsetShadowView()
{
    // The former overlay has to go first, or each change of size would leave another one stacked
    // on the view.
    if (m_shadowOverlay)
        m_shadowOverlay->removeFromSuperview();
    auto size = bounds().size;
    // At least one point a side, so that an empty view still gives a picture that can be made.
    gfx::ImageContext picture({ std::max(1.0, size.width), std::max(1.0, size.height) }, false, 0);
    auto& context = picture.context();
    auto innerShadow = [&](const gfx::Rect& circle) {
        context.save();
        context.clipToPath(gfx::Path::ellipse(circle));
        // The shadow's ellipse is one point larger all round than the clip, so its own edge falls
        // outside what is painted.
        PXFillInnerShadow(context, gfx::Path::ellipse(circle.insetBy(-1, -1)), circle.insetBy(-20, -20), 4, 8);
        context.restore();
    };
    innerShadow(m_leftCircle);
    // The large circle covers the small one's shadow where they overlap.
    context.save();
    // Clear erases whatever the fill colour is. This must stand between the two shadows: earlier
    // there would be nothing to erase, later it would wipe the large circle's own shadow.
    context.setBlendMode(gfx::BlendMode::Clear);
    context.setFillColor(gfx::Color::white());
    context.fillEllipse(m_rightCircle.insetBy(-3, -3));
    context.restore();
    innerShadow(m_rightCircle.insetBy(1, 1));
    m_shadowOverlay = ui::ImageView::create(bounds());
    m_shadowOverlay->setImage(picture.image());
    // The overlay covers the whole view, so taking touches would keep them from the comparator
    // beneath it.
    m_shadowOverlay->setUserInteractionEnabled(false);
    addSubview(m_shadowOverlay);
}

namespace {

// Compares by value when both colours exist. Otherwise the pointers are compared, so two nulls are
// equal and a null differs from any colour.
bool sameColor(const PXColor::Ptr& a, const PXColor::Ptr& b)
{
    return a && b ? *a == *b : a == b;
}

}

void PXColorComparator::setOldColor(PXColor::Ptr color)
{
    if (sameColor(color, m_initialColor))
        return;
    m_initialColor = std::move(color);
    setNeedsDisplay();
}

void PXColorComparator::setCurrentColor(PXColor::Ptr color)
{
    if (sameColor(color, m_currentColor))
        return;
    m_currentColor = std::move(color);
    setNeedsDisplay();
}

void PXColorComparator::paintColor(gfx::Context& context, const PXColor::Ptr& color, const gfx::Rect& circle) const
{
    if (!color)
        return;
    if (color->alpha() < 1) {
        // paintTransparentColor:inRect:
        context.save();
        // The checkerboard and the fill below are given the whole rectangle; the clip is what
        // makes them round.
        context.clipToPath(gfx::Path::ellipse(circle));
        PXDrawCheckerboard(context, 8, circle);
        context.setFillColor(color->UIColor());
        context.fillRect(circle);
        context.restore();
        return;
    }
    context.setFillColor(color->UIColor());
    context.fillEllipse(circle);
}

void PXColorComparator::draw(gfx::Context& context, gfx::Rect)
{
    // Drawn into a picture of its own first, so that the gap cut between the
    // circles clears only the comparator's pixels, not what lies behind it.
    auto size = bounds().size;
    gfx::ImageContext picture({ std::max(1.0, size.width), std::max(1.0, size.height) }, false, 0);
    auto& own = picture.context();
    paintColor(own, m_initialColor, m_leftCircle);
    paintColor(own, m_currentColor, m_rightCircle);
    // The line is 4 wide and centred one point outside the large circle, so it clears from 1 point
    // inside its edge to 3 points outside. With a radius of 30 that is the band from 29 to 33.
    // Both circles must be painted before it.
    own.setBlendMode(gfx::BlendMode::Clear);
    own.setStrokeColor(gfx::Color::white());
    own.setLineWidth(4);
    own.strokeEllipse(m_rightCircle.insetBy(-1, -1));
    context.drawImage(picture.image(), bounds());
}

void PXColorComparator::touchesBegan(const ui::TouchSet& touches, const ui::Event& event)
{
    if (touches.empty())
        return;
    auto point = touches.front()->locationIn(this);
    auto b = bounds();
    gfx::Rect topLeftQuarter { b.minX(), b.minY(), b.width() / 2, b.height() / 2 };
    // The choice goes by the top left quarter of the bounds, not by the circles' outlines. It is
    // made before the base class sees the touch, so color() already answers for this touch.
    m_tappedColor = topLeftQuarter.contains(point) ? m_initialColor : m_currentColor;
    PXColorSourceView::touchesBegan(touches, event);
}

void PXColorComparator::touchesEnded(const ui::TouchSet& touches, const ui::Event& event)
{
    // A touch that moved was a drag, which the base class finishes; only one that stayed put sends
    // the action.
    if (moved()) {
        PXColorSourceView::touchesEnded(touches, event);
        return;
    }
    if (!m_action || (m_hasTarget && m_target.expired()))
        return;
    // The action may drop the last outside reference to this view, which also owns the action
    // being run. This pointer keeps both alive until the call returns.
    auto keep = std::static_pointer_cast<PXColorComparator>(sharedView());
    m_action(*this);
}

}
