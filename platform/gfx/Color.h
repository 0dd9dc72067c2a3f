#pragma once

#include "platform/gfx/Forward.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gfx {

// How a colour stores its components. Grey colours keep (white, alpha), RGB
// colours (red, green, blue, alpha), pattern colours only alpha; the stored
// form is observable through components(), which colour texts depend on.
enum class ColorSpaceModel {
    Monochrome,
    RGB,
    Pattern,
};

struct RGBA {
    double red { 0 };
    double green { 0 };
    double blue { 0 };
    double alpha { 0 };
    bool operator==(const RGBA&) const = default;
};

// An immutable colour value. Default-constructed is the clear colour
// (grey 0, alpha 0). Components are kept as given (not clamped), as the
// platform's colours do for extended ranges.
class Color {
public:
    Color() = default;

    static Color rgb(double red, double green, double blue, double alpha = 1);
    static Color rgb8(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255);
    static Color grey(double white, double alpha = 1);
    // hue, saturation and brightness in 0…1 (hue wraps); stored as RGB.
    static Color hsb(double hue, double saturation, double brightness, double alpha = 1);
    // A colour that paints the image tiled from the user-space origin.
    static Color pattern(const Image&);

    // Named colours. Those the platform keeps as grey are grey here too
    // (black, white, clear, grey shades, dark and light text); the rest are RGB.
    static Color clear();
    static Color black();
    static Color white();
    static Color darkGray();   // grey 1/3
    static Color gray();       // grey 0.5
    static Color lightGray();  // grey 2/3
    static Color darkText();   // grey 0
    static Color lightText();  // grey 1, alpha 0.6
    static Color red();
    static Color green();
    static Color blue();
    static Color cyan();
    static Color yellow();
    static Color magenta();
    static Color orange();
    static Color purple();
    static Color brown();
    static Color systemBlue();  // the default tint (0, 0.478, 1)
    // The light-appearance values of the dynamic text and background colours.
    static Color label();             // grey 0
    static Color secondaryLabel();    // RGB (60, 60, 67) at alpha 0.6
    static Color systemBackground();  // grey 1

    ColorSpaceModel colorSpaceModel() const { return m_model; }
    // Number of stored components including alpha: 2 grey, 4 RGB, 1 pattern.
    size_t numberOfComponents() const;
    std::vector<double> components() const;
    double alpha() const { return m_alpha; }

    // Converts grey and RGB colours; nullopt for pattern colours.
    std::optional<RGBA> rgba() const;
    // Only grey colours answer (the platform converts nothing else here).
    std::optional<double> whiteComponent() const;
    // Hue, saturation, brightness, alpha of grey and RGB colours.
    struct HSBA { double hue, saturation, brightness, alpha; };
    std::optional<HSBA> hsba() const;

    Color withAlpha(double alpha) const;
    bool isPattern() const { return m_model == ColorSpaceModel::Pattern; }
    const Image* patternImage() const { return m_pattern.get(); }

    // Premultiplied 8-bit ARGB in one word (0xAARRGGBB), components clamped.
    uint32_t premultipliedARGB32() const;

    // Equal when the colour spaces and all components are equal (a grey and
    // an RGB colour that look the same are different colours); patterns are
    // equal when they share the image.
    bool operator==(const Color&) const;

    std::string description() const;

private:
    ColorSpaceModel m_model { ColorSpaceModel::Monochrome };
    double m_c0 { 0 };  // grey value, or red
    double m_c1 { 0 };  // green
    double m_c2 { 0 };  // blue
    double m_alpha { 0 };
    std::shared_ptr<const Image> m_pattern;
};

}
