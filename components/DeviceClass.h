#pragma once
// The one table of device classes every layout keys on, from the main
// screen's size in points and the interface idiom.
#include <span>
#include <string>

// Classes the device by the size of its main screen in points. Every answer is
// computed afresh from ui::Screen::main(), so a rotation or a new profile is
// seen at once.
namespace ornivel {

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

// The phone and pad classes in one: a pad is classed by its screen first, a
// phone by the phone classes. Layout tables add a row for other phones and
// one for other pads.
enum class DeviceClass {
    iPhone6Plus,
    iPhone6,
    iPhoneXMax,
    iPhoneX,
    iPhone5,
    OtherPhone,
    iPadPro,
    iPadPro11,
    iPadPro105,
    iPadSmall,
    OtherPad,
};

DeviceClass currentDeviceClass();
bool isPad(DeviceClass);

// The row of `device`, else the "other" row of its idiom, else the first row.
template<typename Row>
const Row& rowFor(std::span<const Row> rows, DeviceClass device)
{
    for (const auto& row : rows)
        if (row.device == device)
            return row;
    auto other = isPad(device) ? DeviceClass::OtherPad : DeviceClass::OtherPhone;
    for (const auto& row : rows)
        if (row.device == other)
            return row;
    return rows.front();
}

} // namespace ornivel
