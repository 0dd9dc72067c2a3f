#pragma once

#include "platform/gfx/Rect.h"
#include "platform/kit/QRDocument.h"

// How large a QR code must stand on a card side so that it still reads once
// the side is scaled down to its export picture (1050 × 600 or 1004 × 650
// pixels). A side is saved at one pixel a point and scaled once more for the
// export; a code whose modules come out near two pixels there blurs into its
// neighbours, more so with rounded or dotted modules.
namespace ornivel {
namespace qrexport {

// The fewest export pixels a module may get.
inline constexpr double kMinimumModulePixels = 2.5;

// Modules across the whole picture of the code: the symbol, the quiet zone
// and the style's extra margin.
int modulesAcross(const kit::QRDocument&);

// Export pixels per point of a card side of this size: the export of the
// side's shape (EU for EU proportions, else US), filled or fitted as the
// export draws it. 0 for an empty side.
double exportPixelsPerPoint(gfx::Size side);

// `frame` (in the side's points) grown about its centre, in proportion, so
// that each of `modulesAcross` modules gets at least kMinimumModulePixels on
// the export; unchanged when it is large enough already. A frame that lay
// on the side is moved back onto it when growing pushed it over an edge.
gfx::Rect legibleFrame(const gfx::Rect& frame, int modulesAcross, gfx::Size side);

}

} // namespace ornivel
