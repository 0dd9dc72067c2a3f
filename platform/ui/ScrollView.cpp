// Scroll views: content offset, rubber-banding, deceleration, zooming and indicators.
#include "platform/ui/ScrollView.h"

#include "platform/base/Timer.h"
#include "platform/ui/Event.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Scrolls by moving the origin of the view's own bounds: offset changes end in applyContentOffset,
// which sets the bounds, asks for layout, places the indicators and tells the delegate. A drag
// runs through handlePan, which on release hands a target to settle; a pinch runs through
// handlePinch to applyZoom, which scales the delegate's zooming view and then corrects the offset.
// m_settleGeneration goes up with each settle, drag, halt or direct offset, so an overtaken
// completion finds its number outdated and does nothing.
constexpr double settleDuration = 0.3;
// How far a flick carries per point-per-second of release velocity.
constexpr double flickCarry = 0.325;
constexpr double indicatorThickness = 3;

}

std::shared_ptr<ScrollView> ScrollView::create(gfx::Rect frame)
{
    struct Made : ScrollView {
        explicit Made(gfx::Rect f) : ScrollView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    view->assemble();
    return view;
}

ScrollView::ScrollView(gfx::Rect frame)
    : View(frame)
    , m_pan(PanGestureRecognizer::create())
    , m_pinch(PinchGestureRecognizer::create())
    , m_horizontalIndicator(View::create())
    , m_verticalIndicator(View::create())
{
    setClipsToBounds(true);
    m_pan->setMaximumNumberOfTouches(2);
    m_pan->addTarget(this, [this](GestureRecognizer&) { handlePan(); });
    m_pinch->addTarget(this, [this](GestureRecognizer&) { handlePinch(); });
    updatePinchAvailability();
    for (auto& indicator : { m_horizontalIndicator, m_verticalIndicator }) {
        indicator->setBackgroundColor(gfx::Color::black().withAlpha(0.35));
        indicator->layer()->setCornerRadius(indicatorThickness / 2);
        indicator->setUserInteractionEnabled(false);
        indicator->setHidden(true);
    }
}

// Attaches the recognisers after construction, since shared_from_this cannot work while the
// constructor runs and no shared_ptr owns the view yet. layoutSubviews calls it too, for objects
// not made through create, and m_assembled lets only the first call act.
void ScrollView::assemble()
{
    if (m_assembled)
        return;
    m_assembled = true;
    addGestureRecognizer(m_pan);
    addGestureRecognizer(m_pinch);
}

ScrollView::~ScrollView()
{
    if (m_indicatorTimer)
        m_indicatorTimer->invalidate();
}

void ScrollView::setContentSize(gfx::Size size)
{
    // A table sets its size on every layout pass: the same size asks for no other.
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    setNeedsLayout();
}

void ScrollView::setContentInset(gfx::EdgeInsets insets)
{
    auto offset = contentOffset();
    m_contentInset = insets;
    applyContentOffset(offset);
    // A resting offset the new inset leaves before the start is moved at
    // the next layout, so insets set one after another count only as the last.
    m_insetChanged = true;
    setNeedsLayout();
}

gfx::Point ScrollView::minimumContentOffset() const
{
    return { -m_contentInset.left, -m_contentInset.top };
}

gfx::Point ScrollView::maximumContentOffset() const
{
    auto minimum = minimumContentOffset();
    auto size = bounds().size;
    // Never below the minimum, which std::clamp needs. Content 1000 high in a view of 400 with
    // insets 20 at the top and 30 at the bottom scrolls from -20 to 630; content 100 high gives
    // -270, so the maximum becomes -20 and nothing scrolls.
    return { std::max(minimum.x, m_contentSize.width + m_contentInset.right - size.width),
        std::max(minimum.y, m_contentSize.height + m_contentInset.bottom - size.height) };
}

gfx::Point ScrollView::clamped(gfx::Point offset) const
{
    auto minimum = minimumContentOffset(), maximum = maximumContentOffset();
    return { std::clamp(offset.x, minimum.x, maximum.x), std::clamp(offset.y, minimum.y, maximum.y) };
}

gfx::Point ScrollView::rubberBanded(gfx::Point offset) const
{
    auto limited = clamped(offset);
    // Without bouncing the offset stops at the limit. With it, a drag to -40 where the minimum is
    // 0 shows -20.
    if (!m_bounces)
        return limited;
    // Past the edge the content follows the finger at half speed.
    return { limited.x + (offset.x - limited.x) / 2, limited.y + (offset.y - limited.y) / 2 };
}

void ScrollView::setContentOffset(gfx::Point offset)
{
    haltDeceleration();
    // haltDeceleration returns early for an animated scroll that is not a flick, so the generation
    // is raised here for that case too; its completion then reports nothing to the delegate.
    ++m_settleGeneration;
    applyContentOffset(offset);
}

void ScrollView::haltDeceleration()
{
    if (!m_decelerating)
        return;
    // The settle's completion no longer matches once the generation moves on,
    // so the flag is cleared here or it would stay set for good.
    ++m_settleGeneration;
    m_decelerating = false;
    // Read before the animation is removed: the bounds already hold the settle's target, while the
    // presentation holds the point on screen. Without applying that point the content would jump
    // to the target.
    gfx::Point shown = layer()->presentation().bounds.origin;
    layer()->removeAnimation("bounds");
    applyContentOffset(shown);
    updateIndicators();
}

std::shared_ptr<View> ScrollView::hitTest(gfx::Point point, const Event* event)
{
    auto hit = View::hitTest(point, event);
    if (!hit || hit.get() == this || !event || event->type() != EventType::Touches)
        return hit;
    // While a flick glides, a touch on the content goes to the scroll view itself, so that
    // touchesBegan stops the glide and the content under the finger does not react.
    if (m_decelerating || !touchesShouldBegin(event->allTouches(), event, hit))
        return sharedView();
    return hit;
}

// Returns true when the touch was used up by stopping a glide, and touchesBegan then does not pass
// it on. The delegate is told here because the halted settle's completion no longer will.
bool ScrollView::endDecelerationForTouch()
{
    if (!m_decelerating)
        return false;
    haltDeceleration();
    if (auto delegate = m_delegate.lock())
        delegate->scrollViewDidEndDecelerating(*this);
    return true;
}

void ScrollView::touchesBegan(const TouchSet& touches, const Event& event)
{
    if (endDecelerationForTouch())
        return;
    View::touchesBegan(touches, event);
}

void ScrollView::setContentOffset(gfx::Point offset, bool animated)
{
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    settle(offset, false);
}

void ScrollView::applyContentOffset(gfx::Point offset)
{
    auto old = bounds();
    // Offsets worked back from a zoom anchor differ by rounding alone; that
    // is no move, and taking it for one would lay out and scroll again.
    constexpr double rounding = 1e-6;
    if (std::abs(old.origin.x - offset.x) < rounding && std::abs(old.origin.y - offset.y) < rounding)
        return;
    setBounds({ offset, old.size });
    // What shows has moved: subclasses that tile their content (cells, rows)
    // lay it out again, once per frame however many moves it takes.
    setNeedsLayout();
    updateIndicators();
    if (auto delegate = m_delegate.lock())
        delegate->scrollViewDidScroll(*this);
}

void ScrollView::settle(gfx::Point target, bool fromFlick)
{
    // Each settle takes a new number, and its completion acts only if that number is still
    // current. A later settle, a drag or a direct setContentOffset thus keeps it from clearing
    // m_decelerating or sending its end callback.
    unsigned generation = ++m_settleGeneration;
    m_decelerating = fromFlick;
    auto self = std::static_pointer_cast<ScrollView>(sharedView());
    std::weak_ptr<ScrollView> weak = self;
    // The first block captures target by reference, so it has to run before settle returns: the
    // bounds take the target at once and the presentation catches up. The completion runs later
    // and holds the view weakly, as it may be gone by then.
    animate(settleDuration, 0, ViewAnimationOptions::CurveEaseOut,
        [&] { applyContentOffset(target); },
        [weak, generation, fromFlick](bool) {
            auto view = weak.lock();
            if (!view || view->m_settleGeneration != generation)
                return;
            view->m_decelerating = false;
            view->updateIndicators();
            if (auto delegate = view->m_delegate.lock()) {
                if (fromFlick)
                    delegate->scrollViewDidEndDecelerating(*view);
                else
                    delegate->scrollViewDidEndScrollingAnimation(*view);
            }
        });
}

// With 0 to 300 visible, a rect from 250 to 350 gives min(250, 50) = 50, just enough to show its
// end. One from 350 to 800 is too long to fit and gives min(350, 500) = 350, its start.
void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated)
{
    auto visible = bounds();
    auto offset = visible.origin;
    if (rect.minX() < visible.minX())
        offset.x = rect.minX();
    else if (rect.maxX() > visible.maxX())
        offset.x = std::min(rect.minX(), rect.maxX() - visible.width());
    if (rect.minY() < visible.minY())
        offset.y = rect.minY();
    else if (rect.maxY() > visible.maxY())
        offset.y = std::min(rect.minY(), rect.maxY() - visible.height());
    setContentOffset(clamped(offset), animated);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
}

