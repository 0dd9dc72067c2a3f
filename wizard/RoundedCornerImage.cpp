// A card picture on a white rounded plate with an overlay badge.
#include "wizard/RoundedCornerImage.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/GraphicsTypes.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"

namespace ornivel {

// Draws the picture on a white rounded plate that is wider by the inset on each side, then a white
// rounded badge in the picture's middle with the overlay stretched over it. Gives none for a null
// picture, an empty canvas or a failed drawing.
std::optional<gfx::Image> roundedCornerImage(const gfx::Image& picture, const gfx::Image& overlay, double inset, double cornerRadius)
{
    if (picture.isNull())
        return std::nullopt;
    auto size = picture.size();
    gfx::Size canvasSize { size.width + 2 * inset, size.height + 2 * inset };
    // A negative inset can shrink the canvas to nothing.
    if (canvasSize.width <= 0 || canvasSize.height <= 0)
        return std::nullopt;
    gfx::ImageContext canvas(canvasSize, false, picture.scale() > 0 ? picture.scale() : 1);
    auto& context = canvas.context();
    auto plate = gfx::Path::roundedRect({ 0, 0, canvasSize.width, canvasSize.height }, cornerRadius);
    context.setFillColor(gfx::Color::white());
    context.addPath(plate);
    context.fillPath();
    // Clipping to the plate trims picture corners that would stick out when the inset is small.
    context.clipToPath(plate);
    gfx::Rect drawn { inset, inset, size.width, size.height };
    context.drawImage(picture, drawn);

    // A 100 by 60 picture with inset 10 gets a 25 by 10 badge at (47.5, 35).
    gfx::Size badgeSize { size.width / 4, size.height / 6 };
    gfx::Rect badge { drawn.midX() - badgeSize.width / 2, drawn.midY() - badgeSize.height / 2, badgeSize.width, badgeSize.height };
    auto badgePath = gfx::Path::roundedRect(badge, cornerRadius / 2);
    context.addPath(badgePath);
    context.fillPath();
    if (!overlay.isNull()) {
        context.setBlendMode(gfx::BlendMode::Normal);
        context.drawImage(overlay, badge);
    }
    auto result = canvas.image();
    if (result.isNull())
        return std::nullopt;
    return result;
}

} // namespace ornivel
