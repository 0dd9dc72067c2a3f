/*
 * Sorts the device into one of the classes the layout tables are keyed by. The interface idiom
 * decides first between pad and phone, and only then does CurrentDeviceCheck narrow it down, so an
 * unrecognised device still gets the "other" class of its own kind.
 */
#include "wizard/WizardDevice.h"

#include "app/CurrentDeviceCheck.h"
#include "platform/ui/Device.h"

WizardDevice currentWizardDevice()
{
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad) {
        switch (CurrentDeviceCheck::getIPadDeviceName()) {
        case IPadDeviceType::iPadProDevice: return WizardDevice::iPadPro;
        case IPadDeviceType::iPadProDevice11: return WizardDevice::iPadPro11;
        case IPadDeviceType::iPadProDevice105: return WizardDevice::iPadPro105;
        case IPadDeviceType::iPadSmallDevice: return WizardDevice::iPadSmall;
        case IPadDeviceType::notIPad: break;
        }
        return WizardDevice::OtherPad;
    }
    switch (CurrentDeviceCheck::getDeviceName()) {
    case DeviceType::iPhone6Plus: return WizardDevice::iPhone6Plus;
    case DeviceType::iPhone6: return WizardDevice::iPhone6;
    case DeviceType::iPhoneXMax: return WizardDevice::iPhoneXMax;
    case DeviceType::iPhoneX: return WizardDevice::iPhoneX;
    case DeviceType::iPhone5: return WizardDevice::iPhone5;
    case DeviceType::Unknown: break;
    }
    return WizardDevice::OtherPhone;
}

// A new pad class must be added to these cases, or the default makes it a phone and rowFor falls
// back to the phone row.
bool isPad(WizardDevice device)
{
    switch (device) {
    case WizardDevice::iPadPro:
    case WizardDevice::iPadPro11:
    case WizardDevice::iPadPro105:
    case WizardDevice::iPadSmall:
    case WizardDevice::OtherPad: return true;
    default: return false;
    }
}
