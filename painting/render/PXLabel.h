#pragma once

#include "platform/ui/Label.h"

namespace px {

// A label that draws its own badge: a translucent black rounded rectangle
// with a soft shadow and a white outline, 8 points inside its bounds, with
// the text in it. The canvas shows its messages with it.
class PXLabel : public ui::Label {
public:
    static std::shared_ptr<PXLabel> create(gfx::Rect frame = {});

    static constexpr double badgeInset = 8;
    static constexpr double cornerRadius = 9;

    void draw(gfx::Context&, gfx::Rect dirty) override;

protected:
    explicit PXLabel(gfx::Rect frame);
};

}
