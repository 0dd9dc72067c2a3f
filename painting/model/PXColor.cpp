// The engine's immutable colour in hue, saturation, brightness and alpha, and its conversions.
#include "painting/model/PXColor.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace px {

namespace {

// Holds a colour as four fractions and derives other colours from it. Factories and adjustments
// create instances through make, and the constructor behind it shares store with the decoder, so
// both paths narrow and clamp alike. Work on red, green and blue converts out of hue, saturation
// and brightness, computes there and comes back through colorWithRed. Adjustments return a new
// object and leave this one as it was.
const PXCodingRegistration<PXColor> registration("PXColor");

// Rounding to float first means the casts to float elsewhere, as in encodeWithPXCoder, lose
// nothing.
double narrowAndClamp(double value)
{
    return std::clamp(static_cast<double>(static_cast<float>(value)), 0.0, 1.0);
}

}

PXColor::PXColor(double hue, double saturation, double brightness, double alpha)
{
    store(hue, saturation, brightness, alpha);
}

void PXColor::store(double hue, double saturation, double brightness, double alpha)
{
    m_hue = narrowAndClamp(hue);
    m_saturation = narrowAndClamp(saturation);
    m_brightness = narrowAndClamp(brightness);
    m_alpha = narrowAndClamp(alpha);
}

PXColor::Ptr PXColor::make(double hue, double saturation, double brightness, double alpha)
{
    // copy() calls shared_from_this, which needs the object to be owned by a shared_ptr, as it is
    // here.
    return std::make_shared<PXColor>(hue, saturation, brightness, alpha);
}

PXColor::Ptr PXColor::colorWithHue(double hue, double saturation, double brightness, double alpha)
{
    return make(hue, saturation, brightness, alpha);
}

PXColor::Ptr PXColor::colorWithWhite(double white, double alpha)
{
    return make(0, 0, white, alpha);
}

PXColor::Ptr PXColor::colorWithRed(float red, float green, float blue, double alpha)
{
    PXHSV hsv = PXConvertRGBToHSV(red, green, blue);
    return make(hsv.hue, hsv.saturation, hsv.value, alpha);
}

PXColor::Ptr PXColor::randomColor()
{
    // Separate statements fix the order of the draws; the evaluation order of function arguments
    // is unspecified in C++.
    float hue = PXRandomFraction();
    float saturation = PXRandomFraction();
    float brightness = PXRandomFraction();
    float r = PXRandomFraction();
    // Alpha stays in the upper half: a draw of 0 gives 0.5, a draw of 0.5 gives 0.75.
    return make(hue, saturation, brightness, 0.5 + 0.5 * r);
}

// A key that is absent or has no float reading counts as 0, so a dictionary without "alpha" gives
// a fully transparent colour.
PXColor::Ptr PXColor::colorWithDictionary(const PXDictionary& dictionary)
{
    auto component = [&](const char* key) -> double {
        auto found = dictionary.find(key);
        if (found == dictionary.end())
            return 0;
        return static_cast<float>(found->second.floatReading().value_or(0));
    };
    return make(component("hue"), component("saturation"), component("brightness"), component("alpha"));
}

// Reads the layout colorData writes. A component whose two bytes are not both there is 0, so six
// bytes give hue, saturation and brightness with alpha 0; bytes past the eighth are ignored.
PXColor::Ptr PXColor::colorWithData(const PXBytes& data)
{
    auto component = [&](size_t index) -> double {
        if (data.size() < index * 2 + 2)
            return 0;
        unsigned value = data[index * 2] | (unsigned(data[index * 2 + 1]) << 8);
        return value / 65535.0;
    };
    return make(component(0), component(1), component(2), component(3));
}

PXColor::Ptr PXColor::blackColor() { return make(0, 0, 0, 1); }
// Brightness is 0.25, not one half, so this is a dark grey: hexValue gives #404040.
PXColor::Ptr PXColor::grayColor() { return make(0, 0, 0.25, 1); }
PXColor::Ptr PXColor::whiteColor() { return make(0, 0, 1, 1); }
PXColor::Ptr PXColor::redColor() { return colorWithRed(1, 0, 0, 1); }
PXColor::Ptr PXColor::greenColor() { return colorWithRed(0, 1, 0, 1); }
PXColor::Ptr PXColor::blueColor() { return colorWithRed(0, 0, 1, 1); }
PXColor::Ptr PXColor::cyanColor() { return colorWithRed(0, 1, 1, 1); }
PXColor::Ptr PXColor::magentaColor() { return colorWithRed(1, 0, 1, 1); }
PXColor::Ptr PXColor::yellowColor() { return colorWithRed(1, 1, 0, 1); }

