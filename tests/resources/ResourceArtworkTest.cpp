// Tests of the generated artwork: sizes, distinct designs and margins.
#include "tests/support/TestEnvironment.h"
#include "tools/ResourceManifest.h"

#include "platform/BuildConfig.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

std::vector<tools::ResourceEntry> manifest()
{
    return tools::readResourceManifest(fs::path(buildconfig::kSourceResourceDir) / "manifest.txt");
}

gfx::Image loadResource(const tools::ResourceEntry& entry)
{
    return gfx::Image::fromFile(fs::path(buildconfig::kBuildResourceDir) / entry.file);
}

bool isPicture(const tools::ResourceEntry& entry) { return entry.kind != "animation"; }

// The sheet a picture goes on when people look the artwork over.
std::string sheetFor(const tools::ResourceEntry& entry)
{
    if (entry.kind == "background")
        return "backgrounds";
    if (entry.kind == "wallpaper" || entry.kind == "vector" || entry.kind == "vectorqr")
        return "patterns";
    if (entry.kind == "preview")
        return "pattern-previews";
    return "icons";
}

// An 8 by 8 grid of average colours: enough to tell two designs apart,
// blind to JPEG noise.
using Fingerprint = std::array<double, 8 * 8 * 4>;

Fingerprint fingerprint(const gfx::Image& image)
{
    Fingerprint print {};
    const int width = image.pixelWidth(), height = image.pixelHeight();
    const int step = std::max(1, std::min(width, height) / 64);
    std::array<int, 64> counts {};
    for (int y = 0; y < height; y += step)
        for (int x = 0; x < width; x += step) {
            const size_t cell = size_t((y * 8 / height) * 8 + x * 8 / width);
            const uint32_t argb = image.pixelARGB(x, y);
            for (size_t channel = 0; channel < 4; ++channel)
                print[cell * 4 + channel] += double((argb >> (8 * channel)) & 0xFF);
            ++counts[cell];
        }
    for (size_t i = 0; i < print.size(); ++i)
        print[i] /= std::max(1, counts[i / 4]);
    return print;
}

double distance(const Fingerprint& a, const Fingerprint& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::abs(a[i] - b[i]);
    return sum / double(a.size());
}

void writeContactSheets(const std::map<std::string, std::vector<gfx::Image>>& sheets)
{
    constexpr double kCell = 72, kThumb = 64;
    for (const auto& [name, images] : sheets) {
        const int columns = 24;
        const int rows = int(images.size() + columns - 1) / columns;
        gfx::ImageContext sheet({ columns * kCell, rows * kCell }, true, 1);
        auto& context = sheet.context();
        // Cairo's best filter reads every source pixel of a big reduction;
        // a sheet of eight hundred thumbnails does not need it.
        context.setInterpolationQuality(gfx::InterpolationQuality::Medium);
        context.setFillColor(gfx::Color::grey(0.82));
        context.fillRect({ 0, 0, columns * kCell, rows * kCell });
        for (size_t i = 0; i < images.size(); ++i) {
            const gfx::Rect cell { double(i % columns) * kCell + 4, double(i / columns) * kCell + 4, kThumb, kThumb };
            const gfx::Size size = images[i].size();
            const double scale = std::min(kThumb / size.width, kThumb / size.height);
            const gfx::Rect fitted { cell.origin.x + (kThumb - size.width * scale) / 2,
                cell.origin.y + (kThumb - size.height * scale) / 2, size.width * scale, size.height * scale };
            context.drawImage(images[i], fitted);
        }
        const auto png = sheet.image().pngData();
        std::ofstream(testsupport::artifactPath("resources-contact-sheet-" + name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }
}

}

// One pass over every picture: each decodes at the size the screens use,
// and goes on the contact sheet kept for people to look the artwork over.
TEST(ResourceArtwork, EveryPictureDecodesAtItsListedSizeAndGoesOnTheContactSheet)
{
    std::map<std::string, std::vector<gfx::Image>> sheets;
    for (const auto& entry : manifest()) {
        if (!isPicture(entry))
            continue;
        SCOPED_TRACE(entry.file);
        const auto image = loadResource(entry);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.pixelWidth(), entry.width);
        EXPECT_EQ(image.pixelHeight(), entry.height);
        sheets[sheetFor(entry)].push_back(image);
    }
    writeContactSheets(sheets);
    for (const auto* name : { "backgrounds", "patterns", "pattern-previews", "icons" })
        EXPECT_TRUE(fs::exists(testsupport::artifactPath(std::string("resources-contact-sheet-") + name + ".png")));
}

