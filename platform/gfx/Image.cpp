// The platform's image: pixels, orientation, scale, decoding and encoding.
#include "platform/gfx/Image.h"

#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/ImagePixels.h"
#include "platform/gfx/LargeBitmaps.h"
#include "platform/base/FileManager.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gfx {

namespace {

// Images beyond this many pixels (a 48-megapixel photo fits) or beyond
// Cairo's side limit are refused rather than allocated: a corrupt header
// must not make us reserve gigabytes or hand Cairo a size it rejects.
constexpr int64_t kMaxPixels = int64_t(1) << 26;
// Both limits are needed: 32767 x 2048 is 67,106,816 pixels and fits under 2^26, while 32767 x
// 2049 has acceptable sides but too many pixels.
constexpr int64_t kMaxSide = 32767;

// True for the orientations that swap width and height when shown; size() uses it to report the
// upright size.
bool isQuarterTurn(ImageOrientation orientation)
{
    switch (orientation) {
    case ImageOrientation::Left:
    case ImageOrientation::Right:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        return true;
    default:
        return false;
    }
}

uint8_t luminance(uint32_t argb)
{
    uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    // The weights add up to 256, so the shift by 8 divides by their sum and the 128 rounds. White
    // gives (255 * 256 + 128) >> 8 = 255 and pure red gives 77. Alpha is ignored.
    return static_cast<uint8_t>((77 * r + 150 * g + 29 * b + 128) >> 8);
}

}

// Capacity is obtained first so that the advice covers the final buffer; the resize in allocate()
// then fits in it and does not move it.
void Image::Pixels::reserve(size_t bytes)
{
    data.reserve(bytes);
    adviseLargePages(data.data(), data.capacity());
}

void Image::Pixels::allocate(size_t bytes)
{
    reserve(bytes);
    data.resize(bytes);
}

void Image::Pixels::makeRowOpaque(int y)
{
    // Only for ARGB32 rows: each pixel is written as four bytes, which would overrun a row of an
    // 8-bit format. 0x00123456 becomes 0xFF123456.
    auto* pixel = reinterpret_cast<uint32_t*>(row(y));
    for (int x = 0; x < width; ++x)
        pixel[x] |= 0xFF000000u;
}

