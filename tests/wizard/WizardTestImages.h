/*
 * Builds flat-colour images, saves them as PNG files and reads single pixels back, so that tests
 * can compare colours within a tolerance.
 */
#pragma once

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace wizardtest {

inline gfx::Image solidImage(double width, double height, gfx::Color color)
{
    gfx::ImageContext canvas({ width, height }, true, 1);
    canvas.context().setFillColor(color);
    canvas.context().fillRect({ 0, 0, width, height });
    return canvas.image();
}

inline void writePNG(const gfx::Image& image, const std::filesystem::path& path)
{
    // An output stream does not create missing folders, so they must exist before it opens.
    std::filesystem::create_directories(path.parent_path());
    auto png = image.pngData();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

inline uint32_t rgbAt(const gfx::Image& image, int x, int y)
{
    // Drops the top alpha byte: 0xFF336699 becomes 0x336699.
    return image.pixelARGB(x, y) & 0xffffff;
}

inline int alphaAt(const gfx::Image& image, int x, int y)
{
    return static_cast<int>(image.pixelARGB(x, y) >> 24);
}

// Colours compared with a little room for JPEG and filtering.
inline bool near(uint32_t a, uint32_t b, int tolerance = 12)
{
    for (int shift : { 0, 8, 16 }) {
        // Converted to int before subtracting, as an unsigned difference would wrap instead of
        // going negative. By default channels 12 apart match and 13 apart do not; bits 24 and up
        // are ignored.
        int d = static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

}
