// Image, colour and text helpers of the engine and its panels.
#include "painting/render/PXImageUtilities.h"

#include "painting/model/PXEngineFunctions.h"
#include "platform/base/Bundle.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/ImageProcessing.h"
#include "platform/gl/GLES2.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace px {

// Loads, redraws, scales, crops and blurs images, takes colours apart and compares text. Most of
// the image functions draw into a fresh bitmap or hand the work to the platform image, and they
// leave their argument unchanged. decodeImage is the shared step behind the loaders and deepCopy,
// resize sits under aspectFit, and gaussBlur takes its weights from gaussBlurKernel. An image that
// is missing or a target without area generally gives an empty image rather than an error, so
// callers test the result.
gfx::Image relevantImageNamed(std::string_view name)
{
    auto load = [](std::string_view resource) -> gfx::Image {
        auto path = base::Bundle::main().pathForResource(resource);
        return path ? gfx::Image::fromFile(*path) : gfx::Image {};
    };
    if (PXSystemIsSevenOrLater()) {
        std::filesystem::path plain(name);
        // The suffix goes before the extension: "brush.png" becomes "brush-modern.png". When that
        // resource is missing or does not load, the plain name is tried.
        std::string modern = plain.stem().string() + "-modern" + plain.extension().string();
        if (auto image = load(modern))
            return image;
    }
    return load(name);
}

// Drawing needs the actual pixels, so the decoding happens here and the result no longer depends
// on the encoded data. An empty image passes through as empty, which lets the loaders below hand
// over their result unchecked.
gfx::Image decodeImage(const gfx::Image& image)
{
    if (!image)
        return {};
    gfx::ImageContext context(image.size(), false, image.scale());
    context.context().drawImage(image, gfx::Rect({ 0, 0 }, image.size()));
    return context.takeImage();
}

gfx::Image fastImageWithData(std::span<const uint8_t> data)
{
    return decodeImage(gfx::Image::decode(data));
}

gfx::Image fastImageWithContentsOfFile(const std::filesystem::path& path)
{
    return decodeImage(gfx::Image::fromFile(path));
}

gfx::Image deepCopy(const gfx::Image& image)
{
    return decodeImage(image);
}

gfx::Image JPEGify(const gfx::Image& image, double quality)
{
    if (!image)
        return {};
    // The scale is passed on because the JPEG data is decoded afresh; the image keeps its size in
    // points that way. JPEG has no alpha channel, so transparency does not survive the trip.
    return gfx::Image::decode(image.jpegData(quality), image.scale());
}

bool hasAlpha(const gfx::Image& image)
{
    return image.hasAlpha();
}

bool reallyHasAlpha(const gfx::Image& image)
{
    return image.reallyHasAlpha();
}

gfx::Image downsampleWithMaxDimension(const gfx::Image& image, float maximum)
{
    gfx::Size size = image.size();
    if (size.width <= maximum && size.height <= maximum && image.orientation() == gfx::ImageOrientation::Up)
        return image;
    // 3000 by 2000 with a maximum of 1024 becomes 1024 by 683. Equal sides take the second branch,
    // with the same result.
    gfx::Size target = size.width > size.height
        ? gfx::Size(maximum, std::round(size.height / size.width * maximum))
        : gfx::Size(std::round(size.width / size.height * maximum), maximum);
    return image.resized(target, 1, gfx::InterpolationQuality::High);
}

gfx::Image rotatedImage(const gfx::Image& image, int quarterTurns)
{
    // Turns are not reduced modulo 4: 0, 4 and negative counts return the image as it is.
    if (!image || quarterTurns < 1 || quarterTurns > 3)
        return image;
    gfx::Size size = image.size();
    gfx::Size rotated = quarterTurns % 2 ? gfx::Size(size.height, size.width) : size;
    gfx::ImageContext context(rotated, false, 1);
    auto& drawing = context.context();
    // Rotating about the origin swings the picture out of the bitmap, and the shift brings it
    // back. For one turn the corner (0, height) rotates to (-height, 0) and lands on (0, 0), so
    // the bottom left becomes the top left. The shift must be set before the rotation so that it
    // acts along the bitmap's own axes.
    if (quarterTurns == 1)
        drawing.translate(size.height, 0);
    else if (quarterTurns == 2)
        drawing.translate(size.width, size.height);
    else
        drawing.translate(0, size.width);
    drawing.rotate(quarterTurns * std::numbers::pi / 2);
    drawing.drawImage(image, gfx::Rect({ 0, 0 }, size));
    return context.takeImage();
}

gfx::Image grayScaleImage(const gfx::Image& image)
{
    return image.greyscale();
}

gfx::Image cropImage(const gfx::Image& image, const gfx::Rect& rect)
{
    if (!image || rect.size.width <= 0 || rect.size.height <= 0)
        return {};
    gfx::ImageContext context(rect.size, false, image.scale());
    // The image is shifted so that the corner of the rectangle falls on the bitmap's origin. Parts
    // of the rectangle outside the image stay transparent.
    context.context().drawImage(image, gfx::Rect({ -rect.origin.x, -rect.origin.y }, image.size()));
    return context.takeImage();
}

