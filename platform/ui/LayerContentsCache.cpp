// Pixels a layer drew of itself kept between frames, within a memory budget; a documented singleton.
#include "platform/ui/LayerContentsCache.h"

#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/OpaqueInterior.h"

#include <cairo.h>

#include <algorithm>

namespace ui {

// Keeps drawn layer surfaces within a byte budget and drops the least recently used first. The
// cache holds rasters weakly, so their owners decide how long they live, and a raster that dies or
// is refilled takes its bytes off the shared total through releasePixels and forget. A memory
// warning empties everything.
LayerRaster::~LayerRaster()
{
    releasePixels();
}

void LayerRaster::releasePixels()
{
    if (!surface)
        return;
    // Must come before bytes is zeroed, since forget subtracts that count from the cache's total.
    LayerContentsCache::shared().forget(*this);
    cairo_surface_destroy(surface);
    surface = nullptr;
    opaqueInside.reset();
    bytes = 0;
}

LayerContentsCache& LayerContentsCache::shared()
{
    static LayerContentsCache cache;
    return cache;
}

bool LayerContentsCache::admits(double pixels) const
{
    // At four bytes a pixel, one raster may take at most half the budget: with 64 MiB that is
    // 8,388,608 pixels, such as 4096 by 2048.
    return pixels > 0 && pixels * 4 <= static_cast<double>(m_budget) / 2;
}

bool LayerContentsCache::store(const std::shared_ptr<LayerRaster>& raster, cairo_surface_t* surface,
    std::uint64_t version, const gfx::AffineTransform& matrix, gfx::Point origin, const gfx::Rect& area, bool complete)
{
    // The old pixels go first, so a refused surface leaves the raster empty rather than stale.
    raster->releasePixels();
    auto bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(surface))
        * static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    if (bytes > m_budget / 2)
        return false;
    evictUntilFits(bytes);
    observeMemoryWarnings();
    // Takes its own reference; the caller still has to drop the one it holds.
    raster->surface = cairo_surface_reference(surface);
    raster->version = version;
    raster->matrix = matrix;
    raster->origin = origin;
    raster->size = { double(cairo_image_surface_get_width(surface)), double(cairo_image_surface_get_height(surface)) };
    raster->area = area;
    raster->complete = complete;
    raster->opaqueInside = opaqueInterior(surface);
    raster->bytes = bytes;
    raster->lastUse = ++m_clock;
    m_bytes += bytes;
    m_rasters.push_back(raster);
    return true;
}

void LayerContentsCache::touch(LayerRaster& raster)
{
    raster.lastUse = ++m_clock;
}

void LayerContentsCache::forget(const LayerRaster& raster)
{
    m_bytes -= std::min(m_bytes, raster.bytes);
    std::erase_if(m_rasters, [&](const auto& weak) {
        auto held = weak.lock();
        // During the raster's destructor its weak pointer no longer locks, so the expired test is
        // what removes it.
        return !held || held.get() == &raster;
    });
}

void LayerContentsCache::evictUntilFits(std::size_t incoming)
{
    while (m_bytes + incoming > m_budget && !m_rasters.empty()) {
        std::shared_ptr<LayerRaster> oldest;
        for (auto& weak : m_rasters)
            if (auto raster = weak.lock(); raster && (!oldest || raster->lastUse < oldest->lastUse))
                oldest = raster;
        // Only expired entries are left, so there is nothing to free and looping on would never
        // end.
        if (!oldest) {
            m_rasters.clear();
            break;
        }
        // Shrinks both m_bytes and m_rasters through forget, which moves the loop towards its end.
        oldest->releasePixels();
    }
}

void LayerContentsCache::observeMemoryWarnings()
{
    if (!m_rasters.empty() && m_observing)
        return;
    // Registered again whenever the cache fills from empty: the centre may
    // have been reset since.
    auto& center = base::NotificationCenter::defaultCenter();
    center.removeObserver(static_cast<const void*>(this));
    center.addObserver(static_cast<const void*>(this), std::string(Application::didReceiveMemoryWarningNotification),
        nullptr, [this](const base::Notification&) { releaseAll(); });
    m_observing = true;
}

std::size_t LayerContentsCache::bytesInUse() const
{
    return m_bytes;
}

LayerReducedImages& LayerContentsCache::reducedImages()
{
    observeMemoryWarnings();
    return m_reducedImages;
}

void LayerContentsCache::setBudget(std::size_t bytes)
{
    m_budget = bytes;
    evictUntilFits(0);
}

void LayerContentsCache::releaseAll()
{
    // Moved out first because releasePixels calls forget, which would otherwise erase from the
    // vector being walked.
    auto rasters = std::move(m_rasters);
    m_rasters.clear();
    for (auto& weak : rasters)
        if (auto raster = weak.lock())
            raster->releasePixels();
    m_bytes = 0;
    m_reducedImages.clear();
}

void LayerContentsCache::resetForTesting()
{
    releaseAll();
    m_budget = 64u << 20;
    m_clock = 0;
}

}
