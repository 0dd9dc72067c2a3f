#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace ui {

// Frames on screen checked against whole frames. With ORNIVEL_CHECK_DAMAGE
// set (and not "0"), `ScreenRenderer` draws each frame that repaints only
// what changed whole as well, into a copy of the pixels it started from and
// without touching what the renderer keeps between frames, and the two must
// be equal byte for byte outside the areas it repainted (within a level of
// clip rounding inside them). With "2", each frame that drew nothing roughly (no
// finger down, nothing animating) must also match, within the rounding of
// kept pixels, the frame that draws every layer as it is. A difference keeps both
// pictures and the repainted areas (in ORNIVEL_TEST_ARTIFACTS/damage-check,
// else the temporary folder) and aborts with a message that names them.
class Layer;

// Draws a layer tree as a whole screen frame would, changing nothing the
// renderer keeps between frames. Without `keptPixels`, every layer is drawn
// as it is (no kept pixels), as the first frame with nothing kept would.
void renderLayerForCheck(Layer&, gfx::Context&, bool keptPixels);

class DamageCheck {
public:
    static bool enabled();
    // ORNIVEL_CHECK_DAMAGE=2: settled frames are also held to the frame that
    // draws every layer as it is.
    static bool againstExactLayers();

    // Copies the target's pixels as they are now.
    explicit DamageCheck(gfx::Context& target);
    ~DamageCheck();
    DamageCheck(const DamageCheck&) = delete;
    DamageCheck& operator=(const DamageCheck&) = delete;

    // Where the whole frame is drawn: the copy, in the target's space.
    gfx::Context& wholeFrame() { return *m_whole; }
    // Compares the target, once the frame is drawn (`repainted`: the device
    // pixels it repainted), with the whole frame; `reference` says how that
    // was drawn, `tolerance` how far a channel may differ.
    void compare(const std::vector<gfx::Rect>& repainted, int tolerance, const char* reference);

    // How far kept pixels composited may differ from the layer drawn as it is.
    static constexpr int kKeptPixelsRounding = 4;
    // How far a pixel the frame repainted may differ from the whole frame:
    // cairo rounds an antialiased edge composited through the repainted
    // areas' clip by a level from the same edge drawn unclipped. Outside
    // those areas, where a stale pixel would show, none is allowed.
    static constexpr int kClipRounding = 1;

private:
    cairo_surface_t* m_target { nullptr };
    cairo_surface_t* m_copy { nullptr };
    std::unique_ptr<gfx::Context> m_whole;
};

}
