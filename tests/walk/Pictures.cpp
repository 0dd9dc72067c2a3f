// Picture comparison for the walker: where two pictures differ, said in words.
#include "tests/walk/Pictures.h"

#include <algorithm>
#include <fstream>

namespace walk {

// Compares two pictures by their exact ARGB values and puts the result into words, and writes
// pictures out as PNG files. The comparison goes from null to size to pixels, so pixels are read
// only from two pictures of equal size. Two null pictures count as equal.
std::string pictureDifference(const gfx::Image& expected, const gfx::Image& actual)
{
    if (expected.isNull() != actual.isNull())
        return expected.isNull() ? "no picture was expected" : "no picture was drawn";
    if (expected.isNull())
        return {};
    if (expected.pixelWidth() != actual.pixelWidth() || expected.pixelHeight() != actual.pixelHeight())
        return "size " + std::to_string(actual.pixelWidth()) + "x" + std::to_string(actual.pixelHeight()) + " instead of "
            + std::to_string(expected.pixelWidth()) + "x" + std::to_string(expected.pixelHeight());
    // The box starts inside out, so the first differing pixel sets all four edges. If only (3,5)
    // and (10,2) differ, the text reads "2 pixels differ, within x 3-10, y 2-5".
    int differing = 0, minX = expected.pixelWidth(), minY = expected.pixelHeight(), maxX = -1, maxY = -1;
    for (int y = 0; y < expected.pixelHeight(); ++y)
        for (int x = 0; x < expected.pixelWidth(); ++x)
            if (expected.pixelARGB(x, y) != actual.pixelARGB(x, y)) {
                ++differing;
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
    if (!differing)
        return {};
    return std::to_string(differing) + " pixels differ, within x " + std::to_string(minX) + "-" + std::to_string(maxX) + ", y "
        + std::to_string(minY) + "-" + std::to_string(maxY);
}

void keepPicture(const gfx::Image& image, const std::filesystem::path& path)
{
    // A null picture leaves no file, and one already at that path stays as it was.
    if (image.isNull())
        return;
    auto png = image.pngData();
    // Opening the stream empties an existing file, so a later picture under the same name replaces
    // the earlier one.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

}
