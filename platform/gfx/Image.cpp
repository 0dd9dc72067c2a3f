#include "platform/gfx/Image.h"

#include "platform/gfx/ImagePixels.h"

namespace gfx {

Image::Image(std::shared_ptr<const Pixels> pixels, double scale, ImageOrientation orientation)
    : m_pixels(std::move(pixels))
    , m_scale(scale > 0 ? scale : 1)
    , m_orientation(orientation)
{
}

bool Image::operator==(const Image& other) const
{
    return m_pixels == other.m_pixels && m_scale == other.m_scale && m_orientation == other.m_orientation;
}

}