bool imageSizeIsAcceptable(int64_t width, int64_t height)
{
    // The sides are tested before the product, so the multiplication is reached only with small
    // values and cannot overflow.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

Image::Image(std::shared_ptr<const Pixels> pixels, double scale, ImageOrientation orientation)
    : m_pixels(std::move(pixels))
    , m_scale(scale > 0 ? scale : 1)
    , m_orientation(orientation)
{
}

// Copies the caller's rows into a tightly packed buffer: with width 3 and bytesPerRow 16, 12 bytes
// of each row are kept and the padding is dropped. Null data, a refused size or rows too short for
// the width give an empty image. The data must hold all the rows, which cannot be checked here.
Image Image::fromARGB32(int width, int height, const uint8_t* data, size_t bytesPerRow, AlphaInfo alphaInfo,
    double scale, ImageOrientation orientation)
{
    if (!data || !imageSizeIsAcceptable(width, height) || bytesPerRow < size_t(width) * 4)
        return {};
    auto pixels = std::make_shared<Pixels>();
    pixels->width = width;
    pixels->height = height;
    pixels->stride = size_t(width) * 4;
    pixels->format = PixelFormat::ARGB32;
    pixels->alphaInfo = alphaInfo;
    pixels->allocate(pixels->stride * size_t(height));
    // In these layouts the top byte carries no meaning, so it is set to 0xFF; otherwise a leftover
    // 0 would be taken for transparency by code that reads the pixels as ARGB32.
    bool opaque = alphaInfo == AlphaInfo::None || alphaInfo == AlphaInfo::NoneSkipFirst || alphaInfo == AlphaInfo::NoneSkipLast;
    for (int y = 0; y < height; ++y) {
        std::memcpy(pixels->row(y), data + size_t(y) * bytesPerRow, pixels->stride);
        if (opaque)
            pixels->makeRowOpaque(y);
    }
    return Image(std::move(pixels), scale, orientation);
}

// The one-byte-per-pixel counterpart of fromARGB32, with the same refusals; its result is always
// upright.
Image Image::fromGrey8(int width, int height, const uint8_t* data, size_t bytesPerRow, double scale)
{
    if (!data || !imageSizeIsAcceptable(width, height) || bytesPerRow < size_t(width))
        return {};
    auto pixels = std::make_shared<Pixels>();
    pixels->width = width;
    pixels->height = height;
    pixels->stride = size_t(width);
    pixels->format = PixelFormat::Grey8;
    pixels->alphaInfo = AlphaInfo::None;
    pixels->allocate(pixels->stride * size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels->row(y), data + size_t(y) * bytesPerRow, pixels->stride);
    return Image(std::move(pixels), scale, ImageOrientation::Up);
}

// Takes the alpha of an ARGB32 source and copies the samples of an 8-bit one unchanged. Mask8
// samples count inversely when used: maskSurface() turns a stored 255 into coverage 0 and a stored
// 0 into coverage 255.
Image Image::imageMask(const Image& source)
{
    if (!source)
        return {};
    const Pixels& s = *source.m_pixels;
    auto pixels = std::make_shared<Pixels>();
    pixels->width = s.width;
    pixels->height = s.height;
    pixels->stride = size_t(s.width);
    pixels->format = PixelFormat::Mask8;
    pixels->alphaInfo = AlphaInfo::None;
    pixels->allocate(pixels->stride * size_t(s.height));
    for (int y = 0; y < s.height; ++y) {
        uint8_t* out = pixels->row(y);
        if (s.format == PixelFormat::ARGB32) {
            auto* in = reinterpret_cast<const uint32_t*>(s.row(y));
            for (int x = 0; x < s.width; ++x)
                out[x] = static_cast<uint8_t>(in[x] >> 24);
        } else {
            std::memcpy(out, s.row(y), size_t(s.width));
        }
    }
    return Image(std::move(pixels), source.m_scale, source.m_orientation);
}

Image Image::fromCairoSurface(cairo_surface_t* surface, AlphaInfo alphaInfo, double scale)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return {};
    // Cairo may still have drawing pending; without the flush the bytes read below could be out of
    // date.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    size_t stride = size_t(cairo_image_surface_get_stride(surface));
    switch (cairo_image_surface_get_format(surface)) {
    case CAIRO_FORMAT_ARGB32:
        return fromARGB32(width, height, data, stride, alphaInfo, scale);
    case CAIRO_FORMAT_RGB24:
        // Cairo leaves the top byte of RGB24 undefined, so an alpha kind that claims real alpha
        // must not pass through. Whatever is not NoneSkipLast becomes NoneSkipFirst, and both make
        // fromARGB32 fill in 0xFF.
        return fromARGB32(width, height, data, stride,
            alphaInfo == AlphaInfo::NoneSkipLast ? alphaInfo : AlphaInfo::NoneSkipFirst, scale);
    case CAIRO_FORMAT_A8: {
        auto pixels = std::make_shared<Pixels>();
        if (!imageSizeIsAcceptable(width, height))
            return {};
        // An alpha-only bitmap: kept as ARGB32 black with that alpha.
        pixels->width = width;
        pixels->height = height;
        pixels->stride = size_t(width) * 4;
        pixels->alphaInfo = AlphaInfo::Only;
        pixels->allocate(pixels->stride * size_t(height));
        for (int y = 0; y < height; ++y) {
            auto* out = reinterpret_cast<uint32_t*>(pixels->row(y));
            // Cairo pads A8 rows, so the source is indexed by its own stride. Black stays 0 at any
            // alpha in premultiplied form, so 0x80 becomes simply 0x80000000.
            for (int x = 0; x < width; ++x)
                out[x] = uint32_t(data[size_t(y) * stride + size_t(x)]) << 24;
        }
        return Image(std::move(pixels), scale, ImageOrientation::Up);
    }
    default:
        return {};
    }
}

