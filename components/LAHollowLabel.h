#pragma once

#include "platform/ui/Label.h"

// A label that paints `fillColor` everywhere except its letters, which stay open.
namespace ornivel {

class LAHollowLabel : public ui::Label {
public:
    static std::shared_ptr<LAHollowLabel> create(gfx::Rect frame = {});

    gfx::Color fillColor { gfx::Color::white() };

    void drawText(gfx::Context&, gfx::Rect) override;

protected:
    explicit LAHollowLabel(gfx::Rect frame);
};

} // namespace ornivel
