#pragma once

#include "platform/base/Forward.h"
#include "platform/gfx/EdgeInsets.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <memory>
#include <utility>

namespace ui {

// Told as a scroll view scrolls and zooms; every method is optional.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) { }
    virtual void scrollViewWillBeginDragging(ScrollView&) { }
    // May change where a flick comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView&, gfx::Point /*velocity*/, gfx::Point& /*targetContentOffset*/) { }
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) { }
    virtual void scrollViewDidEndDecelerating(ScrollView&) { }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) { }
    virtual std::shared_ptr<View> viewForZooming(ScrollView&) { return nullptr; }
    virtual void scrollViewWillBeginZooming(ScrollView&, const std::shared_ptr<View>&) { }
    virtual void scrollViewDidZoom(ScrollView&) { }
    virtual void scrollViewDidEndZooming(ScrollView&, const std::shared_ptr<View>&, double /*scale*/) { }
    // Asked to zoom by `factor` about `location` (in the scroll view's
    // bounds) when the pointer asks for it; true when it did. Unanswered,
    // the zoom goes on up the responder chain.
    virtual bool scrollViewMagnify(ScrollView&, double /*factor*/, gfx::Point /*location*/) { return false; }
};

// A window on content larger than itself: the bounds origin is the content
// offset. A pan recogniser scrolls (with rubber-banding, flick deceleration
// and paging) and a pinch recogniser zooms the delegate's zoomed view
// between the minimum and maximum scale. Both recognisers are reachable, so
// callers can add their own beside them.
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(gfx::Rect frame = {});
    ~ScrollView() override;

    gfx::Size contentSize() const { return m_contentSize; }
    void setContentSize(gfx::Size);
    gfx::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(gfx::Point);
    void setContentOffset(gfx::Point, bool animated);
    gfx::EdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(gfx::EdgeInsets);
    // The range the content offset rests in.
    gfx::Point minimumContentOffset() const;
    gfx::Point maximumContentOffset() const;
    void scrollRectToVisible(const gfx::Rect&, bool animated);

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool);
    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool value) { m_alwaysBounceVertical = value; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool value) { m_alwaysBounceHorizontal = value; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    // Shows the indicators for a moment.
    void flashScrollIndicators();
    bool canCancelContentTouches() const { return m_canCancelContentTouches; }
    void setCanCancelContentTouches(bool);
    bool delaysContentTouches() const { return m_delaysContentTouches; }
    void setDelaysContentTouches(bool value) { m_delaysContentTouches = value; }
    // Asked before a touch goes to a content view; a refusal gives the touch
    // to the scroll view itself. Subclasses may refuse for some content views.
    virtual bool touchesShouldBegin(const TouchSet&, const Event*, const std::shared_ptr<View>&) { return true; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    bool isZooming() const { return m_zooming; }

    // Zooming.
    double zoomScale() const { return m_zoomScale; }
    void setZoomScale(double);
    void setZoomScale(double, bool animated);
    double minimumZoomScale() const { return m_minimumZoomScale; }
    void setMinimumZoomScale(double);
    double maximumZoomScale() const { return m_maximumZoomScale; }
    void setMaximumZoomScale(double);
    bool bouncesZoom() const { return m_bouncesZoom; }
    void setBouncesZoom(bool value) { m_bouncesZoom = value; }
    // Zooms so that `rect` (in the zoomed view's space) fills the bounds as far as the limits allow.
    void zoomToRect(const gfx::Rect&, bool animated);

    std::shared_ptr<ScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return m_pan; }
    // Present (and enabled) while zooming is possible: maximum above minimum.
    const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer() const { return m_pinch; }

    void layoutSubviews() override;
    void didMoveToSuperview() override { assemble(); }
    // While decelerating, a touch belongs to the scroll view and stops it
    // where it is seen, rather than pressing the content under the finger.
    std::shared_ptr<View> hitTest(gfx::Point, const Event*) override;
    void touchesBegan(const TouchSet&, const Event&) override;
    // The delegate may take the pointer's zoom.
    bool magnify(double factor, gfx::Point location) override;

protected:
    explicit ScrollView(gfx::Rect frame = {});
    // Moves the offset without clamping and tells the delegate; what every scroll comes down to.
    void applyContentOffset(gfx::Point);
    void settle(gfx::Point target, bool fromFlick);
    // Where a flick released at `proposed` (velocity in points per second) comes to rest; subclasses with layouts decide.
    virtual gfx::Point restingOffset(gfx::Point proposed, gfx::Point /*velocity*/) { return proposed; }
    // Attaches the recognisers once the view is owned (a constructor cannot share itself).
    void assemble();
    // A touch that lands while a flick runs only stops it, where it is seen;
    // true when it did, and subclasses then ignore the touch.
    bool endDecelerationForTouch();
    // The offset brought inside the minimum and maximum content offsets.
    gfx::Point clamped(gfx::Point) const;

private:
    void handlePan();
    void handlePinch();
    std::shared_ptr<View> zoomingView();
    void applyZoom(double scale, gfx::Point anchorInZoomView, gfx::Point anchorInBounds);
    gfx::Point rubberBanded(gfx::Point) const;
    gfx::Point pagedTarget(gfx::Point from, gfx::Point velocity) const;
    void updatePinchAvailability();
    void updateIndicators();
    // Ends a running flick without moving the offset it has reached.
    void haltDeceleration();

    std::weak_ptr<ScrollViewDelegate> m_delegate;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    std::shared_ptr<PinchGestureRecognizer> m_pinch;
    std::shared_ptr<View> m_horizontalIndicator;
    std::shared_ptr<View> m_verticalIndicator;
    std::shared_ptr<base::Timer> m_indicatorTimer;
    gfx::Size m_contentSize;
    gfx::EdgeInsets m_contentInset;
    gfx::Point m_dragStartOffset;
    double m_zoomScale { 1 };
    double m_minimumZoomScale { 1 };
    double m_maximumZoomScale { 1 };
    double m_pinchStartScale { 1 };
    unsigned m_settleGeneration { 0 };
    bool m_scrollEnabled { true };
    bool m_pagingEnabled { false };
    bool m_bounces { true };
    bool m_bouncesZoom { true };
    bool m_alwaysBounceVertical { false };
    bool m_alwaysBounceHorizontal { false };
    bool m_showsHorizontalIndicator { true };
    bool m_showsVerticalIndicator { true };
    bool m_canCancelContentTouches { true };
    bool m_delaysContentTouches { true };
    bool m_dragging { false };
    bool m_decelerating { false };
    bool m_zooming { false };
    bool m_assembled { false };
    // The inset changed since the last layout (which brings a resting offset to the start).
    bool m_insetChanged { false };
};

}
