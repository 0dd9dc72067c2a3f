#pragma once

#include <span>

// The device classes the wizard's layouts are tabled by. A pad is classed
// by its screen first; a phone by the phone classes. Tables add a row for
// other phones and one for other pads.
enum class WizardDevice {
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

WizardDevice currentWizardDevice();
bool isPad(WizardDevice);

// The row of `device`, else the "other" row of its idiom, else the first row.
template<typename Row>
const Row& rowFor(std::span<const Row> rows, WizardDevice device)
{
    for (const auto& row : rows)
        if (row.device == device)
            return row;
    auto other = isPad(device) ? WizardDevice::OtherPad : WizardDevice::OtherPhone;
    for (const auto& row : rows)
        if (row.device == other)
            return row;
    return rows.front();
}
