// Tests of presenting and dismissing controllers, with custom and interactive transitions.
#include "UiFixture.h"

#include "platform/base/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Writes its appearance call-backs to a shared log.
class Scene : public ViewController {
public:
    // Scenes of one test share a log, so its order shows how the call-backs of different
    // controllers interleave.
    Scene(std::string name, std::shared_ptr<Log> log) : m_name(std::move(name)), m_log(std::move(log)) { }
    void viewDidLoad() override { m_log->push_back(m_name + " didLoad"); }
    void viewWillAppear(bool) override { m_log->push_back(m_name + " willAppear"); }
    void viewDidAppear(bool) override { m_log->push_back(m_name + " didAppear"); }
    void viewWillDisappear(bool) override { m_log->push_back(m_name + " willDisappear"); }
    void viewDidDisappear(bool) override { m_log->push_back(m_name + " didDisappear"); }

private:
    std::string m_name;
    std::shared_ptr<Log> m_log;
};

// Slides the presented view in from the right and out again, over 0.5 s.
class SlideAnimator : public ViewControllerAnimatedTransitioning {
public:
    explicit SlideAnimator(bool presenting) : m_presenting(presenting) { }
    base::TimeInterval transitionDuration(const TransitionContext&) const override { return 0.5; }
    // Coming in, the view is added to the container and starts one width to the right of its
    // place; going out, it moves from where it is to that same spot. Both run linearly, so the
    // position at any moment can be worked out from the time passed.
    void animateTransition(TransitionContext& context) override
    {
        auto container = context.containerView();
        auto bounds = container->bounds();
        auto view = m_presenting ? context.view(TransitionContext::Key::To) : context.view(TransitionContext::Key::From);
        if (m_presenting) {
            container->addSubview(view);
            view->setFrame(bounds.offsetBy(bounds.width(), 0));
        }
        // The completion block runs after this method has returned, so it holds a plain pointer,
        // and the context must live until then. The animation block captures locals by reference
        // and so must run during the call. A cancelled transition is completed with false, which
        // leaves the controller presented.
        auto* raw = &context;
        View::animate(0.5, 0, ViewAnimationOptions::CurveLinear,
            [&] { view->setFrame(m_presenting ? bounds : bounds.offsetBy(bounds.width(), 0)); },
            [raw](bool) { raw->completeTransition(!raw->transitionWasCancelled()); });
    }

private:
    bool m_presenting;
};

// Hands out a fresh animator for each direction. A dismissal is driven by hand if `interactive`
// was set before it began; otherwise the null interaction controller lets it run by time.
class SlideDelegate : public ViewControllerTransitioningDelegate {
public:
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresented(
        const std::shared_ptr<ViewController>&, const std::shared_ptr<ViewController>&,
        const std::shared_ptr<ViewController>&) override
    {
        return std::make_shared<SlideAnimator>(true);
    }
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissed(
        const std::shared_ptr<ViewController>&) override
    {
        return std::make_shared<SlideAnimator>(false);
    }
    std::shared_ptr<ViewControllerInteractiveTransitioning> interactionControllerForDismissal(
        const std::shared_ptr<ViewControllerAnimatedTransitioning>& animator) override
    {
        if (!interactive)
            return nullptr;
        // Kept in a member so that the test can move, and cancel, the transition the dismissal has
        // just started.
        interaction = std::make_shared<PercentDrivenInteractiveTransition>(animator);
        return interaction;
    }
    bool interactive { false };
    std::shared_ptr<PercentDrivenInteractiveTransition> interaction;
};

class Presentation : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        log = std::make_shared<Log>();
        home = std::make_shared<Scene>("home", log);
        window->setRootViewController(home);
        // Putting home on screen wrote its own call-backs; clearing them lets each test compare
        // the log from its first step.
        log->clear();
    }
    std::shared_ptr<Log> log;
    std::shared_ptr<Scene> home;
};

}

