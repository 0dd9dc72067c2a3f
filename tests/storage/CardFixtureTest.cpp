// Tests that the hand-written card project opens, skipping what it cannot read.
#include "storage/CardSideReader.h"
#include "storage/ColorText.h"

#include "platform/BuildConfig.h"
#include "platform/base/Log.h"
#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

// This path lies in the source tree, so a test that changes files must work on a copy, as the link
// and FIFO test does.
std::filesystem::path fixtureSide()
{
    return std::filesystem::path(buildconfig::kSourceResourceDir).parent_path() / "tests" / "fixtures" / "card-project" / "drawings"
        / "5F1C2B8E-3A4D-4E6F-9A1B-2C3D4E5F6A7B" / "Front";
}

}

// The fixture was written from the format's description by a separate script
// (tests/fixtures/make_card_project.py), not by this program.
TEST(CardFixture, AHandWrittenSideOpensWithItsLayersAndSkipsTheForeignRecord)
{
    auto contents = cardside::read(fixtureSide());
    // The foreign record takes no place among the layers, so the indices below count only the
    // records that could be read. The size is asserted because those indices would run past a
    // shorter list.
    ASSERT_EQ(contents.layers.size(), 3u);
    EXPECT_EQ(contents.skipped, std::vector<std::string> { "Object at index 2 is not of type QVDrawingLayer" });

    auto& text = contents.layers[0];
    EXPECT_EQ(text.record->layerName, "Text");
    EXPECT_TRUE(text.record->visible);
    // A text layer is drawn from its label and has no picture, so only the other two layers count
    // as pictures in the test below.
    EXPECT_FALSE(text.image);
    ASSERT_TRUE(text.label);
    EXPECT_EQ(text.label->text, "Ada Lovelace");
    EXPECT_EQ(text.label->viewCenter, gfx::Point(150, 80));
    EXPECT_EQ(text.label->viewBounds, gfx::Rect(0, 0, 200, 60));
    EXPECT_EQ(text.label->labelBounds, gfx::Rect(0, 0, 180, 50));
    ASSERT_TRUE(text.label->font);
    EXPECT_EQ(text.label->font->fontName, "Verdana");
    EXPECT_EQ(text.label->font->pointSize, 24);
    ASSERT_TRUE(text.label->textShadow);
    EXPECT_EQ(text.label->textShadow->offset, gfx::Size(2, 3));
    EXPECT_EQ(text.label->textShadow->blur, 4);
    EXPECT_EQ(text.label->textShadow->color, gfx::Color::rgb(0, 0, 1, 0.5));
    // The stored text holds no alpha; the 1 passed here supplies it.
    EXPECT_EQ(colorFromHexText(text.label->textColor, 1), gfx::Color::rgb(1, 0, 0, 1));
    EXPECT_EQ(text.label->textAlignment, 1);
    EXPECT_EQ(text.label->strokeTransparency, 0.75);
    EXPECT_EQ(text.label->underlineStyle, 1);
    EXPECT_EQ(text.label->restoredShadowColor(), gfx::Color::clear());

    auto& vector = contents.layers[1];
    EXPECT_EQ(vector.record->layerName, "Vector");
    ASSERT_TRUE(vector.attributes);
    // The comparison is in single precision, where 0.3 stored as a float or as a double gives the
    // same value; compared as doubles the two would differ.
    EXPECT_EQ(static_cast<float>(vector.attributes->alpha), 0.3f);
    EXPECT_EQ(vector.attributes->center, gfx::Point(300, 200));
    EXPECT_EQ(vector.attributes->transform, gfx::AffineTransform(0.5, 0, 0, 0.5, 0, 0));
    EXPECT_EQ(vector.image.pixelWidth(), 4);
    // The colour comes from two hex digits per component over 255: 0x33 is 51, and 51 / 255 is
    // 0.2.
    EXPECT_EQ(vector.attributes->cardBackground(), gfx::Color::rgb(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1));

    auto& wallpaper = contents.layers[2];
    EXPECT_EQ(wallpaper.record->layerName, "Wallpaper");
    ASSERT_TRUE(wallpaper.image) << "the .jpg of a wallpaper";
    EXPECT_EQ(wallpaper.image.pixelWidth(), 8);
    EXPECT_FALSE(wallpaper.imageData.empty());
}

namespace {

// A copy of the fixture side in which one file is replaced by `replace`.
struct HostileSideFile {
    // This is both the trace text and part of the folder path, so each case needs a name of its
    // own.
    const char* name;
    const char* file;
    std::function<void(const std::filesystem::path&)> replace;
    // The untouched side has two layers with pictures, Vector and Wallpaper. Replacing one picture
    // leaves 1, and replacing layers.txt leaves 2.
    size_t layersWithPictures;
    // Part of a line expected in the skipped list, or null when the case expects no particular
    // line.
    const char* skippedText;
};

}

// Things a side folder may hold in place of its files: reading the side must
// not block on a FIFO or read /dev/zero for good; it opens what it can.
TEST(CardFixture, ALinkOrFifoInPlaceOfALayerFileIsSkippedAndSaid)
{
    const HostileSideFile cases[] = {
        { "picture linked to /dev/zero", "1B9F8D2E-3C4A-4D6E-9FA0-B1C2D3E4F5A6.png",
            [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/zero", path); }, 1,
            "Skipped the picture of layer 1B9F8D2E-3C4A-4D6E-9FA0-B1C2D3E4F5A6" },
        { "picture linked to a file outside the project", "1B9F8D2E-3C4A-4D6E-9FA0-B1C2D3E4F5A6.png",
            [](const std::filesystem::path& path) {
                // The link leads to the fixture's own good picture, so it is refused for being a
                // link and not for what it holds.
                std::filesystem::create_symlink(fixtureSide() / "1B9F8D2E-3C4A-4D6E-9FA0-B1C2D3E4F5A6.png", path);
            },
            1, "symbolic link" },
        { "layer list that is a FIFO", "layers.txt",
            [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, 2, nullptr },
    };
    for (auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        auto side = testsupport::homeDirectory() / "hostile" / entry.name / "Front";
        // A repeated run in the same process finds the last run's side.
        std::filesystem::remove_all(side.parent_path());
        // The slashes in the first case's name make nested folders, "picture linked to ", "dev"
        // and "zero", so the whole chain has to be created before the copy.
        std::filesystem::create_directories(side.parent_path());
        std::filesystem::copy(fixtureSide(), side, std::filesystem::copy_options::recursive);
        // create_symlink and mkfifo both fail on a path that exists, so the copied file has to go
        // first.
        std::filesystem::remove(side / entry.file);
        entry.replace(side / entry.file);

        auto contents = cardside::read(side);
        // All three layers are expected in each case: a layer whose picture is refused stays in
        // the list without it, and the records are still found when layers.txt is a FIFO.
        ASSERT_EQ(contents.layers.size(), 3u);
        size_t pictures = 0;
        for (auto& layer : contents.layers)
            pictures += layer.image ? 1 : 0;
        EXPECT_EQ(pictures, entry.layersWithPictures);
        if (entry.skippedText) {
            bool said = false;
            // One matching line is enough, wherever it stands in the list.
            for (auto& line : contents.skipped)
                said = said || line.find(entry.skippedText) != std::string::npos;
            EXPECT_TRUE(said) << ::testing::PrintToString(contents.skipped);
        }
    }
}
