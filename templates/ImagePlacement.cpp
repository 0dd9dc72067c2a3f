// Drawing a picture into a canvas of another shape: fitted whole or filling it.
#include "templates/ImagePlacement.h"

#include "platform/gfx/ImageContext.h"

namespace ornivel {
namespace {

enum class Placement { Fitted, Filled };

// The ratio is the picture's width over its height. For ratio 2 in a 100 × 100 canvas, Fitted
// keeps the width and gives 100 × 50, while Filled keeps the height and gives 200 × 100.
gfx::Size placedSize(double ratio, double width, double height, Placement placement)
{
    bool widthBound = placement == Placement::Fitted ? ratio >= width / height : width / height >= ratio;
    return widthBound ? gfx::Size { width, width / ratio } : gfx::Size { ratio * height, height };
}

gfx::Image drawPlaced(const gfx::Image& image, bool fill, const std::optional<gfx::Color>& background, double width,
    double height, Placement placement)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    auto size = image.size();
    // The height is a divisor just below, and a zero ratio would in turn be divided by in
    // placedSize.
    if (size.width <= 0 || size.height <= 0)
        return {};
    double ratio = size.width / size.height;
    gfx::ImageContext canvas({ width, height }, false, 1);
    auto& context = canvas.context();
    if (fill && background) {
        context.setFillColor(*background);
        context.fillRect({ 0, 0, width, height });
    }
    auto placed = placedSize(ratio, width, height, placement);
    // The inset is the total taken off each dimension, half of it per side. A square picture
    // fitted into 200 × 100 is placed at 100 × 100, so the inset is 15 and it is drawn 85 × 85 at
    // (57.5, 7.5).
    double inset = placement == Placement::Fitted && placed.width == placed.height ? 0.15 * placed.width : 0;
    // When filling, the origin can be negative: a 200-wide picture on a 100-wide canvas starts at
    // -50, losing the same amount on both sides.
    context.drawImage(image,
        { (width - placed.width) / 2 + inset / 2, (height - placed.height) / 2 + inset / 2, placed.width - inset,
            placed.height - inset });
    return canvas.takeImage();
}

}

gfx::Image drawImageFitted(const gfx::Image& image, bool fill, const std::optional<gfx::Color>& background, double width, double height)
{
    return drawPlaced(image, fill, background, width, height, Placement::Fitted);
}

gfx::Image drawImageFilled(const gfx::Image& image, bool fill, const std::optional<gfx::Color>& background, double width, double height)
{
    return drawPlaced(image, fill, background, width, height, Placement::Filled);
}

std::optional<gfx::Size> aspectFitSize(const gfx::Image& image, double width, double height)
{
    // Both heights are used as divisors, so neither may be zero.
    if (image.isNull() || image.size().height <= 0 || height <= 0)
        return std::nullopt;
    return placedSize(image.size().width / image.size().height, width, height, Placement::Fitted);
}

} // namespace ornivel
