// A resolved face: the app's name for it, the installed face that draws it, and its metrics.
#include "platform/gfx/FontFace.h"

#include "platform/gfx/TextLayoutPangoContext.h"

#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>

namespace gfx {

namespace {

std::string patternString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

// One unit of the face's em, measured from its tables: the cap and x
// heights, or the height of "H" and "x" where the tables lack them.
double heightFromTables(hb_font_t* font, hb_ot_metrics_tag_t tag, char32_t sample)
{
    hb_face_t* face = hb_font_get_face(font);
    unsigned upem = std::max(1u, hb_face_get_upem(face));
    hb_font_t* unscaled = hb_font_create(face);
    hb_font_set_scale(unscaled, int(upem), int(upem));
    double result = 0;
    hb_position_t position = 0;
    if (hb_ot_metrics_get_position(unscaled, tag, &position) && position > 0) {
        result = double(position) / upem;
    } else {
        hb_codepoint_t glyph = 0;
        hb_glyph_extents_t extents {};
        if (hb_font_get_nominal_glyph(unscaled, sample, &glyph) && hb_font_get_glyph_extents(unscaled, glyph, &extents))
            result = double(extents.y_bearing) / upem;
    }
    hb_font_destroy(unscaled);
    return result;
}

}

FontFace::FontFace(std::string name, std::string familyName, FontStyleClass styleClass, const std::string& pattern, bool resolved)
    : m_name(std::move(name))
    , m_familyName(std::move(familyName))
    , m_styleClass(styleClass)
    , m_resolved(resolved)
    , m_pattern(pattern)
{
    FcPattern* parsed = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!parsed)
        parsed = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    m_requestedFamily = patternString(parsed, FC_FAMILY);
    m_description = pango_fc_font_description_from_pattern(parsed, FALSE);
    FcPatternDestroy(parsed);
}

FontFace::~FontFace()
{
    pango_font_description_free(m_description);
}

const FontFace::Match& FontFace::match() const
{
    std::call_once(m_matchOnce, [this] {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(m_pattern.c_str()));
        if (!pattern)
            return;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* found = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        if (!found)
            return;
        m_match.family = patternString(found, FC_FAMILY);
        m_match.postScriptName = patternString(found, FC_POSTSCRIPT_NAME);
        m_match.file = patternString(found, FC_FILE);
        FcPatternGetInteger(found, FC_WEIGHT, 0, &m_match.weight);
        FcPatternGetInteger(found, FC_SLANT, 0, &m_match.slant);
        FcBool embolden = FcFalse;
        if (FcPatternGetBool(found, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
            m_match.embolden = embolden;
        FcPatternDestroy(found);
    });
    return m_match;
}

const FontFaceMetrics& FontFace::metrics() const
{
    std::call_once(m_metricsOnce, [this] {
        // Measured on a large size and scaled down, since layout is unhinted.
        constexpr double referenceSize = 1000;
        PangoFontDescription* description = pango_font_description_copy(m_description);
        pango_font_description_set_absolute_size(description, referenceSize * PANGO_SCALE);
        PangoFont* font = pango_context_load_font(textLayoutPangoContext(), description);
        pango_font_description_free(description);
        if (!font)
            return;
        PangoFontMetrics* metrics = pango_font_get_metrics(font, nullptr);
        auto unit = [](int value) { return double(value) / PANGO_SCALE / referenceSize; };
        m_metrics.ascender = unit(pango_font_metrics_get_ascent(metrics));
        m_metrics.descender = -unit(pango_font_metrics_get_descent(metrics));
        m_metrics.leading = std::max(0.0, unit(pango_font_metrics_get_height(metrics)) - m_metrics.ascender + m_metrics.descender);
        m_metrics.underlinePosition = unit(pango_font_metrics_get_underline_position(metrics));
        m_metrics.underlineThickness = unit(pango_font_metrics_get_underline_thickness(metrics));
        pango_font_metrics_unref(metrics);
        if (hb_font_t* hbFont = pango_font_get_hb_font(font)) {
            m_metrics.capHeight = heightFromTables(hbFont, HB_OT_METRICS_TAG_CAP_HEIGHT, U'H');
            m_metrics.xHeight = heightFromTables(hbFont, HB_OT_METRICS_TAG_X_HEIGHT, U'x');
        }
        if (m_metrics.capHeight <= 0)
            m_metrics.capHeight = m_metrics.ascender * 0.7;
        if (m_metrics.xHeight <= 0)
            m_metrics.xHeight = m_metrics.capHeight * 0.7;
        g_object_unref(font);
    });
    return m_metrics;
}

}
