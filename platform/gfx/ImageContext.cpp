#include "platform/gfx/ImageContext.h"

#include "platform/gfx/CurrentContext.h"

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
    m_surface = cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    m_context = std::make_unique<Context>(m_surface, AffineTransform::scale(m_scale, m_scale));
    pushContext(*m_context);
}

ImageContext::~ImageContext()
{
    popContext(*m_context);
    m_context.reset();
    cairo_surface_destroy(m_surface);
}

Image ImageContext::image() const
{
    cairo_surface_flush(m_surface);
    return Image::fromCairoSurface(m_surface, m_opaque ? AlphaInfo::NoneSkipFirst : AlphaInfo::PremultipliedFirst, m_scale);
}

}
