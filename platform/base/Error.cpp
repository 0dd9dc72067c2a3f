// Errors as the platform reports them: a domain, a code and user info with the text shown.
#include "platform/base/Error.h"

namespace base {

Error::Error(std::string domain, int64_t code, Dictionary userInfo)
    : m_domain(std::move(domain))
    , m_code(code)
    , m_userInfo(std::move(userInfo))
{
}

Error Error::withDescription(std::string domain, int64_t code, std::string description)
{
    Dictionary info;
    info.set(kLocalizedDescriptionKey, std::move(description));
    return Error(std::move(domain), code, std::move(info));
}

std::string Error::localizedDescription() const
{
    if (auto* description = m_userInfo[kLocalizedDescriptionKey].string())
        return *description;
    return "The operation couldn\u2019t be completed. (" + m_domain + " error " + std::to_string(m_code) + ".)";
}

}
