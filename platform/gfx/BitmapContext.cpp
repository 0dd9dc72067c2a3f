// Drawing contexts over pixel buffers in the memory layouts the drawing code uses.
#include "platform/gfx/BitmapContext.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace gfx {

// Copies a caller's pixels into a Cairo image surface, lets a Context draw there, and copies the
// result back. The constructor chooses the buffer, fills the surface from it and then builds the
// context; flush() runs the other way, and both makeImage() and the destructor start with it.
// Between flushes the two copies differ: bytes written to the buffer after construction are not
// seen by drawing, and the next flush overwrites them. m_width and m_height bound the copy loops,
// so setting them to zero turns copying off.
int bytesPerPixel(BitmapFormat format)
{
    switch (format) {
    case BitmapFormat::Grey8:
    case BitmapFormat::Alpha8:
        return 1;
    default:
        return 4;
    }
}

namespace {

// Grey8 is drawn in 32-bit colour and reduced to grey only on the way back, so its surface has
// four bytes a pixel where its buffer has one. RGB24 makes Cairo treat the surface as opaque and
// ignore the top byte.
cairo_format_t cairoFormat(BitmapFormat format)
{
    switch (format) {
    case BitmapFormat::Alpha8: return CAIRO_FORMAT_A8;
    case BitmapFormat::Grey8:
    case BitmapFormat::RGBA8SkipLast: return CAIRO_FORMAT_RGB24;
    default: return CAIRO_FORMAT_ARGB32;
    }
}

uint8_t luminance(uint32_t r, uint32_t g, uint32_t b)
{
    // The weights sum to 256 and 128 rounds to nearest, so the result cannot pass 255 and equal
    // channels come back exactly: v gives (256v + 128) >> 8 = v. Pure red 255 gives 19763 >> 8 =
    // 77.
    return uint8_t((77 * r + 150 * g + 29 * b + 128) >> 8);
}

}

