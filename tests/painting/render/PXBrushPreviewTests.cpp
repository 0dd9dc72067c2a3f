// Tests of brush previews: the sample stroke, its size and the kept stamp texture.
#include "painting/render/PXBrushPreview.h"

#include "painting/model/PXNotifications.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXPath.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gl/Context.h"

#include <gtest/gtest.h>

using namespace px;

namespace {

// Weight is the only size that matters here: dynamics and scatter at zero keep the stroke at one
// width and on its path, which the row measurement below needs. Two calls with the same seed give
// separate brushes whose generators compare equal.
std::shared_ptr<PXBrush> roundBrush(uint32_t seed)
{
    auto generator = PXStampGenerator::generatorOfKind("PXRoundGenerator");
    generator->setSeed(seed);
    auto brush = PXBrush::brushWithGenerator(generator);
    brush->weight()->setValue(8);
    brush->intensity()->setValue(1);
    brush->spacing()->setValue(0.1f);
    brush->weightDynamics()->setValue(0);
    brush->intensityDynamics()->setValue(0);
    brush->positionalScatter()->setValue(0);
    return brush;
}

// Rows of the image holding paint in one column.
std::vector<int> paintedRows(const gfx::Image& image, int x)
{
    std::vector<int> rows;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        // The top byte of the ARGB value is alpha. Requiring more than 64 of 255 keeps faint edge
        // pixels from stretching the run of rows whose ends are averaged later.
        if ((image.pixelARGB(x, y) >> 24) > 64)
            rows.push_back(y);
    }
    return rows;
}

class PXBrushPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the preview exists, so that all sizes in points double: 200 × 60 points
        // become 400 × 120 pixels.
        gfx::ImageContext::setScreenScale(2);
        preview = PXBrushPreview::create();
        // A fatal failure in SetUp skips the test body, so no test goes on with a null preview.
        ASSERT_TRUE(preview) << "no OpenGL ES 2 context from EGL";
    }
    void TearDown() override
    {
        // Both previews are let go while the context is still current; it is cleared only after
        // them.
        preview.reset();
        PXBrushPreview::resetSharedInstance();
        gl::Context::clearCurrent();
        gfx::ImageContext::setScreenScale(1);
    }

    std::shared_ptr<PXBrushPreview> preview;
};

}

TEST_F(PXBrushPreviewTest, DrawsTheSampleStrokeAtScreenScale)
{
    preview->setBrush(roundBrush(5));
    gfx::Image image = preview->previewWithSize({ 200, 60 });
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelWidth(), 400);
    EXPECT_EQ(image.pixelHeight(), 120);
    EXPECT_EQ(image.scale(), 2);
    EXPECT_EQ(image.size(), gfx::Size(200, 60));
    EXPECT_EQ(preview->backingWidth(), 400);

    // Nothing beyond the stroke's ends (30 points in, plus half a stamp).
    EXPECT_TRUE(paintedRows(image, 20).empty());
    // Column 380 is 190 points, 20 beyond the stroke's end at 170.
    EXPECT_TRUE(paintedRows(image, 380).empty());
    // A quarter along, the path runs 10 points above the middle line in its
    // own (y up) space; the image keeps GL's rows as read, so it shows there
    // below the middle: row 60 + 20 pixels.
    int quarter = static_cast<int>(2 * (30 + 140 * 0.25));
    // The column is 2 * (30 + 140 * 0.25) = 130 pixels.
    auto rows = paintedRows(image, quarter);
    ASSERT_FALSE(rows.empty());
    // Averaging the outermost rows gives the stroke's centre whatever its width.
    double middle = (rows.front() + rows.back()) / 2.0;
    EXPECT_NEAR(middle, 80, 3);
}

TEST_F(PXBrushPreviewTest, SampleStrokeRunsFromInsetToInsetWithGrowingPressure)
{
    // Takes pixels: 400 × 120 at scale 2 is 200 × 60 points, so the path runs from x = 30 to 200 -
    // 30 = 170 at half height. The z coordinate carries the pressure, from 0 to 1.
    preview->setup(400, 120);
    auto path = preview->path();
    ASSERT_TRUE(path);
    ASSERT_EQ(path->nodes().size(), 100u);
    EXPECT_EQ(path->nodes().front()->anchorPoint(), (PX3DPoint { 30, 30, 0 }));
    EXPECT_NEAR(path->nodes().back()->anchorPoint().x, 170, 1e-4);
    EXPECT_NEAR(path->nodes().back()->anchorPoint().y, 30, 1e-4);
    EXPECT_EQ(path->nodes().back()->anchorPoint().z, 1);
    EXPECT_FALSE(path->limitBrushSize());
}

TEST_F(PXBrushPreviewTest, ReusesStorageForTheSameSize)
{
    preview->setBrush(roundBrush(5));
    preview->previewWithSize({ 100, 40 });
    auto path = preview->path();
    preview->previewWithSize({ 100, 40 });
    // The same path object after a second call shows that the size was not set up again.
    EXPECT_EQ(preview->path(), path);
    preview->previewWithSize({ 120, 40 });
    EXPECT_NE(preview->path(), path);
    EXPECT_EQ(preview->backingWidth(), 240);
}

TEST_F(PXBrushPreviewTest, StampTextureLivesWhileTheGeneratorIsUnchanged)
{
    auto first = roundBrush(5);
    preview->setBrush(first);
    preview->previewWithSize({ 50, 20 });
    ASSERT_TRUE(preview->hasBrushTexture());

    // A different brush object whose generator has the same seed, so the texture made for the
    // first brush still fits.
    auto twin = roundBrush(5);
    preview->setBrush(twin);
    EXPECT_TRUE(preview->hasBrushTexture()) << "an equal generator keeps the texture";

    // The sender decides: the first brush is no longer the preview's, so its notification must
    // leave the texture alone.
    PXPostNotification(PXBrushGeneratorChanged, first.get());
    EXPECT_TRUE(preview->hasBrushTexture()) << "another brush's change";
    PXPostNotification(PXBrushGeneratorChanged, twin.get());
    EXPECT_FALSE(preview->hasBrushTexture());

    // Makes the texture again; without it the last check would pass on a texture that was already
    // gone.
    preview->previewWithSize({ 50, 20 });
    ASSERT_TRUE(preview->hasBrushTexture());
    preview->setBrush(roundBrush(6));
    EXPECT_FALSE(preview->hasBrushTexture()) << "another generator";
}

TEST_F(PXBrushPreviewTest, BrushCachesItsPreviewUntilItChanges)
{
    auto brush = roundBrush(9);
    gfx::Image first = brush->previewImageWithSize({ 80, 30 });
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(brush->previewImageWithSize({ 80, 30 }), first);
    // A changed value must make the brush drop its kept image, although the size asked for is the
    // same.
    brush->weight()->setValue(12);
    gfx::Image changed = brush->previewImageWithSize({ 80, 30 });
    ASSERT_FALSE(changed.isNull());
    EXPECT_FALSE(changed == first);
}
