// Feeds arbitrary bytes to the PNG and JPEG decoders; whatever decodes is
// drawn, encoded again and decoded again, so the pixels a decoder hands out
// are exercised too.
#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gfx::Image image = gfx::Image::decode(std::span<const uint8_t>(data, size));
    if (!image)
        return 0;
    // A few hundred bytes may declare millions of pixels; decoding them is
    // what is under test, encoding them again would only slow the search.
    if (int64_t(image.pixelWidth()) * image.pixelHeight() > (int64_t(1) << 20))
        return 0;
    gfx::ImageContext context({ 8, 8 }, false, 1);
    context.context().drawImage(image, gfx::Rect { 0, 0, 8, 8 });
    (void)image.reallyHasAlpha();
    (void)gfx::Image::decode(image.pngData());
    (void)gfx::Image::decode(image.jpegData(0.5));
    return 0;
}
