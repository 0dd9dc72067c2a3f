#pragma once

#include "platform/gfx/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// Pictures drawn on screen at a small fraction of their size (a card's
// photos and QR code at the editor's zoom), halved ahead of drawing by
// averaging 2 × 2 pixels at a time, down to no less than twice the size
// drawn: the pixel library's filter then reads a few pixels for each one it
// draws instead of hundreds. The last few halved pictures are kept for the
// frames that follow; the layer contents cache owns them.
class LayerReducedImages {
public:
    // The image's pixels halved `level` times; null when they cannot be made.
    std::shared_ptr<cairo_surface_t> reduced(const gfx::Image&, int level);
    void clear() { m_entries.clear(); }
    std::size_t count() const { return m_entries.size(); }

private:
    struct Entry {
        gfx::Image image;
        int level { 0 };
        std::shared_ptr<cairo_surface_t> surface;
        std::uint64_t lastUse { 0 };
    };
    void keep(const gfx::Image&, int level, const std::shared_ptr<cairo_surface_t>&);

    static constexpr std::size_t kKept = 32;
    // Copies halved twice or more are a sixteenth of the picture or less.
    static constexpr int kFirstKeptStep = 2;

    std::vector<Entry> m_entries;
    std::uint64_t m_clock { 0 };
};

}
