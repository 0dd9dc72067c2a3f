#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gl/Forward.h"
#include "platform/gl/GLES2.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace px {

// An OpenGL ES texture made from a picture, full colour (premultiplied RGBA)
// or alpha only. The pixels are copied at once and kept; the GL texture is
// made on the first textureName() in the context current then, and can be
// freed and made again from the kept pixels. The first row of the pixels is
// the picture's top row and is uploaded as GL's row 0.
class PXTexture {
public:
    using Ptr = std::shared_ptr<PXTexture>;

    static Ptr textureWithImage(const gfx::Image&);
    // Alpha only when the image has 8 bits per pixel (grey or mask); any
    // other image gives an RGBA texture.
    // (also alphaTextureWithCGImage: a gfx::Image is both kinds of picture)
    static Ptr alphaTextureWithImage(const gfx::Image&);
    // A brush stamp: an 8-bit image's coverage in all four channels of an
    // RGBA texture (premultiplied white); any other image as
    // alphaTextureWithImage gives it. Filtered, its alpha is the alpha
    // texture's to the bit, and the software rasterizer filters four-byte
    // texels in much less time than one-byte ones.
    static Ptr coverageTextureWithImage(const gfx::Image&);

    PXTexture(const gfx::Image&, bool forceRGB);
    // Deletes a GL texture still held, in its own context when that lives.
    ~PXTexture();
    PXTexture(const PXTexture&) = delete;
    PXTexture& operator=(const PXTexture&) = delete;

    // Made (and uploaded) on first use; 0 when there is no current context.
    GLuint textureName();
    // Deletes the GL texture; the pixels stay for a later textureName().
    void freeGLResources();

    uint32_t width() const { return m_width; }
    uint32_t height() const { return m_height; }
    GLenum format() const { return m_format; }
    GLenum type() const { return GL_UNSIGNED_BYTE; }
    uint32_t rowByteSize() const { return m_rowByteSize; }
    uint32_t unpackAlignment() const { return m_unpackAlignment; }
    const std::vector<uint8_t>& data() const { return m_data; }
    bool isPowerOfTwo() const;

private:
    void loadTextureFromImage(const gfx::Image&, bool forceRGB);
    void spreadAlphaOverAllChannels();

    std::vector<uint8_t> m_data;
    uint32_t m_width { 0 };
    uint32_t m_height { 0 };
    GLenum m_format { GL_RGBA };
    uint32_t m_rowByteSize { 0 };
    uint32_t m_unpackAlignment { 4 };
    GLuint m_textureName { 0 };
    std::weak_ptr<gl::Context> m_context;
};

}
