// View controllers: loading the view, appearing and disappearing, children and modal presentation.
#include "platform/ui/ViewController.h"

#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PresentationNotifications.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace ui {

namespace {

// The built-in modal transitions: a slide up from the bottom, or a fade.
class StandardModalAnimator : public ViewControllerAnimatedTransitioning {
public:
    StandardModalAnimator(ModalTransitionStyle style, bool presenting)
        : m_style(style)
        , m_presenting(presenting)
    {
    }

    base::TimeInterval transitionDuration(const TransitionContext&) const override { return 0.3; }

    void animateTransition(TransitionContext& context) override
    {
        auto container = context.containerView();
        auto moving = m_presenting ? context.view(TransitionContext::Key::To) : context.view(TransitionContext::Key::From);
        // With nothing to animate the transition must still be completed, or the presenting
        // controller's finish callback wouldn't run and m_beingPresented or m_beingDismissed would
        // stay set.
        if (!moving || !container) {
            context.completeTransition(true);
            return;
        }
        auto bounds = container->bounds();
        // Taken before bounds shrinks to a popover's frame, so a small popover still clears the
        // container: at y 100 in a container 1024 high, its offscreen position is y 1124.
        const double drop = bounds.height();
        // A popover's frame is smaller than the container.
        if (auto controller = context.viewController(m_presenting ? TransitionContext::Key::To : TransitionContext::Key::From);
            controller && controller->modalPresentationStyle() == ModalPresentationStyle::Popover)
            bounds = m_presenting ? context.finalFrame(*controller) : moving->frame();
        auto offscreen = bounds.offsetBy(0, drop);
        if (m_presenting) {
            container->addSubview(moving);
            if (m_style == ModalTransitionStyle::CrossDissolve) {
                moving->setFrame(bounds);
                moving->setAlpha(0);
            } else {
                moving->setFrame(offscreen);
            }
        }
        // The context isn't owned here: the presenting controller keeps it in m_activeTransition
        // until its finish callback takes it out.
        auto* raw = &context;
        // The completion ignores whether the animation was interrupted and asks only whether the
        // transition was cancelled, so stripping the animations, as runDismissal does, completes a
        // presentation.
        View::animate(transitionDuration(context), 0, ViewAnimationOptions::CurveEaseInOut, [&] {
            if (m_style == ModalTransitionStyle::CrossDissolve)
                moving->setAlpha(m_presenting ? 1 : 0);
            else
                moving->setFrame(m_presenting ? bounds : offscreen);
        }, [raw](bool) { raw->completeTransition(!raw->transitionWasCancelled()); });
    }

private:
    ModalTransitionStyle m_style;
    bool m_presenting;
};

}

// Instances need a shared_ptr owner from the start, since setView, addChild and the presentation
// code call shared_from_this, which throws without one.
std::shared_ptr<ViewController> ViewController::create()
{
    return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

// m_view is set before viewDidLoad runs, so viewDidLoad can call view() without loading again.
// loadView must use setView and not view(), which would enter loadView again while m_view is null.
std::shared_ptr<View> ViewController::view()
{
    if (!m_view) {
        loadView();
        if (!m_view)
            setView(View::create(Screen::main().bounds()));
        viewDidLoad();
    }
    return m_view;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (m_view)
        m_view->setViewController({});
    m_view = std::move(view);
    if (m_view)
        m_view->setViewController(std::static_pointer_cast<ViewController>(shared_from_this()));
}

void ViewController::loadView()
{
    auto view = View::create(Screen::main().bounds());
    view->setBackgroundColor(gfx::Color::white());
    setView(view);
}

bool ViewController::isVisible() const
{
    return m_view && m_view->window();
}

void ViewController::setTitle(std::string title)
{
    m_title = std::move(title);
    if (m_navigationItem)
        m_navigationItem->setTitle(m_title);
}

// Appearance.

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // A repeated call in the same direction is dropped. The opposite direction passes even in
    // mid-transition, from Appearing to Disappearing for example, which is how a cancelled
    // presentation is unwound.
    if (appearing && (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared))
        return;
    if (!appearing && (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared))
        return;
    m_appearanceAnimated = animated;
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    if (appearing) {
        loadViewIfNeeded();
        viewWillAppear(animated);
    } else {
        viewWillDisappear(animated);
    }
    if (shouldAutomaticallyForwardAppearanceMethods()) {
        // Only children whose loaded view lies in this view's tree follow, so a child kept off
        // screen isn't told that it appears. viewIfLoaded keeps the check from loading a view.
        for (auto& child : m_children) {
            auto childView = child->viewIfLoaded();
            if (childView && m_view && (childView == m_view || childView->isDescendant(*m_view)))
                child->beginAppearanceTransition(appearing, animated);
        }
    }
}

