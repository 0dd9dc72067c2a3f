// PNG encoding for pictures that leave the app: zlib in pieces, no larger than libpng makes.
#include "platform/gfx/ExportedPng.h"

#include "platform/gfx/ImageCodecs.h"

namespace gfx {

std::vector<uint8_t> exportedPngData(const Image& image)
{
    Image upright = image.normalized();
    // Grey pictures and masks are no card export: the plain encoding serves.
    if (!upright || upright.pixelFormat() != PixelFormat::ARGB32)
        return upright.pngData();
    // Read in place: the image's pixels do not change.
    PixelRows pixels { upright.pixelWidth(), upright.pixelHeight(), upright.bytesPerRow(), upright.pixelFormat(),
        upright.alphaInfo(), upright.bytes().data() };
    return encodePng(pixels, PngCompression::NeverLargerThanLibpng);
}

}
