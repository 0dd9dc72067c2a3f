#pragma once

#include "platform/ui/View.h"

namespace px {

// The inset frame laid over a picture: a soft shadow falling inside the
// top edge and a thin white border. It takes no touches.
class PXInsetView : public ui::View {
public:
    static std::shared_ptr<PXInsetView> create(gfx::Rect frame);

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXInsetView(gfx::Rect frame);
};

// Draws an inner shadow of offset (0, `offsetY`) and `blur` inside the path
// (already clipped to it by the caller), from an even-odd fill of
// `outside` together with the path: everything filled lies outside the
// clip, so only its shadow shows.
void PXFillInnerShadow(gfx::Context&, const gfx::Path& inside, const gfx::Rect& outside, double offsetY, double blur);

}