void ScrollView::setCanCancelContentTouches(bool value)
{
    m_canCancelContentTouches = value;
    m_pan->setCancelsTouchesInView(value);
}

gfx::Point ScrollView::pagedTarget(gfx::Point from, gfx::Point velocity) const
{
    auto size = bounds().size;
    auto page = [](double start, double speed, double pageLength, double origin) {
        if (pageLength <= 0)
            return start;
        // A view 320 wide at offset 400 is at page 1.25. Above 200 points per second it goes on to
        // page 2 (640), below -200 back to page 1 (320), and in between to the nearest, page 1.
        double index = (start - origin) / pageLength;
        double target = speed > 200 ? std::ceil(index) : speed < -200 ? std::floor(index) : std::round(index);
        return origin + target * pageLength;
    };
    return clamped({ page(from.x, velocity.x, size.width, 0), page(from.y, velocity.y, size.height, 0) });
}

void ScrollView::handlePan()
{
    switch (m_pan->state()) {
    case GestureRecognizerState::Began:
        // The drag takes over a running settle. Raising the generation silences that completion,
        // so m_decelerating must be cleared here.
        ++m_settleGeneration;
        m_decelerating = false;
        m_dragging = true;
        // The translation counts from the start of the drag, so each change is worked out from
        // this offset. Starting from the last shown offset would halve the excess past the edge
        // again at every move.
        m_dragStartOffset = contentOffset();
        if (auto delegate = m_delegate.lock())
            delegate->scrollViewWillBeginDragging(*this);
        [[fallthrough]];
    case GestureRecognizerState::Changed: {
        auto translation = m_pan->translation(this);
        gfx::Point offset = m_dragStartOffset;
        // Axes the content does not overflow stay put unless asked to bounce.
        auto maximum = maximumContentOffset(), minimum = minimumContentOffset();
        if (maximum.x > minimum.x || m_alwaysBounceHorizontal)
            offset.x -= translation.x;
        if (maximum.y > minimum.y || m_alwaysBounceVertical)
            offset.y -= translation.y;
        applyContentOffset(rubberBanded(offset));
        break;
    }
    case GestureRecognizerState::Ended: {
        m_dragging = false;
        auto speed = m_pan->velocity(this);
        // The content moves against the finger: a finger going up at 1000 points per second has
        // speed.y -1000 and makes the offset grow. Times flickCarry, that carries 325 points on
        // before restingOffset and the clamp.
        gfx::Point velocity { -speed.x, -speed.y };
        auto current = contentOffset();
        gfx::Point target = m_pagingEnabled ? pagedTarget(current, velocity)
                                            : clamped(restingOffset({ current.x + velocity.x * flickCarry, current.y + velocity.y * flickCarry }, velocity));
        if (auto delegate = m_delegate.lock())
            delegate->scrollViewWillEndDragging(*this, { velocity.x / 1000, velocity.y / 1000 }, target);
        bool decelerate = target != current;
        if (auto delegate = m_delegate.lock())
            delegate->scrollViewDidEndDragging(*this, decelerate);
        if (decelerate)
            settle(target, true);
        updateIndicators();
        break;
    }
    case GestureRecognizerState::Cancelled:
    case GestureRecognizerState::Failed:
        m_dragging = false;
        // A cancelled drag gets no settle, so an offset past the edge goes straight back within
        // the limits.
        applyContentOffset(clamped(contentOffset()));
        updateIndicators();
        break;
    case GestureRecognizerState::Possible:
        break;
    }
}

