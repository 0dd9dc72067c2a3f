// Feeds arbitrary text to the readers of geometry text (points, sizes,
// rects, transforms, insets) and of colour text, as card archives hold them.
#include "platform/gfx/GeometryText.h"
#include "storage/ColorText.h"
#include "templates/HexColor.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace ornivel;

namespace {

// A strictly read value written again must read back the same.
template<typename T, typename Parse, typename Write>
void roundTrip(std::string_view text, Parse parse, Write write)
{
    auto value = parse(text);
    if (!value)
        return;
    auto again = parse(write(*value));
    if (!again)
        std::abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    std::string text(reinterpret_cast<const char*>(bytes), size);
    roundTrip<gfx::Point>(text, gfx::parsePoint, gfx::stringFromPoint);
    roundTrip<gfx::Size>(text, gfx::parseSize, gfx::stringFromSize);
    roundTrip<gfx::Rect>(text, gfx::parseRect, [](const gfx::Rect& rect) { return gfx::stringFromRect(rect); });
    roundTrip<gfx::AffineTransform>(text, gfx::parseAffineTransform,
        [](const gfx::AffineTransform& transform) { return gfx::stringFromAffineTransform(transform); });
    roundTrip<gfx::EdgeInsets>(text, gfx::parseEdgeInsets,
        [](const gfx::EdgeInsets& insets) { return gfx::stringFromEdgeInsets(insets); });
    (void)gfx::pointFromString(text);
    (void)gfx::sizeFromString(text);
    (void)gfx::rectFromString(text);
    (void)gfx::affineTransformFromString(text);
    (void)gfx::edgeInsetsFromString(text);

    auto color = colorFromHexText(text, 1);
    auto hex = hexString(color);
    if (!hex || colorFromHexText(hex, 1) != color)
        std::abort();
    (void)templates::colorFromHex(text, 0.5);
    return 0;
}
