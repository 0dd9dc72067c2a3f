// Tests of the rating prompt and the feedback mail from the home screen.
#include "GalleryFixture.h"

#include "tests/support/DeviceTestName.h"
#include "tests/support/TestEnvironment.h"

#include "app/FeedbackMail.h"
#include "platform/base/Log.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/AlertController.h"

#include <cstdlib>

using namespace ornivel;

namespace {

// Null comes back both when the window has no root and when the root presents nothing or something
// other than an alert, so a false result does not by itself prove that nothing is shown.
std::shared_ptr<ui::AlertController> presentedAlert(const std::shared_ptr<ui::Window>& window)
{
    auto root = window->rootViewController();
    return root ? std::dynamic_pointer_cast<ui::AlertController>(root->presentedViewController()) : nullptr;
}

// Mail goes to a saved message when no mail client is on the PATH; the
// composer is only offered when one is, so the test puts a stand-in there.
class StandInMailClient {
public:
    // The constructor changes PATH for the whole process, so the object must exist before
    // sendFeedbackMail() is called and outlive what depends on the lookup.
    StandInMailClient()
    {
        auto folder = base::FileManager::defaultManager().temporaryDirectory() / "mail-client";
        std::filesystem::create_directories(folder);
        auto program = folder / "xdg-email";
        (void)base::FileManager::defaultManager().writeString("#!/bin/sh\nexit 0\n", program);
        // A freshly written file has no execute bit, and a search of the PATH for a program passes
        // over files that cannot be run.
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null; an unset PATH is therefore kept as an empty one.
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (folder.string() + ":" + m_oldPath).c_str(), 1);
    }
    ~StandInMailClient() { setenv("PATH", m_oldPath.c_str(), 1); }

private:
    std::string m_oldPath;
};

}

TEST_F(GalleryFixture, TheRatingPromptAsksWithThreeAnswersAndResetsTheCounter)
{
    launch();
    // Set after launch(), because a counter above three at launch brings the prompt up by itself.
    // The 7 makes the later 0 prove a reset.
    base::UserDefaults::standard().setInteger(7, "rateValueCounter");
    gallery()->rating().optionsAction();
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("rateValueCounter"), 0);
    // Long enough for the alert but short of the animation's 200 ms, so the check that the
    // animation is still absent holds; the next 0.2 s carries the clock past it.
    host.advance(0.1);
    auto alert = presentedAlert(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Feedback");
    EXPECT_EQ(alert->message(), "Do you like our app? Your opinion matters to us.");
    // Asserted rather than expected, since the lines below index into the actions.
    ASSERT_EQ(alert->actions().size(), 3u);
    EXPECT_EQ(alert->actions()[0]->title(), "Yes! Love it");
    EXPECT_EQ(alert->actions()[1]->title(), "No! Send feedback");
    EXPECT_EQ(alert->actions()[2]->title(), "Cancel");
    EXPECT_EQ(alert->actions()[2]->style(), ui::AlertActionStyle::Cancel);

    // The animation joins the window 200 ms after the prompt.
    EXPECT_FALSE(gallery()->cellAnimationView->superview());
    host.advance(0.2);
    EXPECT_EQ(gallery()->cellAnimationView->superview(), window);
    auto frame = gallery()->cellAnimationView->frame();
    // The width follows the window: one 280 points wide would give an animation of 100.
    EXPECT_NEAR(frame.width(), window->bounds().width() / 2.8, 0.01);
    host.writeScreen(testsupport::artifactPath("rating-prompt.png"));

    // Answering the alert must take down both the alert and the animation, which sits in the
    // window and not inside the alert.
    alert->performAction(alert->actions()[2]);
    host.advance(0.5);
    EXPECT_FALSE(gallery()->cellAnimationView->superview());
    EXPECT_FALSE(presentedAlert(window));
}

TEST_F(GalleryFixture, TheAppearanceShowsThePromptOnceTheCounterPassesThree)
{
    // Four is the first whole number past three, and it has to be stored before launch() because
    // the appearance reads it there.
    base::UserDefaults::standard().setInteger(4, "rateValueCounter");
    launch();
    EXPECT_EQ(base::UserDefaults::standard().integerForKey("rateValueCounter"), 0);
    EXPECT_TRUE(presentedAlert(window));
}

