#pragma once

#include "platform/ui/Screen.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The device itself: its kind and how it is held. Changing the orientation
// posts orientationDidChangeNotification. A documented singleton.
class Device {
public:
    static constexpr std::string_view orientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

    static Device& current();

    UserInterfaceIdiom userInterfaceIdiom() const { return Screen::main().profile().idiom; }
    std::string model() const;
    std::string name() const { return std::string(Screen::main().profile().modelName); }
    std::string systemName() const { return "iOS"; }
    std::string systemVersion() const { return "14.0"; }

    DeviceOrientation orientation() const { return m_orientation; }
    // Turns the device; a flat or unknown orientation leaves the interface as it is.
    void setOrientation(DeviceOrientation);
    // The turn a window reshaped to `width` by `height` asks for: wider than
    // tall is landscape, taller than wide portrait. None for a square, for
    // the shape the device already has, or for a phone made wide (its
    // screens are laid out upright only).
    std::optional<DeviceOrientation> turnForWindowShape(double width, double height) const;
    bool isGeneratingDeviceOrientationNotifications() const { return m_generating > 0; }
    void beginGeneratingDeviceOrientationNotifications() { ++m_generating; }
    void endGeneratingDeviceOrientationNotifications()
    {
        if (m_generating > 0)
            --m_generating;
    }

    void resetForTesting();

private:
    void rotateInterface();
    DeviceOrientation m_orientation { DeviceOrientation::Portrait };
    int m_generating { 0 };
};

}
