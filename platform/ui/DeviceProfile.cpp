// The device profiles the program can pretend to be: screen size, scale and edge insets.
#include "platform/ui/DeviceProfile.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ui {

namespace {

// A fixed table of simulated screens, handed out whole, searched by name or read for its default.
// The insets are shared between rows, so changing one alters every device that uses it. The table
// is constant and lasts as long as the program, so the span and the default's reference stay
// valid, while a lookup by name returns a copy.
constexpr gfx::EdgeInsets statusBarOnly { 20, 0, 0, 0 };
constexpr gfx::EdgeInsets notched { 44, 0, 34, 0 };
constexpr gfx::EdgeInsets roundedPad { 24, 0, 20, 0 };

// Row order matters: the default is picked by position, and the header promises phones first.
const std::array<DeviceProfile, 10> profiles { {
    { "iphone-se", "iPhone SE", { 320, 568 }, 2, UserInterfaceIdiom::Phone, statusBarOnly, 253, 193 },
    { "iphone-8", "iPhone 8", { 375, 667 }, 2, UserInterfaceIdiom::Phone, statusBarOnly, 260, 200 },
    { "iphone-8-plus", "iPhone 8 Plus", { 414, 736 }, 3, UserInterfaceIdiom::Phone, statusBarOnly, 271, 200 },
    { "iphone-x", "iPhone X", { 375, 812 }, 3, UserInterfaceIdiom::Phone, notched, 335, 209 },
    { "iphone-xr", "iPhone XR", { 414, 896 }, 2, UserInterfaceIdiom::Phone, notched, 346, 209 },
    { "iphone-xs-max", "iPhone XS Max", { 414, 896 }, 3, UserInterfaceIdiom::Phone, notched, 346, 209 },
    { "ipad", "iPad", { 768, 1024 }, 2, UserInterfaceIdiom::Pad, statusBarOnly, 313, 398 },
    { "ipad-air", "iPad Air", { 820, 1180 }, 2, UserInterfaceIdiom::Pad, roundedPad, 320, 405 },
    { "ipad-pro-11", "iPad Pro (11-inch)", { 834, 1194 }, 2, UserInterfaceIdiom::Pad, roundedPad, 320, 405 },
    { "ipad-pro-12.9", "iPad Pro (12.9-inch)", { 1024, 1366 }, 2, UserInterfaceIdiom::Pad, roundedPad, 378, 471 },
} };

bool sameName(std::string_view a, std::string_view b)
{
    // Comparing the sizes first keeps std::equal from reading past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // The casts matter because std::tolower is undefined for a negative char.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}

std::span<const DeviceProfile> DeviceProfile::all()
{
    return profiles;
}

std::optional<DeviceProfile> DeviceProfile::named(std::string_view name)
{
    // Only the short name counts: "IPHONE-XR" finds a row, "iPhone XR" with a space does not.
    for (auto& profile : profiles)
        if (sameName(profile.name, name))
            return profile;
    return std::nullopt;
}

const DeviceProfile& DeviceProfile::defaultProfile()
{
    // Counted from 0, this is the fifth row, "iphone-xr"; a row inserted above it would change the
    // default.
    return profiles[4];
}

}
