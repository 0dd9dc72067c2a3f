#pragma once

#include "platform/base/Forward.h"
#include "platform/base/Error.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/MailMessage.h"

#include <filesystem>
#include <optional>

#include <string>

// The mail that carries a finished card: the subject "My Business Card", a
// short HTML body naming the app, and both sides as PNG attachments under
// the US file names, whichever size they were exported in.
namespace ornivel {

inline constexpr const char* kCardMailSubject = "My Business Card";

// "<html><body><p>My Business Card created - NAME </p></body></html>".
std::string cardMailBody(const std::string& displayName);

// The application's display name ("CFBundleDisplayName" of the main
// bundle's information), or "" when it is missing or not a text.
std::string applicationDisplayName();

sys::MailMessage cardMailMessage(base::Data frontPNG, base::Data backPNG, const std::string& displayName);

// What the user is told when a mail did not reach a mail program: kept in
// the outbox (and why), or not sent at all. None when it was sent or cancelled.
std::optional<std::string> mailOutcomeNotice(sys::MailComposeResult, const std::filesystem::path& savedMessagePath,
    const std::optional<base::Error>&);

// True when the draft stays open after the outcome: a recipient that is not
// a mail address is mended in the draft, not typed again with the message.
bool mailDraftStaysOpen(sys::MailComposeResult, const std::optional<base::Error>&);

} // namespace ornivel
