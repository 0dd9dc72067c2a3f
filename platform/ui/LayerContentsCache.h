#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/ui/LayerReducedImages.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// What a layer drew of itself and its sublayers on screen, kept as pixels so
// a frame that only moves, zooms or turns the layer composites them instead
// of drawing its text and pictures again. The raster lives in device pixels:
// `matrix` maps the layer's space onto them, `origin` is the raster's first
// pixel there. Besides the raster it remembers what the layer looked like on
// the frames before, to tell a layer that holds still from one that moves.
struct LayerRaster {
    ~LayerRaster();

    bool hasPixels() const { return surface != nullptr; }
    void releasePixels();

    // The kept pixels (null when never drawn or evicted).
    cairo_surface_t* surface { nullptr };
    std::uint64_t version { 0 };
    gfx::AffineTransform matrix;
    gfx::Point origin;
    gfx::Size size;
    // What the layer draws, in its own space, and whether the raster holds all of it.
    gfx::Rect area;
    bool complete { false };
    // Pixels of the raster that are all opaque (`opaqueInterior`), if enough.
    std::optional<gfx::Rect> opaqueInside;
    std::size_t bytes { 0 };
    std::uint64_t lastUse { 0 };

    // The layer's content version and device matrix on the last frame it was drawn.
    std::uint64_t seenVersion { ~std::uint64_t { 0 } };
    gfx::AffineTransform seenMatrix;
};

// Keeps the rasters' pixels within a byte budget, dropping the least
// recently used first, and drops all of them on a memory warning. A
// documented singleton; tests reset it with resetForTesting().
class LayerContentsCache {
public:
    static LayerContentsCache& shared();

    // Takes `surface` (a reference is kept) as the raster's pixels; false
    // when it cannot fit in the budget.
    bool store(const std::shared_ptr<LayerRaster>&, cairo_surface_t*, std::uint64_t version,
        const gfx::AffineTransform& matrix, gfx::Point origin, const gfx::Rect& area, bool complete);
    void touch(LayerRaster&);

    // Whether a raster of this many pixels may be kept at all.
    bool admits(double pixels) const;

    // Large pictures halved for drawing small on screen, dropped with the rasters.
    LayerReducedImages& reducedImages();

    std::size_t bytesInUse() const;
    std::size_t budget() const { return m_budget; }
    void setBudget(std::size_t bytes);
    void releaseAll();
    void resetForTesting();

private:
    friend struct LayerRaster;
    LayerContentsCache() = default;
    void evictUntilFits(std::size_t incoming);
    void observeMemoryWarnings();
    void forget(const LayerRaster&);

    std::vector<std::weak_ptr<LayerRaster>> m_rasters;
    std::size_t m_bytes { 0 };
    std::size_t m_budget { 64u << 20 };
    std::uint64_t m_clock { 0 };
    bool m_observing { false };
    LayerReducedImages m_reducedImages;
};

}
