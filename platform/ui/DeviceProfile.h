#pragma once

#include "platform/gfx/EdgeInsets.h"
#include "platform/gfx/Size.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ui {

enum class UserInterfaceIdiom { Phone, Pad };

// A device the program can pretend to be: its screen in points (portrait),
// the pixels per point, and what the system draws over the edges.
struct DeviceProfile {
    std::string_view name;       // what --device and ORNIVEL_DEVICE take
    std::string_view modelName;  // as the device reports it
    gfx::Size portraitSize;
    double scale;
    UserInterfaceIdiom idiom;
    gfx::EdgeInsets portraitSafeArea;
    // The keyboard's height in portrait and landscape.
    double keyboardHeight;
    double landscapeKeyboardHeight;

    // Every known profile, phones first.
    static std::span<const DeviceProfile> all();
    // By name, ignoring case; nullopt when unknown.
    static std::optional<DeviceProfile> named(std::string_view);
    // The profile used when none is asked for.
    static const DeviceProfile& defaultProfile();
};

}