bool ScrollView::magnify(double factor, gfx::Point location)
{
    // The delegate is asked first, with the point in this view's space; only if it declines does
    // the zoom go on to View::magnify.
    if (auto delegate = m_delegate.lock(); delegate && delegate->scrollViewMagnify(*this, factor, convertPointFrom(location, nullptr)))
        return true;
    return View::magnify(factor, location);
}

std::shared_ptr<View> ScrollView::zoomingView()
{
    auto delegate = m_delegate.lock();
    return delegate ? delegate->viewForZooming(*this) : nullptr;
}

void ScrollView::updatePinchAvailability()
{
    m_pinch->setEnabled(m_maximumZoomScale > m_minimumZoomScale);
}

void ScrollView::setMinimumZoomScale(double scale)
{
    // A scale of zero or below keeps the old limit, as anchors are worked out by dividing by the
    // zoom scale.
    m_minimumZoomScale = scale > 0 ? scale : m_minimumZoomScale;
    updatePinchAvailability();
}

void ScrollView::setMaximumZoomScale(double scale)
{
    m_maximumZoomScale = scale > 0 ? scale : m_maximumZoomScale;
    updatePinchAvailability();
}

void ScrollView::applyZoom(double scale, gfx::Point anchorInZoomView, gfx::Point anchorInBounds)
{
    auto view = zoomingView();
    if (!view || !(scale > 0))
        return;
    m_zoomScale = scale;
    auto size = view->bounds().size;
    view->setTransform(gfx::AffineTransform::scale(scale, scale));
    // A view of 200 by 100 at scale 2 gets its centre at (200, 100) and a content size of 400 by
    // 200, which keeps its top left corner at the content's origin.
    view->setCenter({ size.width * scale / 2, size.height * scale / 2 });
    m_contentSize = { size.width * scale, size.height * scale };
    // Keep the anchor under the same place of the bounds.
    gfx::Point offset { anchorInZoomView.x * scale - anchorInBounds.x, anchorInZoomView.y * scale - anchorInBounds.y };
    // An anchor at 50, held 30 from the visible edge at scale 2, needs the offset 100 - 30 = 70.
    // Near the content's edges the clamp wins over the anchor.
    applyContentOffset(clamped(offset));
    if (auto delegate = m_delegate.lock())
        delegate->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale)
{
    setZoomScale(scale, false);
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    scale = std::clamp(scale, m_minimumZoomScale, m_maximumZoomScale);
    auto visible = bounds();
    gfx::Point centre { visible.width() / 2, visible.height() / 2 };
    // The content point now in the middle, in unscaled units: offset 100 and width 300 at scale 1
    // give 250. At scale 2 the offset becomes 500 - 150 = 350, with the same point in the middle.
    gfx::Point anchor { (visible.minX() + centre.x) / m_zoomScale, (visible.minY() + centre.y) / m_zoomScale };
    if (animated)
        animate(settleDuration, [&] { applyZoom(scale, anchor, centre); });
    else
        applyZoom(scale, anchor, centre);
}

