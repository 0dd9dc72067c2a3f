// How large a QR code must stand on a card side to still read on the export picture.
#include "templates/QRExportSize.h"

#include "platform/kit/QRRenderer.h"
#include "templates/CardSize.h"

#include <algorithm>

namespace ornivel {
namespace qrexport {

int modulesAcross(const kit::QRDocument& document)
{
    if (document.size() == 0)
        return 0;
    return document.size() + 2 * (kit::QRRenderer::baseQuietZone + std::max(0, document.design.additionalQuietZone));
}

double exportPixelsPerPoint(gfx::Size side)
{
    if (side.width <= 0 || side.height <= 0)
        return 0;
    auto size = cardSizeForShape(side.width, side.height);
    const auto& spec = cardSizeSpec(size);
    double across = spec.width / side.width, down = spec.height / side.height;
    // EU exports cover the canvas, US exports fit into it.
    return size == CardSize::EU ? std::max(across, down) : std::min(across, down);
}

namespace {

// The shift that brings [low, high] back inside [0, limit] when growing
// pushed it over one edge; none when it is wider than the side itself.
double shiftInside(double low, double high, double limit)
{
    if (high - low > limit)
        return 0;
    if (low < 0)
        return -low;
    if (high > limit)
        return limit - high;
    return 0;
}

bool liesOn(const gfx::Rect& frame, gfx::Size side)
{
    return frame.minX() >= 0 && frame.minY() >= 0 && frame.maxX() <= side.width && frame.maxY() <= side.height;
}

}

gfx::Rect legibleFrame(const gfx::Rect& frame, int modulesAcross, gfx::Size side)
{
    double pixelsPerPoint = exportPixelsPerPoint(side);
    double shorter = std::min(frame.width(), frame.height());
    if (modulesAcross <= 0 || pixelsPerPoint <= 0 || shorter <= 0)
        return frame;
    double needed = kMinimumModulePixels * modulesAcross / pixelsPerPoint;
    if (shorter >= needed)
        return frame;
    double growth = needed / shorter;
    gfx::Size size { frame.width() * growth, frame.height() * growth };
    gfx::Rect grown { frame.midX() - size.width / 2, frame.midY() - size.height / 2, size.width, size.height };
    if (!liesOn(frame, side))
        return grown;
    return grown.offsetBy(shiftInside(grown.minX(), grown.maxX(), side.width), shiftInside(grown.minY(), grown.maxY(), side.height));
}

}

} // namespace ornivel
