#pragma once

#include "painting/model/PXCoding.h"
#include "platform/gfx/Image.h"

#include <optional>

namespace px {

// A brush as a painting sees it: a coded object it counts once per recorded
// stroke, compares with isEqualToObject, and whose stamp it loads as the
// alpha texture strokes are painted with. The renderer's PXBrush is the one
// kind; the model names only this, so it never depends on the renderer.
class PXStrokeBrush : public PXCoding {
public:
    // The brush's stamp as an 8-bit grey image; none without a stamp.
    virtual std::optional<gfx::Image> stampImage() = 0;
};

}