void ScrollView::zoomToRect(const gfx::Rect& rect, bool animated)
{
    auto visible = bounds().size;
    if (rect.isEmpty() || visible.width <= 0 || visible.height <= 0)
        return;
    // The smaller ratio lets the whole rect fit: 100 by 200 in a view of 400 by 600 gives min(4,
    // 3) = 3, subject to the zoom limits.
    double scale = std::clamp(std::min(visible.width / rect.width(), visible.height / rect.height()), m_minimumZoomScale, m_maximumZoomScale);
    auto zoom = [&] {
        applyZoom(scale, rect.center(), { visible.width / 2, visible.height / 2 });
    };
    if (animated)
        animate(settleDuration, zoom, [weak = std::weak_ptr<View>(sharedView()), this, scale](bool) {
            if (weak.lock())
                if (auto delegate = m_delegate.lock())
                    delegate->scrollViewDidEndZooming(*this, zoomingView(), scale);
        });
    else
        zoom();
}

void ScrollView::handlePinch()
{
    auto view = zoomingView();
    if (!view)
        return;
    auto state = m_pinch->state();
    if (state == GestureRecognizerState::Began) {
        m_zooming = true;
        m_pinchStartScale = m_zoomScale;
        if (auto delegate = m_delegate.lock())
            delegate->scrollViewWillBeginZooming(*this, view);
    }
    if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed) {
        double low = m_minimumZoomScale, high = m_maximumZoomScale;
        if (m_bouncesZoom) {
            // A little give past the limits while the fingers are down.
            low *= 0.85;
            high *= 1.15;
        }
        // The recogniser's scale counts from the start of the pinch, so it multiplies the scale
        // kept at Began. With limits 1 and 3 and m_bouncesZoom set, the result can run from 0.85
        // to 3.45.
        double scale = std::clamp(m_pinchStartScale * m_pinch->scale(), low, high);
        // This location includes the content offset. With offset 100, fingers at 150 and scale 2,
        // the anchor is 75 in the zoomed view and 50 from the visible edge; scale 2.4 then gives
        // the offset 180 - 50 = 130.
        auto inBounds = m_pinch->location(this);
        gfx::Point anchor { inBounds.x / m_zoomScale, inBounds.y / m_zoomScale };
        applyZoom(scale, anchor, { inBounds.x - contentOffset().x, inBounds.y - contentOffset().y });
        return;
    }
    if (state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
        m_zooming = false;
        // Passing the current scale is enough, as setZoomScale clamps it to the nearer limit.
        if (m_zoomScale < m_minimumZoomScale || m_zoomScale > m_maximumZoomScale)
            setZoomScale(m_zoomScale, true);
        if (auto delegate = m_delegate.lock())
            delegate->scrollViewDidEndZooming(*this, view, m_zoomScale);
    }
}