// Finishes what beginAppearanceTransition started, with the animated flag stored there. When no
// transition is open it does nothing, so children that were skipped at the begin can be called as
// well.
void ViewController::endAppearanceTransition()
{
    bool animated = m_appearanceAnimated;
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(animated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        return;
    }
    if (shouldAutomaticallyForwardAppearanceMethods())
        for (auto& child : m_children)
            child->endAppearanceTransition();
}

// Runs begin and end back to back for a child whose root view entered or left a window. A child
// already Appeared that enters again gets no calls: begin drops the repeat and end finds no open
// transition.
void ViewController::rootViewWindowChanged(bool inWindow)
{
    auto parent = this->parent();
    if (!parent || !parent->shouldAutomaticallyForwardAppearanceMethods() || !parent->isAppearing())
        return;
    beginAppearanceTransition(inWindow, false);
    endAppearanceTransition();
}

// Containment.

void ViewController::addChild(std::shared_ptr<ViewController> child)
{
    if (!child || child.get() == this || child->parent().get() == this)
        return;
    // Leaving the former parent first keeps the child in one m_children list at a time.
    // willMoveToParent runs while m_parent is still empty; didMoveToParent isn't called here.
    child->removeFromParent();
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    child->willMoveToParent(self);
    child->m_parent = self;
    m_children.push_back(std::move(child));
}

void ViewController::removeFromParent()
{
    auto parent = m_parent.lock();
    if (!parent)
        return;
    // The parent's list may hold the last strong reference, so self keeps this controller alive
    // until didMoveToParent has returned.
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    std::erase(parent->m_children, self);
    m_parent.reset();
    didMoveToParent(nullptr);
}

// Presentation.

std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    if (auto presenting = m_presenting.lock())
        return presenting;
    if (auto parent = this->parent())
        return parent->presentingViewController();
    return nullptr;
}

// A covered presenter gets disappear and appear calls, and its view leaves the window while it is
// covered. Both sheet styles count as covering; with Popover, OverCurrentContext or Custom the
// presenter's view stays in place.
bool ViewController::coversPresenter() const
{
    switch (m_presentationStyle) {
    case ModalPresentationStyle::FullScreen:
    case ModalPresentationStyle::PageSheet:
    case ModalPresentationStyle::FormSheet:
        return true;
    default:
        return false;
    }
}

std::shared_ptr<View> ViewController::presentationContainer()
{
    return m_presentationContainer;
}

void ViewController::present(std::shared_ptr<ViewController> presented, bool animated, std::function<void()> completion)
{
    if (!presented)
        return;
    // Presentation happens from the controller that owns the screen area:
    // the outermost container, unless one defines the context.
    auto presenter = std::static_pointer_cast<ViewController>(shared_from_this());
    // If A sits in navigation controller N and defines no context, A presenting P makes N the
    // presenter. When A then presents Q, the second loop moves on from N to P, and P presents Q.
    while (presenter->parent() && !presenter->m_definesPresentationContext)
        presenter = presenter->parent();
    // Presenting over something already presented goes on top of it.
    while (presenter->m_presented && !presenter->m_presented->m_beingDismissed)
        presenter = presenter->m_presented;
    // A second presentation would overwrite m_presenting while the first presenter still held its
    // m_presented. On this exit, as on the one for a missing window, completion doesn't run.
    if (presented->m_presenting.lock() || presented == presenter) {
        base::log("Attempt to present a view controller that is already presented");
        return;
    }
    presenter->runPresentation(presented, animated, std::move(completion));
}