// The error string is written only on failure; after a success it still holds what the caller had
// in it.
Image Image::decode(std::span<const uint8_t> data, double scale, std::string* error)
{
    DecodedImage decoded = decodeImageData(data);
    if (!decoded.pixels) {
        if (error)
            *error = decoded.error;
        return {};
    }
    return Image(std::move(decoded.pixels), scale, decoded.orientation);
}

Image Image::fromFile(const std::filesystem::path& path, std::string* error)
{
    auto bytes = base::FileManager::defaultManager().contentsOfFile(path);
    if (!bytes) {
        if (error)
            *error = "cannot read " + path.string() + ": " + bytes.error().localizedDescription();
        return {};
    }
    std::string stem = path.stem().string();
    double scale = 1;
    if (stem.ends_with("@2x"))
        scale = 2;
    else if (stem.ends_with("@3x"))
        scale = 3;
    return decode(*bytes, scale, error);
}

std::vector<uint8_t> Image::pngData() const
{
    if (!m_pixels)
        return {};
    // The encoder receives pixels only, not the orientation, so any turn or mirroring has to be
    // drawn into them first. jpegData does the same.
    Image upright = normalized();
    return encodePng(*upright.m_pixels);
}

std::vector<uint8_t> Image::jpegData(double quality) const
{
    if (!m_pixels)
        return {};
    Image upright = normalized();
    return encodeJpeg(*upright.m_pixels, quality);
}

// The size in points as shown, not as stored: 300 x 200 pixels at scale 2 are 150 x 100, and with
// orientation Left the result is 100 x 150. The constructor and withScale keep the scale above
// zero, so the division is defined.
Size Image::size() const
{
    if (!m_pixels)
        return {};
    double w = m_pixels->width / m_scale;
    double h = m_pixels->height / m_scale;
    return isQuarterTurn(m_orientation) ? Size { h, w } : Size { w, h };
}

// Like the other with... methods, this copies the Image but shares its pixel buffer, which works
// because the pixels are const once an Image holds them.
Image Image::withScale(double scale) const
{
    Image copy = *this;
    copy.m_scale = scale > 0 ? scale : 1;
    return copy;
}

Image Image::withOrientation(ImageOrientation orientation) const
{
    Image copy = *this;
    copy.m_orientation = orientation;
    return copy;
}

Image Image::withCapInsets(const EdgeInsets& insets) const
{
    Image copy = *this;
    copy.m_capInsets = insets;
    return copy;
}

Image Image::withRenderingMode(RenderingMode mode) const
{
    Image copy = *this;
    copy.m_renderingMode = mode;
    return copy;
}

int Image::pixelWidth() const { return m_pixels ? m_pixels->width : 0; }
int Image::pixelHeight() const { return m_pixels ? m_pixels->height : 0; }
// An empty image still answers ARGB32 here and None for its alpha, so these values do not show
// whether there are pixels.
PixelFormat Image::pixelFormat() const { return m_pixels ? m_pixels->format : PixelFormat::ARGB32; }
AlphaInfo Image::alphaInfo() const { return m_pixels ? m_pixels->alphaInfo : AlphaInfo::None; }
size_t Image::bytesPerRow() const { return m_pixels ? m_pixels->stride : 0; }

int Image::bitsPerPixel() const
{
    if (!m_pixels)
        return 0;
    return m_pixels->format == PixelFormat::ARGB32 ? 32 : 8;
}

// A view into the shared buffer, not a copy; it is valid only while something still owns those
// pixels.
std::span<const uint8_t> Image::bytes() const
{
    if (!m_pixels)
        return {};
    return m_pixels->data;
}

// Answers from the declared alpha kind alone, without looking at the pixels; reallyHasAlpha does
// that.
bool Image::hasAlpha() const
{
    switch (alphaInfo()) {
    case AlphaInfo::None:
    case AlphaInfo::NoneSkipLast:
    case AlphaInfo::NoneSkipFirst:
        return false;
    default:
        return m_pixels != nullptr;
    }
}

