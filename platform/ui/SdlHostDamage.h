#pragma once

#include "platform/gfx/AffineTransform.h"
#include "platform/gfx/Rect.h"

#include <array>
#include <memory>
#include <vector>

namespace ui {

class Layer;

// What the running layer animations show at one moment: where each animated
// layer lies in window pixels and how opaque it is. The looks of the frame
// last drawn against the looks now tell the desktop host whether a new
// frame would show anything different, and where: a slow pulse that moves
// a picture by a tenth of a pixel per refresh needs a frame only when it
// has moved by half a pixel, and then only over the picture.
class SdlHostDamage {
public:
    // Samples the animated layers in sight on the visible windows; `toWindow`
    // maps screen points to window pixels. Animations beneath a layer that
    // hides the whole screen (an editor over the gallery) are out of sight.
    static SdlHostDamage sample(const gfx::AffineTransform& toWindow);

    // Whether a running animation moves or fades something in sight.
    bool animates() const { return !m_looks.empty(); }

    // Widens each animated layer's area by as far again as it moved since
    // `drawn`: the frame is drawn a moment after the sample, when a fast
    // layer has moved on, and what it paints then must lie within the area
    // repainted now and within the area the next frame clears.
    void reachAhead(const SdlHostDamage& drawn);

    // The window areas that look different now from when `drawn` was
    // sampled (the areas a layer left and entered); empty when no animation
    // changed anything a viewer could tell apart.
    std::vector<gfx::Rect> areasChangedSince(const SdlHostDamage& drawn) const;

    // Once a frame drew only those areas: a layer that moved or faded too
    // little to be drawn keeps the look it was last drawn with, so that its
    // small steps add up until they show.
    void keepUndrawnLooks(const SdlHostDamage& drawn);

    // Less than this many window pixels of movement is not worth a frame.
    static constexpr double kVisibleMove = 0.5;

private:
    friend class AnimationLookSearch;
    struct Look {
        const Layer* layer { nullptr };
        // The corners of what the layer paints, in window pixels.
        std::array<gfx::Point, 4> corners;
        // Their bounding box, widened to whole pixels and antialiased edges.
        gfx::Rect area;
        double opacity { 1 };
        // Something besides position, size, turn and opacity animates
        // (colours, paths, a cross-dissolve): it changes every frame.
        bool changesEveryFrame { false };
    };

    bool looksDifferent(const Look& now, const Look& drawn) const;
    const Look* find(const Layer*) const;

    std::vector<Look> m_looks;
};

}
