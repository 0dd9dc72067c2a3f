// Colours in grey, RGB or pattern form, the named colours and their conversions.
#include "platform/gfx/Color.h"

#include "platform/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gfx {

// Stores a colour as a model tag, up to three components and an alpha, and converts it on request.
// The factories fill just the components their model uses, so readers must look at the model
// before the numbers. rgba() is the common step for hsba() and premultipliedARGB32(): it widens
// grey to three channels and gives nothing for patterns, for which hsba() also gives nothing and
// premultipliedARGB32() falls back to black. Values outside 0…1 survive in storage and are clamped
// only in hsb() input and in the 8-bit form.
Color Color::rgb(double red, double green, double blue, double alpha)
{
    Color c;
    c.m_model = ColorSpaceModel::RGB;
    c.m_c0 = red;
    c.m_c1 = green;
    c.m_c2 = blue;
    c.m_alpha = alpha;
    return c;
}

Color Color::rgb8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
{
    return rgb(red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0);
}

Color Color::grey(double white, double alpha)
{
    Color c;
    c.m_model = ColorSpaceModel::Monochrome;
    c.m_c0 = white;
    c.m_alpha = alpha;
    return c;
}

Color Color::hsb(double hue, double saturation, double brightness, double alpha)
{
    // Keeps the fractional part, so 1.25 becomes 0.25, -0.25 becomes 0.75, and 1 becomes 0, which
    // is red again.
    double h = hue - std::floor(hue);
    double s = std::clamp(saturation, 0.0, 1.0);
    double v = std::clamp(brightness, 0.0, 1.0);
    // Without saturation the hue has no effect. The result is still stored as RGB, so it does not
    // equal grey() of the same brightness.
    if (s == 0)
        return rgb(v, v, v, alpha);
    double sector = h * 6;
    // A tiny negative hue can round to h = 1 above, making the sector 6; the remainder brings it
    // back to sector 0.
    int i = static_cast<int>(std::floor(sector)) % 6;
    double f = sector - std::floor(sector);
    // p is the lowest channel, q falls and t rises across a sector. Hue 0.25 at full saturation
    // and brightness gives sector 1.5, so i = 1, f = 0.5, q = 0.5 and the colour (0.5, 1, 0).
    double p = v * (1 - s);
    double q = v * (1 - s * f);
    double t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return rgb(v, t, p, alpha);
    case 1: return rgb(q, v, p, alpha);
    case 2: return rgb(p, v, t, alpha);
    case 3: return rgb(p, q, v, alpha);
    case 4: return rgb(t, p, v, alpha);
    default: return rgb(v, p, q, alpha);
    }
}

Color Color::pattern(const Image& image)
{
    Color c;
    c.m_model = ColorSpaceModel::Pattern;
    c.m_alpha = 1;
    // Copies of the colour share this one constant Image object.
    c.m_pattern = std::make_shared<const Image>(image);
    return c;
}

Color Color::clear() { return grey(0, 0); }
Color Color::black() { return grey(0); }
Color Color::white() { return grey(1); }
Color Color::darkGray() { return grey(1.0 / 3.0); }
Color Color::gray() { return grey(0.5); }
Color Color::lightGray() { return grey(2.0 / 3.0); }
Color Color::darkText() { return grey(0); }
Color Color::lightText() { return grey(1, 0.6); }
Color Color::red() { return rgb(1, 0, 0); }
Color Color::green() { return rgb(0, 1, 0); }
Color Color::blue() { return rgb(0, 0, 1); }
Color Color::cyan() { return rgb(0, 1, 1); }
Color Color::yellow() { return rgb(1, 1, 0); }
Color Color::magenta() { return rgb(1, 0, 1); }
Color Color::orange() { return rgb(1, 0.5, 0); }
Color Color::purple() { return rgb(0.5, 0, 0.5); }
Color Color::brown() { return rgb(0.6, 0.4, 0.2); }
Color Color::systemBlue() { return rgb(0, 122 / 255.0, 1); }
Color Color::label() { return grey(0); }
Color Color::secondaryLabel() { return rgb(60 / 255.0, 60 / 255.0, 67 / 255.0, 0.6); }
Color Color::systemBackground() { return grey(1); }

size_t Color::numberOfComponents() const
{
    switch (m_model) {
    case ColorSpaceModel::Monochrome: return 2;
    case ColorSpaceModel::RGB: return 4;
    case ColorSpaceModel::Pattern: return 1;
    }
    return 1;
}

