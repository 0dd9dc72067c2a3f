#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace ui {

class Layer;

// The clip a frame drawn only over what changed would have as a whole
// frame: `mirror` takes the clips the renderer sets on `frame`, without
// the damage.
struct UndamagedClip {
    cairo_t* frame { nullptr };
    cairo_t* mirror { nullptr };
};

// A frame on screen drawn into the pixels that hold the frame before it (a
// window's kept picture) repaints only where a whole frame would change
// them: where layers that moved, changed, came or went lay and lie now, and
// where a layer drawn roughly or about to be kept as pixels lies. While the
// object lives the context is clipped to that (or left whole when the
// pixels hold no frame this one follows); when it goes, it notes on the
// target what the frame drew, for the next one. What a frame knows of the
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

    // What the renderer reads instead of the clip (null on a whole frame).
    const UndamagedClip* undamagedClip() const { return m_undamaged.mirror ? &m_undamaged : nullptr; }
    bool isWhole() const { return m_whole; }
    // The device pixels this frame repaints.
    double repaintedPixels() const { return m_repainted; }
    // The areas repainted, in device pixels (the whole target on a whole frame).
    const std::vector<gfx::Rect>& repaintedAreas() const { return m_areas; }

    // Once the frame is drawn: whether it drew a layer roughly (kept pixels
    // moved or zoomed, a stretched or low-resolution shadow), which the next
    // frame draws exactly.
    bool drewRoughly() const;

    // Above this share of the target a clip costs more than it saves.
    static constexpr double kMostDamage = 0.85;

private:
    struct Look;
    struct Picture;
    class LookWalk;
    // `lifted`: the last finger lifted since the frame before.
    static bool changedSince(const Look& now, const Look* before, const Layer&, bool lifted);

    cairo_t* m_cairo { nullptr };
    cairo_surface_t* m_target { nullptr };
    std::unique_ptr<Picture> m_picture;
    UndamagedClip m_undamaged;
    bool m_whole { true };
    bool m_clipped { false };
    double m_repainted { 0 };
    std::vector<gfx::Rect> m_areas;
};

}