void BitmapContext::convertToARGB32(const uint8_t* source, size_t sourceBytesPerRow, BitmapFormat format,
    uint8_t* argb, size_t argbBytesPerRow, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        // Each side steps by its own row length, so padding at the end of a row is neither read
        // nor written.
        const uint8_t* in = source + size_t(y) * sourceBytesPerRow;
        auto* out = reinterpret_cast<uint32_t*>(argb + size_t(y) * argbBytesPerRow);
        for (int x = 0; x < width; ++x) {
            uint32_t a = 0, r = 0, g = 0, b = 0;
            switch (format) {
            case BitmapFormat::Grey8:
                a = 255, r = g = b = in[x];
                break;
            case BitmapFormat::Alpha8:
                a = in[x], r = g = b = 0;
                break;
            case BitmapFormat::RGBA8PremultipliedLast:
                r = in[4 * x], g = in[4 * x + 1], b = in[4 * x + 2], a = in[4 * x + 3];
                break;
            case BitmapFormat::RGBA8SkipLast:
                r = in[4 * x], g = in[4 * x + 1], b = in[4 * x + 2], a = 255;
                break;
            case BitmapFormat::BGRA8PremultipliedFirst:
                b = in[4 * x], g = in[4 * x + 1], r = in[4 * x + 2], a = in[4 * x + 3];
                break;
            case BitmapFormat::ARGB8PremultipliedFirst:
                a = in[4 * x], r = in[4 * x + 1], g = in[4 * x + 2], b = in[4 * x + 3];
                break;
            }
            // Shifts build the word by value, whatever the byte order in the source. RGBA bytes 10
            // 20 30 FF (hex) become 0xFF102030.
            out[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
}

void BitmapContext::convertFromARGB32(const uint8_t* argb, size_t argbBytesPerRow, uint8_t* destination,
    size_t destinationBytesPerRow, BitmapFormat format, int width, int height)
{
    for (int y = 0; y < height; ++y) {
        auto* in = reinterpret_cast<const uint32_t*>(argb + size_t(y) * argbBytesPerRow);
        uint8_t* out = destination + size_t(y) * destinationBytesPerRow;
        for (int x = 0; x < width; ++x) {
            uint32_t v = in[x];
            uint8_t a = uint8_t(v >> 24), r = uint8_t(v >> 16), g = uint8_t(v >> 8), b = uint8_t(v);
            switch (format) {
            case BitmapFormat::Grey8:
                // Weighs the colour bytes as stored, still premultiplied, and drops the alpha.
                out[x] = luminance(r, g, b);
                break;
            case BitmapFormat::Alpha8:
                out[x] = a;
                break;
            case BitmapFormat::RGBA8PremultipliedLast:
                out[4 * x] = r, out[4 * x + 1] = g, out[4 * x + 2] = b, out[4 * x + 3] = a;
                break;
            case BitmapFormat::RGBA8SkipLast:
                out[4 * x] = r, out[4 * x + 1] = g, out[4 * x + 2] = b, out[4 * x + 3] = 255;
                break;
            case BitmapFormat::BGRA8PremultipliedFirst:
                out[4 * x] = b, out[4 * x + 1] = g, out[4 * x + 2] = r, out[4 * x + 3] = a;
                break;
            case BitmapFormat::ARGB8PremultipliedFirst:
                out[4 * x] = a, out[4 * x + 1] = r, out[4 * x + 2] = g, out[4 * x + 3] = b;
                break;
            }
        }
    }
}

// A caller's buffer must hold `height` rows of `bytesPerRow` bytes and outlive this object,
// because the destructor writes into it. Negative sizes become 0, and 32767 is the largest side
// Cairo's image surfaces accept.
BitmapContext::BitmapContext(void* data, int width, int height, size_t bytesPerRow, BitmapFormat format)
    : m_width(std::clamp(width, 0, 32767))
    , m_height(std::clamp(height, 0, 32767))
    , m_bytesPerRow(bytesPerRow)
    , m_format(format)
{
    // For example, 100 RGBA pixels need 400 bytes a row; given 300, the caller's memory is left
    // untouched, and data() and bytesPerRow() describe the own buffer instead.
    size_t minimumRow = size_t(m_width) * size_t(bytesPerPixel(format));
    if (!data || m_bytesPerRow < minimumRow) {
        // No buffer, or one too small for its rows: draw into our own.
        m_bytesPerRow = minimumRow;
        m_ownBuffer.assign(m_bytesPerRow * size_t(m_height), 0);
        // m_data points into the vector, so m_ownBuffer must not be resized after this.
        m_data = m_ownBuffer.data();
    } else {
        m_data = static_cast<uint8_t*>(data);
    }
    // An empty context still gets a surface of at least one pixel a side to draw on; with a zero
    // width or height nothing is copied to or from it.
    m_surface = cairo_image_surface_create(cairoFormat(format), std::max(1, m_width), std::max(1, m_height));
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        // Drawing into Cairo's error surface does nothing; keep the sizes
        // at zero so flush() leaves the buffer alone.
        m_width = m_height = 0;
    }
    uint8_t* pixels = cairo_image_surface_get_data(m_surface);
    size_t stride = size_t(cairo_image_surface_get_stride(m_surface));
    // Alpha8 matches Cairo's A8 byte for byte, but Cairo pads its rows to four bytes (5 pixels
    // take 8), hence a copy row by row.
    if (format == BitmapFormat::Alpha8) {
        for (int y = 0; y < m_height; ++y)
            std::memcpy(pixels + size_t(y) * stride, m_data + size_t(y) * m_bytesPerRow, size_t(m_width));
    } else {
        convertToARGB32(m_data, m_bytesPerRow, format, pixels, stride, m_width, m_height);
    }
    // The pixels were written behind Cairo's back; it must be told before anything draws on the
    // surface.
    cairo_surface_mark_dirty(m_surface);
    // y up from the bottom row.
    m_context = std::make_unique<Context>(m_surface, AffineTransform { 1, 0, 0, -1, 0, double(m_height) });
}

// Null data sends the main constructor down its own-buffer path, which also replaces the row
// length of 0.
BitmapContext::BitmapContext(int width, int height, BitmapFormat format)
    : BitmapContext(nullptr, width, height, 0, format)
{
}

BitmapContext::~BitmapContext()
{
    // The order matters: flush() reads the surface, and the context draws on it, so both come
    // before this object gives up its reference.
    flush();
    m_context.reset();
    cairo_surface_destroy(m_surface);
}

void BitmapContext::flush()
{
    // Cairo may hold pending drawing; it has to finish before the pixels are read directly. The
    // surface itself is not changed, so drawing can go on afterwards and flush() can be called
    // again.
    cairo_surface_flush(m_surface);
    const uint8_t* pixels = cairo_image_surface_get_data(m_surface);
    size_t stride = size_t(cairo_image_surface_get_stride(m_surface));
    if (m_format == BitmapFormat::Alpha8) {
        for (int y = 0; y < m_height; ++y)
            std::memcpy(m_data + size_t(y) * m_bytesPerRow, pixels + size_t(y) * stride, size_t(m_width));
        return;
    }
    convertFromARGB32(pixels, stride, m_data, m_bytesPerRow, m_format, m_width, m_height);
}

Image BitmapContext::makeImage()
{
    flush();
    // Also taken when the surface could not be created, since the constructor zeroed both sizes.
    if (m_width == 0 || m_height == 0)
        return {};
    // Grey8 is read from the buffer, which is right only because of the flush above; the other
    // formats are read from the surface.
    switch (m_format) {
    case BitmapFormat::Grey8:
        return Image::fromGrey8(m_width, m_height, m_data, m_bytesPerRow);
    case BitmapFormat::Alpha8:
        return Image::fromCairoSurface(m_surface, AlphaInfo::Only);
    case BitmapFormat::RGBA8PremultipliedLast:
        return Image::fromCairoSurface(m_surface, AlphaInfo::PremultipliedLast);
    case BitmapFormat::RGBA8SkipLast:
        return Image::fromCairoSurface(m_surface, AlphaInfo::NoneSkipLast);
    // These two differ only in the buffer's byte order; on the surface both are the same ARGB32
    // words.
    case BitmapFormat::BGRA8PremultipliedFirst:
    case BitmapFormat::ARGB8PremultipliedFirst:
        return Image::fromCairoSurface(m_surface, AlphaInfo::PremultipliedFirst);
    }
    return {};
}

}
