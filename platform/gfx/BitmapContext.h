#pragma once

#include "platform/gfx/Context.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

// Memory layouts of the bitmap contexts the drawing code uses, each named by
// its bytes in memory for one pixel.
enum class BitmapFormat {
    Grey8,                   // G: device grey, no alpha
    Alpha8,                  // A: alpha only
    RGBA8PremultipliedLast,  // R G B A, colour premultiplied
    RGBA8SkipLast,           // R G B x, no alpha
    BGRA8PremultipliedFirst, // 32-bit alpha-first little-endian words (Cairo's ARGB32 here)
    ARGB8PremultipliedFirst, // 32-bit alpha-first big-endian words
};

int bytesPerPixel(BitmapFormat);

// A drawing context over a caller's pixel buffer (or its own when none is
// given), as the platform's bitmap contexts are. Drawing goes to a Cairo
// ARGB32 copy; flush() (called by makeImage() and the destructor) converts
// it back into the buffer. The buffer's contents at creation are the
// starting picture. The first row in memory is the top; the context's space
// has y pointing up from the bottom row, as the platform's is.
class BitmapContext {
public:
    BitmapContext(void* data, int width, int height, size_t bytesPerRow, BitmapFormat);
    // Owns a zeroed buffer of width × bytesPerPixel bytes a row.
    BitmapContext(int width, int height, BitmapFormat);
    ~BitmapContext();
    BitmapContext(const BitmapContext&) = delete;
    BitmapContext& operator=(const BitmapContext&) = delete;

    Context& context() { return *m_context; }
    void flush();
    // An image of the buffer now: Grey8 gives a grey image, Alpha8 an
    // alpha-only one, the rest ARGB32 with the matching alpha information.
    Image makeImage();

    uint8_t* data() { return m_data; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t bytesPerRow() const { return m_bytesPerRow; }
    BitmapFormat format() const { return m_format; }

    // Conversions between a buffer in `format` and Cairo's ARGB32
    // (native-endian premultiplied words). Grey reads as opaque grey and is
    // written as luminance; skip-last writes 255 into the unused byte.
    static void convertToARGB32(const uint8_t* source, size_t sourceBytesPerRow, BitmapFormat,
        uint8_t* argb, size_t argbBytesPerRow, int width, int height);
    static void convertFromARGB32(const uint8_t* argb, size_t argbBytesPerRow,
        uint8_t* destination, size_t destinationBytesPerRow, BitmapFormat, int width, int height);

private:
    uint8_t* m_data { nullptr };
    std::vector<uint8_t> m_ownBuffer;
    int m_width { 0 };
    int m_height { 0 };
    size_t m_bytesPerRow { 0 };
    BitmapFormat m_format;
    cairo_surface_t* m_surface { nullptr };
    std::unique_ptr<Context> m_context;
};

}