// The list's length must stay equal to numberOfComponents() for each model.
std::vector<double> Color::components() const
{
    switch (m_model) {
    case ColorSpaceModel::Monochrome: return { m_c0, m_alpha };
    case ColorSpaceModel::RGB: return { m_c0, m_c1, m_c2, m_alpha };
    case ColorSpaceModel::Pattern: return { m_alpha };
    }
    return {};
}

std::optional<RGBA> Color::rgba() const
{
    switch (m_model) {
    case ColorSpaceModel::Monochrome: return RGBA { m_c0, m_c0, m_c0, m_alpha };
    case ColorSpaceModel::RGB: return RGBA { m_c0, m_c1, m_c2, m_alpha };
    case ColorSpaceModel::Pattern: return std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> Color::whiteComponent() const
{
    if (m_model != ColorSpaceModel::Monochrome)
        return std::nullopt;
    return m_c0;
}

std::optional<Color::HSBA> Color::hsba() const
{
    auto c = rgba();
    if (!c)
        return std::nullopt;
    double maxC = std::max({ c->red, c->green, c->blue });
    double minC = std::min({ c->red, c->green, c->blue });
    double delta = maxC - minC;
    double hue = 0;
    // Greys have no spread between channels; they keep hue 0, and the division by delta is
    // avoided.
    if (delta > 0) {
        if (maxC == c->red)
            hue = std::fmod((c->green - c->blue) / delta, 6.0);
        else if (maxC == c->green)
            hue = (c->blue - c->red) / delta + 2;
        else
            hue = (c->red - c->green) / delta + 4;
        // The hue so far counts sixths of the circle, and is negative when red leads and blue
        // exceeds green. For (1, 0, 0.5) it is -0.5, then -0.083, and adding 1 gives 0.917.
        hue /= 6;
        if (hue < 0)
            hue += 1;
    }
    // Black would divide by zero here, so its saturation is 0.
    double saturation = maxC > 0 ? delta / maxC : 0;
    return HSBA { hue, saturation, maxC, c->alpha };
}

Color Color::withAlpha(double alpha) const
{
    Color c = *this;
    c.m_alpha = alpha;
    return c;
}

uint32_t Color::premultipliedARGB32() const
{
    // A pattern has no single colour, so it counts as black at its own alpha.
    auto c = rgba().value_or(RGBA { 0, 0, 0, m_alpha });
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    double a = std::clamp(c.alpha, 0.0, 1.0);
    // Colours are multiplied by the unrounded alpha and rounded once. rgb(1, 0.5, 0) at alpha 0.5
    // gives 0x80804000: 127.5 rounds to 128 and 63.75 to 64.
    return byte(a) << 24 | byte(c.red * a) << 16 | byte(c.green * a) << 8 | byte(c.blue * a);
}

bool Color::operator==(const Color& other) const
{
    // Components are compared exactly, with no tolerance, and alpha counts for patterns too.
    if (m_model != other.m_model || m_alpha != other.m_alpha)
        return false;
    switch (m_model) {
    case ColorSpaceModel::Monochrome: return m_c0 == other.m_c0;
    case ColorSpaceModel::RGB: return m_c0 == other.m_c0 && m_c1 == other.m_c1 && m_c2 == other.m_c2;
    // Sharing the same Image object settles it at once; otherwise the two images are compared by
    // their own equality.
    case ColorSpaceModel::Pattern: return m_pattern == other.m_pattern || (m_pattern && other.m_pattern && *m_pattern == *other.m_pattern);
    }
    return false;
}

std::string Color::description() const
{
    // Four %g numbers of at most 13 characters each fit with the words in 96 bytes. %g keeps six
    // significant digits, so darkGray() reads "grey 0.333333 alpha 1" and nearly equal colours can
    // give the same text.
    char buffer[96];
    switch (m_model) {
    case ColorSpaceModel::Monochrome:
        std::snprintf(buffer, sizeof buffer, "grey %g alpha %g", m_c0, m_alpha);
        break;
    case ColorSpaceModel::RGB:
        std::snprintf(buffer, sizeof buffer, "rgb %g %g %g alpha %g", m_c0, m_c1, m_c2, m_alpha);
        break;
    case ColorSpaceModel::Pattern:
        std::snprintf(buffer, sizeof buffer, "pattern alpha %g", m_alpha);
        break;
    }
    return buffer;
}

}
