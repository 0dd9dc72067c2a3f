// The text-label archive.
#include "storage/TextLabelAttributes.h"

#include "storage/ArchivedFont.h"
#include "storage/ArchivedShadow.h"
#include "storage/CardArchives.h"
#include "storage/ColorText.h"

#include "platform/gfx/GeometryText.h"

namespace ornivel {
namespace {

// Converts a text label's attributes to a keyed dictionary and to archive bytes, and back. Saving
// runs archivedData through dictionary(); loading runs fromArchivedData through fromDictionary,
// which checks the required keys before it reads anything. The key strings appear in both
// directions and must stay the same in both, or stored labels lose values or stop loading. Errors
// raised here share one domain and code and differ only in their description, while errors from
// unarchiving pass through unchanged.
base::Error labelError(std::string description)
{
    return base::Error::withDescription("CardStorage", 3, std::move(description));
}

// A value of another type counts as absent, so a damaged optional text does not make the whole
// label fail.
std::optional<std::string> optionalString(const base::Dictionary& dictionary, std::string_view key)
{
    if (auto* text = dictionary[key].string())
        return *text;
    return std::nullopt;
}

}

base::Dictionary TextLabelAttributes::dictionary() const
{
    base::Dictionary d;
    d.set("viewTransformView", gfx::stringFromAffineTransform(viewTransform));
    d.set("viewCenterView", gfx::stringFromPoint(viewCenter));
    d.set("viewFrameView", gfx::stringFromRect(viewBounds));
    d.set("labelFrameView", gfx::stringFromRect(labelBounds));
    // Text and fontName are optional in the struct, but fromDictionary requires their keys. Both
    // must be set before saving, even if to an empty string, for the archive to load again.
    if (text)
        d.set("labelText", *text);
    if (textColor)
        d.set("labelTextColor", *textColor);
    // This font is stored apart from "labelTextFontName" and "labelTextFontSize"; nothing here
    // keeps the two in agreement, so code that changes a label's font has to update both.
    if (font)
        d.set("labelTextFont", std::make_shared<ArchivedFont>(font->fontName, font->pointSize));
    if (textAlignment)
        d.set("labelTextAlignment", *textAlignment);
    if (fontName)
        d.set("labelTextFontName", *fontName);
    if (textShadow)
        d.set("labelTextShadow", std::make_shared<ArchivedShadow>(*textShadow));
    d.set("labelTextAlpha", textAlpha);
    d.set("labelTextFontSize", fontSize);
    d.set("labelShadowOffsetX", shadowOffsetX);
    d.set("labelShadowOffsetY", shadowOffsetY);
    if (strokeColor)
        d.set("labelStrokeColor", *strokeColor);
    if (strokeTransparency)
        d.set("labelStrokeTransparency", *strokeTransparency);
    if (shadowTransparency)
        d.set("labelShadowTransparency", *shadowTransparency);
    if (underlineStyle)
        d.set("labelTextUnderlineStyle", *underlineStyle);
    if (strokeSize)
        d.set("labelStrokeSize", *strokeSize);
    if (shadowSize)
        d.set("labelShadowSize", *shadowSize);
    if (shadowColor)
        d.set("labelShadowColorTransparent", *shadowColor);
    return d;
}

base::Result<TextLabelAttributes> TextLabelAttributes::fromDictionary(const base::Dictionary& d)
{
    // This loop must stay ahead of the assignments below, which dereference string() without a
    // test. It checks that each value is text, not that the geometry can be parsed, and an empty
    // string passes.
    for (auto key : { "viewFrameView", "viewCenterView", "viewTransformView", "labelFrameView", "labelText", "labelTextFontName" }) {
        if (!d[key].string())
            return labelError(std::string("The label archive lacks the text \"") + key + "\".");
    }
    // These four are written on every save, so a missing one means the dictionary did not come
    // from dictionary() as it stands.
    for (auto key : { "labelTextAlpha", "labelTextFontSize", "labelShadowOffsetX", "labelShadowOffsetY" }) {
        if (!d[key].isNumber())
            return labelError(std::string("The label archive lacks the number \"") + key + "\".");
    }
    TextLabelAttributes a;
    a.viewBounds = gfx::rectFromString(*d["viewFrameView"].string());
    a.viewCenter = gfx::pointFromString(*d["viewCenterView"].string());
    a.viewTransform = gfx::affineTransformFromString(*d["viewTransformView"].string());
    a.labelBounds = gfx::rectFromString(*d["labelFrameView"].string());
    a.text = optionalString(d, "labelText");
    a.textColor = optionalString(d, "labelTextColor");
    // A missing font or an object of another class leaves the field empty; the label still loads
    // with its separate font name and size.
    if (auto font = d["labelTextFont"].objectAs<ArchivedFont>())
        a.font = FontDescription { font->fontName, font->pointSize };
    // The number tests here and below keep "not stored" apart from a stored 0: a missing alignment
    // stays empty instead of becoming alignment 0.
    if (auto& alignment = d["labelTextAlignment"]; alignment.isNumber())
        a.textAlignment = alignment.integerValue();
    a.fontName = optionalString(d, "labelTextFontName");
    if (auto shadow = d["labelTextShadow"].objectAs<ArchivedShadow>())
        a.textShadow = shadow->shadow;
    a.textAlpha = d["labelTextAlpha"].doubleValue();
    a.fontSize = d["labelTextFontSize"].doubleValue();
    a.shadowOffsetX = d["labelShadowOffsetX"].doubleValue();
    a.shadowOffsetY = d["labelShadowOffsetY"].doubleValue();
    a.strokeColor = optionalString(d, "labelStrokeColor");
    if (auto& value = d["labelStrokeTransparency"]; value.isNumber())
        a.strokeTransparency = value.doubleValue();
    // Read as a float to match the 32-bit field, so a value written from this struct compares
    // equal after loading.
    if (auto& value = d["labelShadowTransparency"]; value.isNumber())
        a.shadowTransparency = value.floatValue();
    if (auto& value = d["labelTextUnderlineStyle"]; value.isNumber())
        a.underlineStyle = value.integerValue();
    if (auto& value = d["labelStrokeSize"]; value.isNumber())
        a.strokeSize = value.doubleValue();
    if (auto& value = d["labelShadowSize"]; value.isNumber())
        a.shadowSize = value.doubleValue();
    a.shadowColor = optionalString(d, "labelShadowColorTransparent");
    return a;
}

gfx::Color TextLabelAttributes::restoredShadowColor() const
{
    // An empty optional never equals "YES", so a label without a stored colour goes on to
    // colorFromHexText.
    if (shadowColor == "YES")
        return gfx::Color::clear();
    return colorFromHexText(shadowColor, 1.0);
}

std::optional<std::string> TextLabelAttributes::shadowColorText(const gfx::Color& color)
{
    // Only an alpha of exactly 0 gives "YES". A colour with alpha 0.3 is stored as its hex text,
    // and the 0.3 is not kept in it.
    if (color.alpha() == 0)
        return "YES";
    return hexString(color);
}

base::Result<base::Data> TextLabelAttributes::archivedData() const
{
    return cardarchives::archive(dictionary(), true);
}

// Loading can stop at three points: bytes that do not unarchive, a root that is not a dictionary,
// and a required key that is missing or of the wrong type. No partly filled label is returned in
// any of these cases.
base::Result<TextLabelAttributes> TextLabelAttributes::fromArchivedData(const base::Data& data)
{
    auto root = cardarchives::unarchive(data);
    if (!root)
        return root.error();
    auto* dictionary = root->dictionary();
    if (!dictionary)
        return labelError("The label archive is not a dictionary.");
    return fromDictionary(*dictionary);
}

} // namespace ornivel
