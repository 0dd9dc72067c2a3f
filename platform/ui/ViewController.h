#pragma once

#include "platform/ui/PopoverPresentation.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewControllerTransitioning.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {

class NavigationController;
class NavigationItem;
class Storyboard;
class StoryboardSegue;

enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet, OverFullScreen, OverCurrentContext, Custom, Popover };
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };

// Manages one screen's view: loads it on first use, hears when it appears
// and disappears, contains child controllers, and presents others modally.
//
// Appearance call-backs come in this order: the controller leaving gets
// viewWillDisappear, the one arriving viewWillAppear; after the transition
// the arriving one gets viewDidAppear, then the leaving one viewDidDisappear.
// Presentations over the presenter (over-context and custom styles) leave
// the presenter's appearance alone. Children whose views enter or leave a
// window with their parent appearing get their call-backs automatically.
class ViewController : public Responder {
public:
    static std::shared_ptr<ViewController> create();
    ~ViewController() override;

    template<typename T>
    std::shared_ptr<T> sharedAs() { return std::static_pointer_cast<T>(shared_from_this()); }

    // The view, loaded (loadView, then viewDidLoad) on first access.
    std::shared_ptr<View> view();
    std::shared_ptr<View> viewIfLoaded() const { return m_view; }
    bool isViewLoaded() const { return m_view != nullptr; }
    void setView(std::shared_ptr<View>);
    void loadViewIfNeeded() { (void)view(); }
    // Loaded and in a window.
    bool isVisible() const;

    // Life cycle for subclasses.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool /*animated*/) { }
    virtual void viewDidAppear(bool /*animated*/) { }
    virtual void viewWillDisappear(bool /*animated*/) { }
    virtual void viewDidDisappear(bool /*animated*/) { }
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }
    virtual void viewWillTransitionToSize(gfx::Size) { }
    virtual void traitCollectionDidChange() { }
    virtual void didReceiveMemoryWarning() { }
    // Nib and storyboard loading: called once outlets are set.
    virtual void awakeFromNib() { }
    virtual void prepareForSegue(const StoryboardSegue&, const std::shared_ptr<Responder>& /*sender*/) { }

    // Appearance, for containers that manage their children's by hand.
    void beginAppearanceTransition(bool isAppearing, bool animated);
    void endAppearanceTransition();
    bool isAppearing() const { return m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared; }
    // Containers that call their children's appearance methods by hand say no.
    virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
    // For View: the root view entered or left a window.
    void rootViewWindowChanged(bool inWindow);

    const std::string& title() const { return m_title; }
    void setTitle(std::string);

    // Containment.
    std::shared_ptr<ViewController> parent() const { return m_parent.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return m_children; }
    void addChild(std::shared_ptr<ViewController>);
    void removeFromParent();
    virtual void willMoveToParent(const std::shared_ptr<ViewController>&) { }
    virtual void didMoveToParent(const std::shared_ptr<ViewController>&) { }

    // Modal presentation.
    void present(std::shared_ptr<ViewController>, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presented, or this controller if it was presented.
    void dismiss(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return m_presented; }
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    // The size a popover (or another container that asks) gives the view;
    // zero: the container decides.
    virtual gfx::Size preferredContentSize() const { return m_preferredContentSize; }
    void setPreferredContentSize(gfx::Size size) { m_preferredContentSize = size; }
    // Where a popover presentation points; read when presented as a popover.
    PopoverPresentation& popoverPresentationController() { return m_popover; }
    const PopoverPresentation& popoverPresentationController() const { return m_popover; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }
    std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const
    {
        return m_transitioningDelegate.lock();
    }
    void setTransitioningDelegate(std::weak_ptr<ViewControllerTransitioningDelegate> delegate)
    {
        m_transitioningDelegate = std::move(delegate);
    }
    bool isBeingPresented() const { return m_beingPresented; }
    bool isBeingDismissed() const { return m_beingDismissed; }
    bool definesPresentationContext() const { return m_definesPresentationContext; }
    void setDefinesPresentationContext(bool value) { m_definesPresentationContext = value; }

    // Navigation.
    std::shared_ptr<NavigationController> navigationController() const;
    NavigationItem& navigationItem();
    // Pushes when inside a navigation controller, presents otherwise.
    void show(std::shared_ptr<ViewController>, const std::shared_ptr<Responder>& sender);

    // Storyboard this controller came from, and its segues.
    std::shared_ptr<Storyboard> storyboard() const { return m_storyboard.lock(); }
    void setStoryboard(std::weak_ptr<Storyboard> storyboard) { m_storyboard = std::move(storyboard); }
    const std::string& storyboardIdentifier() const { return m_storyboardIdentifier; }
    void setStoryboardIdentifier(std::string identifier) { m_storyboardIdentifier = std::move(identifier); }
    // Runs a segue registered with the storyboard; false when unknown.
    bool performSegue(const std::string& identifier, const std::shared_ptr<Responder>& sender);

    // System appearance the controller asks for.
    virtual bool prefersStatusBarHidden() const { return false; }
    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const;
    void setNeedsStatusBarAppearanceUpdate();
    // The controller on top (presented or pushed last) from this one.
    std::shared_ptr<ViewController> topmostViewController();

    // Responder.
    std::shared_ptr<Responder> nextResponder() const override;
    std::shared_ptr<Window> responderWindow() const override;

protected:
    ViewController();

private:
    friend class NavigationController;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    struct Transition;
    void runPresentation(const std::shared_ptr<ViewController>& presented, bool animated, std::function<void()> completion);
    void runDismissal(bool animated, std::function<void()> completion);
    bool coversPresenter() const;
    std::shared_ptr<View> presentationContainer();

    std::shared_ptr<View> m_view;
    std::string m_title;
    std::weak_ptr<ViewController> m_parent;
    std::vector<std::shared_ptr<ViewController>> m_children;
    std::shared_ptr<ViewController> m_presented;
    std::weak_ptr<ViewController> m_presenting;
    std::shared_ptr<View> m_presentationContainer;
    // Where the covered controller's view was, to put it back on dismissal.
    std::weak_ptr<View> m_coveredSuperview;
    size_t m_coveredIndex { 0 };
    // The size of that superview then: a window that turned meanwhile resizes
    // the view as its own autoresizing would have.
    gfx::Size m_coveredSuperSize;
    ModalPresentationStyle m_presentationStyle { ModalPresentationStyle::FullScreen };
    gfx::Size m_preferredContentSize;
    PopoverPresentation m_popover;
    ModalTransitionStyle m_transitionStyle { ModalTransitionStyle::CoverVertical };
    std::weak_ptr<ViewControllerTransitioningDelegate> m_transitioningDelegate;
    std::shared_ptr<TransitionContext> m_activeTransition;
    std::shared_ptr<ViewControllerInteractiveTransitioning> m_activeInteraction;
    // Dismissals asked for while this controller's presentation was running;
    // they start once it has finished.
    std::vector<std::function<void()>> m_afterPresentation;
    bool m_beingPresented { false };
    bool m_beingDismissed { false };
    bool m_definesPresentationContext { false };
    Appearance m_appearance { Appearance::Disappeared };
    bool m_appearanceAnimated { false };
    std::unique_ptr<NavigationItem> m_navigationItem;
    std::weak_ptr<Storyboard> m_storyboard;
    std::string m_storyboardIdentifier;
};

}
