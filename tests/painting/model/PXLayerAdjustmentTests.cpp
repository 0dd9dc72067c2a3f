// Tests of whole-layer adjustments: colour balance, invert, flips, desaturate, fill.
#include "painting/model/PXColor.h"
#include "painting/model/PXColorBalance.h"
#include "painting/model/PXHueSaturation.h"
#include "painting/model/PXLayer.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "tests/painting/model/PXPaintingTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace px;
using namespace pxtest;

// The sides differ, so code that swaps width and height gives a wrong picture instead of passing
// by chance.
constexpr int W = 8;
constexpr int H = 4;

class PXLayerAdjustmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        painting = makePainting(W, H, 1);
        layer = painting->activeLayer();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // a GL context.
        ASSERT_TRUE(painting->context());
        original = pattern(W, H);
        layer->setImageData(original);
    }
    // Missing pixels come back as an empty vector, which then fails the comparison with the
    // expected bytes.
    PXBytes pixels() { return layer->imageData().value_or(PXBytes {}); }

    PXPainting::Ptr painting;
    PXLayer::Ptr layer;
    PXBytes original;
};

TEST(PXColorBalance, ShiftsAreHalvedAndCentred)
{
    // Halving gives 0.5, 0, 0 with a mean of 1/6. Taking the mean away leaves 1/3, -1/6, -1/6, so
    // the three shifts add up to zero and equal inputs, like the grey below, shift nothing.
    auto balance = PXColorBalance::colorBalanceWithRed(1, 0, 0);
    EXPECT_FLOAT_EQ(balance->redShift(), 1.0f / 3);
    EXPECT_FLOAT_EQ(balance->greenShift(), -1.0f / 6);
    EXPECT_FLOAT_EQ(balance->blueShift(), -1.0f / 6);
    auto grey = PXColorBalance::colorBalanceWithRed(0.2f, 0.2f, 0.2f);
    EXPECT_FLOAT_EQ(grey->redShift(), 0);
    EXPECT_TRUE(grey->isEqual(*PXColorBalance::colorBalanceWithRed(0.2f, 0.2f, 0.2f)));
    EXPECT_FALSE(grey->isEqual(*balance));
}

TEST_F(PXLayerAdjustmentTest, InvertIsExactTwiceAndUndoesItself)
{
    layer->invert();
    endEvent();
    auto inverted = pixels();
    for (size_t i = 0; i < original.size(); ++i) {
        // Each fourth byte is alpha and stays as it is. A colour byte of 10 becomes 245 and a
        // second invert gives 10 again, so the round trip can be compared without a tolerance.
        uint8_t expected = i % 4 == 3 ? original[i] : static_cast<uint8_t>(255 - original[i]);
        ASSERT_EQ(inverted[i], expected) << i;
    }
    layer->invert();
    endEvent();
    EXPECT_EQ(pixels(), original);
    layer->invert();
    endEvent();
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), original);
}

TEST_F(PXLayerAdjustmentTest, FlipsMirrorExactlyAndUndo)
{
    layer->flipHorizontally();
    auto flipped = pixels();
    // Column x comes from column W - 1 - x of the same row: 0 from 7, and 2 from 5 on the next
    // line.
    EXPECT_EQ(pixelAt(flipped, W, 0, 1), pixelAt(original, W, W - 1, 1));
    EXPECT_EQ(pixelAt(flipped, W, 2, 3), pixelAt(original, W, W - 3, 3));
    layer->flipHorizontally();
    endEvent();
    EXPECT_EQ(pixels(), original);

    layer->flipVertically();
    endEvent();
    EXPECT_EQ(pixelAt(pixels(), W, 5, 0), pixelAt(original, W, 5, H - 1));
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), original);
}

TEST_F(PXLayerAdjustmentTest, DesaturateGivesLumaGreyAndKeepsCoverage)
{
    layer->desaturate();
    auto grey = pixels();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            RGBA before = pixelAt(original, W, x, y);
            // The weights add up to 1, so greys keep their value. Pure red gives 0.299 * 255 =
            // 76.2, so 76. The comparison allows a difference of 1 per channel for rounding on the
            // GPU.
            auto luma = static_cast<uint8_t>(std::lround(0.299 * before.r + 0.587 * before.g + 0.114 * before.b));
            ASSERT_PRED3(near, pixelAt(grey, W, x, y), (RGBA { luma, luma, luma, before.a }), 1) << x << "," << y;
        }
    }
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), original);
}

