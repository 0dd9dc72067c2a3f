#pragma once

#include "platform/base/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sys {

struct MailAttachment {
    std::vector<uint8_t> data;
    std::string mimeType;
    std::string fileName;
};

// A message as the composer holds it before it is sent.
struct MailMessage {
    std::vector<std::string> toRecipients;
    std::vector<std::string> ccRecipients;
    std::vector<std::string> bccRecipients;
    std::string subject;
    std::string body;
    bool bodyIsHTML { false };
    std::vector<MailAttachment> attachments;

    // The body as plain text: HTML tags dropped, the common entities decoded.
    std::string plainTextBody() const;
};

// The message as RFC 5322 / MIME bytes, built with GMime: a text part, and
// with attachments a multipart/mixed of the text and one base64 part each.
// File names are reduced to a base name; a malformed MIME type becomes
// application/octet-stream.
std::vector<uint8_t> encodeMimeMessage(const MailMessage&);

// A file name safe to use inside a folder: the last path component, with
// no leading dots; "attachment" when nothing is left.
std::string safeFileName(std::string_view);

}
