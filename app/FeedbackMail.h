#pragma once

#include "platform/sys/MailComposeViewController.h"

#include <memory>
#include <string>

// The feedback mail that the rating prompt and the settings screen open:
// addressed to the maker, with a fixed subject and a plain-text body.
namespace ornivel {
namespace feedbackmail {

inline constexpr const char* subject = "My feedback for Ornivel";
inline constexpr const char* body = "Hi, Here's my feedback. ";

// A composer for the mail with the given body text, reporting to `delegate`;
// null when no mail can be sent from this machine.
std::shared_ptr<sys::MailComposeViewController> compose(
    const std::string& bodyText, std::weak_ptr<sys::MailComposeViewControllerDelegate> delegate);

}

} // namespace ornivel
