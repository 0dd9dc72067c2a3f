#pragma once

// The QR button beside the card. Its box is 50 points square, scaled up on
// screen, but only the round plate in its middle shows: it takes touches on
// that plate and a thin rim, so the clear corners of the box never catch a
// tap meant for the undo and redo buttons or the card beside it.

#include "platform/ui/Button.h"

namespace ornivel {

class QRCornerButton : public ui::Button {
public:
    static std::shared_ptr<QRCornerButton> create(gfx::Rect frame = {});
    bool pointInside(gfx::Point, const ui::Event*) const override;

protected:
    explicit QRCornerButton(gfx::Rect frame);
};

} // namespace ornivel
