// The editor's QR button, which takes touches only on its round plate and a thin rim.
#include "editor/QRCornerButton.h"

#include "editor/EditorButtonRow.h"

#include <cmath>

namespace ornivel {
namespace {

// Beyond the plate a touch still counts this far, in the button's own points
// (about 5 points on screen at the editor's scale of 1.65).
constexpr double kTouchRim = 3;

}

std::shared_ptr<QRCornerButton> QRCornerButton::create(gfx::Rect frame)
{
    struct Made : QRCornerButton {
        explicit Made(gfx::Rect f)
            : QRCornerButton(f)
        {
        }
    };
    return std::make_shared<Made>(frame);
}

QRCornerButton::QRCornerButton(gfx::Rect frame)
    : ui::Button(ui::ButtonType::System, frame)
{
}

bool QRCornerButton::pointInside(gfx::Point point, const ui::Event*) const
{
    auto middle = bounds().center();
    double reach = kQRPlateSide / 2 + kTouchRim;
    return std::hypot(point.x - middle.x, point.y - middle.y) <= reach;
}

} // namespace ornivel
