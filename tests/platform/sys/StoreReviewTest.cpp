// Tests of the in-app rating prompt.
#include "platform/base/UserDefaults.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace sys;

namespace {

// Drives the rating prompt in a headless window and reads the outcome back from the stored
// defaults. SetUp clears the application, the review controller and the stored rating, then shows
// a root controller for the prompt to be presented on. A test requests a review, advances the host
// so that the prompt can appear, answers it, and checks both the stored number and whether a
// further request presents anything.
class RatingPrompt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        StoreReviewController::shared().resetForTesting();
        // The rating lives in the defaults, outside the two singletons reset above; one left
        // behind would keep the prompt from appearing.
        base::UserDefaults::standard().removeObjectForKey(StoreReviewController::ratingKey);
        window = ui::Window::create(ui::Screen::main().bounds());
        home = ui::ViewController::create();
        window->setRootViewController(home);
        window->makeKeyAndVisible();
        host.runUntilIdle();
    }
    void TearDown() override
    {
        window->setHidden(true);
        StoreReviewController::shared().resetForTesting();
        ui::Application::shared().resetForTesting();
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> home;
};

}

TEST_F(RatingPrompt, AStarTapKeepsTheRatingAndThePromptNeverReturns)
{
    StoreReviewController::requestReview();
    host.advance(1);
    auto prompt = StoreReviewController::shared().prompt();
    ASSERT_TRUE(prompt);
    ASSERT_EQ(home->presentedViewController(), prompt);
    ASSERT_EQ(prompt->actions().size(), 6u);
    // Index 3 stores a rating of 4, so a star sits one below its value; the sixth action is the
    // refusal.
    auto four = prompt->buttonForAction(*prompt->actions()[3]);
    ASSERT_TRUE(four);
    host.tap(four->convertPoint(four->bounds().center(), nullptr));
    host.advance(1);
    EXPECT_EQ(base::UserDefaults::standard().integerForKey(StoreReviewController::ratingKey), 4);
    EXPECT_FALSE(home->presentedViewController());

    // Resetting the controller stands in for a new run, so only the stored rating can hold the
    // prompt back.
    StoreReviewController::shared().resetForTesting();
    StoreReviewController::requestReview();
    host.advance(1);
    EXPECT_FALSE(home->presentedViewController());
}

TEST_F(RatingPrompt, NotNowAsksAgainOnlyInALaterRun)
{
    StoreReviewController::requestReview();
    host.advance(1);
    auto prompt = StoreReviewController::shared().prompt();
    ASSERT_TRUE(prompt);
    prompt->performAction(prompt->actions().back());
    host.advance(1);
    EXPECT_EQ(base::UserDefaults::standard().integerForKey(StoreReviewController::ratingKey), 0);
    // No reset comes before this request, so it belongs to the same run and must present nothing.
    StoreReviewController::requestReview();
    host.advance(1);
    EXPECT_FALSE(home->presentedViewController());
}
