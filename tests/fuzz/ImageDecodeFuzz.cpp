// Feeds arbitrary bytes to the PNG and JPEG decoders; whatever decodes has
// its pixels read, and small pictures are drawn, encoded again and decoded
// again, so the pixels a decoder hands out are exercised too.
#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include <cstdint>
#include <span>

namespace {

// A few hundred bytes may declare millions of pixels; decoding them is what
// is under test. Drawing and encoding cost time in proportion to the pixels
// and take the same paths at any size, so only pictures up to this size
// (a 64 × 64 square) go round again.
constexpr int64_t kRoundTripPixels = int64_t(1) << 12;

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gfx::Image image = gfx::Image::decode(std::span<const uint8_t>(data, size));
    if (!image)
        return 0;
    // The last pixel must lie inside the buffer the decoder filled.
    (void)image.pixelARGB(image.pixelWidth() - 1, image.pixelHeight() - 1);
    (void)image.reallyHasAlpha();
    if (int64_t(image.pixelWidth()) * image.pixelHeight() > kRoundTripPixels)
        return 0;
    gfx::ImageContext context({ 8, 8 }, false, 1);
    context.context().drawImage(image, gfx::Rect { 0, 0, 8, 8 });
    (void)gfx::Image::decode(image.pngData());
    (void)gfx::Image::decode(image.jpegData(0.5));
    return 0;
}
