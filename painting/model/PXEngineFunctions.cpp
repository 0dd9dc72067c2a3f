// The engine's shared free functions: colour conversion, easing, geometry, randomness, ids, digests and device answers.
#include "painting/model/PXEngineFunctions.h"

#include "painting/model/PXDataAdditions.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/Hmac.h"
#include "platform/gl/Capabilities.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Screen.h"

#include <sys/utsname.h>
#include <uuid/uuid.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <numbers>

namespace px {

namespace {

// The system version this engine answers with. The engine only asks whether
// the system is at least 6 or 7, and every current platform is.
constexpr const char* kSystemVersion = "17.0";

}

// Splits the hue circle into six sectors of 60 degrees; i picks the sector and f is the position
// within it. Hue 0.25 with saturation and value 1 gives 90 degrees, sector 1.5, so i = 1, f = 0.5,
// q = 0.5 and the result is (0.5, 1, 0).
void PXConvertHSVToRGB(float hue, float saturation, float value, PXRGB& out)
{
    // Grey needs no hue, so it is answered before the hue is looked at.
    if (saturation == 0) {
        out = { value, value, value };
        return;
    }
    float degrees = hue * 360.0f;
    // A full turn is the same red as 0. Without the wrap it would be sector 6, which the switch
    // leaves unanswered.
    float sector = degrees == 360.0f ? 0.0f : degrees / 60.0f;
    int i = static_cast<int>(std::floor(sector));
    double f = sector - i;
    float p = static_cast<float>(double(value) * (1.0 - saturation));
    float q = static_cast<float>(double(value) * (1.0 - saturation * f));
    float t = static_cast<float>(double(value) * (1.0 - saturation * (1.0 - f)));
    switch (i) {
    case 0: out = { value, t, p }; break;
    case 1: out = { q, value, p }; break;
    case 2: out = { p, value, t }; break;
    case 3: out = { p, q, value }; break;
    case 4: out = { t, p, value }; break;
    case 5: out = { value, p, q }; break;
    default: break;
    }
}

// A hue that the other overload rejects comes back as black, the initial value of PXRGB.
PXRGB PXConvertHSVToRGB(float hue, float saturation, float value)
{
    PXRGB rgb;
    PXConvertHSVToRGB(hue, saturation, value, rgb);
    return rgb;
}

// The inverse of PXConvertHSVToRGB: the largest component picks the third of the circle and the
// other two place the hue within it. (0.5, 1, 0) has green largest, so (0 - 0.5) / 1 + 2 = 1.5,
// times 60 is 90 degrees, hue 0.25.
PXHSV PXConvertRGBToHSV(float red, float green, float blue)
{
    float maximum = std::max({ red, green, blue });
    float minimum = std::min({ red, green, blue });
    float delta = maximum - minimum;
    PXHSV hsv;
    hsv.value = maximum;
    hsv.saturation = maximum == 0 ? 0 : delta / maximum;
    // Greys and black keep hue 0. Here delta is 0, and the divisions below would fail.
    if (hsv.saturation == 0)
        return hsv;
    float degrees;
    if (maximum == red)
        degrees = (green - blue) / delta;
    else if (maximum == green)
        degrees = (blue - red) / delta + 2;
    else
        degrees = (red - green) / delta + 4;
    degrees *= 60;
    // Happens when red is largest and blue exceeds green: (1, 0, 0.5) gives -30 degrees, which
    // becomes 330.
    if (degrees < 0)
        degrees += 360;
    hsv.hue = degrees / 360;
    return hsv;
}

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with flat ends; 0.25 gives about 0.146. The input is not
// clamped, and past 1 the curve falls again.
float PXSineEase(float x)
{
    return static_cast<float>((std::sin(x * std::numbers::pi - std::numbers::pi / 2) + 1) / 2);
}

gfx::Point PXNormalizePoint(gfx::Point point)
{
    float length = std::sqrt(static_cast<float>(point.x * point.x + point.y * point.y));
    // A zero vector has no direction and is returned as it is, which avoids dividing by zero.
    if (length == 0)
        return point;
    return { point.x / length, point.y / length };
}

// On one line the two shorter distances add up to the longest, whatever the order of the points:
// 0, 1 and 3 on an axis give 1 + 2 = 3. Coincident points count as collinear. The tolerance is
// absolute, not relative to the distances.
bool PXPointsAreCollinear(gfx::Point a, gfx::Point b, gfx::Point c)
{
    float distances[3] = {
        static_cast<float>(a.distanceTo(b)),
        static_cast<float>(b.distanceTo(c)),
        static_cast<float>(a.distanceTo(c)),
    };
    std::sort(std::begin(distances), std::end(distances));
    return std::fabs(distances[0] + distances[1] - distances[2]) < 1e-4f;
}

gfx::Rect PXUnionRect(const gfx::Rect& first, const gfx::Rect& second)
{
    if (first == gfx::Rect {})
        return second;
    if (second == gfx::Rect {})
        return first;
    return first.unionWith(second);
}

gfx::AffineTransform PXOrientationTransform(int interfaceOrientation)
{
    switch (interfaceOrientation) {
    case 2: return gfx::AffineTransform::rotation(std::numbers::pi);
    case 3: return gfx::AffineTransform::rotation(std::numbers::pi / 2);
    case 4: return gfx::AffineTransform::rotation(-std::numbers::pi / 2);
    default: return gfx::AffineTransform::identity();
    }
}

// Yields multiples of 0.0001 from 0 to 0.9999, so never 1.
float PXRandomFraction()
{
    return static_cast<float>(random() % 10000) / 10000.0f;
}

// The maximum is exclusive: for 0 and 10 the largest fraction gives 9.999, cut to 9. Equal bounds
// return that bound.
int PXRandomIntInRange(int minimum, int maximum)
{
    float fraction = static_cast<float>(random() % 10000) / 10000.0f;
    return minimum + static_cast<int>(fraction * static_cast<float>(maximum - minimum));
}

std::string PXMakeShortUUID()
{
    uuid_t uuid;
    uuid_generate(uuid);
    // Sixteen bytes make 24 base64 characters, the last two of them padding, which the cut to 22
    // drops. Replacing '/' below keeps the id a single path component.
    std::string text = PXBase64EncodeBytes(uuid, sizeof(uuid), false).substr(0, 22);
    std::replace(text.begin(), text.end(), '/', '-');
    return text;
}

std::string PXDeviceID()
{
    constexpr const char* key = "PXDeviceIdKey";
    auto& defaults = base::UserDefaults::standard();
    auto stored = defaults.stringForKey(key);
    // An empty stored id counts as none, so a new one is made and stored before it is returned;
    // later calls then answer the same.
    if (stored && !stored->empty())
        return *stored;
    std::string made = PXMakeShortUUID();
    defaults.setString(made, key);
    return made;
}

PXBytes PXHashData(const PXBytes& data)
{
    auto digest = gfx::hmacSha1({}, data);
    return PXBytes(digest.begin(), digest.end());
}

int PXSystemMajorVersion()
{
    // atoi stops at the dot, so "17.0" gives 17. The static keeps the parsed number for later
    // calls.
    static int major = std::atoi(kSystemVersion);
    return major;
}

bool PXSystemIsSevenOrLater()
{
    return PXSystemMajorVersion() >= 7;
}

// Asked of the screen's device profile each time (it is a field read), so a
// profile chosen by --device or by a test holds.
bool PXDeviceIsPhone()
{
    return ui::Screen::main().profile().idiom == ui::UserInterfaceIdiom::Phone;
}

bool PXDeviceIsTallPhone()
{
    return PXDeviceIsPhone() && ui::Screen::main().bounds().height() == 568;
}

bool PXCanUseRetainedBacking()
{
    return PXSystemMajorVersion() >= 6;
}

bool PXDeviceSupportsDeepColor()
{
    // A desktop machine has no model string that says anything about its
    // GPU, so ask the GL implementation: half-float colour that can be
    // filtered and rendered into.
    return gl::Capabilities::shared().deepColor;
}

std::string UIDeviceHardware::platform()
{
    utsname name {};
    // A failed uname gives an empty string, not an error.
    if (uname(&name) != 0)
        return {};
    return name.machine;
}

}