void ScrollView::flashScrollIndicators()
{
    m_horizontalIndicator->setHidden(!m_showsHorizontalIndicator);
    m_verticalIndicator->setHidden(!m_showsVerticalIndicator);
    updateIndicators();
    if (m_indicatorTimer)
        m_indicatorTimer->invalidate();
    std::weak_ptr<View> weak = sharedView();
    m_indicatorTimer = base::Timer::scheduled(1.0, false, [weak, this](base::Timer&) {
        if (weak.lock()) {
            m_horizontalIndicator->setHidden(true);
            m_verticalIndicator->setHidden(true);
        }
    });
}

void ScrollView::updateIndicators()
{
    bool moving = m_dragging || m_decelerating;
    auto visible = bounds();
    auto place = [&](const std::shared_ptr<View>& indicator, bool shows, bool horizontal) {
        double length = horizontal ? visible.width() : visible.height();
        double content = horizontal ? m_contentSize.width : m_contentSize.height;
        if (!shows || content <= length || length <= 0) {
            indicator->setHidden(true);
            return;
        }
        if (moving)
            indicator->setHidden(false);
        // The bar is to the view as the view is to the content, but at least 12 long: 400 of 1600
        // gives 100. At offset 600 it sits at 600 * 300 / 1200 = 150, and at the last offset,
        // 1200, at 300, so it ends at the far edge.
        double extent = std::max(length * length / content, 12.0);
        double offset = horizontal ? visible.minX() : visible.minY();
        double along = offset * (length - extent) / std::max(content - length, 1.0);
        // Subviews scroll with the bounds, so the visible origin is added to hold the bar in place
        // on screen.
        if (horizontal)
            indicator->setFrame({ visible.minX() + along, visible.maxY() - indicatorThickness - 2, extent, indicatorThickness });
        else
            indicator->setFrame({ visible.maxX() - indicatorThickness - 2, visible.minY() + along, indicatorThickness, extent });
        if (!m_assembled)
            return;
        if (indicator->superview().get() != this)
            addSubview(indicator);
        else
            bringSubviewToFront(indicator);
    };
    place(m_horizontalIndicator, m_showsHorizontalIndicator, true);
    place(m_verticalIndicator, m_showsVerticalIndicator, false);
    if (!moving && (!m_indicatorTimer || !m_indicatorTimer->isValid())) {
        m_horizontalIndicator->setHidden(true);
        m_verticalIndicator->setHidden(true);
    }
}

void ScrollView::layoutSubviews()
{
    assemble();
    View::layoutSubviews();
    // A resting offset before the start of the content (an inset, negative
    // to hide the first points, moved the start past it) comes to the start,
    // so the content does not sit off its place until the next drag. An
    // offset its owner put there (a card moved past the edge) stays.
    if (!m_insetChanged || m_dragging || m_decelerating || m_zooming)
        return;
    // Cleared only when nothing is moving the content, so an inset changed during a drag is dealt
    // with at a later layout.
    m_insetChanged = false;
    auto offset = contentOffset(), minimum = minimumContentOffset();
    if (offset.x < minimum.x || offset.y < minimum.y)
        applyContentOffset({ std::max(offset.x, minimum.x), std::max(offset.y, minimum.y) });
}

}
