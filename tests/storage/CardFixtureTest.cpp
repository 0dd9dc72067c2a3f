#include "storage/CardSideReader.h"
#include "storage/ColorText.h"

#include "platform/BuildConfig.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

namespace {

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
    ASSERT_EQ(contents.layers.size(), 3u);
    EXPECT_EQ(contents.skipped, std::vector<std::string> { "Object at index 2 is not of type QVDrawingLayer" });

    auto& text = contents.layers[0];
    EXPECT_EQ(text.record->layerName, "Text");
    EXPECT_TRUE(text.record->visible);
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
    EXPECT_EQ(colorFromHexText(text.label->textColor, 1), gfx::Color::rgb(1, 0, 0, 1));
    EXPECT_EQ(text.label->textAlignment, 1);
    EXPECT_EQ(text.label->strokeTransparency, 0.75);
    EXPECT_EQ(text.label->underlineStyle, 1);
    EXPECT_EQ(text.label->restoredShadowColor(), gfx::Color::clear());

    auto& vector = contents.layers[1];
    EXPECT_EQ(vector.record->layerName, "Vector");
    ASSERT_TRUE(vector.attributes);
    EXPECT_EQ(static_cast<float>(vector.attributes->alpha), 0.3f);
    EXPECT_EQ(vector.attributes->center, gfx::Point(300, 200));
    EXPECT_EQ(vector.attributes->transform, gfx::AffineTransform(0.5, 0, 0, 0.5, 0, 0));
    EXPECT_EQ(vector.image.pixelWidth(), 4);
    EXPECT_EQ(vector.attributes->cardBackground(), gfx::Color::rgb(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1));

    auto& wallpaper = contents.layers[2];
    EXPECT_EQ(wallpaper.record->layerName, "Wallpaper");
    ASSERT_TRUE(wallpaper.image) << "the .jpg of a wallpaper";
    EXPECT_EQ(wallpaper.image.pixelWidth(), 8);
    EXPECT_FALSE(wallpaper.imageData.empty());
}