void ViewController::runPresentation(const std::shared_ptr<ViewController>& presented, bool animated,
    std::function<void()> completion)
{
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    auto window = m_view ? m_view->window() : nullptr;
    if (!window) {
        base::log("Attempt to present a view controller whose presenter is not in a window");
        return;
    }
    m_presented = presented;
    presented->m_presenting = self;
    presented->m_beingPresented = true;

    bool covers = presented->coversPresenter();
    auto container = View::create(presented->m_presentationStyle == ModalPresentationStyle::OverCurrentContext
            ? m_view->convertRect(m_view->bounds(), window.get())
            : window->bounds());
    container->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    window->addSubview(container);
    // Stored before the notification is posted, so that an observer can already reach it through
    // presentationContainer().
    m_presentationContainer = container;
    base::NotificationCenter::defaultCenter().post(std::string(ui::presentationContainerAddedNotification), container.get());

    // Loads the view if needed, before the transitioning delegate is read, so a delegate set in
    // viewDidLoad still takes part.
    auto presentedView = presented->view();
    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    // A screen presented over its whole container follows it when the window
    // changes shape (a tablet turned while the photos are up).
    if (presented->m_presentationStyle != ModalPresentationStyle::Popover && presented->m_presentationStyle != ModalPresentationStyle::Custom)
        presentedView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    std::shared_ptr<ViewControllerInteractiveTransitioning> interaction;
    auto delegate = presented->transitioningDelegate();
    // Only the Custom style with animation asks the delegate; the other styles use
    // StandardModalAnimator even if a delegate is set. An interaction is asked for only once there
    // is an animator for it to drive.
    if (presented->m_presentationStyle == ModalPresentationStyle::Custom && delegate && animated) {
        animator = delegate->animationControllerForPresented(presented, self, self);
        if (animator)
            interaction = delegate->interactionControllerForPresentation(animator);
    }
    // Read before the standard animator fills the gap, so it is true only for the delegate's
    // animator. Such an animator gets no presenter view if that view stays in place.
    bool custom = animator != nullptr;
    if (!animator && animated)
        animator = std::make_shared<StandardModalAnimator>(presented->m_transitionStyle, true);

    if (covers)
        beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);

    std::weak_ptr<ViewController> weakSelf = self;
    // Holds self weakly, because self owns the context through m_activeTransition and the context
    // holds this callback; a strong reference would close a cycle.
    auto finish = [weakSelf, presented, animator, covers, animated, completion](bool didComplete) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Emptying m_activeTransition frees it for a transition started from the callbacks below,
        // while the local keeps the context, which holds this callback, alive to the end.
        auto keepContext = std::move(self->m_activeTransition);
        self->m_activeInteraction.reset();
        presented->m_beingPresented = false;
        if (didComplete) {
            // The covered view leaves only now, as it had to be visible during the animation. Its
            // place is read before the removal for runDismissal to use: in [a, view, b] the index
            // is 1, while a search afterwards would give 2.
            if (covers && self->m_view) {
                auto superview = self->m_view->superview();
                self->m_coveredSuperview = superview;
                if (superview) {
                    self->m_coveredSuperSize = superview->bounds().size;
                    auto& siblings = superview->subviews();
                    self->m_coveredIndex = static_cast<size_t>(
                        std::find(siblings.begin(), siblings.end(), self->m_view) - siblings.begin());
                    self->m_view->removeFromSuperview();
                }
            }
            presented->endAppearanceTransition();
            if (covers)
                self->endAppearanceTransition();
        } else {
            // A cancelled presentation drops the view, the container and both links. The begin
            // calls then reverse the open transitions, so the presented controller ends
            // Disappeared and a covered presenter Appeared.
            if (auto view = presented->viewIfLoaded())
                view->removeFromSuperview();
            if (self->m_presentationContainer)
                self->m_presentationContainer->removeFromSuperview();
            self->m_presentationContainer.reset();
            self->m_presented.reset();
            presented->m_presenting.reset();
            presented->beginAppearanceTransition(false, animated);
            presented->endAppearanceTransition();
            if (covers) {
                self->beginAppearanceTransition(true, animated);
                self->endAppearanceTransition();
            }
        }
        if (animator)
            animator->animationEnded(didComplete);
        if (didComplete && completion)
            completion();
        // Dismissals requested during this presentation run now, even if it was cancelled. The
        // list is moved out first, so an entry that queues another doesn't change the vector being
        // looped over.
        auto queued = std::move(self->m_afterPresentation);
        self->m_afterPresentation.clear();
        for (auto& run : queued)
            run();
    };

    auto context = std::make_shared<TransitionContext>(container, self, presented, animated, interaction != nullptr, finish);
    context->setViews(covers || !custom ? m_view : nullptr, presentedView);
    auto bounds = container->bounds();
    if (presented->m_presentationStyle == ModalPresentationStyle::Popover) {
        // Beside its source, at the size the content asks for.
        auto size = presented->preferredContentSize();
        // If either side is missing the whole size is replaced: a preferred 400 by 0 becomes 320
        // by 480, not 400 by 480.
        if (size.width <= 0 || size.height <= 0)
            size = { 320, 480 };
        bounds = presented->m_popover.contentFrame(size, container->bounds());
    }
    // First the presenter's start and end frames, which are equal, then the presented view's.
    // StandardModalAnimator reads the last one through finalFrame for a popover and works out the
    // start itself.
    context->setFrames(m_view->convertRect(m_view->bounds(), container.get()), m_view->convertRect(m_view->bounds(), container.get()),
        {}, bounds);
    // Stored before anything starts: the transition may complete inside the calls below, and
    // finish then clears both members. Storing them afterwards would leave a finished transition
    // in place.
    m_activeTransition = context;
    m_activeInteraction = interaction;
    if (!animator) {
        presentedView->setFrame(bounds);
        container->addSubview(presentedView);
        context->completeTransition(true);
    } else if (interaction) {
        interaction->startInteractiveTransition(*context);
    } else {
        animator->animateTransition(*context);
    }
}