TEST_F(PXLayerAdjustmentTest, FillRespectsTheAlphaLock)
{
    auto half = solid(W, H, { 0, 0, 255, 255 });
    // The first W pixels form row 0. Their colour bytes stay blue and only the alpha byte is
    // cleared, so the locked fill meets both transparent and opaque pixels.
    for (int x = 0; x < W; ++x)
        half[x * 4 + 3] = 0; // row 0 transparent
    layer->setImageData(half);
    layer->setAlphaLocked(true);
    layer->fill(*PXColor::colorWithRed(1, 0, 0, 1));
    endEvent();
    auto locked = pixels();
    EXPECT_EQ(pixelAt(locked, W, 3, 0).a, 0);
    EXPECT_EQ(pixelAt(locked, W, 3, 2), (RGBA { 255, 0, 0, 255 }));

    layer->setAlphaLocked(false);
    layer->fill(*PXColor::colorWithRed(0, 1, 0, 1));
    // Each fill is closed by its own endEvent(), so the single undo below returns to the pixels
    // after the first fill and not to the start.
    endEvent();
    EXPECT_EQ(pixels(), solid(W, H, { 0, 255, 0, 255 }));
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), locked);
}

TEST_F(PXLayerAdjustmentTest, ColourBalanceCommitsShiftedChannels)
{
    layer->setImageData(solid(W, H, { 100, 100, 100, 255 }));
    int posted = 0;
    auto observer = base::NotificationCenter::defaultCenter().addObserver(PXColorBalanceChanged, painting.get(),
        [&](const base::Notification&) { ++posted; });
    auto balance = PXColorBalance::colorBalanceWithRed(0.6f, 0, 0); // +0.2, -0.1, -0.1
    layer->setColorBalance(balance);
    // A different object with the same value posts nothing, so the setter compares contents and
    // not pointers.
    layer->setColorBalance(PXColorBalance::colorBalanceWithRed(0.6f, 0, 0));
    EXPECT_EQ(posted, 1);
    layer->commitColorAdjustments();
    // Committing writes the shift into the pixels and drops the balance; if it stayed set, the
    // shift would apply a second time.
    EXPECT_FALSE(layer->colorBalance());
    // Red gains 0.2 * 255 = 51, giving 151. Green and blue lose 25.5, giving 74.5, which the
    // tolerance of 1 accepts whichever way it is rounded.
    EXPECT_PRED3(near, pixelAt(pixels(), W, 2, 2), (RGBA { 151, 74, 74, 255 }), 1);
    // The callback holds posted by reference and the default centre outlives this function, so the
    // observer has to go before the variable does.
    base::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(PXLayerAdjustmentTest, HueShiftTurnsRedToGreenAndTossKeepsPixels)
{
    layer->setImageData(solid(W, H, { 255, 0, 0, 255 }));
    endEvent();
    layer->setHueSaturation(PXHueSaturation::hueSaturationWithHue(0, 1, 1));
    // hueChromaLuma() is non-zero while an adjustment is pending, even one with no hue shift, and
    // tossing it brings back 0 with the pixels untouched.
    EXPECT_NE(layer->hueChromaLuma(), 0u);
    layer->tossColorAdjustments();
    EXPECT_EQ(layer->hueChromaLuma(), 0u);
    EXPECT_EQ(pixels(), solid(W, H, { 255, 0, 0, 255 }));

    // Hue is measured in full turns: 1/3 is 120 degrees, which takes red to green.
    layer->setHueSaturation(PXHueSaturation::hueSaturationWithHue(1.0f / 3, 1, 1));
    layer->commitColorAdjustments();
    endEvent();
    EXPECT_PRED3(near, pixelAt(pixels(), W, 1, 1), (RGBA { 0, 255, 0, 255 }), 2);
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), solid(W, H, { 255, 0, 0, 255 }));
}

TEST_F(PXLayerAdjustmentTest, DuplicateCopiesPixelsAndSettings)
{
    auto copy = PXLayer::layer();
    copy->setPainting(painting);
    painting->insertLayer(copy, 1);
    // The source is changed after the copy joined the painting, so these values can reach the copy
    // only through duplicateLayer().
    layer->setOpacity(0.5f);
    layer->setBlendMode(kPXBlendModeMultiply);
    copy->duplicateLayer(layer, false);
    EXPECT_EQ(copy->imageData(), original);
    EXPECT_EQ(copy->layerOpacity(), 0.5f);
    EXPECT_EQ(copy->blendMode(), kPXBlendModeMultiply);
}

}
