#pragma once

#include "platform/gl/ObjectHandle.h"
#include "platform/gl/PixelRect.h"

namespace gl {

enum class TextureFormat {
    RGBA,
    Alpha, // one byte per pixel, uploaded with unpack alignment 1
};

enum class TextureType {
    UnsignedByte,
    HalfFloat, // OES_texture_half_float; see Capabilities::deepColor
};

struct TextureOptions {
    TextureFormat format { TextureFormat::RGBA };
    TextureType type { TextureType::UnsignedByte };
    GLint minFilter { GL_LINEAR };
    GLint magFilter { GL_LINEAR };
    GLint wrap { GL_CLAMP_TO_EDGE };
};

// A 2D texture of the current context.
class Texture {
public:
    Texture() = default;
    // Made and left bound to GL_TEXTURE_2D. Without pixels the texture is
    // filled with zero bytes, since GL would leave it undefined. A null
    // texture when GL refuses the size or format.
    static Texture create(PixelSize, const void* pixels = nullptr, TextureOptions = {});

    GLuint name() const { return m_handle.name(); }
    explicit operator bool() const { return static_cast<bool>(m_handle); }
    PixelSize size() const { return m_size; }
    const TextureOptions& options() const { return m_options; }
    size_t bytesPerPixel() const;

    void bind() const;
    // Replaces a rectangle of pixels; leaves the texture bound.
    void update(PixelRect, const void* pixels);
    // Builds the mipmap chain; false for sizes that are not powers of two,
    // which ES 2 does not allow.
    bool generateMipmap();

private:
    Texture(ObjectHandle, PixelSize, TextureOptions);

    ObjectHandle m_handle;
    PixelSize m_size;
    TextureOptions m_options;
};

}