float PXColor::red() const
{
    return PXConvertHSVToRGB(float(m_hue), float(m_saturation), float(m_brightness)).red;
}

float PXColor::green() const
{
    return PXConvertHSVToRGB(float(m_hue), float(m_saturation), float(m_brightness)).green;
}

float PXColor::blue() const
{
    return PXConvertHSVToRGB(float(m_hue), float(m_saturation), float(m_brightness)).blue;
}

PXColor::Ptr PXColor::colorWithAlphaComponent(double alpha) const
{
    return make(m_hue, m_saturation, m_brightness, alpha);
}

PXColor::Ptr PXColor::desaturated() const
{
    // The hue is kept although it no longer shows, and it still counts in comparisons and in the
    // hash.
    return make(m_hue, 0, m_brightness, m_alpha);
}

PXColor::Ptr PXColor::inverted() const
{
    PXRGB rgb = PXConvertHSVToRGB(float(m_hue), float(m_saturation), float(m_brightness));
    return colorWithRed(1 - rgb.red, 1 - rgb.green, 1 - rgb.blue, m_alpha);
}

PXColor::Ptr PXColor::complement() const
{
    // Same sum as inverted(), but each getter does its own conversion.
    return colorWithRed(1 - red(), 1 - green(), 1 - blue(), m_alpha);
}

// The hue shift is added and wraps round the colour circle, while the other two shifts are
// relative: saturation 0.5 with a shift of 0.2 becomes 0.6, and a saturation of 0 stays 0 whatever
// the shift.
PXColor::Ptr PXColor::adjustHue(float hueShift, float saturationShift, float brightnessShift) const
{
    float hue = static_cast<float>(m_hue + hueShift);
    // fmod works on the absolute value, so negative hues are mirrored back on the next line: 1.25
    // gives 0.25, and -0.25 gives 1 - 0.25 = 0.75.
    float fraction = std::fmod(std::fabs(hue), 1.0f);
    double newHue = hue < 0 ? 1 - fraction : fraction;
    double saturation = std::clamp(m_saturation * (1 + saturationShift), 0.0, 1.0);
    double brightness = std::clamp(m_brightness * (1 + brightnessShift), 0.0, 1.0);
    return make(newHue, saturation, brightness, m_alpha);
}

PXColor::Ptr PXColor::colorBalanceRed(float redShift, float greenShift, float blueShift) const
{
    PXRGB rgb = PXConvertHSVToRGB(float(m_hue), float(m_saturation), float(m_brightness));
    // Each channel is clamped before the conversion, since the clamp in store acts on hue,
    // saturation and brightness and could not limit a single channel. Red 0.9 with a shift of 0.3
    // becomes 1.
    return colorWithRed(std::clamp(rgb.red + redShift, 0.0f, 1.0f), std::clamp(rgb.green + greenShift, 0.0f, 1.0f),
        std::clamp(rgb.blue + blueShift, 0.0f, 1.0f), m_alpha);
}

// Fraction 0 gives this colour and 1 gives the other. Channels are mixed without weighting by
// alpha, so a fully transparent colour still tints the result.
PXColor::Ptr PXColor::blendedColorWithFraction(float fraction, const PXColor& other) const
{
    PXRGB mine = PXConvertHSVToRGB(float(m_hue), float(m_saturation), float(m_brightness));
    PXRGB theirs = PXConvertHSVToRGB(float(other.m_hue), float(other.m_saturation), float(other.m_brightness));
    auto mix = [&](float a, float b) { return fraction * b + (1 - fraction) * a; };
    double alpha = double(fraction) * other.m_alpha + (1 - double(fraction)) * m_alpha;
    return colorWithRed(mix(mine.red, theirs.red), mix(mine.green, theirs.green), mix(mine.blue, theirs.blue), alpha);
}

PXColor::Ptr PXColor::adjustColor(const std::function<Ptr(const PXColor&)>& block) const
{
    return block(*this);
}

gfx::Color PXColor::UIColor() const
{
    return gfx::Color::hsb(m_hue, m_saturation, m_brightness, m_alpha);
}

