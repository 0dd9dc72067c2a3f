// Device classes and bundle pictures as the card editor's layout reads them.
#include "editor/shared/EditorDevice.h"

#include "platform/base/Bundle.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ornivel {
namespace editor {

// Reduces the shared device checks to yes-or-no class tests and builds the undo row's offset on
// them; icon scaling and picture loading depend only on their arguments and the bundle.
bool isPad()
{
    return ornivel::isPad(currentDeviceClass());
}

DeviceType phoneClass()
{
    return CurrentDeviceCheck::getDeviceName();
}

IPadDeviceType padClass()
{
    return CurrentDeviceCheck::getIPadDeviceName();
}

bool isLargePadPro()
{
    auto pad = padClass();
    return isPad() && (pad == IPadDeviceType::iPadProDevice || pad == IPadDeviceType::iPadProDevice11);
}

bool isSixClassPhone()
{
    auto phone = phoneClass();
    return phone == DeviceType::iPhone6 || phone == DeviceType::iPhone6Plus;
}

bool isTallPhoneClass()
{
    auto phone = phoneClass();
    return phone == DeviceType::iPhoneX || phone == DeviceType::iPhoneXMax;
}

double undoRowOffset()
{
    struct PadOffset { IPadDeviceType pad; double offset; };
    static constexpr PadOffset kPadOffsets[] = {
        { IPadDeviceType::iPadProDevice, 20 },
        { IPadDeviceType::iPadProDevice105, 30 },
    };
    if (isSixClassPhone())
        return 20;
    if (!isPad())
        return 0;
    auto pad = padClass();
    for (auto const& row : kPadOffsets) {
        if (row.pad == pad)
            return row.offset;
    }
    // Pads without a row in the table land here, iPadProDevice11 included, although
    // isLargePadPro() groups it with iPadProDevice.
    return 45;
}

gfx::Image iconFitting(const gfx::Image& icon, gfx::Size button, double share)
{
    double side = std::min(button.width, button.height) * share;
    // A null icon has no pixels to scale, and a zero side would divide by zero below.
    if (!icon || side <= 0)
        return icon;
    // The longer pixel side decides, so the whole icon fits: 100 × 60 pixels on a 50 × 40 button
    // at share 0.5 gives side 20, scale 5 and 20 × 12 points.
    return icon.withScale(std::max(icon.pixelWidth(), icon.pixelHeight()) / side);
}

gfx::Image bundleImage(std::string_view name, std::string_view type)
{
    auto path = base::Bundle::main().pathForResource(name, type);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

}

} // namespace ornivel
