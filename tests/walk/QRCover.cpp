// Whether the layers above a side's QR code may hide it, judged from their frames and pictures.
#include "tests/walk/QRCover.h"

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Rect.h"

#include <algorithm>

namespace walk {

namespace {

using ornivel::CardSideLayerContents;

// A view's bounds, centred on `center` and turned by `transform` about it,
// as a point of the card.
gfx::Point onCard(gfx::Point inBounds, const gfx::Rect& bounds, gfx::Point center, const gfx::AffineTransform& transform)
{
    auto turned = transform.apply(gfx::Point { inBounds.x - bounds.center().x, inBounds.y - bounds.center().y });
    return { center.x + turned.x, center.y + turned.y };
}

gfx::Rect frameOnCard(const gfx::Rect& bounds, gfx::Point center, const gfx::AffineTransform& transform)
{
    auto around = transform.apply(gfx::Rect { -bounds.size.width / 2, -bounds.size.height / 2, bounds.size.width, bounds.size.height });
    return { center.x + around.origin.x, center.y + around.origin.y, around.size.width, around.size.height };
}

bool isShown(const CardSideLayerContents& layer)
{
    return layer.record && layer.record->visible && (!layer.attributes || layer.attributes->alpha > 0);
}

bool isShownCode(const CardSideLayerContents& layer)
{
    return isShown(layer) && layer.record->layerName == "QR" && !layer.image.isNull() && layer.attributes;
}

// Any pixel of the picture that is not clear, placed as its view places it,
// inside `code` (widened by a pixel's reach on the card, so a pixel whose
// centre falls just outside still counts).
bool pictureReaches(const CardSideLayerContents& layer, const gfx::Rect& code)
{
    auto& image = layer.image;
    auto& place = *layer.attributes;
    if (!frameOnCard(place.bounds, place.center, place.transform).intersects(code))
        return false;
    double across = place.bounds.size.width / std::max(1, image.pixelWidth());
    double down = place.bounds.size.height / std::max(1, image.pixelHeight());
    auto reach = frameOnCard({ 0, 0, across, down }, {}, place.transform).size;
    auto widened = code.insetBy(-reach.width, -reach.height);
    for (int row = 0; row < image.pixelHeight(); ++row)
        for (int column = 0; column < image.pixelWidth(); ++column) {
            if ((image.pixelARGB(column, row) >> 24) == 0)
                continue;
            gfx::Point centre { place.bounds.origin.x + (column + 0.5) * across, place.bounds.origin.y + (row + 0.5) * down };
            if (widened.contains(onCard(centre, place.bounds, place.center, place.transform)))
                return true;
        }
    return false;
}

bool mayCover(const CardSideLayerContents& layer, const gfx::Rect& code)
{
    if (!isShown(layer))
        return false;
    if (layer.label) {
        if (layer.label->text && layer.label->text->empty())
            return false;
        return frameOnCard(layer.label->viewBounds, layer.label->viewCenter, layer.label->viewTransform).intersects(code);
    }
    if (layer.hasLabelArchive || !layer.attributes)
        return true;
    if (layer.image.isNull())
        return false;
    return pictureReaches(layer, code);
}

}

bool showsUncoveredQRCode(const ornivel::CardSideContents& side, std::optional<gfx::Size> card)
{
    for (size_t index = 0; index < side.layers.size(); ++index) {
        auto& layer = side.layers[index];
        if (!isShownCode(layer))
            continue;
        auto code = frameOnCard(layer.attributes->bounds, layer.attributes->center, layer.attributes->transform);
        // Half a point of slack for the rounding of a frame that reaches the card's edge.
        if (card && !gfx::Rect { { 0, 0 }, *card }.insetBy(-0.5, -0.5).contains(code))
            return false;
        for (size_t above = 0; above < index; ++above)
            if (mayCover(side.layers[above], code))
                return false;
        return true;
    }
    return false;
}

}
