// Reads a rectangle of the bound framebuffer back as an upright image.
#include "platform/gl/FramebufferReadback.h"

#include "platform/gfx/Image.h"
#include "platform/gl/Context.h"
#include "platform/gl/GLES2.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <vector>

namespace gl {

namespace {

// Copies framebuffer pixels into a gfx::Image. readViewportPixels() hands the GL viewport to
// readPixels(), which gets RGBA bytes from readRGBA8(), then turns the rows over and packs each
// pixel into one word. Buffers that refuse a byte read are read as floats or half floats, and the
// values are clamped to bytes on the way. When a read fails, the result is a default-constructed
// image.
float halfToFloat(uint16_t half)
{
    uint32_t sign = uint32_t(half >> 15) << 31;
    uint32_t exponent = (half >> 10) & 0x1F;
    uint32_t mantissa = half & 0x3FF;
    uint32_t bits = 0;
    // Exponent 31 marks infinity or NaN. Setting all the float's exponent bits keeps that meaning,
    // and the shift by 13 moves the 10-bit mantissa to the top of the 23-bit one.
    if (exponent == 0x1F) {
        bits = sign | 0x7F800000 | (mantissa << 13);
    } else if (exponent == 0) {
        // Zero and subnormals have no implicit leading one, so the value is the mantissa times
        // 2^-24.
        float value = std::ldexp(float(mantissa), -24);
        return sign ? -value : value;
    } else {
        // Adding 112 changes the exponent bias from 15 to 127: half 0x3C00 has exponent 15, which
        // becomes 127, giving 1.0.
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    }
    return std::bit_cast<float>(bits);
}

uint8_t toByte(float value)
{
    // Float buffers can hold values outside 0 to 1, so they are clamped before scaling: 1.7
    // becomes 255 and 0.5 becomes 128.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Reads the rectangle as 8-bit RGBA rows, bottom row first. Half-float
// colour buffers refuse 8-bit reads; they are read in the implementation's
// own format and converted.
bool readRGBA8(PixelRect rect, std::vector<uint8_t>& rgba)
{
    size_t count = static_cast<size_t>(rect.width) * rect.height;
    rgba.assign(count * 4, 0);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // The rows must be tightly packed to fit the vector; a pack alignment of 8 would pad byte rows
    // of odd width. The caller's value goes back at the end, on failure too.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Errors left by earlier calls are drained, so the check after the read reports on this read
    // alone.
    while (glGetError() != GL_NO_ERROR) { }
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    bool done = glGetError() == GL_NO_ERROR;
    if (!done) {
        GLint format = 0;
        GLint type = 0;
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
        glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &type);
        if (format == GL_RGBA && type == GL_FLOAT) {
            std::vector<float> values(count * 4);
            glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_FLOAT, values.data());
            std::transform(values.begin(), values.end(), rgba.begin(), toByte);
            done = glGetError() == GL_NO_ERROR;
        } else if (format == GL_RGBA && (type == GL_HALF_FLOAT_OES || type == 0x140B /* GL_HALF_FLOAT */)) {
            std::vector<uint16_t> values(count * 4);
            glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, static_cast<GLenum>(type), values.data());
            std::transform(values.begin(), values.end(), rgba.begin(),
                [](uint16_t half) { return toByte(halfToFloat(half)); });
            done = glGetError() == GL_NO_ERROR;
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    return done;
}

}

gfx::Image readPixels(PixelRect rect)
{
    if (rect.isEmpty() || !Context::current())
        return {};
    std::vector<uint8_t> rgba;
    if (!readRGBA8(rect, rgba))
        return {};

    // Cairo's ARGB32 is one native-endian word per pixel.
    size_t rowBytes = static_cast<size_t>(rect.width) * 4;
    std::vector<uint8_t> argb(rowBytes * rect.height);
    for (int row = 0; row < rect.height; ++row) {
        // GL's first row is the bottom one. With a height of 3, image row 0 comes from source row
        // 2.
        const uint8_t* source = rgba.data() + rowBytes * (rect.height - 1 - row);
        uint8_t* target = argb.data() + rowBytes * row;
        for (int x = 0; x < rect.width; ++x, source += 4, target += 4) {
            // Red 1, green 2, blue 3 and alpha 4 make the word 0x04010203. Building it by shifts
            // and copying it whole gives native byte order on either endianness.
            uint32_t word = uint32_t(source[3]) << 24 | uint32_t(source[0]) << 16 | uint32_t(source[1]) << 8
                | uint32_t(source[2]);
            std::memcpy(target, &word, 4);
        }
    }
    return gfx::Image::fromARGB32(rect.width, rect.height, argb.data(), rowBytes);
}

gfx::Image readViewportPixels()
{
    std::array<GLint, 4> viewport {};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return readPixels({ viewport[0], viewport[1], viewport[2], viewport[3] });
}

}
