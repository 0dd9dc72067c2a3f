#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/GraphicsTypes.h"
#include "platform/gfx/Rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace gfx {


// How the stored pixels are turned to show the picture upright. The numbers
// are the platform's (0 up … 7 right-mirrored).
enum class ImageOrientation {
    Up = 0,
    Down = 1,
    Left = 2,
    Right = 3,
    UpMirrored = 4,
    DownMirrored = 5,
    LeftMirrored = 6,
    RightMirrored = 7,
};

// The platform's alpha information of an image, in its order.
enum class AlphaInfo {
    None = 0,
    PremultipliedLast = 1,
    PremultipliedFirst = 2,
    Last = 3,
    First = 4,
    NoneSkipLast = 5,
    NoneSkipFirst = 6,
    Only = 7,
};

// How the pixels are held. ARGB32 is Cairo's format: one native-endian
// 32-bit word per pixel, alpha premultiplied. Grey8 is one byte per pixel
// without alpha. Mask8 is an image mask: one byte per pixel where 0 paints
// and 255 holds paint back.
enum class PixelFormat {
    ARGB32,
    Grey8,
    Mask8,
};

// An immutable picture: pixels, a point scale and an orientation. Copies
// share the pixels; a default-constructed Image is the null image (what the
// platform calls "no image"). Two images are == when they share pixels and
// scale and orientation.
class Image {
public:
    Image() = default;

    // Pixels copied from memory in Cairo's ARGB32 format (premultiplied).
    static Image fromARGB32(int width, int height, const uint8_t* data, size_t bytesPerRow,
        AlphaInfo = AlphaInfo::PremultipliedFirst, double scale = 1, ImageOrientation = ImageOrientation::Up);
    static Image fromGrey8(int width, int height, const uint8_t* data, size_t bytesPerRow, double scale = 1);
    // An image mask from any image's samples: grey images give their grey
    // value, colour images their alpha byte. Where the sample is high, paint
    // is held back.
    static Image imageMask(const Image& source);
    // A surface Cairo may still draw into is copied, so the image stays immutable.
    static Image fromCairoSurface(cairo_surface_t*, AlphaInfo, double scale = 1);

    // PNG or JPEG by content. Truncated or corrupt data gives the null image
    // and, when `error` is given, a reason; it never crashes.
    static Image decode(std::span<const uint8_t> data, double scale = 1, std::string* error = nullptr);
    // Reads a PNG or JPEG file; a name ending in "@2x" or "@3x" before the
    // extension sets the scale.
    static Image fromFile(const std::filesystem::path&, std::string* error = nullptr);

    // Encoders; the orientation is applied to the pixels written. Empty on
    // failure (null image). JPEG quality runs from 0.0 (smallest) to 1.0.
    std::vector<uint8_t> pngData() const;
    std::vector<uint8_t> jpegData(double quality) const;

    bool isNull() const { return !m_pixels; }
    explicit operator bool() const { return !isNull(); }

    // In points, orientation applied: pixel size / scale, width and height
    // exchanged for the quarter-turn orientations.
    Size size() const;
    double scale() const { return m_scale; }
    ImageOrientation orientation() const { return m_orientation; }
    Image withScale(double scale) const;
    Image withOrientation(ImageOrientation) const;

    // Stretchable artwork: drawn into a larger rectangle, the caps (in
    // points) keep their size and the middle stretches. Zero caps: plain.
    Image withCapInsets(const EdgeInsets&) const;
    const EdgeInsets& capInsets() const { return m_capInsets; }
    bool hasCapInsets() const { return m_capInsets != EdgeInsets {}; }

    // Template images are drawn as a shape in the tint colour by the views
    // that show them; the pixels are unchanged.
    enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
    Image withRenderingMode(RenderingMode) const;
    RenderingMode renderingMode() const { return m_renderingMode; }

    // The stored bitmap, as the platform's bitmap-image queries answer.
    int pixelWidth() const;
    int pixelHeight() const;
    PixelFormat pixelFormat() const;
    AlphaInfo alphaInfo() const;
    int bitsPerComponent() const { return 8; }
    int bitsPerPixel() const;
    size_t bytesPerRow() const;
    std::span<const uint8_t> bytes() const;
    // True for the alpha kinds (premultiplied, straight or alpha-only).
    bool hasAlpha() const;
    // hasAlpha() and at least one pixel not fully opaque.
    bool reallyHasAlpha() const;
    // Premultiplied 0xAARRGGBB of a stored pixel (grey converted; masks give
    // their coverage as grey), 0 outside the bitmap.
    uint32_t pixelARGB(int x, int y) const;

    // Part of the bitmap: the rectangle in pixels made integral and clipped
    // to the bitmap; null when nothing is left. Scale and orientation stay.
    Image cropped(const Rect& pixelRect) const;
    // The image drawn upright (orientation applied) into a new bitmap of
    // `size` points at `scale`, stretched to fill it.
    Image resized(Size, double scale = 1, InterpolationQuality = InterpolationQuality::High) const;
    // Scaled to cover `size` (centred, the overflow cut off) / to fit inside it.
    Image aspectFilled(Size, double scale = 1) const;
    Image aspectFitted(Size, double scale = 1) const;
    // Upright copy with orientation Up, same scale.
    Image normalized() const;
    // The picture's alpha as a mask filled with one colour; same size and scale.
    Image tinted(const Color&) const;
    // The platform's image-with-mask: an image mask (Mask8) holds paint back
    // where high; any other mask image is used as grey alpha (white shows).
    // The mask is stretched to this image's size. Null when either is null.
    Image masked(const Image& mask) const;
    // Luminance, 8-bit grey without alpha.
    Image greyscale() const;

    // A Cairo ARGB32 surface of the stored pixels (not oriented); grey and
    // mask images are converted. The surface must not be drawn into.
    std::shared_ptr<cairo_surface_t> cairoSurface() const;
    // An A8 surface that says how much of each stored pixel shows when the
    // image is used as a clipping mask (see Context::clipToMask).
    std::shared_ptr<cairo_surface_t> maskSurface() const;

    bool operator==(const Image& other) const;

    // The shared bitmap; its layout is private to gfx (ImagePixels.h).
    struct Pixels;

private:
    // An image context hands its finished bitmap over without a copy.
    friend class ImageContext;
    explicit Image(std::shared_ptr<const Pixels>, double scale, ImageOrientation);

    std::shared_ptr<const Pixels> m_pixels;
    double m_scale { 1 };
    ImageOrientation m_orientation { ImageOrientation::Up };
    EdgeInsets m_capInsets;
    RenderingMode m_renderingMode { RenderingMode::Automatic };
};

}