// With A presenting B and B presenting C, both B and C calling this remove C, while A removes B
// and C. With nothing to dismiss, completion runs at once.
void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    if (m_presented) {
        runDismissal(animated, std::move(completion));
        return;
    }
    if (auto presenting = presentingViewController())
        presenting->runDismissal(animated, std::move(completion));
    else if (completion)
        completion();
}

void ViewController::runDismissal(bool animated, std::function<void()> completion)
{
    auto presented = m_presented;
    // A repeated call while the controller is already leaving ends here, without running its
    // completion.
    if (!presented || presented->m_beingDismissed)
        return;
    // A presentation still running here or above owns the active transition.
    // An immediate dismissal jumps it to its end first (stopping its view's
    // animations completes it); otherwise the dismissal waits for it.
    for (auto above = presented; above; above = above->m_presented) {
        if (!above->m_beingPresented)
            continue;
        // Stopping the animations leads through didStop and the animator's completion to finish,
        // which clears m_beingPresented. The check after it sees whether that has happened.
        if (auto view = above->viewIfLoaded(); view && !animated)
            view->layer()->removeAllAnimations();
        if (!above->m_beingPresented)
            continue;
        // The request waits with the controller that runs the transition, which needn't be this
        // one: if A presented B and C is still sliding in over B, A's dismissal is queued in B.
        auto owner = above->m_presenting.lock();
        if (!owner)
            break;
        std::weak_ptr<ViewController> weakSelf = std::static_pointer_cast<ViewController>(shared_from_this());
        owner->m_afterPresentation.push_back([weakSelf, animated, completion = std::move(completion)]() mutable {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // The presentation may have been cancelled by then, which clears m_presented;
            // completion still runs.
            if (self->m_presented)
                self->runDismissal(animated, std::move(completion));
            else if (completion)
                completion();
        });
        return;
    }
    // Everything presented above goes first, without animation.
    if (presented->m_presented)
        presented->runDismissal(false, {});
    auto self = std::static_pointer_cast<ViewController>(shared_from_this());
    presented->m_beingDismissed = true;
    bool covers = presented->coversPresenter();
    auto container = m_presentationContainer;
    // A covered presenter's view goes back before the animation, so that it shows behind the
    // leaving one. If its superview went from 768 by 1024 to 1024 by 768 meanwhile, autoresize
    // gets both sizes before the view is inserted.
    if (covers && m_view && !m_view->superview()) {
        if (auto superview = m_coveredSuperview.lock()) {
            // Out of the window, the view missed any turn: it follows now,
            // before it shows again.
            if (auto size = superview->bounds().size; size != m_coveredSuperSize)
                m_view->autoresize(m_coveredSuperSize, size);
            superview->insertSubview(m_view, m_coveredIndex);
        }
    }

    std::shared_ptr<ViewControllerAnimatedTransitioning> animator;
    std::shared_ptr<ViewControllerInteractiveTransitioning> interaction;
    auto delegate = presented->transitioningDelegate();
    if (presented->m_presentationStyle == ModalPresentationStyle::Custom && delegate && animated) {
        animator = delegate->animationControllerForDismissed(presented);
        if (animator)
            interaction = delegate->interactionControllerForDismissal(animator);
    }
    bool custom = animator != nullptr;
    if (!animator && animated)
        animator = std::make_shared<StandardModalAnimator>(presented->m_transitionStyle, false);

    presented->beginAppearanceTransition(false, animated);
    if (covers)
        beginAppearanceTransition(true, animated);

    std::weak_ptr<ViewController> weakSelf = self;
    auto finish = [weakSelf, presented, animator, covers, animated, completion](bool didComplete) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        auto keepContext = std::move(self->m_activeTransition);
        self->m_activeInteraction.reset();
        presented->m_beingDismissed = false;
        if (didComplete) {
            if (auto view = presented->viewIfLoaded())
                view->removeFromSuperview();
            if (self->m_presentationContainer)
                self->m_presentationContainer->removeFromSuperview();
            self->m_presentationContainer.reset();
            // From here the captured pointer may be the last owner of the presented controller;
            // keepContext keeps this callback, and so the controller, alive for the end calls.
            self->m_presented.reset();
            presented->m_presenting.reset();
            if (covers)
                self->endAppearanceTransition();
            presented->endAppearanceTransition();
        } else {
            // On a cancel the view put back for the animation is taken out again, since the
            // presented controller still covers it. m_presented and the container stay as they
            // were.
            if (covers && self->m_view)
                self->m_view->removeFromSuperview();
            presented->beginAppearanceTransition(true, animated);
            presented->endAppearanceTransition();
            if (covers) {
                self->beginAppearanceTransition(false, animated);
                self->endAppearanceTransition();
            }
        }
        if (animator)
            animator->animationEnded(didComplete);
        if (didComplete && completion)
            completion();
    };
    // The roles are swapped against runPresentation: the presented controller is From and this one
    // To, which is why StandardModalAnimator moves the From view when it isn't presenting.
    auto context = std::make_shared<TransitionContext>(container, presented, self, animated, interaction != nullptr, finish);
    auto presentedView = presented->viewIfLoaded();
    context->setViews(presentedView, covers || !custom ? m_view : nullptr);
    auto bounds = container ? container->bounds() : gfx::Rect {};
    context->setFrames(presentedView ? presentedView->frame() : bounds, {}, bounds, bounds);
    m_activeTransition = context;
    m_activeInteraction = interaction;
    // Without animation the dismissal ends before runDismissal returns. The recursive call above
    // relies on this to clear what lies on top before this controller's own transition starts.
    if (!animator)
        context->completeTransition(true);
    else if (interaction)
        interaction->startInteractiveTransition(*context);
    else
        animator->animateTransition(*context);
}