bool Image::reallyHasAlpha() const
{
    if (!hasAlpha() || m_pixels->format != PixelFormat::ARGB32)
        return false;
    // Stops at the first pixel that is not fully opaque, so an image that is opaque throughout
    // costs a pass over all its pixels.
    for (int y = 0; y < m_pixels->height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(m_pixels->row(y));
        for (int x = 0; x < m_pixels->width; ++x) {
            if ((row[x] >> 24) != 0xFF)
                return true;
        }
    }
    return false;
}

uint32_t Image::pixelARGB(int x, int y) const
{
    // Coordinates outside the image give 0, transparent black, rather than an error.
    if (!m_pixels || x < 0 || y < 0 || x >= m_pixels->width || y >= m_pixels->height)
        return 0;
    switch (m_pixels->format) {
    case PixelFormat::ARGB32:
        return reinterpret_cast<const uint32_t*>(m_pixels->row(y))[x];
    case PixelFormat::Grey8: {
        uint32_t v = m_pixels->row(y)[x];
        return 0xFF000000u | v << 16 | v << 8 | v;
    }
    case PixelFormat::Mask8: {
        // Inverted, in step with maskSurface: a stored 0 reads as white and a stored 255 as black,
        // both opaque.
        uint32_t v = 255u - m_pixels->row(y)[x];
        return 0xFF000000u | v << 16 | v << 8 | v;
    }
    }
    return 0;
}

