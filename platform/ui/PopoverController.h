#pragma once

#include "platform/gfx/Rect.h"
#include "platform/ui/PopoverPresentation.h"

#include <memory>
#include <vector>

namespace ui {

class PopoverController;
class View;
class ViewController;

// What a popover asks of its owner. Both are about dismissals the user makes
// by touching outside the popover; a dismissal the owner asks for itself
// (dismissPopover) is not reported.
class PopoverControllerDelegate {
public:
    virtual ~PopoverControllerDelegate() = default;
    // False keeps the popover up after a touch outside it.
    virtual bool popoverControllerShouldDismissPopover(PopoverController&) { return true; }
    virtual void popoverControllerDidDismissPopover(PopoverController&) { }
};

// A controller's view floating in a bubble beside a rectangle of another
// view, owned by whoever shows it rather than presented by a view
// controller. A touch anywhere outside the bubble closes it, except on the
// passthrough views, which keep working while it is up.
//
// While visible the popover is kept alive by its touch catcher in the
// window, so an owner that drops its reference does not leave a bubble
// nobody can close; it goes with the window.
class PopoverController : public std::enable_shared_from_this<PopoverController> {
public:
    static std::shared_ptr<PopoverController> create(std::shared_ptr<ViewController> content);
    ~PopoverController();

    std::shared_ptr<ViewController> contentViewController() const { return m_content; }
    void setContentViewController(std::shared_ptr<ViewController>);

    // The content's size; zero: the content's preferred size, else 320 × 480.
    gfx::Size popoverContentSize() const;
    void setPopoverContentSize(gfx::Size, bool animated = false);

    std::shared_ptr<PopoverControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PopoverControllerDelegate> delegate) { m_delegate = std::move(delegate); }

    const std::vector<std::weak_ptr<View>>& passthroughViews() const { return m_passthroughViews; }
    void setPassthroughViews(std::vector<std::weak_ptr<View>> views) { m_passthroughViews = std::move(views); }

    bool isPopoverVisible() const { return m_visible; }
    // Where the arrow points now (Up: the bubble hangs below the rectangle);
    // Any while not shown.
    PopoverArrowDirection popoverArrowDirection() const { return m_arrowDirection; }
    // The bubble's content frame in the window, while shown.
    gfx::Rect contentFrameInWindow() const;

    // Shows the content beside `rect` (in `view`'s space). Below the
    // rectangle when the arrow may point up and there is room, else above.
    // Showing again while visible moves the bubble.
    void presentPopoverFromRect(gfx::Rect, const std::shared_ptr<View>& view, PopoverArrowDirection, bool animated);
    void dismissPopoverAnimated(bool animated);

    // For the touch catcher: a touch began outside the bubble.
    void touchedOutside();

private:
    explicit PopoverController(std::shared_ptr<ViewController> content);
    void layoutBubble(bool animated);
    void tearDown();

    std::shared_ptr<ViewController> m_content;
    gfx::Size m_contentSize;
    std::weak_ptr<PopoverControllerDelegate> m_delegate;
    std::vector<std::weak_ptr<View>> m_passthroughViews;
    PopoverPresentation m_anchor;
    PopoverArrowDirection m_arrowDirection { PopoverArrowDirection::Any };
    // The window owns both views; the catcher owns this popover while shown.
    std::weak_ptr<View> m_touchCatcher;
    std::weak_ptr<View> m_bubble;
    unsigned m_showing { 0 };
    bool m_visible { false };
};

}
