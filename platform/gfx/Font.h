#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoFontDescription PangoFontDescription;

namespace gfx {

class FontFace;

// Weights of the system font, lightest first.
enum class FontWeight {
    UltraLight,
    Thin,
    Light,
    Regular,
    Medium,
    Semibold,
    Bold,
    Heavy,
    Black,
};

// A typeface at a point size: the platform's font object.
//
// Fonts are named as the designs name them, by PostScript-style face names
// ("Beuron-Regular", "AvenirNext-Medium", "Menlo-Bold"). A name is resolved
// through the font map (resources/fonts/fontmap.json), which stands each
// name the app uses for an installed free face of the same style; a name the
// map does not hold is looked up among the installed faces by PostScript
// name, then by family name, through fontconfig.
//
// `withName` answers "no such font" (nullopt) for a name that resolves to
// nothing, as the platform's font-by-name does. `named` never fails: such a
// name falls back to the default font, the regular system font
// (".SFUI-Regular", Roboto Regular), and the fallback is reported once per
// name through base::log.
//
// A value type; copies share the resolved face. Metrics are in points
// (y up: ascender positive, descender negative).
class Font {
public:
    static std::optional<Font> withName(std::string_view name, double pointSize);
    static Font named(std::string_view name, double pointSize);
    static Font systemFont(double pointSize, FontWeight = FontWeight::Regular);
    static Font boldSystemFont(double pointSize);
    static Font italicSystemFont(double pointSize);
    // The default font (see above) at a size.
    static Font defaultFont(double pointSize);

    // The font picker's catalogue: the families of the faces the app knows,
    // sorted, and the face names of a family, sorted. Faces whose names begin
    // with "." (the system font's) are not listed, as on the platform.
    static std::vector<std::string> familyNames();
    static std::vector<std::string> fontNames(std::string_view familyName);

    Font withSize(double pointSize) const;

    // The name the font was made with (for the default fallback, the
    // default font's name), its family name and its size.
    const std::string& fontName() const;
    const std::string& familyName() const;
    double pointSize() const { return m_pointSize; }

    double ascender() const;
    double descender() const;
    double leading() const;
    // ascender - descender + leading.
    double lineHeight() const;
    double capHeight() const;
    double xHeight() const;
    // Below the baseline when negative, as the platform reports it.
    double underlinePosition() const;
    double underlineThickness() const;

    // True when the name was resolved to a face (not the default fallback).
    bool isResolved() const;
    const FontFace& face() const { return *m_face; }
    // A new Pango description of this face at this size (caller frees it
    // with pango_font_description_free). Sizes are in points at 72 dpi, so
    // one point is one user-space unit.
    PangoFontDescription* createPangoDescription() const;

    // Same face and size.
    bool operator==(const Font&) const;

private:
    Font(std::shared_ptr<const FontFace>, double pointSize);

    std::shared_ptr<const FontFace> m_face;
    double m_pointSize { 0 };
};

}
