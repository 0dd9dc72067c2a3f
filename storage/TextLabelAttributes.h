#pragma once

#include "platform/base/Result.h"
#include "platform/base/Value.h"
#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Shadow.h"

#include <cstdint>
#include <optional>
#include <string>

// The text-label archive of a "Text" layer (file <layerID>Label.txt): what a
// text sticker shows and where, under 21 keys. An absent optional is a key
// left out of the archive.
namespace ornivel {

struct TextLabelAttributes {
    struct FontDescription {
        std::string fontName;
        double pointSize { 0 };
        bool operator==(const FontDescription&) const = default;
    };

    gfx::AffineTransform viewTransform;            // "viewTransformView"
    gfx::Point viewCenter;                         // "viewCenterView"
    gfx::Rect viewBounds;                          // "viewFrameView" (the label's bounds)
    gfx::Rect labelBounds;                         // "labelFrameView" (the text view's bounds)
    std::optional<std::string> text;               // "labelText"
    std::optional<std::string> textColor;          // "labelTextColor", colour text
    std::optional<FontDescription> font;           // "labelTextFont", an archived font
    std::optional<int64_t> textAlignment;          // "labelTextAlignment"
    std::optional<std::string> fontName;           // "labelTextFontName"
    std::optional<gfx::Shadow> textShadow;         // "labelTextShadow", an archived shadow
    double textAlpha { 1 };                        // "labelTextAlpha"
    double fontSize { 0 };                         // "labelTextFontSize"
    double shadowOffsetX { 0 };                    // "labelShadowOffsetX"
    double shadowOffsetY { 0 };                    // "labelShadowOffsetY"
    std::optional<std::string> strokeColor;        // "labelStrokeColor", colour text
    std::optional<double> strokeTransparency;      // "labelStrokeTransparency"
    std::optional<float> shadowTransparency;       // "labelShadowTransparency", 32-bit
    std::optional<int64_t> underlineStyle;         // "labelTextUnderlineStyle"
    std::optional<double> strokeSize;              // "labelStrokeSize"
    std::optional<double> shadowSize;              // "labelShadowSize"
    std::optional<std::string> shadowColor;        // "labelShadowColorTransparent", colour text

    // The dictionary in the order the keys are written.
    base::Dictionary dictionary() const;
    // Needs the keys a restore cannot do without (geometry, text, font name and
    // size, alpha, shadow offsets); the others are optional. "YES" under
    // "labelShadowColorTransparent" reads as a clear shadow colour.
    static base::Result<TextLabelAttributes> fromDictionary(const base::Dictionary&);
    // The shadow colour a restore sets: clear for "YES", else the colour text
    // (black when there is none).
    gfx::Color restoredShadowColor() const;
    // The text stored for a label layer's shadow colour: "YES" for a clear
    // colour (colour text has no alpha and would read back opaque), else
    // the colour text.
    static std::optional<std::string> shadowColorText(const gfx::Color&);

    base::Result<base::Data> archivedData() const;
    static base::Result<TextLabelAttributes> fromArchivedData(const base::Data&);

    bool operator==(const TextLabelAttributes&) const = default;
};

} // namespace ornivel