TEST_F(Presentation, FullScreenCoversThePresenterWithCallbacksInOrder)
{
    auto editor = std::make_shared<Scene>("editor", log);
    bool presented = false;
    home->present(editor, true, [&] { presented = true; });
    // Loading and the "will" call-backs happen inside present(); the "did" ones wait for the
    // animation to end.
    Log expected { "editor didLoad", "home willDisappear", "editor willAppear" };
    EXPECT_EQ(*log, expected);
    host.advance(0.4);
    EXPECT_TRUE(presented);
    expected.insert(expected.end(), { "editor didAppear", "home didDisappear" });
    EXPECT_EQ(*log, expected);
    EXPECT_EQ(home->presentedViewController(), editor);
    EXPECT_EQ(editor->presentingViewController(), home);
    EXPECT_FALSE(home->isVisible()) << "a full-screen presentation takes the presenter off screen";

    log->clear();
    editor->dismiss(false);
    // Without animation all four call-backs are written before dismiss() returns, and the
    // presenter has fully appeared before the dismissed screen reports that it is gone.
    EXPECT_EQ(*log, (Log { "editor willDisappear", "home willAppear", "home didAppear", "editor didDisappear" }));
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(editor->viewIfLoaded()->window(), nullptr);
}

// The window turns while a screen covers it whole: the presenter, out of the
// window meanwhile, comes back laid out for the new shape.
TEST_F(Presentation, TheScreenUnderAWholeWindowPresentationFollowsATurn)
{
    window->setFrame(Screen::main().bounds()); // the window the screen turns
    auto cover = std::make_shared<Scene>("cover", log);
    home->present(cover, true);
    host.advance(0.5);
    // The turn must come while home is out of the window, or the test would check an ordinary
    // resize.
    ASSERT_FALSE(home->isVisible());
    host.setOrientation(DeviceOrientation::LandscapeLeft);
    host.advance(0.5);
    auto turned = window->bounds();
    // Had the window kept its shape, the frame checks would pass without showing anything.
    ASSERT_GT(turned.width(), turned.height()) << "the window did not turn";
    EXPECT_EQ(cover->view()->frame(), turned);
    cover->dismiss(true);
    host.advance(0.5);
    ASSERT_TRUE(home->isVisible());
    EXPECT_EQ(home->view()->frame(), turned) << "the screen below keeps the old shape";
}

// The custom style leaves home in the window, so home writes no call-backs either way, unlike in a
// full-screen presentation.
TEST_F(Presentation, CustomTransitionAnimatesOverThePresenterAndBack)
{
    auto delegate = std::make_shared<SlideDelegate>();
    auto picker = std::make_shared<Scene>("picker", log);
    picker->setModalPresentationStyle(ModalPresentationStyle::Custom);
    picker->setTransitioningDelegate(delegate);
    int completions = 0;
    home->present(picker, true, [&] { ++completions; });
    EXPECT_EQ(*log, (Log { "picker didLoad", "picker willAppear" })) << "the presenter stays on screen";
    host.advance(0.25);
    // The view is 320 wide, so its centre runs from 160 + 320 = 480 to 160. After 0.25 of 0.5 s it
    // is half way, at 320.
    EXPECT_NEAR(picker->view()->layer()->presentation().position.x, 320, 1e-6) << "half way in";
    host.advance(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log->back(), "picker didAppear");
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(window->hitTest({ 10, 10 }, nullptr), picker->view());

    log->clear();
    // Called on the presenter, which dismisses the controller it presents; other tests call
    // dismiss() on the presented controller itself.
    home->dismiss(true, [&] { ++completions; });
    EXPECT_EQ(*log, Log { "picker willDisappear" });
    host.advance(0.5);
    EXPECT_EQ(*log, (Log { "picker willDisappear", "picker didDisappear" }));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(window->hitTest({ 10, 10 }, nullptr), home->view());
}

