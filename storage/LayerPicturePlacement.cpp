// Scaling, trimming and sizing pictures placed on card layers.
#include "storage/LayerPicturePlacement.h"

#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"

#include <algorithm>

namespace ornivel {
namespace layerpicture {

// Turns a source picture into the bitmap and frame size a card layer needs. The functions share no
// state, and each answers bad input with an empty result. cropImage cuts in bitmap pixels,
// scaleImage fits a whole image into a fixed pixel box, and placedSize works from numbers alone,
// so it needs no bitmap.
gfx::Image scaleImage(const gfx::Image& image, gfx::Size size)
{
    if (size.width <= 0 || size.height <= 0) {
        base::log("could not scale image");
        return {};
    }
    gfx::ImageContext context(size, false, 1);
    if (image) {
        auto imageSize = image.size();
        double w = size.width, h = size.height;
        double iw = imageSize.width, ih = imageSize.height;
        gfx::Rect target { 0, 0, w, h };
        if (iw != w || ih != h) {
            double a = w / iw, b = h / ih;
            // The smaller ratio wins, so the image fits without being cut: 400x200 into 100x100
            // gives a = 0.25, b = 0.5 and the target (0, 25, 100, 50).
            if (a < b)
                target = { 0, (h - ih * a) / 2, iw * a, ih * a };
            else if (a > b)
                target = { (w - iw * b) / 2, 0, iw * b, ih * b };
            else
                target = { 0, 0, iw * b, ih * b };
        }
        context.context().drawImage(image, target);
    }
    auto scaled = context.image();
    if (!scaled)
        base::log("could not scale image");
    return scaled;
}

gfx::Image cropImage(const gfx::Image& image, const gfx::Rect& pixels)
{
    if (!image || pixels.isEmpty())
        return {};
    auto cut = image.cropped(pixels);
    if (!cut || cut.pixelWidth() == 0 || cut.pixelHeight() == 0)
        return {};
    return cut.withScale(1);
}

std::optional<gfx::Size> placedSize(const gfx::Rect& trim, gfx::Size cardSize, bool isQRCode, gfx::Size qrImageSize)
{
    if (trim.size.width <= 0 || trim.size.height <= 0)
        return std::nullopt;
    double side = std::min(cardSize.width, cardSize.height);
    double aspect = trim.size.width / trim.size.height;
    // For a card of 350x200 and a trim of 300x200 the result is 300x200; only a QR code whose
    // image is not wider than high drops to 100x66.7.
    if (isQRCode && qrImageSize.height >= qrImageSize.width)
        return gfx::Size { side * aspect / 3, side / 3 };
    return gfx::Size { side * aspect, side };
}

}

} // namespace ornivel
