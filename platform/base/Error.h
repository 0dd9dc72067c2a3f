#pragma once

#include "platform/base/Value.h"

#include <cstdint>
#include <string>

namespace base {

// An error as the platform reports it: a domain, a code within it, and user
// info whose "NSLocalizedDescription" entry, when present, is the text shown.
class Error {
public:
    static constexpr const char* kLocalizedDescriptionKey = "NSLocalizedDescription";

    Error() = default;
    Error(std::string domain, int64_t code, Dictionary userInfo = {});
    // Shorthand for an error whose user info holds only a description.
    static Error withDescription(std::string domain, int64_t code, std::string description);

    const std::string& domain() const { return m_domain; }
    int64_t code() const { return m_code; }
    const Dictionary& userInfo() const { return m_userInfo; }

    // The description from the user info, else "The operation couldn’t be
    // completed. (<domain> error <code>.)".
    std::string localizedDescription() const;

    bool operator==(const Error&) const = default;

private:
    std::string m_domain;
    int64_t m_code { 0 };
    Dictionary m_userInfo;
};

// Error domains of this layer.
inline constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
inline constexpr const char* kPOSIXErrorDomain = "NSPOSIXErrorDomain";

// Codes of kCocoaErrorDomain used here (the Foundation values).
enum CocoaErrorCode : int64_t {
    FileNoSuchFileError = 4,
    FileReadUnknownError = 256,
    FileReadCorruptFileError = 259,
    FileReadTooLargeError = 263,
    FileWriteUnknownError = 512,
    FileWriteFileExistsError = 516,
    CoderReadCorruptError = 4864,
    CoderValueNotFoundError = 4865,
    CoderInvalidValueError = 4866,
    PropertyListReadCorruptError = 3840,
    PropertyListWriteInvalidError = 3852,
};

}
