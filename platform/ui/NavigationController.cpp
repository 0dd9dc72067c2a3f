// A stack of controllers shown under a navigation bar, with an optional toolbar.
#include "platform/ui/NavigationController.h"

#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root)
{
    // The constructor is protected, so it is called with new from this member. The owner comes
    // first because setViewControllers() asks for a shared pointer to this object.
    auto navigation = std::shared_ptr<NavigationController>(new NavigationController());
    if (root)
        navigation->setViewControllers({ std::move(root) }, false);
    return navigation;
}

void NavigationController::loadView()
{
    auto view = View::create(Screen::main().bounds());
    view->setBackgroundColor(gfx::Color::white());
    setView(view);
    m_bar = View::create({});
    m_bar->setBackgroundColor(gfx::Color::rgb(0.97, 0.97, 0.97));
    // The flags may have been set before there was a view; they take effect here.
    m_bar->setHidden(m_barHidden);
    m_toolbar = View::create({});
    m_toolbar->setBackgroundColor(gfx::Color::rgb(0.97, 0.97, 0.97));
    m_toolbar->setHidden(m_toolbarHidden);
    view->addSubview(m_bar);
    view->addSubview(m_toolbar);
    // A controller pushed before the view was loaded had no view inserted by transition(), so the
    // top one is placed now. Index 0 puts it beneath both bars.
    if (auto top = topViewController()) {
        auto topView = top->view();
        topView->setFrame(view->bounds());
        topView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        view->insertSubview(topView, 0);
    }
    layoutBars();
}

std::shared_ptr<View> NavigationController::navigationBar()
{
    loadViewIfNeeded();
    return m_bar;
}

std::shared_ptr<View> NavigationController::toolbar()
{
    loadViewIfNeeded();
    return m_toolbar;
}

// Content gets the full bounds and runs under the bars; nothing is taken off for them.
gfx::Rect NavigationController::contentFrame() const
{
    auto view = viewIfLoaded();
    return view ? view->bounds() : Screen::main().bounds();
}

void NavigationController::layoutBars()
{
    auto view = viewIfLoaded();
    if (!view || !m_bar)
        return;
    auto bounds = view->bounds();
    // Until the view is in a window, the screen's insets stand in for its own. The bars grow by
    // the inset to reach the screen edge: a top inset of 20 makes the navigation bar 64 high.
    double top = view->window() ? view->safeAreaInsets().top : Screen::main().safeAreaInsets().top;
    double bottom = view->window() ? view->safeAreaInsets().bottom : Screen::main().safeAreaInsets().bottom;
    m_bar->setFrame({ 0, 0, bounds.width(), top + barHeight });
    m_toolbar->setFrame({ 0, bounds.maxY() - toolbarHeight - bottom, bounds.width(), toolbarHeight + bottom });
}

void NavigationController::viewDidLayoutSubviews()
{
    layoutBars();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    if (auto presented = presentedViewController())
        return presented;
    return topViewController();
}

// Shared by push, pop and setViewControllers(), which change m_stack before calling it. `after`
// carries the parent-child steps that must wait for the old view to go: it runs at once if no view
// is loaded, before returning if nothing is animated, and otherwise when the animation completes.
void NavigationController::transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
    bool animated, bool forward, std::function<void()> after)
{
    auto view = viewIfLoaded();
    // Decided once and copied into `finish`, so that each begun appearance transition is also
    // ended, even if the view leaves its window during the slide.
    bool onScreen = view && view->window() && isAppearing();
    if (!view) {
        if (after)
            after();
        return;
    }
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    auto bounds = contentFrame();
    std::shared_ptr<View> toView;
    if (to) {
        toView = to->view();
        toView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
        toView->setFrame(bounds);
        // A pop places the incoming view against the outgoing one instead of the bar. That needs
        // the outgoing view to be in this view already, hence the superview test.
        if (from && from->viewIfLoaded() && from->viewIfLoaded()->superview() == view && !forward)
            view->insertSubview(toView, from->viewIfLoaded());
        else
            view->insertSubview(toView, m_bar);
    }
    auto fromView = from ? from->viewIfLoaded() : nullptr;
    // Captures copies, since it may run after this function has returned; they keep the views and
    // controllers alive until then.
    auto finish = [=](bool) {
        // The old view is removed only if it is still in this view; something else may have taken
        // it during the animation.
        if (fromView && fromView != toView && fromView->superview() == view)
            fromView->removeFromSuperview();
        // Without this a popped or covered view would keep its slide offset the next time it is
        // shown.
        if (fromView)
            fromView->setTransform({});
        if (onScreen) {
            if (to)
                to->endAppearanceTransition();
            if (from)
                from->endAppearanceTransition();
        }
        if (after)
            after();
    };
    if (!animated || !onScreen || !toView || !fromView) {
        finish(true);
        return;
    }
    double width = bounds.width();
    // The upper view travels the full width and the lower one a third. At width 375 a push brings
    // the new view in from 375 while the old one moves to -125; a pop starts the new view at -125
    // and sends the old one out to 375.
    toView->setTransform(gfx::AffineTransform::translation(forward ? width : -width / 3, 0));
    View::animate(0.35, 0, ViewAnimationOptions::CurveEaseInOut, [&] {
        toView->setTransform({});
        fromView->setTransform(gfx::AffineTransform::translation(forward ? -width / 3 : width, 0));
    }, finish);
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    // A controller may be in the stack only once, so pushing one that is already there does
    // nothing.
    if (!controller || std::find(m_stack.begin(), m_stack.end(), controller) != m_stack.end())
        return;
    auto from = topViewController();
    addChild(controller);
    m_stack.push_back(controller);
    // Held by the completion, so this controller outlives a running animation.
    auto self = sharedAs<NavigationController>();
    transition(from, controller, animated, true, [controller, self] { controller->didMoveToParent(self); });
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    // The root is never popped; with one controller or none the result is null.
    if (m_stack.size() < 2)
        return nullptr;
    auto from = m_stack.back();
    m_stack.pop_back();
    // The controller is told before the slide that it is leaving, but stays a child until its view
    // is gone.
    from->willMoveToParent(nullptr);
    transition(from, topViewController(), animated, false, [from] { from->removeFromParent(); });
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& target, bool animated)
{
    auto it = std::find(m_stack.begin(), m_stack.end(), target);
    // An unknown target and one already on top both leave the stack alone.
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    // For a stack A, B, C, D and target B this is C, D, in stack order. Only D and B go through
    // the transition; C was covered and gets just the parent calls.
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, m_stack.end());
    auto from = m_stack.back();
    m_stack.erase(it + 1, m_stack.end());
    for (auto& controller : popped)
        controller->willMoveToParent(nullptr);
    transition(from, target, animated, false, [popped] {
        for (auto& controller : popped)
            controller->removeFromParent();
    });
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    if (m_stack.empty())
        return {};
    // The target is passed as a reference into m_stack itself. It stays valid because only the
    // elements after it are erased.
    return popToViewController(m_stack.front(), animated);
}

