// Popovers: a controller's view in a bubble pointing at a rectangle, dismissed by touches outside.
#include "platform/ui/PopoverController.h"

#include "platform/gfx/Context.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// In points: the arrow takes 8 of the bubble's height and is 20 wide at its base, and the body's
// corners have radius 10.
constexpr double arrowHeight = 8;
constexpr double arrowHalfWidth = 10;
constexpr double cornerRadius = 10;
constexpr double fadeDuration = 0.2;

// Covers the window while a popover is up and takes every touch that lands
// neither on the bubble (above it) nor on a passthrough view.
class TouchCatcher final : public View {
public:
    // Holds the popover strongly, while the popover holds the catcher weakly. The window therefore
    // keeps both alive until the catcher is removed, and no reference cycle forms.
    TouchCatcher(gfx::Rect frame, std::shared_ptr<PopoverController> popover)
        : View(frame)
        , m_popover(std::move(popover))
    {
        setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    }

    // Returning null lets the touch fall through to the views beneath; returning this view claims
    // it. Passthrough views are asked through their own hitTest, so a point they would not take
    // themselves still counts as outside.
    std::shared_ptr<View> hitTest(gfx::Point point, const Event* event) override
    {
        auto popover = m_popover;
        if (!popover || !pointInside(point, event))
            return nullptr;
        for (auto& weak : popover->passthroughViews()) {
            auto view = weak.lock();
            // Views that have been destroyed or are in no window are skipped, so a stale entry
            // cannot let a touch through.
            if (view && view->window() && view->hitTest(convertPoint(point, view.get()), event))
                return nullptr;
        }
        return sharedView();
    }

    void touchesBegan(const TouchSet&, const Event&) override
    {
        if (auto popover = m_popover)
            popover->touchedOutside();
    }
    // The rest of a touch caught here is swallowed, so it does not get the base class's handling.
    void touchesMoved(const TouchSet&, const Event&) override { }
    void touchesEnded(const TouchSet&, const Event&) override { }
    void touchesCancelled(const TouchSet&, const Event&) override { }

private:
    std::shared_ptr<PopoverController> m_popover;
};

// The bubble: a white rounded body with an arrow towards the anchor, and
// the content view inside the body.
class Bubble final : public View {
public:
    explicit Bubble(gfx::Rect frame)
        : View(frame)
    {
        // The rounded corners and the space beside the arrow stay transparent, so what lies behind
        // must still be drawn.
        setOpaque(false);
        setDrawsContent(true);
        layer()->setShadowOpacity(0.25);
        layer()->setShadowRadius(8);
        layer()->setShadowOffset({ 0, 2 });
    }

    // The arrow's tip x in the bubble's space, and whether it points up.
    void setArrow(double tipX, bool pointsUp)
    {
        m_tipX = tipX;
        m_pointsUp = pointsUp;
        setNeedsDisplay();
    }

    // The bounds without the arrow's strip. A bubble 488 high has a body 480 high, starting at y 8
    // when the arrow points up and at y 0 when it points down. It depends on m_pointsUp, so
    // setArrow must come before it is used for layout.
    gfx::Rect bodyRect() const
    {
        auto b = bounds();
        return m_pointsUp ? gfx::Rect(b.minX(), b.minY() + arrowHeight, b.width(), b.height() - arrowHeight)
                          : gfx::Rect(b.minX(), b.minY(), b.width(), b.height() - arrowHeight);
    }

    void draw(gfx::Context& context, gfx::Rect) override
    {
        auto body = bodyRect();
        // Keeps the whole arrow base off the rounded corners: on a body 320 wide starting at 0,
        // the tip stays between 20 and 300 even if the anchor's middle lies further out.
        double tip = std::clamp(m_tipX, body.minX() + cornerRadius + arrowHalfWidth, body.maxX() - cornerRadius - arrowHalfWidth);
        auto path = gfx::Path::roundedRect(body, cornerRadius);
        if (m_pointsUp) {
            // The arrow's base reaches half a point into the body so that no seam shows between
            // the two shapes.
            path.moveTo({ tip - arrowHalfWidth, body.minY() + 0.5 });
            path.lineTo({ tip, body.minY() - arrowHeight });
            path.lineTo({ tip + arrowHalfWidth, body.minY() + 0.5 });
        } else {
            path.moveTo({ tip - arrowHalfWidth, body.maxY() - 0.5 });
            path.lineTo({ tip, body.maxY() + arrowHeight });
            path.lineTo({ tip + arrowHalfWidth, body.maxY() - 0.5 });
        }
        path.close();
        context.setFillColor(gfx::Color::white().withAlpha(0.98));
        context.fill(path);
    }

private:
    double m_tipX { 0 };
    bool m_pointsUp { true };
};

}

