// The version text the settings screen shows.
#include "app/Version.h"

#include "favrel/FavrelVersion.h"
#include "platform/BuildConfig.h"

namespace ornivel {
namespace app {

std::string versionString()
{
    return std::string("Ornivel ") + buildconfig::kVersion + " (Favrel " + favrel::version() + ")";
}

}

} // namespace ornivel
