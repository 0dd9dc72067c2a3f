// The feedback mail the rating prompt and the settings screen open.
#include "app/FeedbackMail.h"

#include "app/AppAddresses.h"

namespace ornivel {
namespace feedbackmail {

std::shared_ptr<sys::MailComposeViewController> compose(
    const std::string& bodyText, std::weak_ptr<sys::MailComposeViewControllerDelegate> delegate)
{
    if (!sys::MailComposeViewController::canSendMail())
        return nullptr;
    auto composer = sys::MailComposeViewController::create();
    composer->mailComposeDelegate = std::move(delegate);
    composer->setToRecipients({ appaddresses::feedbackAddress() });
    composer->setSubject(subject);
    composer->setMessageBody(bodyText, false);
    return composer;
}

}

} // namespace ornivel