// Follows a dismissal begun by hand, held part way and then given up, with the picker ending where
// it started.
TEST_F(Presentation, CancelledInteractiveDismissalLeavesThePresentationInPlace)
{
    auto delegate = std::make_shared<SlideDelegate>();
    auto picker = std::make_shared<Scene>("picker", log);
    picker->setModalPresentationStyle(ModalPresentationStyle::Custom);
    picker->setTransitioningDelegate(delegate);
    home->present(picker, true);
    host.advance(0.5);
    // Set after the picker is in place and before dismiss(), which asks the delegate for the
    // interaction controller.
    delegate->interactive = true;
    log->clear();
    picker->dismiss(true);
    ASSERT_TRUE(delegate->interaction);
    delegate->interaction->updateInteractiveTransition(0.4);
    // A whole second, twice the animation's length, moves nothing: progress stays where the last
    // update put it, at 160 + 128 = 288.
    host.advance(1.0);
    EXPECT_NEAR(picker->view()->layer()->presentation().position.x, 160 + 0.4 * 320, 1e-6) << "held by the finger";
    delegate->interaction->cancelInteractiveTransition();
    // Progress 0.4 is 0.2 s into the animation. Run back for 0.1 s, it stands at 0.1 s, which is
    // progress 0.2 and a centre of 224.
    host.advance(0.1);
    EXPECT_NEAR(picker->view()->layer()->presentation().position.x, 160 + 0.2 * 320, 1e-6) << "running back";
    host.advance(0.2);
    EXPECT_EQ(home->presentedViewController(), picker);
    // The cancelled dismissal is matched by a new pair of appearance call-backs, and no
    // "didDisappear" is written.
    EXPECT_EQ(*log, (Log { "picker willDisappear", "picker willAppear", "picker didAppear" }));
}

