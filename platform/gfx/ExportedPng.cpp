// PNG encoding for pictures that leave the app: the smaller of two streams.
#include "platform/gfx/ExportedPng.h"

#include "platform/gfx/ImageCodecs.h"

#include <cairo.h>

#include <cstring>

namespace gfx {

std::vector<uint8_t> exportedPngData(const Image& image)
{
    Image upright = image.normalized();
    // Grey pictures and masks are no card export: the plain encoding serves.
    if (!upright || upright.pixelFormat() != PixelFormat::ARGB32)
        return upright.pngData();
    // The surface of an ARGB32 image shares its pixels.
    auto surface = upright.cairoSurface();
    if (!surface)
        return {};
    cairo_surface_flush(surface.get());
    Image::Pixels pixels;
    pixels.width = cairo_image_surface_get_width(surface.get());
    pixels.height = cairo_image_surface_get_height(surface.get());
    pixels.stride = size_t(cairo_image_surface_get_stride(surface.get()));
    pixels.format = PixelFormat::ARGB32;
    pixels.alphaInfo = upright.alphaInfo();
    const uint8_t* data = cairo_image_surface_get_data(surface.get());
    pixels.data.assign(data, data + pixels.stride * size_t(pixels.height));
    return encodePng(pixels, PngCompression::NeverLargerThanLibpng);
}

}