std::shared_ptr<PopoverController> PopoverController::create(std::shared_ptr<ViewController> content)
{
    return std::shared_ptr<PopoverController>(new PopoverController(std::move(content)));
}

PopoverController::PopoverController(std::shared_ptr<ViewController> content)
    : m_content(std::move(content))
{
}

// The window owns the bubble, so it would stay on screen if it were not removed here.
PopoverController::~PopoverController()
{
    if (auto bubble = m_bubble.lock())
        bubble->removeFromSuperview();
}

// While visible, the old content leaves and the new one enters without animation, each between its
// own begin and end of an appearance transition. Null content leaves the bubble up but empty.
// While hidden, only the pointer changes, and the view is added at the next presentation.
void PopoverController::setContentViewController(std::shared_ptr<ViewController> content)
{
    if (content == m_content)
        return;
    if (m_visible && m_content) {
        m_content->beginAppearanceTransition(false, false);
        if (auto view = m_content->viewIfLoaded())
            view->removeFromSuperview();
        m_content->endAppearanceTransition();
    }
    m_content = std::move(content);
    auto bubble = m_bubble.lock();
    if (m_visible && m_content && bubble) {
        m_content->beginAppearanceTransition(true, false);
        bubble->addSubview(m_content->view());
        layoutBubble(false);
        m_content->endAppearanceTransition();
    }
}

gfx::Size PopoverController::popoverContentSize() const
{
    // Both dimensions must be positive for a size to count; {300, 0} falls through to the
    // preferred size, which is tested the same way.
    if (m_contentSize.width > 0 && m_contentSize.height > 0)
        return m_contentSize;
    if (m_content) {
        auto preferred = m_content->preferredContentSize();
        if (preferred.width > 0 && preferred.height > 0)
            return preferred;
    }
    return { 320, 480 };
}

void PopoverController::setPopoverContentSize(gfx::Size size, bool animated)
{
    m_contentSize = size;
    if (m_visible)
        layoutBubble(animated);
}

gfx::Rect PopoverController::contentFrameInWindow() const
{
    // viewIfLoaded keeps this query from loading the content's view as a side effect.
    if (!m_visible || !m_content || !m_content->viewIfLoaded())
        return {};
    auto view = m_content->viewIfLoaded();
    return view->convertRect(view->bounds(), nullptr);
}

// Does nothing without content or when the view is in no window. Otherwise it records the anchor
// and either moves the visible bubble or builds the catcher and bubble, adds the content, lays it
// out and fades it in.
void PopoverController::presentPopoverFromRect(gfx::Rect rect, const std::shared_ptr<View>& view,
    PopoverArrowDirection directions, bool animated)
{
    auto window = view ? view->window() : nullptr;
    if (!window || !m_content)
        return;
    m_anchor.sourceView = view;
    m_anchor.sourceRect = rect;
    m_anchor.permittedArrowDirections = directions;
    if (m_visible) {
        layoutBubble(animated);
        return;
    }

    // A bubble still fading out from the last showing goes at once.
    if (m_bubble.lock())
        tearDown();
    // Numbers this showing, so that a fade-out begun by an earlier one can tell it is out of date.
    ++m_showing;
    m_visible = true;
    // The catcher is added before the bubble so that the bubble lies above it and gets its own
    // touches first.
    auto catcher = std::make_shared<TouchCatcher>(window->bounds(), shared_from_this());
    window->addSubview(catcher);
    m_touchCatcher = catcher;
    auto bubble = std::make_shared<Bubble>(gfx::Rect {});
    window->addSubview(bubble);
    m_bubble = bubble;

    // The transition begins before the view is loaded and added, and ends at once or when the fade
    // finishes.
    m_content->beginAppearanceTransition(true, animated);
    auto contentView = m_content->view();
    contentView->setClipsToBounds(true);
    contentView->layer()->setCornerRadius(cornerRadius);
    bubble->addSubview(contentView);
    // Never animated here: the new bubble has an empty frame and would otherwise grow out of it.
    // Only its alpha is animated.
    layoutBubble(false);
    if (!animated) {
        m_content->endAppearanceTransition();
        return;
    }
    bubble->setAlpha(0);
    // Held weakly, so the fade-in does not prolong the popover's life.
    std::weak_ptr<PopoverController> weak = weak_from_this();
    View::animate(fadeDuration, [bubble] { bubble->setAlpha(1); }, [weak](bool) {
        if (auto self = weak.lock(); self && self->m_content)
            self->m_content->endAppearanceTransition();
    });
}