gfx::Image maskedImage(const gfx::Image& image, const gfx::Image& mask)
{
    return image.masked(gfx::Image::imageMask(mask));
}

gfx::Image resize(const gfx::Image& image, gfx::Size size)
{
    // Truncation comes before the check, so a side of 0.9 counts as 0 and gives an empty image.
    gfx::Size pixels(std::trunc(size.width), std::trunc(size.height));
    if (!image || pixels.width < 1 || pixels.height < 1)
        return {};
    return image.resized(pixels, 1, gfx::InterpolationQuality::High);
}

gfx::Image aspectFit(const gfx::Image& image, gfx::Size size)
{
    if (!image)
        return {};
    gfx::Size own = image.size();
    // The smaller ratio keeps both sides inside: 400 by 200 into 100 by 100 uses 0.25 and gives
    // 100 by 50.
    double factor = std::min(size.width / own.width, size.height / own.height);
    return resize(image, { own.width * factor, own.height * factor });
}

gfx::Image aspectFill(const gfx::Image& image, gfx::Size size, double offset)
{
    double width = std::trunc(size.width);
    double height = std::trunc(size.height);
    if (!image || width < 1 || height < 1)
        return {};
    // Worked out on the upright picture, so every orientation crops the same way.
    gfx::Size own = image.size();
    double imageWidth = std::trunc(own.width);
    double imageHeight = std::trunc(own.height);
    if (imageWidth < 1 || imageHeight < 1)
        return {};
    // The larger ratio covers both sides: 400 by 200 into 100 by 100 uses 0.5 and is drawn 200 by
    // 100. The width overflows by 100, so x is 50, and an offset of 10 makes it 60.
    double factor = std::max(width / imageWidth, height / imageHeight);
    double drawnWidth = std::trunc(factor * imageWidth);
    double drawnHeight = std::trunc(factor * imageHeight);
    double overflowX = drawnWidth - width;
    double overflowY = drawnHeight - height;
    // Truncating the drawn size can leave it a pixel short of the target, hence a slightly
    // negative overflow here and the tolerance of one pixel below.
    double halfX = std::abs(std::trunc(overflowX / 2));
    double halfY = std::abs(std::trunc(overflowY / 2));
    // The offset slides the window along the axis that overflows: down when
    // the width fits (to a pixel), else right.
    bool widthFits = std::abs(overflowX) <= 1;
    // The offset is not clamped. One larger than half the overflow moves the window past the
    // picture's edge and leaves a transparent strip, so the caller has to keep it in range.
    double y = widthFits ? std::trunc(halfY + offset) : halfY;
    double x = widthFits ? halfX : std::trunc(halfX + offset);

    gfx::ImageContext context({ width, height }, false, 1);
    context.context().setInterpolationQuality(gfx::InterpolationQuality::High);
    context.context().drawImage(image, gfx::Rect { -x, -y, drawnWidth, drawnHeight });
    return context.takeImage();
}

void drawToFillRect(const gfx::Image& image, gfx::Context& context, const gfx::Rect& rect)
{
    if (!image)
        return;
    gfx::Size own = image.size();
    // A 100 by 50 image in a 200 by 200 rectangle has ratios 2 and 4; with 4 it is drawn 400 by
    // 200 and starts 100 to the left of the rectangle.
    float factor = std::max(static_cast<float>(rect.size.width / own.width), static_cast<float>(rect.size.height / own.height));
    gfx::Size drawn(own.width * factor, own.height * factor);
    context.drawImage(image, gfx::Rect { rect.origin.x - (drawn.width - rect.size.width) / 2,
                                 rect.origin.y - (drawn.height - rect.size.height) / 2, drawn.width, drawn.height });
}

std::vector<int16_t> gaussBlurKernel(gfx::Size size, float fraction)
{
    float f = std::max(0.0f, std::min(fraction, 1.0f));
    // The width is at most a tenth of the smaller side. It is made even, so that n is odd and the
    // kernel has a centre: 200 by 300 at 0.5 gives d = 10, n = 11 and half = 5.
    int d = static_cast<int>(f * 0.1f * static_cast<float>(std::min(size.width, size.height)));
    d -= d % 2;
    int n = d + 1;
    int half = n / 2;
    // The kernel ends at three sigmas, where the weight is down to about 1% of the peak: 2 against
    // 255 for n = 11.
    double sigma = half / 3.0;
    std::vector<int16_t> kernel(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        double offset = i - half;
        // A single entry has sigma 0 and would divide zero by zero; the fixed 255 makes the blur
        // leave the pixels as they are.
        kernel[static_cast<size_t>(i)] = sigma == 0 ? 255 : static_cast<int16_t>(255 * std::exp(-(offset * offset) / (2 * sigma * sigma)));
    }
    return kernel;
}

