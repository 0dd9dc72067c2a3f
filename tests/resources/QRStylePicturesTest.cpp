// The QR style strip shows each style as it will look: its picture is a code
// that scans, in the colours the style's preset gives a code.
#include "tests/wizard/QRDecoding.h"
#include "tools/ResourceManifest.h"

#include "platform/BuildConfig.h"
#include "platform/gfx/Image.h"
#include "platform/kit/QRDocument.h"
#include "templates/QRTemplates.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <map>

namespace {

namespace fs = std::filesystem;
using ornivel::QRTemplates;

gfx::RGBA pixel(const gfx::Image& image, int x, int y)
{
    uint32_t argb = image.pixelARGB(x, y);
    return { ((argb >> 16) & 255) / 255.0, ((argb >> 8) & 255) / 255.0, (argb & 255) / 255.0, 1 };
}

double difference(const gfx::RGBA& a, const gfx::RGBA& b)
{
    return std::max({ std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue) });
}

// A colour as it shows over the white the strip's pictures lie on.
gfx::RGBA overWhite(const gfx::Color& color)
{
    auto c = color.rgba().value_or(gfx::RGBA { 1, 1, 1, 1 });
    return { c.red * c.alpha + 1 - c.alpha, c.green * c.alpha + 1 - c.alpha, c.blue * c.alpha + 1 - c.alpha, 1 };
}

// The share of the pixels in rows [top, bottom) of the picture that `holds`.
template<typename Test>
double shareOf(const gfx::Image& image, double top, double bottom, Test holds)
{
    int hits = 0, all = 0;
    const int w = image.pixelWidth(), h = image.pixelHeight();
    for (int y = int(h * top); y < int(h * bottom); y += 2)
        for (int x = w / 8; x < w * 7 / 8; x += 2, ++all)
            hits += holds(pixel(image, x, y));
    return all ? double(hits) / all : 0;
}

// The strip's picture of each style, by its number (1-9).
std::map<int, gfx::Image> stripPictures()
{
    std::map<int, gfx::Image> pictures;
    for (auto& entry : tools::readResourceManifest(fs::path(buildconfig::kSourceResourceDir) / "manifest.txt")) {
        if (entry.kind != "qrstyle")
            continue;
        auto stem = fs::path(entry.file).stem().string();
        int number = 0;
        std::from_chars(stem.data() + stem.find_first_of("0123456789"), stem.data() + stem.size(), number);
        pictures[number] = gfx::Image::fromFile(fs::path(buildconfig::kBuildResourceDir) / entry.file);
    }
    return pictures;
}

}

TEST(QRStylePictures, EachShowsItsPresetsGroundAndModulesAndScans)
{
    auto pictures = stripPictures();
    ASSERT_EQ(pictures.size(), std::size(QRTemplates::names));
    for (auto& [number, picture] : pictures) {
        SCOPED_TRACE("template" + std::to_string(number));
        ASSERT_FALSE(picture.isNull());
        kit::QRDocument preset("preset", kit::QRErrorCorrection::H);
        ASSERT_TRUE(QRTemplates::applyNamed(QRTemplates::names[number - 1], preset, nullptr));
        const auto& design = preset.design;

        // The style's ground shows between the modules: a fair share of the
        // code's pixels (a negated code's quiet zone is its light colour).
        auto ground = overWhite(design.backgroundFill.color);
        EXPECT_GT(shareOf(picture, 0.15, 0.85, [&](gfx::RGBA c) { return difference(c, ground) < 0.12; }), 0.15)
            << "little of the style's ground shows";

        // The modules in the style's colour: a fair share of the code's pixels,
        // or, for a gradient, its first colour above and its last below.
        const auto& modules = design.moduleFill;
        if (modules.isGradient) {
            auto stops = modules.gradient.stops();
            ASSERT_GE(stops.size(), 2u);
            auto first = overWhite(stops.front().color), last = overWhite(stops.back().color);
            auto near = [](gfx::RGBA target) { return [target](gfx::RGBA c) { return difference(c, target) < 0.3; }; };
            EXPECT_GT(shareOf(picture, 0.1, 0.3, near(first)), 0.1) << "no modules of the gradient's first colour at the top";
            EXPECT_GT(shareOf(picture, 0.7, 0.9, near(last)), 0.1) << "no modules of the gradient's last colour at the bottom";
            EXPECT_LT(shareOf(picture, 0.7, 0.9, near(first)), 0.02) << "the gradient does not run down the code";
        } else {
            auto ink = overWhite(modules.color);
            EXPECT_GT(shareOf(picture, 0.15, 0.85, [&](gfx::RGBA c) { return difference(c, ink) < 0.12; }), 0.15)
                << "few modules in the style's colour";
        }
        EXPECT_FALSE(wizardtest::decodeQR(picture).empty()) << "the picture is not a code that scans";
    }
}
