#pragma once
#include "platform/gfx/Context.h"
#include "platform/gfx/Size.h"

namespace tools {

// Full-bleed wallpaper patterns for the card ("wp_<n>"): eighteen pattern
// families (mosaics, honeycombs, waves, plaids, terrazzo...) crossed with the
// design palettes, so every number gives a different, balanced picture.
class WallpaperPainter {
public:
    static constexpr int kFamilyCount = 18;

    // Paints wallpaper `number` (from 1) over the whole `size`.
    static void paint(gfx::Context&, gfx::Size, int number);
    // The square preview tile: the centre of the wallpaper, scaled to fit.
    static void paintPreview(gfx::Context&, gfx::Size, int number);
};

}