TEST_F(GalleryFixture, NoFeedbackMailIsOfferedWithoutAMailClient)
{
    launch();
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Only the call below sees this PATH. It is put back before the clock advances, so the search
    // for a client has to happen inside sendFeedbackMail() itself.
    setenv("PATH", "/nonexistent", 1);
    gallery()->rating().sendFeedbackMail();
    setenv("PATH", path.c_str(), 1);
    host.advance(0.5);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
}

TEST_F(GalleryFixture, TheFeedbackMailGoesToTheMakerAndTheComposerLeavesWhenDone)
{
    StandInMailClient client;
    launch();
    gallery()->rating().sendFeedbackMail();
    host.advance(0.5);
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(window->rootViewController()->presentedViewController());
    ASSERT_TRUE(composer);
    auto message = composer->message();
    EXPECT_EQ(message.subject, feedbackmail::subject);
    EXPECT_EQ(message.body, feedbackmail::body);
    ASSERT_EQ(message.toRecipients.size(), 1u);
    host.writeScreen(testsupport::artifactPath("feedback-mail.png"));

    // Capturing starts only now, so the line looked for must come from the cancelling.
    base::LogCapture log;
    composer->cancel();
    host.advance(1.0);
    EXPECT_TRUE(log.contains("Mail cancelled"));
    EXPECT_FALSE(window->rootViewController()->presentedViewController());
}

TEST_F(GalleryFixture, EachMailResultHasItsLogLine)
{
    launch();
    // The composer is never presented; it only fills the argument while each result is handed
    // straight to the call-back.
    auto composer = sys::MailComposeViewController::create();
    struct Case {
        sys::MailComposeResult result;
        // Matters for Failed: its description is appended to the line, and without an error the
        // line ends after the colon and space.
        std::optional<base::Error> error;
        const char* line;
    } cases[] = {
        { sys::MailComposeResult::Cancelled, std::nullopt, "Mail cancelled" },
        { sys::MailComposeResult::Saved, std::nullopt, "Mail saved" },
        { sys::MailComposeResult::Sent, std::nullopt, "Mail sent" },
        { sys::MailComposeResult::Failed, base::Error::withDescription("OrnivelMailErrorDomain", 1, "No route"), "Mail sent failure: No route" },
        { sys::MailComposeResult::Failed, std::nullopt, "Mail sent failure: " },
    };
    for (auto& c : cases) {
        // A new capture for each case keeps the count at one line; a shared one would hold two by
        // the second case.
        base::LogCapture log;
        gallery()->mailComposeControllerDidFinish(*composer, c.result, c.error);
        ASSERT_EQ(log.lines().size(), 1u) << c.line;
        EXPECT_EQ(log.lines()[0], c.line);
    }
}

namespace {

class RatingAnimationTurned : public GalleryFixture, public ::testing::WithParamInterface<const char*> { };

}

// The window turned while the rating prompt is up: the prompt stays in the
// window's middle, and so does the animation over it.
TEST_P(RatingAnimationTurned, TheAnimationStaysCentredOverThePrompt)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
    // Four makes the appearance show the prompt, so no call to optionsAction() is needed.
    base::UserDefaults::standard().setInteger(4, "rateValueCounter");
    launch();
    host.advance(0.5);
    ASSERT_TRUE(presentedAlert(window)) << "no rating prompt";
    auto animation = gallery()->cellAnimationView;
    ASSERT_EQ(animation->superview(), window);
    auto size = window->bounds().size;
    // Sorting the sides makes the first turn wide and the second upright whichever way the profile
    // starts: 768 × 1024 becomes 1024 × 768 and then returns.
    double longSide = std::max(size.width, size.height), shortSide = std::min(size.width, size.height);
    for (bool wide : { true, false }) {
        host.resizeWindow(wide ? longSide : shortSide, wide ? shortSide : longSide);
        host.advance(1);
        ASSERT_EQ(animation->superview(), window);
        // A null target converts to window coordinates, the same space as midX. Only the
        // horizontal middle is compared, to within one point.
        EXPECT_NEAR(animation->convertPoint(animation->bounds().center(), nullptr).x, window->bounds().midX(), 1)
            << (wide ? "turned wide" : "turned back upright") << ": the animation is off the window's middle";
    }
}

// GoogleTest does not accept hyphens in parameter names, so the profile names go through
// deviceTestName().
INSTANTIATE_TEST_SUITE_P(Profiles, RatingAnimationTurned, ::testing::Values("ipad", "ipad-pro-11", "ipad-pro-12.9"),
    [](const auto& info) { return testsupport::deviceTestName(info.param); });