// Places the bubble from the stored anchor, so it can be called again whenever the size, content
// or anchor changes. Without a bubble in a window, or without content, it does nothing.
void PopoverController::layoutBubble(bool animated)
{
    auto bubble = std::static_pointer_cast<Bubble>(m_bubble.lock());
    auto window = bubble ? bubble->window() : nullptr;
    if (!window || !m_content)
        return;
    auto size = popoverContentSize();
    auto content = m_anchor.contentFrame(size, window->bounds());
    auto source = m_anchor.sourceView.lock();
    // If the source view is gone, the content frame stands in for the anchor, which centres the
    // arrow and makes it point down.
    auto anchor = source ? source->convertRect(m_anchor.sourceRect, nullptr) : content;
    // Content starting at y 148 under an anchor ending at 140 lies below it, so the arrow points
    // up and the frame starts at 140, leaving 8 for the arrow.
    bool pointsUp = content.minY() >= anchor.maxY();
    m_arrowDirection = pointsUp ? PopoverArrowDirection::Up : PopoverArrowDirection::Down;
    gfx::Rect frame = pointsUp ? gfx::Rect(content.minX(), content.minY() - arrowHeight, content.width(), content.height() + arrowHeight)
                               : gfx::Rect(content.minX(), content.minY(), content.width(), content.height() + arrowHeight);
    auto apply = [&] {
        // The bubble's frame comes first, because bodyRect() is computed from its new bounds.
        bubble->setFrame(frame);
        m_content->view()->setFrame(bubble->bodyRect());
    };
    // Runs before apply, since bodyRect() needs the new direction. The tip is converted from
    // window x to the bubble's x: an anchor middle of 200 with a frame starting at 50 gives 150.
    bubble->setArrow(anchor.midX() - frame.minX(), pointsUp);
    if (animated)
        View::animate(fadeDuration, apply);
    else
        apply();
}

// Clears m_visible first, so a second call during the fade returns early. Then it removes the
// catcher, begins the content's disappearance and leaves the rest to tearDown(), either at once or
// after the fade.
void PopoverController::dismissPopoverAnimated(bool animated)
{
    if (!m_visible)
        return;
    m_visible = false;
    m_arrowDirection = PopoverArrowDirection::Any;
    // Touches go back to the screen at once, even while the bubble fades;
    // the catcher's hold on this popover passes to the fade.
    auto keep = shared_from_this();
    if (auto catcher = m_touchCatcher.lock())
        catcher->removeFromSuperview();
    m_touchCatcher.reset();
    if (m_content)
        m_content->beginAppearanceTransition(false, animated);
    auto bubble = m_bubble.lock();
    if (!animated || !bubble) {
        tearDown();
        return;
    }
    // If showing 1 is fading and the popover is presented again, m_showing becomes 2, so this
    // completion leaves the new bubble alone.
    View::animate(fadeDuration, [bubble] { bubble->setAlpha(0); }, [keep, showing = m_showing](bool) {
        // Shown again while fading: that showing already took the old bubble away.
        if (keep->m_showing == showing && !keep->m_visible)
            keep->tearDown();
    });
}

// Finishes a dismissal by ending the appearance transition that dismissPopoverAnimated began. Also
// called when a new showing interrupts the fade.
void PopoverController::tearDown()
{
    auto bubble = m_bubble.lock();
    if (m_content) {
        // The content's view is removed only if it is still in this bubble; it may have been
        // placed elsewhere during the fade.
        if (auto view = m_content->viewIfLoaded(); view && bubble && view->superview() == bubble)
            view->removeFromSuperview();
        m_content->endAppearanceTransition();
    }
    if (bubble)
        bubble->removeFromSuperview();
    m_bubble.reset();
}

void PopoverController::touchedOutside()
{
    // Dismissing removes the catcher and with it possibly the last reference to this popover,
    // which is still used below.
    auto keep = shared_from_this();
    if (!m_visible)
        return;
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->popoverControllerShouldDismissPopover(*this))
        return;
    // The delegate hears of the dismissal as soon as it has begun, while the bubble is still
    // fading. With no delegate, the touch always dismisses.
    dismissPopoverAnimated(true);
    if (delegate)
        delegate->popoverControllerDidDismissPopover(*this);
}

}
