// A 2D texture of the current context.
#include "platform/gl/Texture.h"

#include <vector>

namespace gl {

namespace {

// Creates, fills and updates 2D textures. The options chosen at creation are stored with the
// texture, and later uploads derive their GL format and type from them, so pixels given to
// update() must have the same layout as those given to create(). Uploads set the unpack alignment
// to 1 for their duration and then restore it.
GLenum glFormat(TextureFormat format)
{
    return format == TextureFormat::Alpha ? GL_ALPHA : GL_RGBA;
}

GLenum glType(TextureType type)
{
    return type == TextureType::HalfFloat ? GL_HALF_FLOAT_OES : GL_UNSIGNED_BYTE;
}

bool isPowerOfTwo(int value)
{
    // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 6 & 5 is 4.
    return value > 0 && (value & (value - 1)) == 0;
}

// Alpha rows are one byte per pixel and need not be 4-byte aligned.
class UnpackAlignment {
public:
    // Under an alignment of 4, GL would expect a 3-pixel alpha row to take 4 bytes and skew the
    // rows after it.
    explicit UnpackAlignment(GLint alignment)
    {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &m_previous);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
    ~UnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, m_previous); }

private:
    GLint m_previous { 4 };
};

}

Texture Texture::create(PixelSize size, const void* pixels, TextureOptions options)
{
    if (size.width < 0 || size.height < 0)
        return {};
    GLuint name = 0;
    glGenTextures(1, &name);
    // Owned before the upload, so the failure return below also deletes the name.
    ObjectHandle handle(name, [](GLuint texture) { glDeleteTextures(1, &texture); });
    Texture texture(std::move(handle), size, options);

    // Given a null pointer, GL would leave the contents undefined, so zeros are uploaded instead.
    // The vector is declared outside the block to stay alive until glTexImage2D has read it.
    std::vector<uint8_t> zeros;
    if (!pixels) {
        zeros.assign(static_cast<size_t>(size.width) * size.height * texture.bytesPerPixel(), 0);
        pixels = zeros.data();
    }
    while (glGetError() != GL_NO_ERROR) { }
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, options.wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, options.wrap);
    {
        UnpackAlignment alignment(1);
        // ES 2 wants the internal format and the pixel format to match, so one value serves for
        // both.
        GLenum format = glFormat(options.format);
        glTexImage2D(GL_TEXTURE_2D, 0, format, size.width, size.height, 0, format, glType(options.type), pixels);
    }
    if (glGetError() != GL_NO_ERROR)
        return {};
    return texture;
}

Texture::Texture(ObjectHandle handle, PixelSize size, TextureOptions options)
    : m_handle(std::move(handle))
    , m_size(size)
    , m_options(options)
{
}

size_t Texture::bytesPerPixel() const
{
    // Half-float RGBA takes 4 × 2 = 8 bytes, and byte alpha takes 1.
    size_t channels = m_options.format == TextureFormat::Alpha ? 1 : 4;
    return channels * (m_options.type == TextureType::HalfFloat ? 2 : 1);
}

void Texture::bind() const
{
    glBindTexture(GL_TEXTURE_2D, m_handle.name());
}

void Texture::update(PixelRect rect, const void* pixels)
{
    // An empty rectangle or null pixels leave both the texture and the current binding untouched.
    if (rect.isEmpty() || !pixels)
        return;
    bind();
    UnpackAlignment alignment(1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.width, rect.height, glFormat(m_options.format),
        glType(m_options.type), pixels);
}

// Needs both sides to be powers of two: 64 × 32 goes on to GL, while 100 × 64 returns false before
// anything is bound.
bool Texture::generateMipmap()
{
    // Held to the ES 2 rule even where OES_texture_npot would allow more,
    // so textures behave the same on every driver.
    if (!isPowerOfTwo(m_size.width) || !isPowerOfTwo(m_size.height))
        return false;
    bind();
    glGenerateMipmap(GL_TEXTURE_2D);
    return glGetError() == GL_NO_ERROR;
}

}
