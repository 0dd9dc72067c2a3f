#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Layer;

// A frame on screen drawn into the pixels that hold the frame before it (a
// window's kept picture) repaints only where a whole frame would change
// them: where layers that moved, changed, came or went lay and lie now, and
// where a layer drawn roughly or about to be kept as pixels lies (all of the
// target when the pixels hold no frame this one follows). The frame is drawn
// whole all the same, and only those areas put on the target
// (`RepaintBuffer`); when the object goes, it notes on the target what the
// frame drew, for the next one. What a frame knows of the
// one before stays with the target's pixels, so another target starts
// whole.
class FrameDamage {
public:
    // `layers` are the trees drawn into the context after this, bottom
    // first, in the context's space; they are laid out already. Areas of
    // `alsoRepaint` (device pixels) are repainted on every frame, as what the
    // caller paints beneath them before each frame is.
    FrameDamage(gfx::Context&, const std::vector<Layer*>& layers, const std::vector<gfx::Rect>& alsoRepaint = {});
    ~FrameDamage();
    FrameDamage(const FrameDamage&) = delete;
    FrameDamage& operator=(const FrameDamage&) = delete;

    bool isWhole() const { return m_whole; }
    // The device pixels this frame repaints.
    double repaintedPixels() const { return m_repainted; }
    // The areas repainted, in device pixels (the whole target on a whole frame).
    const std::vector<gfx::Rect>& repaintedAreas() const { return m_areas; }

    // Once the frame is drawn: whether it drew a layer roughly (kept pixels
    // moved or zoomed, a stretched or low-resolution shadow), which the next
    // frame draws exactly.
    bool drewRoughly() const;

    // Above this share of the target, copying the areas costs more than it saves.
    static constexpr double kMostDamage = 0.85;

private:
    struct Look;
    struct Picture;
    class LookWalk;
    // `lifted`: the last finger lifted since the frame before.
    static bool changedSince(const Look& now, const Look* before, const Layer&, bool lifted);
    bool clipCoversTarget(int width, int height) const;

    cairo_t* m_cairo { nullptr };
    cairo_surface_t* m_target { nullptr };
    std::unique_ptr<Picture> m_picture;
    bool m_whole { true };
    double m_repainted { 0 };
    std::vector<gfx::Rect> m_areas;
};

}
