#pragma once
#include "platform/gfx/Context.h"
#include "platform/gfx/Size.h"

namespace tools {

// Emblems and ornaments on a transparent ground ("vectorDesign<n>",
// "customVectorDesign<n>", "vectorQR<n>"): the card editor recolours vector
// designs by their alpha alone, so each reads as a silhouette too, with
// gaps rather than colour separating its parts, and a clear margin around
// it for the trim to the drawn pixels.
class VectorDesignPainter {
public:
    static constexpr int kFamilyCount = 25;

    // Design `seed` (from 1); custom layout icons use seeds past 183.
    static void paint(gfx::Context&, gfx::Size, int seed);
    // A QR code emblem for the icon tab: `style` 1 or 2.
    static void paintQrEmblem(gfx::Context&, gfx::Size, int style);
    // A preview tile: the design on a soft light ground.
    static void paintPreview(gfx::Context&, gfx::Size, int seed);
    static void paintQrPreview(gfx::Context&, gfx::Size, int style);
};

}