// The rectangle is in stored pixels, before orientation and scale are applied. The result has its
// own copy of those pixels and keeps the scale and orientation, but cap insets and rendering mode
// are not passed on.
Image Image::cropped(const Rect& pixelRect) const
{
    if (!m_pixels)
        return {};
    // Cutting the rectangle to the image keeps the row offsets below inside the buffer: x -10 with
    // width 30 on a 100-pixel-wide image leaves x 0 and width 20. Nothing in common gives an empty
    // image.
    Rect r = pixelRect.integral().intersection(Rect { 0, 0, double(m_pixels->width), double(m_pixels->height) });
    if (r.isNull() || r.isEmpty())
        return {};
    int x0 = int(r.minX()), y0 = int(r.minY()), w = int(r.width()), h = int(r.height());
    auto pixels = std::make_shared<Pixels>();
    *pixels = Pixels { w, h, 0, m_pixels->format, m_pixels->alphaInfo, {} };
    size_t bpp = m_pixels->format == PixelFormat::ARGB32 ? 4 : 1;
    pixels->stride = size_t(w) * bpp;
    pixels->allocate(pixels->stride * size_t(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels->row(y), m_pixels->row(y0 + y) + size_t(x0) * bpp, pixels->stride);
    return Image(std::move(pixels), m_scale, m_orientation);
}

Image Image::resized(Size size, double scale, InterpolationQuality quality) const
{
    if (!m_pixels || size.isEmpty())
        return {};
    ImageContext image(size, false, scale);
    image.context().setInterpolationQuality(quality);
    // Copy replaces what is on the canvas instead of blending with it, so the source's alpha
    // arrives unchanged.
    image.context().setBlendMode(BlendMode::Copy);
    image.context().drawImage(*this, Rect { { 0, 0 }, size });
    return image.takeImage();
}

Image Image::aspectFilled(Size target, double scale) const
{
    if (!m_pixels || target.isEmpty())
        return {};
    Size own = size();
    // The larger factor covers the whole target and the excess is cut off evenly. A 200 x 100
    // image for a 100 x 100 target gets max(0.5, 1) = 1 and is drawn at x = (100 - 200) / 2 = -50,
    // losing 50 on each side.
    double factor = std::max(target.width / own.width, target.height / own.height);
    Size drawn { own.width * factor, own.height * factor };
    ImageContext image(target, false, scale);
    image.context().setInterpolationQuality(InterpolationQuality::High);
    image.context().drawImage(*this, Rect { (target.width - drawn.width) / 2, (target.height - drawn.height) / 2,
                                         drawn.width, drawn.height });
    return image.takeImage();
}

Image Image::aspectFitted(Size target, double scale) const
{
    if (!m_pixels || target.isEmpty())
        return {};
    Size own = size();
    // The smaller factor keeps the whole image visible. 200 x 100 for a 100 x 100 target gets 0.5,
    // and the result is 100 x 50: it takes the fitted size and is not padded to the target.
    double factor = std::min(target.width / own.width, target.height / own.height);
    return resized(Size { own.width * factor, own.height * factor }, scale);
}

// Bakes the orientation into the pixels by redrawing. An image that is already upright is returned
// as it is, sharing its pixels, so the call is cheap in the usual case.
Image Image::normalized() const
{
    if (!m_pixels || m_orientation == ImageOrientation::Up)
        return *this;
    ImageContext image(size(), false, m_scale);
    image.context().setBlendMode(BlendMode::Copy);
    // The canvas has as many pixels as the source, only turned or mirrored, so each one maps to
    // one and smoothing could only blur them.
    image.context().setInterpolationQuality(InterpolationQuality::None);
    image.context().drawImage(*this, Rect { { 0, 0 }, size() });
    Image result = image.image();
    // Drawing yields colour pixels, so 8-bit images are brought back to one byte per pixel. A
    // turned Mask8 image therefore comes back as Grey8, not Mask8.
    if (m_pixels->format != PixelFormat::ARGB32)
        return result.greyscale();
    // An image declared without alpha must stay that way after the redraw, or hasAlpha() and
    // maskSurface() would treat the turned copy differently; fromARGB32 restores the alpha kind
    // and makes the pixels opaque.
    if (!hasAlpha())
        return Image::fromARGB32(result.pixelWidth(), result.pixelHeight(), result.bytes().data(), result.bytesPerRow(),
            m_pixels->alphaInfo, m_scale);
    return result;
}

Image Image::tinted(const Color& color) const
{
    if (!m_pixels)
        return {};
    Size own = size();
    ImageContext image(own, false, m_scale);
    Context& context = image.context();
    // The mask is laid bottom-up, so flip the space to keep it upright.
    context.translate(0, own.height);
    // After the translation this maps y to own.height - y, so 0 falls on the bottom edge. In the
    // opposite order the drawing would land outside the canvas.
    context.scale(1, -1);
    // The image serves only as the clip; the colour that appears comes from the fill. It is
    // normalized first so that the mask matches the upright size used for the rectangle.
    context.clipToMask(Rect { { 0, 0 }, own }, normalized());
    context.setFillColor(color);
    context.fillRect(Rect { { 0, 0 }, own });
    return image.takeImage();
}

Image Image::masked(const Image& mask) const
{
    if (!m_pixels || !mask)
        return {};
    // Image and mask are both made upright before they are combined, so differing orientations do
    // not misalign them. The mask is laid over the image's whole rectangle, whatever its own size.
    Image upright = normalized();
    ImageContext image(upright.size(), false, m_scale);
    Context& context = image.context();
    Size own = upright.size();
    context.translate(0, own.height);
    context.scale(1, -1);
    context.clipToMask(Rect { { 0, 0 }, own }, mask.normalized());
    // The space was flipped for the mask, so the image needs the bottom-up form of drawing to come
    // out upright.
    context.drawImageBottomUp(Rect { { 0, 0 }, own }, upright);
    return image.takeImage();
}

Image Image::greyscale() const
{
    if (!m_pixels)
        return {};
    if (m_pixels->format == PixelFormat::Grey8)
        return *this;
    auto pixels = std::make_shared<Pixels>();
    *pixels = Pixels { m_pixels->width, m_pixels->height, size_t(m_pixels->width), PixelFormat::Grey8, AlphaInfo::None, {} };
    pixels->allocate(pixels->stride * size_t(pixels->height));
    for (int y = 0; y < pixels->height; ++y) {
        // pixelARGB gives Mask8 samples already inverted, so a mask turned grey keeps the same
        // coverage in maskSurface. Alpha is dropped: a fully transparent pixel, stored as 0,
        // becomes black.
        for (int x = 0; x < pixels->width; ++x)
            pixels->row(y)[x] = luminance(pixelARGB(x, y));
    }
    return Image(std::move(pixels), m_scale, m_orientation);
}

std::shared_ptr<cairo_surface_t> Image::cairoSurface() const
{
    if (!m_pixels)
        return {};
    const Pixels& p = *m_pixels;
    cairo_surface_t* surface = nullptr;
    // ARGB32 pixels already have Cairo's layout and row length, so no copy is made. The const_cast
    // is there for Cairo's signature only: drawing on this surface would change every Image that
    // shares the pixels.
    if (p.format == PixelFormat::ARGB32) {
        // Shares the pixels; the surface keeps them alive through its user data.
        surface = cairo_image_surface_create_for_data(const_cast<uint8_t*>(p.data.data()), CAIRO_FORMAT_ARGB32,
            p.width, p.height, int(p.stride));
        // On failure Cairo returns an error surface rather than null, so the status has to be
        // asked, and even that object is released.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return {};
        }
        // Cairo may hold the surface longer than our pointer (a PDF page keeps
        // its sources), so the pixels' owner travels with the surface itself.
        static cairo_user_data_key_t key;
        // The surface takes over a heap-allocated shared_ptr. When its last reference goes, Cairo
        // calls the function below, whose temporary unique_ptr deletes that owner and so lets go
        // of the pixels.
        auto keepAlive = std::make_unique<std::shared_ptr<const Pixels>>(m_pixels);
        cairo_surface_set_user_data(surface, &key, keepAlive.release(), [](void* data) {
            std::unique_ptr<std::shared_ptr<const Pixels>>(static_cast<std::shared_ptr<const Pixels>*>(data));
        });
    } else {
        // Cairo has no grey format to share, so 8-bit images are expanded into a new surface that
        // owns its memory and does not depend on these pixels.
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return {};
        }
        uint8_t* out = cairo_image_surface_get_data(surface);
        size_t stride = size_t(cairo_image_surface_get_stride(surface));
        for (int y = 0; y < p.height; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(out + size_t(y) * stride);
            for (int x = 0; x < p.width; ++x)
                row[x] = pixelARGB(x, y);
        }
        // Cairo must be told that its memory was written directly, or it may go on using what it
        // knew of the surface before.
        cairo_surface_mark_dirty(surface);
    }
    // The deleter drops one Cairo reference; the surface itself lives on while Cairo holds others.
    return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
}

