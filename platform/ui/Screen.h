#pragma once

#include "platform/gfx/Rect.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/View.h"

#include <string_view>

namespace ui {

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// Which interface orientations a controller allows, as a set.
enum class InterfaceOrientationMask : unsigned {
    Portrait = 1 << 1,
    PortraitUpsideDown = 1 << 2,
    LandscapeRight = 1 << 3,
    LandscapeLeft = 1 << 4,
    Landscape = (1 << 3) | (1 << 4),
    All = (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4),
    AllButUpsideDown = (1 << 1) | (1 << 3) | (1 << 4),
};

// The device's screen: its size in points for the current interface
// orientation and its scale, from the device profile. A documented
// singleton; tests pick a profile with useProfile and reset with resetForTesting.
class Screen {
public:
    static Screen& main();

    gfx::Rect bounds() const;
    double scale() const { return m_profile.scale; }
    double nativeScale() const { return m_profile.scale; }
    const DeviceProfile& profile() const { return m_profile; }
    // Makes this the device; also sets the default scale of image contexts.
    void useProfile(const DeviceProfile&);
    // The profile named by `name`, else by ORNIVEL_DEVICE, else the default.
    // An unknown name is reported on the console and the default used.
    static DeviceProfile profileFromEnvironment(std::string_view name = {});

    InterfaceOrientation interfaceOrientation() const { return m_interfaceOrientation; }
    void setInterfaceOrientation(InterfaceOrientation);
    bool isLandscape() const;
    // Insets of the system areas for the current orientation.
    gfx::EdgeInsets safeAreaInsets() const;
    double keyboardHeight() const;

    UserInterfaceStyle userInterfaceStyle() const { return m_style; }
    void setUserInterfaceStyle(UserInterfaceStyle style) { m_style = style; }

    void resetForTesting();

private:
    Screen();
    // Tells the shown windows that their views' insets may have changed.
    void safeAreaChanged();
    DeviceProfile m_profile;
    InterfaceOrientation m_interfaceOrientation { InterfaceOrientation::Portrait };
    UserInterfaceStyle m_style { UserInterfaceStyle::Light };
};

}
