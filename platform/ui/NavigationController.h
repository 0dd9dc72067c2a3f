/*
 * Keeps a stack of view controllers and swaps the top one's view in and out, sliding it when the
 * change is animated on screen. Every stack change is made first and then handed to transition(),
 * which moves the views, pairs the appearance calls and finishes the parent-child steps. The bars
 * are built in loadView(), so hidden flags set earlier are stored and applied there.
 */
#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

// A stack of controllers, the top one shown under a navigation bar. The
// bar and an optional toolbar are plain views the app may style; the items
// of the top controller's navigation item are what they offer.
class NavigationController : public ViewController {
public:
    static constexpr double barHeight = 44;
    static constexpr double toolbarHeight = 44;

    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>>, bool animated);
    // Null when the stack is empty; callers test for that.
    std::shared_ptr<ViewController> topViewController() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    // The top controller, or what it presented.
    std::shared_ptr<ViewController> visibleViewController() const;

    void pushViewController(std::shared_ptr<ViewController>, bool animated);
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const std::shared_ptr<ViewController>&, bool animated);

    // Loads the view if needed, since the bar does not exist before; so does toolbar().
    std::shared_ptr<View> navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);
    std::shared_ptr<View> toolbar();
    bool isToolbarHidden() const { return m_toolbarHidden; }
    void setToolbarHidden(bool hidden, bool animated);

    void loadView() override;
    void viewDidLayoutSubviews() override;
    // Off because the container begins and ends its children's appearance itself; automatic
    // forwarding as well would tell them twice.
    bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    NavigationController() = default;

private:
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
        bool animated, bool forward, std::function<void()> after);
    gfx::Rect contentFrame() const;
    void layoutBars();

    // Root first, top last, with no controller in it twice by way of a push.
    std::vector<std::shared_ptr<ViewController>> m_stack;
    // Null until loadView() has run, like m_toolbar.
    std::shared_ptr<View> m_bar;
    std::shared_ptr<View> m_toolbar;
    bool m_barHidden { false };
    bool m_toolbarHidden { true };
};

}
