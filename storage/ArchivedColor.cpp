// Keyed coding of colours.
#include "storage/ArchivedColor.h"

#include "platform/base/KeyedArchiver.h"
#include "platform/base/KeyedUnarchiver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace ornivel {

void ArchivedColor::encodeWithCoder(base::KeyedArchiver& coder) const
{
    // The component members only: "NSRGB" and "NSWhite" are inline bytes in
    // other writers' archives, which this archiver does not write.
    if (auto white = color.whiteComponent()) {
        coder.encodeInt32(4, "NSColorSpace");
        coder.encodeInt32(2, "UIColorComponentCount");
        coder.encodeDouble(*white, "UIWhite");
        coder.encodeDouble(color.alpha(), "UIAlpha");
        return;
    }
    auto rgba = color.rgba().value_or(gfx::RGBA {});
    coder.encodeInt32(2, "NSColorSpace");
    coder.encodeInt32(4, "UIColorComponentCount");
    coder.encodeDouble(rgba.red, "UIRed");
    coder.encodeDouble(rgba.green, "UIGreen");
    coder.encodeDouble(rgba.blue, "UIBlue");
    coder.encodeDouble(rgba.alpha, "UIAlpha");
}

namespace {

// The values of "NSColorSpace": which members hold the colour.
enum ColorSpaceCode : int32_t {
    kCalibratedRGB = 1,
    kDeviceRGB = 2,
    kCalibratedWhite = 3,
    kDeviceWhite = 4,
    kDeviceCMYK = 5,
    kCatalog = 6,
    kComponents = 10,
};

constexpr size_t kMostComponents = 5;

// The components of an ASCII text such as "0.2 0.4 1 0.5", as other writers
// store them (often ending in NUL): numbers up to the first thing that is not
// one, each kept within 0…1, which these colour spaces span.
std::vector<double> componentsInText(const std::optional<base::Data>& bytes)
{
    std::vector<double> numbers;
    if (!bytes)
        return numbers;
    auto* at = reinterpret_cast<const char*>(bytes->data());
    auto* end = at + bytes->size();
    auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; };
    while (numbers.size() < kMostComponents) {
        while (at < end && isSeparator(*at))
            ++at;
        if (at < end && *at == '+')
            ++at;
        double number = 0;
        auto [next, error] = std::from_chars(at, end, number);
        if (error != std::errc() || !std::isfinite(number))
            break;
        numbers.push_back(std::clamp(number, 0.0, 1.0));
        at = next;
    }
    return numbers;
}

double alphaAt(const std::vector<double>& components, size_t index)
{
    return components.size() > index ? components[index] : 1.0;
}

std::optional<gfx::Color> rgbColor(const std::vector<double>& c)
{
    if (c.size() < 3)
        return std::nullopt;
    return gfx::Color::rgb(c[0], c[1], c[2], alphaAt(c, 3));
}

std::optional<gfx::Color> whiteColor(const std::vector<double>& c)
{
    if (c.empty())
        return std::nullopt;
    return gfx::Color::grey(c[0], alphaAt(c, 1));
}

std::optional<gfx::Color> cmykColor(const std::vector<double>& c)
{
    if (c.size() < 4)
        return std::nullopt;
    double key = 1 - c[3];
    return gfx::Color::rgb((1 - c[0]) * key, (1 - c[1]) * key, (1 - c[2]) * key, alphaAt(c, 4));
}

// "NSComponents" belong to the colour space archived beside them; their
// number tells the model of the common spaces: grey, RGB or CMYK, with alpha.
std::optional<gfx::Color> componentColor(const std::vector<double>& c)
{
    switch (c.size()) {
    case 1:
    case 2:
        return whiteColor(c);
    case 3:
    case 4:
        return rgbColor(c);
    case 5:
        return cmykColor(c);
    default:
        return std::nullopt;
    }
}

std::optional<gfx::Color> rgbMember(base::KeyedUnarchiver& coder) { return rgbColor(componentsInText(coder.decodeBytes("NSRGB"))); }
std::optional<gfx::Color> whiteMember(base::KeyedUnarchiver& coder) { return whiteColor(componentsInText(coder.decodeBytes("NSWhite"))); }
std::optional<gfx::Color> cmykMember(base::KeyedUnarchiver& coder) { return cmykColor(componentsInText(coder.decodeBytes("NSCMYK"))); }
std::optional<gfx::Color> componentsMember(base::KeyedUnarchiver& coder)
{
    return componentColor(componentsInText(coder.decodeBytes("NSComponents")));
}

// A catalog colour ("NSCatalogName", "NSColorName") carries the colour to
// use where the catalog is unknown, as here.
std::optional<gfx::Color> catalogFallback(base::KeyedUnarchiver& coder)
{
    if (auto fallback = coder.decodeObject("NSColor").objectAs<ArchivedColor>())
        return fallback->color;
    return std::nullopt;
}

std::optional<gfx::Color> colorOfSpace(base::KeyedUnarchiver& coder, int32_t space)
{
    switch (space) {
    case kCalibratedRGB:
    case kDeviceRGB:
        return rgbMember(coder);
    case kCalibratedWhite:
    case kDeviceWhite:
        return whiteMember(coder);
    case kDeviceCMYK:
        return cmykMember(coder);
    case kCatalog:
        return catalogFallback(coder);
    case kComponents:
        return componentsMember(coder);
    default:
        return std::nullopt;
    }
}

}

void ArchivedColor::initWithCoder(base::KeyedUnarchiver& coder)
{
    double alpha = coder.containsValue("UIAlpha") ? coder.decodeDouble("UIAlpha") : 1.0;
    if (coder.containsValue("UIRed")) {
        color = gfx::Color::rgb(coder.decodeDouble("UIRed"), coder.decodeDouble("UIGreen"), coder.decodeDouble("UIBlue"), alpha);
        return;
    }
    if (coder.containsValue("UIWhite")) {
        color = gfx::Color::grey(coder.decodeDouble("UIWhite"), alpha);
        return;
    }
    // Other writers keep only the colour space's own members. The space says
    // which; without it (or when its members are missing) whichever is there.
    std::optional<gfx::Color> read;
    if (coder.containsValue("NSColorSpace"))
        read = colorOfSpace(coder, coder.decodeInt32("NSColorSpace"));
    for (auto member : { rgbMember, whiteMember, cmykMember, componentsMember, catalogFallback }) {
        if (read || coder.failed())
            break;
        read = member(coder);
    }
    // A colour in a form not read here (a pattern) is drawn black.
    color = read.value_or(gfx::Color::black());
}

} // namespace ornivel