// A person choosing a template or a pattern must see different designs,
// not one picture repeated under many names.
// The least mean difference of two fingerprints (0-255 per channel) of a set:
// a design repeated under two names measures 0, a recoloured copy about 1.
struct DesignSet {
    const char* kind;
    const char* prefix;
    double leastDifference;
};
class DistinctDesigns : public ::testing::TestWithParam<DesignSet> {};

TEST_P(DistinctDesigns, NoTwoDesignsOfASetLookAlike)
{
    std::vector<std::pair<std::string, Fingerprint>> prints;
    for (const auto& entry : manifest())
        if (entry.kind == GetParam().kind && entry.file.starts_with(GetParam().prefix))
            prints.emplace_back(entry.file, fingerprint(loadResource(entry)));
    ASSERT_GT(prints.size(), 1u);
    for (size_t i = 0; i < prints.size(); ++i)
        for (size_t j = i + 1; j < prints.size(); ++j)
            EXPECT_GT(distance(prints[i].second, prints[j].second), GetParam().leastDifference) << prints[i].first << " and " << prints[j].first;
}

INSTANTIATE_TEST_SUITE_P(Sets, DistinctDesigns,
    // Backs are calm companions of their fronts, so they may differ less.
    ::testing::Values(DesignSet { "background", "front", 2.0 }, DesignSet { "background", "back", 1.5 },
        DesignSet { "wallpaper", "", 2.0 }, DesignSet { "vector", "", 2.0 }, DesignSet { "qrstyle", "", 2.0 }),
    [](const auto& info) { return std::string(info.param.kind) + (*info.param.prefix ? std::string("_") + info.param.prefix : ""); });

// The editor trims a vector design to its drawn pixels and recolours it by
// its alpha: the design needs a clear margin, and enough ink to read as a
// shape without filling its square.
TEST(ResourceArtwork, VectorDesignsHaveAClearMarginAndABalancedShape)
{
    for (const auto& entry : manifest()) {
        if (entry.kind != "vector" && entry.kind != "vectorqr")
            continue;
        SCOPED_TRACE(entry.file);
        const auto image = loadResource(entry);
        ASSERT_FALSE(image.isNull());
        const int width = image.pixelWidth(), height = image.pixelHeight();
        int edgeInk = 0, inked = 0, samples = 0;
        for (int y = 0; y < height; y += 4)
            for (int x = 0; x < width; x += 4) {
                const bool ink = (image.pixelARGB(x, y) >> 24) > 16;
                const bool edge = x < width / 32 || y < height / 32 || x >= width - width / 32 || y >= height - height / 32;
                edgeInk += edge && ink;
                inked += ink;
                ++samples;
            }
        EXPECT_EQ(edgeInk, 0);
        EXPECT_GT(inked, samples / 20);
        EXPECT_LT(inked, samples * 4 / 5);
    }
}

// The mockup's add-QR buttons lie on cards of every colour, dark ones too:
// their picture is a light plate (most of it opaque white), not strokes only.
TEST(ResourceArtwork, TheAddQRCodePictureIsALightPlate)
{
    auto picture = gfx::Image::fromFile(fs::path(buildconfig::kBuildResourceDir) / "qrcodeadd.png");
    ASSERT_FALSE(picture.isNull());
    int white = 0, all = picture.pixelWidth() * picture.pixelHeight();
    for (int y = 0; y < picture.pixelHeight(); ++y)
        for (int x = 0; x < picture.pixelWidth(); ++x)
            white += picture.pixelARGB(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(white, all / 2);
}
