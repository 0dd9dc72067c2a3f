// The device class table: phone and pad classes by screen size and idiom.
#include "components/DeviceClass.h"

#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

#include <optional>
#include <span>

namespace ornivel {
namespace {

// A template, so that the phone and pad tables share one lookup although their results are
// different enums.
template<typename Class>
struct SizeRule {
    double points;
    Class result;
};

// Tried in order; the first side that matches either the width or the height decides.
constexpr SizeRule<DeviceType> kPhoneSizes[] = {
    { 568, DeviceType::iPhone5 },
    { 667, DeviceType::iPhone6 },
    { 736, DeviceType::iPhone6Plus },
    { 812, DeviceType::iPhoneX },
    { 896, DeviceType::iPhoneXMax },
    { 926, DeviceType::iPhoneXMax },
    { 932, DeviceType::iPhoneXMax },
    { 956, DeviceType::iPhoneXMax },
    { 844, DeviceType::iPhoneX },
    { 852, DeviceType::iPhoneX },
};

// No two sizes here can both be sides of one listed screen shape by design of the lookup: the
// first row that matches ends the search.
constexpr SizeRule<IPadDeviceType> kTabletSizes[] = {
    { 1366, IPadDeviceType::iPadProDevice },
    { 1194, IPadDeviceType::iPadProDevice11 },
    { 1112, IPadDeviceType::iPadProDevice105 },
};

// Compares for exact equality, with no tolerance or nearest match. Testing both sides makes the
// answer the same in portrait and landscape: 390 by 844 and 844 by 390 both pass the earlier rows
// and stop at the 844 row, giving iPhoneX.
template<typename Class>
std::optional<Class> firstMatch(std::span<const SizeRule<Class>> rules)
{
    // Read once, so that every rule is tested against the same size.
    auto bounds = ui::Screen::main().bounds();
    for (auto const& rule : rules) {
        if (bounds.width() == rule.points || bounds.height() == rule.points)
            return rule.result;
    }
    return std::nullopt;
}

}

DeviceType CurrentDeviceCheck::getDeviceName()
{
    // A size outside the table counts as iPhoneX, so this method never returns Unknown.
    return firstMatch<DeviceType>(kPhoneSizes).value_or(DeviceType::iPhoneX);
}

IPadDeviceType CurrentDeviceCheck::getIPadDeviceName()
{
    // The size is tried before the idiom; the idiom only settles screens that match no row. A 768
    // by 1024 screen matches none, so it is iPadSmallDevice unless the idiom is Phone.
    if (auto match = firstMatch<IPadDeviceType>(kTabletSizes))
        return *match;
    return ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Phone
        ? IPadDeviceType::notIPad
        : IPadDeviceType::iPadSmallDevice;
}

// Also true for every screen size missing from the phone table, through the fallback in
// getDeviceName().
bool CurrentDeviceCheck::isIphoneX() { return getDeviceName() == DeviceType::iPhoneX; }
// True only for a listed size: 896, 926, 932 or 956 points on either side.
bool CurrentDeviceCheck::isIphoneXMax() { return getDeviceName() == DeviceType::iPhoneXMax; }

std::string CurrentDeviceCheck::getDeviceNameText() const { return nameOf(getDeviceName()); }
std::string CurrentDeviceCheck::getIPadDeviceNameText() const { return nameOf(getIPadDeviceName()); }

const char* CurrentDeviceCheck::nameOf(DeviceType type)
{
    switch (type) {
    case DeviceType::iPhoneXMax: return "iPhoneXMax";
    case DeviceType::iPhoneX: return "iPhoneX";
    case DeviceType::iPhone5: return "iPhone5";
    case DeviceType::iPhone6Plus: return "iPhone6Plus";
    case DeviceType::iPhone6: return "iPhone6";
    case DeviceType::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new enumerator lacks a case.
    return "Unknown";
}

const char* CurrentDeviceCheck::nameOf(IPadDeviceType type)
{
    switch (type) {
    case IPadDeviceType::iPadProDevice: return "iPadProDevice";
    case IPadDeviceType::iPadProDevice11: return "iPadProDevice11";
    case IPadDeviceType::iPadProDevice105: return "iPadProDevice105";
    case IPadDeviceType::iPadSmallDevice: return "iPadSmallDevice";
    // This text is spelled with a small p, unlike the enumerator, and code that compares names has
    // to match it exactly.
    case IPadDeviceType::notIPad: return "notIpad";
    }
    return "notIpad";
}

DeviceClass currentDeviceClass()
{
    // The idiom picks the table first, so a pad is never classed by the phone sizes here.
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        switch (CurrentDeviceCheck::getIPadDeviceName()) {
        case IPadDeviceType::iPadProDevice: return DeviceClass::iPadPro;
        case IPadDeviceType::iPadProDevice11: return DeviceClass::iPadPro11;
        case IPadDeviceType::iPadProDevice105: return DeviceClass::iPadPro105;
        case IPadDeviceType::iPadSmallDevice: return DeviceClass::iPadSmall;
        // getIPadDeviceName() gives notIPad only for the Phone idiom, so this case just completes
        // the switch. A pad of unlisted size arrives as iPadSmall instead.
        case IPadDeviceType::notIPad: break;
        }
        return DeviceClass::OtherPad;
    }
    switch (CurrentDeviceCheck::getDeviceName()) {
    case DeviceType::iPhone6Plus: return DeviceClass::iPhone6Plus;
    case DeviceType::iPhone6: return DeviceClass::iPhone6;
    case DeviceType::iPhoneXMax: return DeviceClass::iPhoneXMax;
    case DeviceType::iPhoneX: return DeviceClass::iPhoneX;
    case DeviceType::iPhone5: return DeviceClass::iPhone5;
    // getDeviceName() falls back to iPhoneX, so an unlisted phone takes that class and not
    // OtherPhone.
    case DeviceType::Unknown: break;
    }
    return DeviceClass::OtherPhone;
}

// rowFor() uses this to choose its fallback row. A new pad class must be added to the list, or it
// would fall into the default and get the row for other phones.
bool isPad(DeviceClass device)
{
    switch (device) {
    case DeviceClass::iPadPro:
    case DeviceClass::iPadPro11:
    case DeviceClass::iPadPro105:
    case DeviceClass::iPadSmall:
    case DeviceClass::OtherPad: return true;
    default: return false;
    }
}

} // namespace ornivel
