#include "platform/gfx/ImageContext.h"

#include <cairo.h>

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
    int width = std::max(1, int(std::ceil(std::max(0.0, size.width) * m_scale - 1e-9)));
    int height = std::max(1, int(std::ceil(std::max(0.0, size.height) * m_scale - 1e-9)));
    // Opaque bitmaps have no alpha to keep; they start black like the platform's.
    m_surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    m_context = std::make_unique<Context>(m_surface, AffineTransform::scale(m_scale, m_scale));
}

ImageContext::~ImageContext()
{
    m_context.reset();
    cairo_surface_destroy(m_surface);
}

Image ImageContext::image() const
{
    cairo_surface_flush(m_surface);
    return Image::fromCairoSurface(m_surface, m_opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst, m_scale);
}

}
