// A bitmap strip of all hues at full saturation and brightness.
#include "painting/ui/PXHueStrip.h"

#include "painting/model/PXEngineFunctions.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace px {

// Computes one row of hues and repeats it for each row, since the hue depends on the column alone.
gfx::Image PXHueStripImage(double width, double height)
{
    int columns = static_cast<int>(std::floor(width));
    int rows = static_cast<int>(std::floor(height));
    // Checked before the division by columns below.
    if (columns < 1 || rows < 1)
        return {};
    std::vector<uint32_t> row(columns);
    for (int i = 0; i < columns; ++i) {
        // The hue stops just short of 1, which is the same red as 0, so copies laid side by side
        // join without a doubled column.
        PXRGB rgb = PXConvertHSVToRGB(static_cast<float>(i) / columns, 1, 1);
        auto byte = [](float value) { return static_cast<uint32_t>(value * 255); };
        row[i] = 0xFF000000u | (byte(rgb.red) << 16) | (byte(rgb.green) << 8) | byte(rgb.blue);
    }
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(columns) * rows);
    for (int y = 0; y < rows; ++y)
        pixels.insert(pixels.end(), row.begin(), row.end());
    return gfx::Image::fromARGB32(columns, rows, reinterpret_cast<const uint8_t*>(pixels.data()), size_t(columns) * 4);
}

}
