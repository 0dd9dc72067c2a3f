#pragma once

#include "components/DeviceClass.h"
#include "platform/gfx/Image.h"

#include <string_view>

// What the card editor's layout tables key on: the interface idiom and the
// device classes of components/DeviceClass, read afresh on every call.
namespace ornivel {
namespace editor {

bool isPad();
DeviceType phoneClass();
IPadDeviceType padClass();
// The two large iPad Pro classes, on the pad idiom.
bool isLargePadPro();
// iPhone6 or iPhone6Plus, whatever the idiom.
bool isSixClassPhone();
// iPhoneX or iPhoneXMax (every pad included).
bool isTallPhoneClass();

// The row of undo, redo and zoom buttons sits this much lower than the top
// of the text tool bar's slot: the phone class is tested first, then the pad class.
double undoRowOffset();

// An icon drawn at a share of a button's smaller side: the artwork's pixels
// get the scale that makes them that many points.
gfx::Image iconFitting(const gfx::Image& icon, gfx::Size button, double share);

// A picture of the bundle by name and type; null when it is missing.
gfx::Image bundleImage(std::string_view name, std::string_view type = "png");

}

} // namespace ornivel