TEST_F(Presentation, ChildrenFollowTheirParentAndNavigationPushesAndPops)
{
    auto child = std::make_shared<Scene>("child", log);
    // The containment order: add the child, add its view, then tell it that it has moved. As home
    // is on screen, the child appears with it.
    home->addChild(child);
    home->view()->addSubview(child->view());
    child->didMoveToParent(home);
    EXPECT_EQ(*log, (Log { "child didLoad", "child willAppear", "child didAppear" }));
    child->view()->removeFromSuperview();
    child->removeFromParent();
    EXPECT_EQ(log->back(), "child didDisappear");
    EXPECT_TRUE(home->children().empty());

    log->clear();
    auto first = std::make_shared<Scene>("first", log);
    auto navigation = NavigationController::create(first);
    window->setRootViewController(navigation);
    auto second = std::make_shared<Scene>("second", log);
    navigation->pushViewController(second, true);
    host.advance(0.4);
    EXPECT_EQ(second->navigationController(), navigation);
    EXPECT_EQ(navigation->topViewController(), second);
    // The log covers both steps since it was cleared: swapping the root takes home off and brings
    // first on, then the push loads second. First reports that it has disappeared after second has
    // appeared.
    EXPECT_EQ(*log, (Log { "home willDisappear", "home didDisappear", "first didLoad", "first willAppear", "first didAppear",
                         "first willDisappear", "second didLoad", "second willAppear", "second didAppear", "first didDisappear" }));
    EXPECT_EQ(navigation->popViewController(false), second);
    EXPECT_EQ(navigation->topViewController(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
}

TEST_F(Presentation, StoryboardScenesAreMadeByTheirFactories)
{
    // Registrations are shared by the whole process, and the factories below use this fixture's
    // log, so they are cleared at the start and again before the fixture goes away.
    Storyboard::resetForTesting();
    Storyboard::registerScene("Main", "EditScreenVC", [&] { return std::make_shared<Scene>("edit", log); });
    Storyboard::setInitialScene("Main", "EditScreenVC");
    auto storyboard = Storyboard::named("Main");
    ASSERT_TRUE(storyboard);
    auto edit = storyboard->instantiate("EditScreenVC");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->storyboardIdentifier(), "EditScreenVC");
    EXPECT_TRUE(storyboard->instantiateInitialViewController());
    // Two scenes have been made by now, and neither has written "didLoad".
    EXPECT_TRUE(log->empty()) << "the view loads on first use, not when made";
    // Captures from here on, so that the count of two lines comes from the two failed lookups
    // below.
    base::LogCapture capture;
    EXPECT_EQ(storyboard->instantiate("Missing"), nullptr);
    EXPECT_EQ(Storyboard::named("Nowhere"), nullptr);
    EXPECT_EQ(capture.lines().size(), 2u);
    Storyboard::resetForTesting();
}

TEST_F(Presentation, AControllerReachesItsStoryboardAfterTheCallerLetItGo)
{
    Storyboard::resetForTesting();
    Storyboard::registerScene("Main", "Home", [&] { return std::make_shared<Scene>("home", log); });
    Storyboard::registerScene("Main", "Edit", [&] { return std::make_shared<Scene>("edit", log); });
    Storyboard::registerSegue("Main", "Home", "edit", "Edit", SegueKind::Present);
    // This local hides the fixture's `home`. The storyboard it was made from is held by a
    // temporary that ends with this statement.
    auto home = Storyboard::named("Main")->instantiate("Home");
    ASSERT_TRUE(home);
    ASSERT_TRUE(home->storyboard()) << "the storyboard outlives the temporary that made the controller";
    EXPECT_EQ(home->storyboard()->name(), "Main");
    window->setRootViewController(home);
    // The segue is found by its identifier among those registered for the scene "Home", and
    // presents a new "Edit" scene.
    EXPECT_TRUE(home->performSegue("edit", nullptr));
    host.advance(1);
    ASSERT_TRUE(home->presentedViewController());
    EXPECT_EQ(home->presentedViewController()->storyboardIdentifier(), "Edit");
    Storyboard::resetForTesting();
}

// The root controller's appearance already finds its window key, as screens
// that present or take the keyboard as they appear expect.
TEST_F(Presentation, AWindowIsKeyBeforeItsRootControllerAppears)
{
    // Both flags start false and turn true if the call-back runs with the view in a key window, so
    // a call-back that never came fails the test too.
    class KeyChecking : public ViewController {
    public:
        void viewWillAppear(bool) override { keyOnWillAppear = view()->window() && view()->window()->isKeyWindow(); }
        void viewDidAppear(bool) override { keyOnDidAppear = view()->window() && view()->window()->isKeyWindow(); }
        bool keyOnWillAppear { false };
        bool keyOnDidAppear { false };
    };
    auto controller = std::make_shared<KeyChecking>();
    auto second = Window::create(gfx::Rect(0, 0, 320, 480));
    // The root is set while the window is not yet shown; its appearance comes with
    // makeKeyAndVisible(), which also takes key status from the fixture's window.
    second->setRootViewController(controller);
    second->makeKeyAndVisible();
    EXPECT_TRUE(second->isKeyWindow());
    EXPECT_FALSE(window->isKeyWindow());
    EXPECT_TRUE(controller->keyOnWillAppear);
    EXPECT_TRUE(controller->keyOnDidAppear);
    second->setHidden(true);
}

TEST_F(Presentation, PopoverSitsBesideItsSourceAtThePreferredSize)
{
    auto source = View::create({ 100, 40, 60, 30 });
    home->view()->addSubview(source);
    auto picker = std::make_shared<Scene>("picker", log);
    picker->setModalPresentationStyle(ModalPresentationStyle::Popover);
    picker->setPreferredContentSize({ 200, 150 });
    picker->popoverPresentationController().sourceView = source;
    picker->popoverPresentationController().sourceRect = source->bounds();
    home->present(picker, true);
    host.advance(0.5);
    ASSERT_EQ(home->presentedViewController(), picker);
    // Below the source, centred on it, 8 points away; the presenter stays on screen.
    auto frame = picker->view()->convertRect(picker->view()->bounds(), nullptr);
    EXPECT_DOUBLE_EQ(frame.minY(), 40 + 30 + 8);
    // The source spans x 100 to 160, so its middle is 130 and the popover, 200 wide, runs from 30
    // to 230.
    EXPECT_DOUBLE_EQ(frame.midX(), 130);
    EXPECT_EQ(frame.size, gfx::Size(200, 150));
    EXPECT_TRUE(home->isVisible());

    picker->dismiss(false);
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(picker->viewIfLoaded()->window(), nullptr);
}

// Dismisses 0.1 s into the presentation. An animated dismissal waits for the presentation to run
// its course; an immediate one ends it on the spot. Either way both completions run and the
// call-backs come in the same order.
TEST_F(Presentation, DismissalDuringThePresentationFinishesItFirst)
{
    for (bool animatedDismissal : { true, false }) {
        SCOPED_TRACE(animatedDismissal ? "animated dismissal" : "immediate dismissal");
        auto editor = std::make_shared<Scene>("editor", log);
        log->clear();
        bool presented = false;
        bool dismissed = false;
        home->present(editor, true, [&] { presented = true; });
        host.advance(0.1);
        editor->dismiss(animatedDismissal, [&] { dismissed = true; });
        host.runUntilIdle();
        // Right after the call, the immediate case has both flags set and the animated case has
        // neither.
        EXPECT_EQ(dismissed, !animatedDismissal) << "an immediate dismissal ends the presentation first";
        EXPECT_EQ(presented, !animatedDismissal);
        // By now 0.35 s have passed since present(), enough for the presentation to end; the
        // further 0.4 s let the animated dismissal finish.
        host.advance(0.25);
        EXPECT_TRUE(presented);
        host.advance(0.4);
        EXPECT_TRUE(dismissed);
        EXPECT_EQ(*log, (Log { "editor didLoad", "home willDisappear", "editor willAppear", "editor didAppear",
                            "home didDisappear", "editor willDisappear", "home willAppear", "home didAppear",
                            "editor didDisappear" }));
        EXPECT_EQ(home->presentedViewController(), nullptr);
        EXPECT_TRUE(home->isVisible());
        EXPECT_EQ(editor->viewIfLoaded()->window(), nullptr);
    }
}

// A pad's window turned and back while a controller is presented over the
// whole window, animated or not: the presented screen takes each new shape.
class PresentationTurn : public Presentation, public ::testing::WithParamInterface<bool> { };

TEST_P(PresentationTurn, TheWholeWindowPresentationFollowsTheWindowsShape)
{
    Screen::main().useProfile(*DeviceProfile::named("ipad-pro-11"));
    auto upright = Screen::main().bounds().size;
    // The fixture made its window before the profile changed, so it is fitted to the new screen by
    // hand.
    window->setFrame(Screen::main().bounds());
    auto photos = std::make_shared<Scene>("photos", log);
    home->present(photos, GetParam(), [] { });
    host.advance(0.5);
    // Turned, upright and turned again, so the presented view has to follow a change in both
    // directions, and more than once.
    for (auto size : { gfx::Size { upright.height, upright.width }, upright, gfx::Size { upright.height, upright.width } }) {
        host.resizeWindow(size.width, size.height);
        ASSERT_EQ(window->bounds().size, size);
        // Compared in window coordinates, so a view of the right size in the wrong place fails as
        // well.
        auto shown = photos->view()->convertRect(photos->view()->bounds(), window.get());
        EXPECT_EQ(shown, window->bounds()) << size.width << " x " << size.height;
    }
}

// Names each case by its parameter: false becomes "AtOnce" and true "Animated".
INSTANTIATE_TEST_SUITE_P(Table, PresentationTurn, ::testing::Values(false, true),
    [](const auto& info) { return std::string(info.param ? "Animated" : "AtOnce"); });
