// The home screen's options button, its rating prompt with its animation, and the feedback mail.
#include "app/RatingAndFeedback.h"

#include "app/QVDrawingsViewController.h"

#include "components/DeviceClass.h"
#include "app/FeedbackMail.h"
#include "components/Toast.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "wizard/CardMail.h"

namespace ornivel {
namespace {

// Expects a non-null view; each of the prompt's three answers ends here.
void stopAndRemove(const std::shared_ptr<kit::AnimationView>& animation)
{
    animation->stop();
    animation->removeFromSuperview();
}

}

void RatingAndFeedback::optionsAction()
{
    base::UserDefaults::standard().setInteger(0, "rateValueCounter");
    showRatingPrompt();
}

// Schedules the animation, sets the counter to zero and then raises the alert. The counter is
// cleared on asking, not on answering, so Cancel leaves it at zero just as the other answers do.
void RatingAndFeedback::showRatingPrompt()
{
    base::afterDelayWhileAlive(std::weak_ptr(self()), 0.2, [](QVDrawingsViewController& self) { self.rating().showRatingAnimation(); });
    base::UserDefaults::standard().setInteger(0, "rateValueCounter");

    auto alert = ui::AlertController::create(base::localized("Feedback"),
        base::localized("Do you like our app? Your opinion matters to us."), ui::AlertControllerStyle::Alert);
    // The button handlers hold the animation view rather than this object, which belongs to the
    // screen and ends with it.
    auto animation = cellAnimationView;
    alert->addAction(ui::AlertAction::create(base::localized("Yes! Love it"), ui::AlertActionStyle::Default,
        [animation](ui::AlertAction&) {
            sys::StoreReviewController::requestReview();
            stopAndRemove(animation);
        }));
    // The screen is held weakly: if it has gone when the button is pressed, no mail is composed,
    // but the animation is still taken down.
    alert->addAction(ui::AlertAction::create(base::localized("No! Send feedback"), ui::AlertActionStyle::Default,
        [weak = m_home.weak_from_this(), animation](ui::AlertAction&) {
            if (auto self = std::static_pointer_cast<QVDrawingsViewController>(weak.lock()))
                self->rating().sendFeedbackMail();
            stopAndRemove(animation);
        }));
    alert->addAction(ui::AlertAction::create(base::localized("Cancel"), ui::AlertActionStyle::Cancel,
        [animation](ui::AlertAction&) { stopAndRemove(animation); }));

    // The window and its root are looked up when this runs, not when it is made, so the deferred
    // call sees a window that has become key since. If there is still none, the alert isn't shown
    // and no further try follows.
    auto present = [alert] {
        auto window = ui::Application::shared().keyWindow();
        auto root = window ? window->rootViewController() : nullptr;
        if (root)
            root->present(alert, true);
    };
    // A window appears before it becomes key; a prompt raised as it appears
    // waits that one turn for it.
    if (ui::Application::shared().keyWindow())
        present();
    else
        base::DispatchQueue::main().async(present);
}

void RatingAndFeedback::showRatingAnimation()
{
    double w = view()->frame().width();
    // A square whose side follows the view's width: 1120 wide gives 400. The frame puts it at the
    // origin, so placeRatingAnimation has to come after this line, or its centre would be
    // overwritten.
    cellAnimationView->setFrame({ 0, 0, w / 2.8, w / 2.8 });
    placeRatingAnimation();
    cellAnimationView->setLoopMode(kit::AnimationLoopMode::loop());
    cellAnimationView->setAnimationNamed("rateanim");
    if (auto window = ui::Application::shared().keyWindow())
        window->addSubview(cellAnimationView);
    auto animation = cellAnimationView;
    animation->play([animation](bool) {
        // The view is reused for the next prompt. Its alpha goes back to 1 once it is off the
        // window; left at 0, the next animation would play unseen.
        ui::View::animate(0.2, [animation] { animation->setAlpha(0); }, [animation](bool) {
            animation->removeFromSuperview();
            animation->setAlpha(1);
        });
    });
}

// Centres the animation horizontally and divides the view's vertical centre by a device factor, so
// a larger factor puts it higher. With a centre at y = 420, the default 2.1 gives 200, 2.4 gives
// 175, 2.8 gives 150 and 3.0 gives 140.
void RatingAndFeedback::placeRatingAnimation()
{
    auto c = view()->center();
    double g = 2.1;
    switch (CurrentDeviceCheck::getDeviceName()) {
    case DeviceType::iPhone6:
        g = 3.0;
        break;
    case DeviceType::iPhone6Plus:
        g = 2.8;
        break;
    case DeviceType::iPhoneX:
        g = 2.4;
        break;
    default:
        break;
    }
    cellAnimationView->setCenter({ c.x, c.y / g });
}

// The cast yields null when the animation has no superview or sits in something other than a
// window, and then nothing moves. Only the centre is renewed; the size stays as
// showRatingAnimation set it.
void RatingAndFeedback::followResize()
{
    // The prompt stands in the middle of the window whatever its shape; its
    // animation, laid on the window over it, is placed again for the new shape.
    if (std::dynamic_pointer_cast<ui::Window>(cellAnimationView->superview()))
        placeRatingAnimation();
}

void RatingAndFeedback::sendFeedbackMail()
{
    // The home screen is the composer's delegate, and its override passes the result on to
    // mailComposeControllerDidFinish below. When compose returns null, nothing is presented here.
    auto composer = feedbackmail::compose(base::localized(feedbackmail::body),
        std::static_pointer_cast<sys::MailComposeViewControllerDelegate>(self()));
    if (composer)
        present(composer, true);
}

void RatingAndFeedback::mailComposeControllerDidFinish(
    sys::MailComposeViewController& composer, sys::MailComposeResult result, std::optional<base::Error> error)
{
    switch (result) {
    case sys::MailComposeResult::Cancelled:
        base::log("Mail cancelled");
        break;
    case sys::MailComposeResult::Saved:
        base::log("Mail saved");
        break;
    case sys::MailComposeResult::Sent:
        base::log("Mail sent");
        break;
    case sys::MailComposeResult::Failed:
        // The error is optional even for a failure; without one the log line ends after the colon.
        base::log("Mail sent failure: " + (error ? error->localizedDescription() : std::string()));
        break;
    }
    // Not every result need have a notice: an empty optional shows no toast. The saved message's
    // path is read here, before the composer is dismissed.
    if (auto notice = mailOutcomeNotice(result, composer.savedMessagePath(), error))
        Toast::make(*notice, 0, 6)->show();
    // The composer was presented over the gallery's container; it leaves the
    // same way, unless the draft stays open to be mended.
    if (!mailDraftStaysOpen(result, error) && composer.presentingViewController())
        composer.dismiss(true);
}

} // namespace ornivel
