#pragma once

#include "painting/model/Forward.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Rect.h"

#include <cstddef>
#include <string>

// The engine's shared free functions: colour conversion, easing, small
// geometry, cheap randomness, ids and digests, and capability answers. They
// live beside the model because the model's own classes (colours, layers,
// paintings) need them as much as the renderer does.
namespace px {

// The index answered for something that is not in a list.
inline constexpr size_t PXNotFound = static_cast<size_t>(-1);

struct PXRGB {
    float red { 0 };
    float green { 0 };
    float blue { 0 };
};

struct PXHSV {
    float hue { 0 };
    float saturation { 0 };
    float value { 0 };
};

// Hue is a fraction of a full turn. A hue outside [0, 1] leaves `out` untouched.
void PXConvertHSVToRGB(float hue, float saturation, float value, PXRGB& out);
PXRGB PXConvertHSVToRGB(float hue, float saturation, float value);
PXHSV PXConvertRGBToHSV(float red, float green, float blue);

float PXSineEase(float x);
gfx::Point PXNormalizePoint(gfx::Point);
bool PXPointsAreCollinear(gfx::Point a, gfx::Point b, gfx::Point c);
// Union that treats the zero rectangle as "nothing yet".
gfx::Rect PXUnionRect(const gfx::Rect& first, const gfx::Rect& second);
gfx::AffineTransform PXOrientationTransform(int interfaceOrientation);

// Casual randomness from the C library generator, which the engine never seeds.
float PXRandomFraction();
int PXRandomIntInRange(int minimum, int maximum);

// 22 characters of A–Z, a–z, 0–9, "+" and "-".
std::string PXMakeShortUUID();
// This installation's id, which recorded changes carry: a short UUID made on
// first use and kept in the user defaults ("PXDeviceIdKey").
std::string PXDeviceID();
// HMAC-SHA1 with an empty key: a content digest, not a secret.
PXBytes PXHashData(const PXBytes&);

// Capability answers for this platform, each computed once per process.
int PXSystemMajorVersion();
bool PXSystemIsSevenOrLater();
bool PXDeviceIsPhone();
bool PXDeviceIsTallPhone();
bool PXCanUseRetainedBacking();
bool PXDeviceSupportsDeepColor();

// The hardware model identifier of this machine (the kernel's machine name,
// such as "x86_64").
namespace UIDeviceHardware {
std::string platform();
}

}
