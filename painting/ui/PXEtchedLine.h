#pragma once

#include "platform/ui/View.h"

namespace px {

// An engraved separator: a dark device-pixel line with a light one right below.
class PXEtchedLine : public ui::View {
public:
    static std::shared_ptr<PXEtchedLine> create(gfx::Rect frame = {});

    void draw(gfx::Context&, gfx::Rect) override;

protected:
    explicit PXEtchedLine(gfx::Rect frame);
};

}
