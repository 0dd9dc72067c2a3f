// GL textures made from pictures, full colour or alpha only, made on first use in the current context.
#include "painting/model/PXTexture.h"

#include "platform/gfx/Image.h"
#include "platform/gl/Context.h"

#include <algorithm>
#include <cstddef>

namespace px {

namespace {

// Zero needs its own test because 0 & (0 - 1) is 0 too; 64 & 63 is 0 and passes, 96 & 95 is 64 and
// fails.
bool isPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

}

PXTexture::Ptr PXTexture::textureWithImage(const gfx::Image& image)
{
    return std::make_shared<PXTexture>(image, true);
}

PXTexture::Ptr PXTexture::alphaTextureWithImage(const gfx::Image& image)
{
    return std::make_shared<PXTexture>(image, false);
}

PXTexture::Ptr PXTexture::coverageTextureWithImage(const gfx::Image& image)
{
    auto texture = std::make_shared<PXTexture>(image, false);
    // Has an effect only when the image loaded as GL_ALPHA; any other image keeps its RGBA pixels.
    texture->spreadAlphaOverAllChannels();
    return texture;
}

PXTexture::PXTexture(const gfx::Image& image, bool forceRGB)
{
    loadTextureFromImage(image, forceRGB);
}

PXTexture::~PXTexture()
{
    // Without this a texture dropped by an owner that forgot to free it
    // would hold GL memory for the context's whole life.
    if (!m_textureName)
        return;
    // A GL name has meaning only in its own context, so that context is entered for the delete;
    // once it is gone there is nothing left to delete.
    if (auto context = m_context.lock()) {
        gl::ContextScope scope(*context);
        if (scope)
            glDeleteTextures(1, &m_textureName);
    }
}

bool PXTexture::isPowerOfTwo() const { return px::isPowerOfTwo(m_width) && px::isPowerOfTwo(m_height); }

void PXTexture::loadTextureFromImage(const gfx::Image& image, bool forceRGB)
{
    // A null image takes the RGBA path and ends up with zero size and no pixels.
    bool alpha = !forceRGB && !image.isNull() && image.bitsPerPixel() == 8;
    m_format = alpha ? GL_ALPHA : GL_RGBA;
    // Rows are tightly packed. An alpha row 5 pixels wide is 5 bytes, but with an alignment of 4
    // GL would step 8 bytes and read the rows skewed.
    m_unpackAlignment = alpha ? 1 : 4;
    m_width = image.isNull() ? 0 : static_cast<uint32_t>(image.pixelWidth());
    m_height = image.isNull() ? 0 : static_cast<uint32_t>(image.pixelHeight());
    m_rowByteSize = m_width * (alpha ? 1 : 4);
    m_data.assign(static_cast<size_t>(m_rowByteSize) * m_height, 0);
    for (uint32_t y = 0; y < m_height; ++y) {
        uint8_t* row = m_data.data() + static_cast<size_t>(y) * m_rowByteSize;
        for (uint32_t x = 0; x < m_width; ++x) {
            // Premultiplied ARGB; grey images come as equal channels, masks
            // as their coverage.
            uint32_t argb = image.pixelARGB(static_cast<int>(x), static_cast<int>(y));
            if (alpha) {
                // Grey has equal channels and a mask gives its coverage, so the low byte serves
                // for both.
                row[x] = static_cast<uint8_t>(argb & 0xFF);
                continue;
            }
            uint8_t* pixel = row + x * 4;
            // Written byte by byte, so the order is R, G, B, A on any processor: 0x80402010 is
            // stored as 40 20 10 80.
            pixel[0] = static_cast<uint8_t>(argb >> 16);
            pixel[1] = static_cast<uint8_t>(argb >> 8);
            pixel[2] = static_cast<uint8_t>(argb);
            pixel[3] = static_cast<uint8_t>(argb >> 24);
        }
    }
}

void PXTexture::spreadAlphaOverAllChannels()
{
    if (m_format != GL_ALPHA)
        return;
    std::vector<uint8_t> rgba(m_data.size() * 4);
    // A coverage of 0x80 becomes 80 80 80 80, which is half-transparent white in premultiplied
    // form.
    for (size_t i = 0; i < m_data.size(); ++i)
        std::fill_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 4, m_data[i]);
    m_data = std::move(rgba);
    m_format = GL_RGBA;
    m_unpackAlignment = 4;
    m_rowByteSize = m_width * 4;
}

// A name made earlier comes back as it is, whatever context is current now. A fresh upload leaves
// the texture bound and the unpack alignment changed.
GLuint PXTexture::textureName()
{
    if (m_textureName)
        return m_textureName;
    auto context = gl::Context::current();
    if (!context)
        return 0;
    glGenTextures(1, &m_textureName);
    if (!m_textureName)
        return 0;
    // Held weakly, so the texture does not keep the context alive; the destructor uses it to find
    // its way back.
    m_context = context;
    glBindTexture(GL_TEXTURE_2D, m_textureName);
    // OpenGL ES 2 samples other sizes only with clamped edges and no mipmaps: 256 × 256 gets
    // mipmaps, 300 × 200 plain linear filtering.
    bool mipmapped = isPowerOfTwo();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, static_cast<GLint>(m_unpackAlignment));
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_format), static_cast<GLsizei>(m_width),
        static_cast<GLsizei>(m_height), 0, m_format, GL_UNSIGNED_BYTE, m_data.empty() ? nullptr : m_data.data());
    if (mipmapped)
        glGenerateMipmap(GL_TEXTURE_2D);
    return m_textureName;
}

void PXTexture::freeGLResources()
{
    if (!m_textureName)
        return;
    // Unlike the destructor, this does not switch contexts: the caller must have the texture's own
    // context current.
    glDeleteTextures(1, &m_textureName);
    // Zero makes the next textureName() upload again and keeps the destructor from deleting the
    // name twice.
    m_textureName = 0;
    m_context.reset();
}

}
