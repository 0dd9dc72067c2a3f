// The layer attribute archive.
#include "storage/LayerAttributes.h"

#include "storage/CardArchives.h"
#include "storage/ColorText.h"

#include "platform/gfx/GeometryText.h"

namespace ornivel {
namespace {

// Converts one layer's attributes between the struct, a dictionary of texts and numbers, and
// archive bytes. Writing goes from struct to dictionary to bytes and reading goes back the same
// way, so both directions must agree on the keys. Geometry and alpha are required and their
// absence fails the read, while background and kind are optional. The background is held as colour
// text plus a separate alpha, which setCardBackground splits and cardBackground joins again.
constexpr const char* kBackgroundAlphaKey = "layerBackgroundColorAlpha";
constexpr const char* kLayerKindKey = "layerName";

base::Error attributeError(std::string description)
{
    return base::Error::withDescription("CardStorage", 2, std::move(description));
}

}

void LayerAttributes::setCardBackground(const std::optional<gfx::Color>& background, bool userDidChangeBackgroundColor)
{
    // Both members are emptied first, so nothing of an earlier background survives. Red at alpha
    // 0.5 then gives "#FF0000" and 0.5, opaque red the text alone.
    layerBackgroundColor.reset();
    layerBackgroundAlpha.reset();
    if (background && !(*background == gfx::Color::clear())) {
        layerBackgroundColor = hexString(background);
        if (layerBackgroundColor && background->alpha() < 1)
            layerBackgroundAlpha = background->alpha();
    } else if (userDidChangeBackgroundColor) {
        // The text by itself would read back as opaque black; the alpha of 0 beside it is what
        // keeps the card clear.
        layerBackgroundColor = hexString(gfx::Color::clear());
        layerBackgroundAlpha = 0.0;
    }
}

std::optional<gfx::Color> LayerAttributes::cardBackground() const
{
    if (!layerBackgroundColor)
        return std::nullopt;
    // A missing alpha means opaque, matching setCardBackground, which stores one only below 1. So
    // "#FF0000" alone gives solid red, and with 0.0 it gives clear without the text being parsed.
    double alpha = layerBackgroundAlpha.value_or(1.0);
    if (alpha <= 0)
        return gfx::Color::clear();
    return colorFromHexText(layerBackgroundColor, alpha);
}

base::Dictionary LayerAttributes::dictionary() const
{
    base::Dictionary dictionary;
    dictionary.set("transform", gfx::stringFromAffineTransform(transform));
    dictionary.set("center", gfx::stringFromPoint(center));
    dictionary.set("alpha", alpha);
    dictionary.set("bounds", gfx::stringFromRect(bounds));
    if (layerBackgroundColor)
        dictionary.set("layerBackgroundColor", *layerBackgroundColor);
    // The alpha is written only beside a text, because cardBackground ignores it without one.
    if (layerBackgroundColor && layerBackgroundAlpha)
        dictionary.set(kBackgroundAlphaKey, *layerBackgroundAlpha);
    if (layerKind)
        dictionary.set(kLayerKindKey, *layerKind);
    return dictionary;
}

base::Result<LayerAttributes> LayerAttributes::fromDictionary(const base::Dictionary& dictionary)
{
    auto* transform = dictionary["transform"].string();
    auto* center = dictionary["center"].string();
    auto* bounds = dictionary["bounds"].string();
    auto& alpha = dictionary["alpha"];
    // A missing entry and one of the wrong type are refused alike, before anything is parsed.
    if (!transform || !center || !bounds || !alpha.isNumber())
        return attributeError("The layer attributes lack transform, center, bounds or alpha.");
    LayerAttributes attributes;
    attributes.transform = gfx::affineTransformFromString(*transform);
    attributes.center = gfx::pointFromString(*center);
    attributes.bounds = gfx::rectFromString(*bounds);
    attributes.alpha = alpha.doubleValue();
    if (auto* text = dictionary["layerBackgroundColor"].string()) {
        attributes.layerBackgroundColor = *text;
        // An alpha that is not a number is passed over, and the colour then counts as opaque.
        if (auto& backgroundAlpha = dictionary[kBackgroundAlphaKey]; backgroundAlpha.isNumber())
            attributes.layerBackgroundAlpha = backgroundAlpha.doubleValue();
    } else {
        // Tells an absent colour, which leaves the flag false, from one that is present but not
        // text, which sets it.
        attributes.layerBackgroundUnreadable = !dictionary["layerBackgroundColor"].isNull();
    }
    // An archive without a kind still reads; layerKind just stays empty.
    if (auto* kind = dictionary[kLayerKindKey].string())
        attributes.layerKind = *kind;
    return attributes;
}

base::Result<base::Data> LayerAttributes::archivedData(bool requiresSecureCoding) const
{
    return cardarchives::archive(dictionary(), requiresSecureCoding);
}

// A decoding error is passed on unchanged, while a root of another type gets an error of its own.
base::Result<LayerAttributes> LayerAttributes::fromArchivedData(const base::Data& data)
{
    auto root = cardarchives::unarchive(data);
    if (!root)
        return root.error();
    auto* dictionary = root->dictionary();
    if (!dictionary)
        return attributeError("The layer attributes are not a dictionary.");
    return fromDictionary(*dictionary);
}

} // namespace ornivel