// Navigation.

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    // Starts at the parent, so a navigation controller doesn't find itself; show tests for that
    // case separately.
    for (auto controller = parent(); controller; controller = controller->parent())
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller))
            return navigation;
    return nullptr;
}

NavigationItem& ViewController::navigationItem()
{
    if (!m_navigationItem) {
        m_navigationItem = std::make_unique<NavigationItem>();
        m_navigationItem->setTitle(m_title);
    }
    return *m_navigationItem;
}

void ViewController::show(std::shared_ptr<ViewController> controller, const std::shared_ptr<Responder>&)
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::move(controller), true);
    else if (auto navigation = std::dynamic_pointer_cast<NavigationController>(shared_from_this()))
        navigation->pushViewController(std::move(controller), true);
    else
        present(std::move(controller), true);
}

bool ViewController::performSegue(const std::string& identifier, const std::shared_ptr<Responder>& sender)
{
    auto storyboard = this->storyboard();
    if (!storyboard)
        return false;
    return storyboard->performSegue(std::static_pointer_cast<ViewController>(shared_from_this()), identifier, sender);
}

InterfaceOrientationMask ViewController::supportedInterfaceOrientations() const
{
    return Screen::main().profile().idiom == UserInterfaceIdiom::Pad ? InterfaceOrientationMask::All
                                                                     : InterfaceOrientationMask::AllButUpsideDown;
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    if (m_view)
        m_view->layer()->setNeedsDisplay();
}

// Takes one step per turn, presented controllers before a navigation controller's top. If N shows
// A and presents navigation controller M, which shows B, the steps are N, M, B. The visible != top
// test keeps the loop from circling on one controller.
std::shared_ptr<ViewController> ViewController::topmostViewController()
{
    auto top = std::static_pointer_cast<ViewController>(shared_from_this());
    while (true) {
        if (top->m_presented) {
            top = top->m_presented;
            continue;
        }
        if (auto navigation = std::dynamic_pointer_cast<NavigationController>(top)) {
            if (auto visible = navigation->topViewController(); visible && visible != top) {
                top = visible;
                continue;
            }
        }
        return top;
    }
}

// Responder.

std::shared_ptr<Responder> ViewController::nextResponder() const
{
    // The chain follows the view tree while the view is in one. A covered presenter's view has no
    // superview, so the chain goes on to its own presenter, or else to its parent.
    if (m_view) {
        if (auto superview = m_view->superview())
            return superview;
    }
    if (auto presenting = m_presenting.lock())
        return presenting;
    return parent();
}

std::shared_ptr<Window> ViewController::responderWindow() const
{
    return m_view ? m_view->window() : nullptr;
}

}
