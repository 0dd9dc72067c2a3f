// A typeface at a point size, its metrics and the system fonts.
#include "platform/gfx/Font.h"

#include "platform/gfx/FontFace.h"
#include "platform/gfx/FontMap.h"

#include <pango/pango.h>

#include <algorithm>
#include <array>
#include <map>

namespace gfx {

namespace {

// The system font's faces by weight; the font map draws them.
constexpr std::array<const char*, 9> systemFontNames {
    ".SFUI-Ultralight",
    ".SFUI-Thin",
    ".SFUI-Light",
    ".SFUI-Regular",
    ".SFUI-Medium",
    ".SFUI-Semibold",
    ".SFUI-Bold",
    ".SFUI-Heavy",
    ".SFUI-Black",
};

}

Font::Font(std::shared_ptr<const FontFace> face, double pointSize)
    : m_face(std::move(face))
    , m_pointSize(pointSize)
{
}

std::optional<Font> Font::withName(std::string_view name, double pointSize)
{
    auto face = FontMap::shared().resolve(name);
    if (!face)
        return std::nullopt;
    return Font(std::move(face), pointSize);
}

Font Font::named(std::string_view name, double pointSize)
{
    return Font(FontMap::shared().resolveOrDefault(name), pointSize);
}

Font Font::systemFont(double pointSize, FontWeight weight)
{
    return named(systemFontNames[static_cast<size_t>(weight)], pointSize);
}

Font Font::boldSystemFont(double pointSize)
{
    return systemFont(pointSize, FontWeight::Bold);
}

Font Font::italicSystemFont(double pointSize)
{
    return named(".SFUI-Italic", pointSize);
}

Font Font::defaultFont(double pointSize)
{
    return Font(FontMap::shared().defaultFace(), pointSize);
}

std::vector<std::string> Font::familyNames()
{
    std::vector<std::string> families;
    for (auto& entry : FontMap::shared().entries()) {
        if (!entry.name.starts_with('.'))
            families.push_back(entry.family);
    }
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

std::vector<std::string> Font::fontNames(std::string_view familyName)
{
    std::vector<std::string> names;
    for (auto& entry : FontMap::shared().entries()) {
        if (entry.family == familyName && !entry.name.starts_with('.'))
            names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

Font Font::withSize(double pointSize) const
{
    return Font(m_face, pointSize);
}

const std::string& Font::fontName() const { return m_face->name(); }
const std::string& Font::familyName() const { return m_face->familyName(); }
bool Font::isResolved() const { return m_face->isResolved(); }

double Font::ascender() const { return m_face->metrics().ascender * m_pointSize; }
double Font::descender() const { return m_face->metrics().descender * m_pointSize; }
double Font::leading() const { return m_face->metrics().leading * m_pointSize; }
double Font::lineHeight() const { return ascender() - descender() + leading(); }
double Font::capHeight() const { return m_face->metrics().capHeight * m_pointSize; }
double Font::xHeight() const { return m_face->metrics().xHeight * m_pointSize; }
double Font::underlinePosition() const { return m_face->metrics().underlinePosition * m_pointSize; }
double Font::underlineThickness() const { return m_face->metrics().underlineThickness * m_pointSize; }

PangoFontDescription* Font::createPangoDescription() const
{
    PangoFontDescription* description = pango_font_description_copy(m_face->pangoDescription());
    pango_font_description_set_absolute_size(description, std::max(0.0, m_pointSize) * PANGO_SCALE);
    return description;
}

bool Font::operator==(const Font& other) const
{
    return m_pointSize == other.m_pointSize
        && (m_face == other.m_face || (m_face->name() == other.m_face->name() && m_face->isResolved() == other.m_face->isResolved()));
}

}