// Builds an alpha-only surface in which 255 lets everything through and 0 nothing, choosing the
// source of that coverage by pixel format.
std::shared_ptr<cairo_surface_t> Image::maskSurface() const
{
    if (!m_pixels)
        return {};
    const Pixels& p = *m_pixels;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, p.width, p.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return {};
    }
    uint8_t* out = cairo_image_surface_get_data(surface);
    // Cairo rounds A8 rows up to a multiple of 4 bytes, so a width of 5 has a stride of 8 and rows
    // cannot be stepped by width.
    size_t stride = size_t(cairo_image_surface_get_stride(surface));
    // Without alpha the brightness decides instead: opaque black 0xFF000000 gives coverage 0 in an
    // image declared without alpha, but 255 in one that has it.
    bool useAlpha = p.format == PixelFormat::ARGB32 && hasAlpha();
    for (int y = 0; y < p.height; ++y) {
        uint8_t* row = out + size_t(y) * stride;
        for (int x = 0; x < p.width; ++x) {
            switch (p.format) {
            case PixelFormat::ARGB32: {
                uint32_t v = reinterpret_cast<const uint32_t*>(p.row(y))[x];
                row[x] = useAlpha ? uint8_t(v >> 24) : luminance(v);
                break;
            }
            case PixelFormat::Grey8:
                row[x] = p.row(y)[x];
                break;
            case PixelFormat::Mask8:
                row[x] = uint8_t(255 - p.row(y)[x]);
                break;
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return std::shared_ptr<cairo_surface_t>(surface, cairo_surface_destroy);
}

// Compares the identity of the pixel buffer, not its contents, so the same file decoded twice
// gives unequal images, while copies stay equal. Cap insets and rendering mode are not compared.
bool Image::operator==(const Image& other) const
{
    return m_pixels == other.m_pixels && m_scale == other.m_scale && m_orientation == other.m_orientation;
}

}