gfx::Color PXColor::opaqueUIColor() const
{
    return gfx::Color::hsb(m_hue, m_saturation, m_brightness, 1);
}

void PXColor::set(cairo_t* context) const
{
    cairo_set_source_rgba(context, red(), green(), blue(), m_alpha);
}

void PXColor::drawSwatchInRect(cairo_t* context, const gfx::Rect& rect) const
{
    // The backdrop is white with a black triangle over the half at the rectangle's origin, so a
    // translucent colour shows two shades and an opaque one hides both. The colour itself is set
    // after the restore and remains the context's source on return.
    cairo_save(context);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(context);
    cairo_set_source_rgb(context, 0, 0, 0);
    cairo_move_to(context, rect.origin.x, rect.origin.y);
    cairo_line_to(context, rect.origin.x + rect.size.width, rect.origin.y);
    cairo_line_to(context, rect.origin.x, rect.origin.y + rect.size.height);
    cairo_close_path(context);
    cairo_fill(context);
    cairo_restore(context);
    set(context);
    cairo_rectangle(context, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_fill(context);
}

PXDictionary PXColor::dictionary() const
{
    return { { "hue", PXValue(m_hue) }, { "saturation", PXValue(m_saturation) },
        { "brightness", PXValue(m_brightness) }, { "alpha", PXValue(m_alpha) } };
}

PXBytes PXColor::colorData() const
{
    PXBytes bytes;
    for (double component : { m_hue, m_saturation, m_brightness, m_alpha }) {
        // The cast truncates, and components within 0 to 1 always fit 16 bits: 0.5 gives 32767,
        // stored as FF 7F, which reads back as slightly less than 0.5.
        auto value = static_cast<uint16_t>(component * 65535);
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    }
    return bytes;
}

std::string PXColor::hexValue() const
{
    // Adding 0.5 rounds to the nearest step: 0.5 gives 128, written as 80.
    auto byte = [](float component) { return static_cast<unsigned>(static_cast<int>(component * 255 + 0.5)); };
    // Exactly room for the number sign, six digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof(text), "#%.2x%.2x%.2x", byte(red()), byte(green()), byte(blue()));
    return text;
}

std::string PXColor::description() const
{
    char text[128];
    std::snprintf(text, sizeof(text), "<PXColor: %p>: H: %f, S: %f, V:%f, A: %f",
        static_cast<const void*>(this), m_hue, m_saturation, m_brightness, m_alpha);
    return text;
}

// Packs the components in steps of 1/256. A component of 1 gives 256, one bit more than its field,
// which runs into the field above, or is shifted out for hue. Different colours may therefore
// share a hash, but equal ones always agree.
size_t PXColor::hash() const
{
    auto field = [](double component) { return static_cast<uint32_t>(static_cast<int>(component * 256)); };
    uint32_t packed = (field(m_hue) << 24) | (field(m_saturation) << 16) | (field(m_brightness) << 8) | field(m_alpha);
    // Passing through signed types extends the sign: from hue 0.5 up, short of 1, the top bit is
    // set and a 64-bit result has its upper half filled with ones.
    return static_cast<size_t>(static_cast<int64_t>(static_cast<int32_t>(packed)));
}

bool PXColor::operator==(const PXColor& other) const
{
    // Exact comparison of the stored components, not of the visible result: two blacks with
    // different hues are unequal.
    return m_hue == other.m_hue && m_saturation == other.m_saturation && m_brightness == other.m_brightness
        && m_alpha == other.m_alpha;
}

bool PXColor::isEqualToObject(const PXCoding& other) const
{
    // The cast gives null for an object of another type, which then compares as unequal.
    auto color = dynamic_cast<const PXColor*>(&other);
    return color && *this == *color;
}

void PXColor::encodeWithPXCoder(PXCoder& coder, bool) const
{
    // These one-letter keys must match updateWithPXDecoder; dictionary() uses full words instead.
    coder.encodeFloat(static_cast<float>(m_hue), "h");
    coder.encodeFloat(static_cast<float>(m_saturation), "s");
    coder.encodeFloat(static_cast<float>(m_brightness), "b");
    coder.encodeFloat(static_cast<float>(m_alpha), "a");
}

void PXColor::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    // Going through store clamps decoded values too.
    store(decoder.decodeFloatForKey("h"), decoder.decodeFloatForKey("s"), decoder.decodeFloatForKey("b"),
        decoder.decodeFloatForKey("a"));
}

}
