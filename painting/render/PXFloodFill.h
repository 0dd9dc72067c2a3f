#pragma once

#include <cstdint>
#include <span>

namespace px {

// Recolours the connected region of similar colour around a start pixel of
// an RGBA buffer (rows top to bottom, 4 bytes a pixel), in place.
class FloodFill {
public:
    struct Color {
        int32_t red { 0 };
        int32_t green { 0 };
        int32_t blue { 0 };
        int32_t alpha { 0 };
        bool operator==(const Color&) const = default;
    };

    // Each named by its selector's first keyword without the first
    // argument's label: floodfillX:Y:…, mkcolorR:G:B:A:, getIndexX:Y:W:,
    // getColorForINDEX:fromImage: (getColorForIndex), getColorForX:Y:… (getColor)
    // and compareColorForPointX:Y:….

    // Fills from (x, y); a start outside the buffer, or a buffer smaller than
    // width × height pixels, changes nothing. Returns 0.
    static int floodfill(int x, int y, std::span<uint8_t> image, int width, int height,
        uint32_t origIntColor, uint32_t replacementIntColor);

    static Color imkcolor(uint32_t packed);
    static Color mkcolor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    static int64_t getIndex(int x, int y, int width) { return (int64_t(x) + int64_t(y) * width) * 4; }
    static Color getColorForIndex(int64_t index, std::span<const uint8_t> image);
    static Color getColor(int x, int y, std::span<const uint8_t> image, int width);
    static bool compareColorForPoint(int x, int y, std::span<const uint8_t> image, int width, int height, const Color& target);
    static bool compareColor(const Color&, const Color& target);
    static bool isColorsSimilar(const Color&, const Color&);
    static int32_t getBlendingAlpha(const Color& pixel, const Color& target);
    static Color blendColor(const Color& pixel, const Color& replacement, int32_t alpha);
};

}