gfx::Image gaussBlur(const gfx::Image& image, float fraction)
{
    if (!image)
        return {};
    // The pixel rows are read directly below, so the orientation must be applied to them first.
    gfx::Image upright = image.normalized();
    auto surface = upright.cairoSurface();
    int width = cairo_image_surface_get_width(surface.get());
    int height = cairo_image_surface_get_height(surface.get());
    // Cairo may pad its rows, so buffers are sized and walked by stride, not by width times 4.
    size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface.get()));
    std::vector<uint8_t> pixels(cairo_image_surface_get_data(surface.get()),
        cairo_image_surface_get_data(surface.get()) + stride * static_cast<size_t>(height));
    std::vector<uint8_t> blurred(pixels.size());

    auto kernel = gaussBlurKernel(image.size(), fraction);
    int32_t divisor = 0;
    // Dividing by the sum of the truncated weights keeps the overall brightness, whatever the
    // kernel's length.
    for (int16_t entry : kernel)
        divisor += entry;
    gfx::PixelBuffer source { pixels.data(), width, height, stride };
    gfx::PixelBuffer destination { blurred.data(), width, height, stride };
    gfx::convolveSeparable4Channel8(source, destination, kernel, divisor);
    return gfx::Image::fromARGB32(width, height, blurred.data(), stride, gfx::AlphaInfo::PremultipliedFirst, image.scale());
}

gfx::Color randomColor(bool includeAlpha)
{
    float red = PXRandomFraction();
    float green = PXRandomFraction();
    float blue = PXRandomFraction();
    // Drawn even when alpha is not wanted, so both variants use up four random numbers.
    float fourth = PXRandomFraction();
    return gfx::Color::rgb(red, green, blue, includeAlpha ? 0.5 + 0.5 * fourth : 1.0);
}

gfx::Color saturatedRandomColor()
{
    // The hue runs from 0 to 0.9999 in steps of 0.0001; 1 is left out, being the same hue as 0.
    return gfx::Color::hsb(static_cast<double>(random() % 10000) / 10000, 0.69, 0.75, 1);
}

PXHueSaturationBrightness getHueSaturationBrightness(const gfx::Color& color)
{
    // Greys have no hue, so their white level becomes the brightness directly. A colour with no
    // red-green-blue form gives zeros below.
    if (auto white = color.whiteComponent())
        return { 0, 0, static_cast<float>(*white) };
    auto rgba = color.rgba();
    if (!rgba)
        return {};
    PXHSV hsv = PXConvertRGBToHSV(float(rgba->red), float(rgba->green), float(rgba->blue));
    return { hsv.hue, hsv.saturation, hsv.value };
}

// Each of these three converts the colour anew; code that needs more than one component should
// call getHueSaturationBrightness once.
float hue(const gfx::Color& color)
{
    return getHueSaturationBrightness(color).hue;
}

float saturation(const gfx::Color& color)
{
    return getHueSaturationBrightness(color).saturation;
}

float brightness(const gfx::Color& color)
{
    return getHueSaturationBrightness(color).brightness;
}

float red(const gfx::Color& color)
{
    auto rgba = color.rgba();
    return rgba ? static_cast<float>(rgba->red) : 0;
}

float green(const gfx::Color& color)
{
    auto rgba = color.rgba();
    return rgba ? static_cast<float>(rgba->green) : 0;
}

float blue(const gfx::Color& color)
{
    auto rgba = color.rgba();
    return rgba ? static_cast<float>(rgba->blue) : 0;
}

float alpha(const gfx::Color& color)
{
    return static_cast<float>(color.alpha());
}

void openGLSet(const gfx::Color& color, unsigned attribute)
{
    // The value belongs to the current GL context and stays until it is set again. The components
    // are not multiplied by alpha here.
    glVertexAttrib4f(attribute, red(color), green(color), blue(color), alpha(color));
}

int compareNumeric(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            size_t si = i, sj = j;
            // Leading zeros are skipped so that the run lengths can be compared. As a result "a07"
            // and "a7" compare equal, and a result of 0 does not mean identical text.
            while (si < a.size() && a[si] == '0')
                ++si;
            while (sj < b.size() && b[sj] == '0')
                ++sj;
            size_t ei = si, ej = sj;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei])))
                ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej])))
                ++ej;
            // Without leading zeros the longer run is the larger number, so "9" sorts before "10".
            // No run is converted to an integer, so long ones cannot overflow.
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            if (int order = a.substr(si, ei - si).compare(b.substr(sj, ej - sj)))
                return order < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        // Bytes compare as unsigned, which puts non-ASCII UTF-8 text after ASCII. Case matters.
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i == a.size() && j == b.size())
        return 0;
    // The text that runs out first sorts first: "a" before "a1".
    return i == a.size() ? -1 : 1;
}

}
