// An offscreen bitmap to draw into and then take as an Image.
#include "platform/gfx/ImageContext.h"

#include "platform/gfx/ImageCodecs.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

double& screenScaleSetting()
{
    static double scale = 1;
    return scale;
}

}

double ImageContext::screenScale() { return screenScaleSetting(); }
void ImageContext::setScreenScale(double scale) { screenScaleSetting() = scale > 0 ? scale : 1; }

ImageContext::ImageContext(Size size, bool opaque, double scale)
    : m_size(size)
    , m_scale(scale > 0 ? scale : screenScale())
    , m_opaque(opaque)
{
    // Cairo's limit on a side; beyond it drawing would silently do nothing.
    auto pixels = [&](double points) {
        double value = std::ceil(std::max(0.0, points) * m_scale - 1e-9);
        return std::isfinite(value) ? int(std::clamp(value, 1.0, 32767.0)) : 1;
    };
    int width = pixels(size.width);
    int height = pixels(size.height);
    // Opaque bitmaps have no alpha to keep; they start black like the platform's.
    cairo_format_t format = opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    if (imageSizeIsAcceptable(width, height)) {
        // Zeroed, as Cairo's own bitmaps start: transparent, or black when opaque.
        m_pixels = std::make_shared<Image::Pixels>();
        m_pixels->width = width;
        m_pixels->height = height;
        m_pixels->stride = size_t(cairo_format_stride_for_width(format, width));
        m_pixels->alphaInfo = opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst;
        m_pixels->allocate(m_pixels->stride * size_t(height));
        m_surface = cairo_image_surface_create_for_data(m_pixels->data.data(), format, width, height, int(m_pixels->stride));
    } else {
        m_surface = cairo_image_surface_create(format, width, height);
    }
    m_context = std::make_unique<Context>(m_surface, AffineTransform::scale(m_scale, m_scale));
    m_current.emplace(*m_context);
}

ImageContext::~ImageContext()
{
    m_current.reset();
    m_context.reset();
    cairo_surface_destroy(m_surface);
}

Image ImageContext::image() const
{
    if (m_taken)
        return *m_taken;
    cairo_surface_flush(m_surface);
    return Image::fromCairoSurface(m_surface, m_opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst, m_scale);
}

Image ImageContext::takeImage()
{
    if (m_taken)
        return *m_taken;
    if (!m_pixels)
        return image();
    cairo_surface_flush(m_surface);
    // A finished surface ignores further drawing, so the handed-over bitmap
    // never changes under the image that now owns it.
    cairo_surface_finish(m_surface);
    if (m_opaque) {
        for (int y = 0; y < m_pixels->height; ++y)
            m_pixels->makeRowOpaque(y);
    }
    m_taken = Image(std::move(m_pixels), m_scale, ImageOrientation::Up);
    return *m_taken;
}

}