void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    auto from = topViewController();
    auto old = m_stack;
    m_stack.clear();
    // Controllers missing from the new list leave now, except the old top one: its view may still
    // be sliding out, so it is removed when the transition ends.
    for (auto& controller : old)
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()) {
            controller->willMoveToParent(nullptr);
            if (controller != from)
                controller->removeFromParent();
        }
    for (auto& controller : controllers) {
        // Controllers kept from the old stack are children already and must not be added twice.
        if (controller->parent().get() != this)
            addChild(controller);
        m_stack.push_back(controller);
    }
    auto to = topViewController();
    // With the same controller on top, only the stack beneath it has changed and no view needs to
    // move.
    if (from == to)
        return;
    // The old top may live on lower down. Going from A, B to B, A takes B's view away but keeps B
    // as a child.
    bool fromLeaves = from && std::find(m_stack.begin(), m_stack.end(), from) == m_stack.end();
    auto self = sharedAs<NavigationController>();
    transition(from, to, animated, true, [from, fromLeaves, to, self] {
        if (fromLeaves)
            from->removeFromParent();
        if (to)
            to->didMoveToParent(self);
    });
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    m_barHidden = hidden;
    if (!m_bar)
        return;
    if (!animated) {
        m_bar->setHidden(hidden);
        return;
    }
    // The bar must be visible for a fade-out to show. Alpha goes back to 1 at the end, so that a
    // later unanimated show is opaque.
    m_bar->setHidden(false);
    auto bar = m_bar;
    View::animate(0.2, [&] { bar->setAlpha(hidden ? 0 : 1); }, [bar, hidden](bool) {
        bar->setHidden(hidden);
        bar->setAlpha(1);
    });
}

void NavigationController::setToolbarHidden(bool hidden, bool)
{
    m_toolbarHidden = hidden;
    if (m_toolbar)
        m_toolbar->setHidden(hidden);
}

void NavigationController::viewWillAppear(bool animated)
{
    // Automatic forwarding is off, so this and the three methods below pass the container's own
    // appearance on to the top controller. Covered controllers hear nothing.
    if (auto top = topViewController())
        top->beginAppearanceTransition(true, animated);
}

void NavigationController::viewDidAppear(bool)
{
    if (auto top = topViewController())
        top->endAppearanceTransition();
}

void NavigationController::viewWillDisappear(bool animated)
{
    if (auto top = topViewController())
        top->beginAppearanceTransition(false, animated);
}

void NavigationController::viewDidDisappear(bool)
{
    if (auto top = topViewController())
        top->endAppearanceTransition();
}

bool NavigationController::prefersStatusBarHidden() const
{
    auto top = topViewController();
    return top && top->prefersStatusBarHidden();
}

InterfaceOrientationMask NavigationController::supportedInterfaceOrientations() const
{
    auto top = topViewController();
    // An empty stack falls back to the base class's answer.
    return top ? top->supportedInterfaceOrientations() : ViewController::supportedInterfaceOrientations();
}

}
