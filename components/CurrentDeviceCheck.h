#pragma once

// Device classes by screen size, shared by the home screen, the wizard and the editor.
#include <string>

// Classes the device by the size of its main screen in points. Every answer is
// computed afresh from ui::Screen::main(), so a rotation or a new profile is
// seen at once.
enum class DeviceType { iPhoneXMax, iPhoneX, iPhone5, iPhone6Plus, iPhone6, Unknown };
enum class IPadDeviceType { iPadProDevice, iPadProDevice11, iPadProDevice105, iPadSmallDevice, notIPad };

class CurrentDeviceCheck {
public:
    static bool isIphoneX();
    static bool isIphoneXMax();
    static DeviceType getDeviceName();
    static IPadDeviceType getIPadDeviceName();

    // The same classes as text, for panels that compare names.
    std::string getDeviceNameText() const;
    std::string getIPadDeviceNameText() const;

    static const char* nameOf(DeviceType);
    static const char* nameOf(IPadDeviceType);
};
