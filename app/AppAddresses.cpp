// The addresses of the app's web page and mails, each replaceable by a user default of the same name.
#include "app/AppAddresses.h"

#include "platform/base/UserDefaults.h"

namespace ornivel {
namespace appaddresses {

namespace {

std::string setting(const char* key, const char* fallback)
{
    auto value = base::UserDefaults::standard().stringForKey(key);
    return value && !value->empty() ? *value : fallback;
}

}

std::string homePageAddress()
{
    return setting("homePageAddress", "https://ornivel.app/cards");
}

std::string feedbackAddress()
{
    return setting("feedbackAddress", "feedback@ornivel.app");
}

std::string developerPageAddress()
{
    return setting("developerPageAddress", "https://ornivel.app/apps");
}

}

} // namespace ornivel
