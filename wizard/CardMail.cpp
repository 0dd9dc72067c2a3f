// The mail that carries a finished card, and what the user is told of its outcome.
#include "wizard/CardMail.h"

#include "platform/base/Bundle.h"
#include "platform/base/Value.h"

namespace ornivel {

// Builds the mail for a finished card and turns the composer's result into words for the user. The
// display name read from the bundle goes into the HTML body, and the message takes over the bytes
// of both pictures. Once the composer closes, its result and optional error decide separately what
// notice is shown and whether the draft remains open. Nothing here keeps state between calls.
std::string cardMailBody(const std::string& displayName)
{
    return "<html><body><p>My Business Card created - " + displayName + " </p></body></html>";
}

std::string applicationDisplayName()
{
    auto value = base::Bundle::main().objectForInfoDictionaryKey("CFBundleDisplayName");
    if (const auto* text = value.string())
        return *text;
    return {};
}

sys::MailMessage cardMailMessage(base::Data frontPNG, base::Data backPNG, const std::string& displayName)
{
    sys::MailMessage message;
    message.subject = kCardMailSubject;
    message.body = cardMailBody(displayName);
    message.bodyIsHTML = true;
    // The type and the names are fixed and nothing here converts the bytes, so callers must pass
    // PNG data even if the card was exported as JPEG.
    message.attachments.push_back({ std::move(frontPNG), "image/png", "businessCardFront.png" });
    message.attachments.push_back({ std::move(backPNG), "image/png", "businessCardBack.png" });
    return message;
}

std::optional<std::string> mailOutcomeNotice(sys::MailComposeResult result, const std::filesystem::path& savedMessagePath,
    const std::optional<base::Error>& error)
{
    switch (result) {
    case sys::MailComposeResult::Saved:
        // Saved counts as not delivered: the error's text gives the reason, and a general sentence
        // stands in when there is no error.
        return (error ? error->localizedDescription() : std::string("No mail program is set up."))
            + " The message is kept in the outbox: " + savedMessagePath.string();
    case sys::MailComposeResult::Failed:
        return "The mail was not sent. " + (error ? error->localizedDescription() : std::string());
    case sys::MailComposeResult::Cancelled:
    case sys::MailComposeResult::Sent:
        break;
    }
    return std::nullopt;
}

bool mailDraftStaysOpen(sys::MailComposeResult result, const std::optional<base::Error>& error)
{
    // The error is tested before its code is read; a failure without an error, or with another
    // code, gives false.
    return result == sys::MailComposeResult::Failed && error && error->code() == sys::MailInvalidRecipient;
}

} // namespace ornivel
