// Tests of painting layers: pixels in and out, clear, strokes and their undo.
#include "painting/model/PXLayer.h"

#include "painting/model/PXColor.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Screen.h"
#include "tests/painting/model/PXPaintingTestSupport.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace px;
using namespace pxtest;

constexpr int W = 16;
constexpr int H = 8;

class PXLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        painting = makePainting(W, H, 1);
        layer = painting->activeLayer();
        ASSERT_TRUE(painting->context()) << "no GL context";
        // Reading pixels back depends on this program, as a later test shows by removing it, so a
        // failed load stops each test here instead of surfacing as wrong pixels.
        ASSERT_NE(painting->getShader("nonPremultipliedBlit"), nullptr);
    }

    // Turns a failed read into an empty vector, which cannot equal a full picture's bytes.
    PXBytes pixels() { return layer->imageData().value_or(PXBytes {}); }

    PXPainting::Ptr painting;
    PXLayer::Ptr layer;
};

TEST_F(PXLayerTest, PixelsGoInAndComeBackExactlyInGLRowOrder)
{
    auto original = pattern(W, H);
    ASSERT_TRUE(layer->setImageData(original));
    EXPECT_EQ(pixels(), original);

    // A rectangle's rows start at its lowest y, as the layer's own rows do.
    auto part = layer->imageDataInRect({ 3, 2, 10, 5 });
    ASSERT_TRUE(part);
    // 10 by 5 pixels at four bytes each make 200, so the rows are packed at the rectangle's own
    // width, with no padding and no trace of the layer's 16-pixel rows.
    ASSERT_EQ(part->size(), 200u);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(pixelAt(*part, 10, x, y), pixelAt(original, W, x + 3, y + 2)) << x << "," << y;
    }
    // A full picture is 16 * 8 * 4 = 512 bytes. The length is checked before anything is replaced,
    // so the layer keeps its former pixels.
    EXPECT_FALSE(layer->setImageData(PXBytes(10, 0))) << "data of the wrong length is refused";
    EXPECT_EQ(pixels(), original);
}

TEST_F(PXLayerTest, ClearIsUndoneAndRedoneExactly)
{
    auto original = pattern(W, H);
    layer->setImageData(original);
    layer->clear();
    endEvent();
    EXPECT_EQ(pixels(), solid(W, H, {}));
    auto& undo = *painting->undoManager();
    undo.undo();
    EXPECT_EQ(pixels(), original);
    undo.redo();
    EXPECT_EQ(pixels(), solid(W, H, {}));
    // Undoing a second time shows that redo registered an inverse of its own; otherwise the
    // pattern could not come back here.
    undo.undo();
    EXPECT_EQ(pixels(), original);
}

// Puts a fully covered rectangle into the painting's paint texture, as a
// stroke in progress leaves it.
void paintMask(PXPainting& painting, gl::PixelRect rect, float coverage)
{
    painting.makeContextCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, painting.reusableFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, painting.activePaintTexture(), 0);
    // This clear runs with the scissor test off, so it wipes the whole texture and nothing from an
    // earlier mask is left outside the rectangle.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the scissor box, so the second clear fills just the rectangle with the
    // coverage and needs no shader or geometry. The box is in whole pixels counted from the lowest
    // row.
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glClearColor(coverage, coverage, coverage, coverage);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is state of the whole GL context; left on, it would clip whatever the layer
    // draws next. The framebuffer binding is put back to 0 for the same reason.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(PXLayerTest, CommittedStrokeChangesOnlyItsPixelsAndUndoRestoresThem)
{
    auto original = pattern(W, H);
    layer->setImageData(original);
    // commitStroke() takes the stroke's shape from the paint texture, so the mask has to be there
    // before the call, over the same rectangle.
    paintMask(*painting, { 2, 1, 4, 3 }, 1);
    layer->commitStroke({ 2, 1, 4, 3 }, *PXColor::colorWithRed(1, 0, 0, 1), false, true);

    auto painted = pixels();
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Left and lower edges count, right and upper ones do not: { 2, 1, 4, 3 } covers x
            // from 2 to 5 and y from 1 to 3, twelve pixels.
            bool inside = x >= 2 && x < 6 && y >= 1 && y < 4;
            RGBA expected = inside ? RGBA { 255, 0, 0, 255 } : pixelAt(original, W, x, y);
            ASSERT_EQ(pixelAt(painted, W, x, y), expected) << x << "," << y;
        }
    }
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), original);
    painting->undoManager()->redo();
    EXPECT_EQ(pixels(), painted);
}

// A stroke's bounds are fractional: every pixel they touch is painted, so
// every such pixel must come back on undo, not just the whole ones inside.
TEST_F(PXLayerTest, UndoOfAStrokeWithFractionalBoundsRestoresEveryPixelItTouched)
{
    auto original = pattern(W, H);
    layer->setImageData(original);
    paintMask(*painting, { 2, 1, 4, 3 }, 1);
    // The bounds run from x 2.5 to 5.7 and y 1.5 to 3.7. Rounded outward they are x 2 to 6 and y 1
    // to 4, the mask's rectangle. Rounded inward they would leave only x 3 to 5 and y 2 to 3, and
    // undo would miss the painted rim.
    layer->commitStroke({ 2.5, 1.5, 3.2, 2.2 }, *PXColor::colorWithRed(1, 0, 0, 1), false, true);
    auto painted = pixels();
    EXPECT_EQ(pixelAt(painted, W, 5, 3), (RGBA { 255, 0, 0, 255 })) << "the partly covered corner pixel is painted";
    painting->undoManager()->undo();
    EXPECT_EQ(pixels(), original);
    painting->undoManager()->redo();
    EXPECT_EQ(pixels(), painted);
}

// A long stroke is composited only where its pieces went: the pixels
// between them keep the layer's, however its bounds span them, and undo and
// redo still cover every painted pixel.
TEST(PXLayerStrokePieces, OnlyThePiecesAreasChangeAndUndoRestoresThemAll)
{
    constexpr int w = 100, h = 80;
    auto painting = makePainting(w, h, 1);
    ASSERT_TRUE(painting->context()) << "no GL context";
    auto layer = painting->activeLayer();
    auto original = pattern(w, h);
    layer->setImageData(original);
    paintMask(*painting, { 2, 3, 5, 4 }, 1);
    // The second piece is drawn by hand because paintMask() clears the whole texture first and
    // would wipe the piece it has just drawn.
    painting->makeContextCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, painting->reusableFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, painting->activePaintTexture(), 0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(80, 60, 10, 12);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The pieces cover 20 and 120 pixels, while the bounds around them span 88 by 69, or 6072. An
    // implementation that composited or saved by bounds alone would work on far more than it has
    // to.
    std::vector<gfx::Rect> pieces { { 2, 3, 5, 4 }, { 80, 60, 10, 12 } };
    layer->commitStroke(gfx::Rect::fromEdges(2, 3, 90, 72), pieces, *PXColor::colorWithRed(1, 0, 0, 1), false, true);
    auto painted = layer->imageData().value_or(PXBytes {});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // One condition per piece, each with its far edge left out: x 2 to 6 and y 3 to 6,
            // then x 80 to 89 and y 60 to 71. Pixels between the pieces must still match the
            // original.
            bool inside = (x >= 2 && x < 7 && y >= 3 && y < 7) || (x >= 80 && x < 90 && y >= 60 && y < 72);
            RGBA expected = inside ? RGBA { 255, 0, 0, 255 } : pixelAt(original, w, x, y);
            ASSERT_EQ(pixelAt(painted, w, x, y), expected) << x << "," << y;
        }
    }
    painting->undoManager()->undo();
    EXPECT_EQ(layer->imageData().value_or(PXBytes {}), original);
    painting->undoManager()->redo();
    EXPECT_EQ(layer->imageData().value_or(PXBytes {}), painted);
}

TEST_F(PXLayerTest, EraseStrokeAndAlphaLockFollowTheirRules)
{
    layer->setImageData(solid(W, H, { 0, 0, 255, 255 }));
    paintMask(*painting, { 0, 0, 4, 4 }, 1);
    // The first flag makes this an erasing stroke, so the black colour leaves no mark and the
    // covered pixels lose their alpha.
    layer->commitStroke({ 0, 0, 4, 4 }, *PXColor::blackColor(), true, false);
    auto erased = pixels();
    EXPECT_EQ(pixelAt(erased, W, 1, 1).a, 0);
    EXPECT_EQ(pixelAt(erased, W, 5, 5), (RGBA { 0, 0, 255, 255 }));

    // With the alpha lock, painting recolours what is there and covers no
    // transparent pixel.
    layer->setAlphaLocked(true);
    // The mask spans 8 by 8 pixels and includes the erased 4 by 4 corner. So (1, 1) stays
    // transparent, (6, 6) turns green, and (10, 6) lies outside the mask and stays blue.
    paintMask(*painting, { 0, 0, 8, 8 }, 1);
    layer->commitStroke({ 0, 0, 8, 8 }, *PXColor::colorWithRed(0, 1, 0, 1), false, false);
    auto locked = pixels();
    EXPECT_EQ(pixelAt(locked, W, 1, 1).a, 0);
    EXPECT_EQ(pixelAt(locked, W, 6, 6), (RGBA { 0, 255, 0, 255 }));
    EXPECT_EQ(pixelAt(locked, W, 10, 6), (RGBA { 0, 0, 255, 255 }));
}

TEST_F(PXLayerTest, FrozenLayerComesBackWithItsPixels)
{
    auto original = pattern(W, H);
    layer->setImageData(original);
    layer->freeze();
    // Has to be asked before pixels(), because reading the pixels thaws the layer, as the last
    // check shows.
    EXPECT_TRUE(layer->isFrozen());
    EXPECT_EQ(pixels(), original);
    EXPECT_FALSE(layer->isFrozen());
}

TEST_F(PXLayerTest, WithoutItsReadBackProgramALayerGivesNoPixelsAndStaysUnfrozen)
{
    auto original = pattern(W, H);
    layer->setImageData(original);
    // freeze() has to read the pixels before it can give up the texture. With the program gone the
    // read fails, so the layer must stay as it was or its picture would be lost.
    painting->forgetShader("nonPremultipliedBlit");
    EXPECT_FALSE(layer->imageDataInRect({ 0, 0, 4, 4 })) << "no blank pixels passed off as the layer's";
    layer->freeze();
    EXPECT_FALSE(layer->isFrozen()) << "the texture is kept when its pixels cannot be";
    // With the programs loaded again the same pixels come back, which shows that the failed read
    // and the failed freeze changed nothing.
    painting->loadShaders();
    EXPECT_EQ(pixels(), original);
}

TEST_F(PXLayerTest, OpacityClampsAndComparesBeforeClamping)
{
    int posted = 0;
    auto observer = base::NotificationCenter::defaultCenter().addObserver(PXLayerOpacityChanged, painting.get(),
        [&](const base::Notification&) { ++posted; });
    // The raw argument is compared with the stored value: 1.5 differs from 1.0, so it posts and
    // stores 1.0. The second 1.5 differs from 1.0 again and posts again, while the plain 1.0 after
    // it is equal and posts nothing, which makes two.
    layer->setOpacity(1.5f);
    EXPECT_EQ(layer->layerOpacity(), 1.0f);
    layer->setOpacity(1.5f);
    layer->setOpacity(1.0f);
    EXPECT_EQ(posted, 2);
    layer->setBlendMode(layer->blendMode());
    EXPECT_EQ(posted, 2);

    // Closes off the earlier changes, so the undo below takes back the step to 0.25 alone.
    endEvent();
    layer->setOpacity(0.25f);
    endEvent();
    painting->undoManager()->undo();
    EXPECT_EQ(layer->layerOpacity(), 1.0f);
    base::NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(PXLayerTest, ThumbnailKeepsThePaintingsProportions)
{
    // Phones list layers with 200-point thumbnails, tablets with 360.
    for (auto [profileName, side] : { std::pair { "iphone-8", 200.0f }, std::pair { "ipad", 360.0f } }) {
        auto profile = ui::DeviceProfile::named(profileName);
        ASSERT_TRUE(profile);
        // The thumbnail limit follows the main screen's profile, so the profile is switched before
        // the paintings are made and measured.
        ui::Screen::main().useProfile(*profile);
        auto wide = makePainting(1000, 500, 1);
        EXPECT_EQ(wide->activeLayer()->maxThumbnailDimension(), side) << profileName;
        // The longer side gets the full limit and the other follows in proportion: 1000 by 500
        // becomes 200 by 100 on the phone and 360 by 180 on the tablet. The tall painting below
        // gets the limit as its height.
        EXPECT_EQ(wide->activeLayer()->thumbnailImageHeight(), side / 2) << profileName;
        auto tall = makePainting(500, 1000, 1);
        EXPECT_EQ(tall->activeLayer()->thumbnailImageHeight(), side) << profileName;
        auto thumbnail = wide->activeLayer()->thumbnail();
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(thumbnail.size().width, side) << profileName;
        EXPECT_EQ(thumbnail.size().height, side / 2) << profileName;
    }
    // The main screen is shared by the whole process, so a profile left in place would change the
    // sizes that later tests see.
    ui::Screen::main().resetForTesting();
}

}

namespace {

using namespace px;
using namespace pxtest;

TEST(PXLayerNotifications, SettersPostAndRegisterTheirInverse)
{
    auto painting = makePainting(4, 4, 1);
    auto layer = painting->activeLayer();
    std::vector<std::string> names;
    std::vector<base::NotificationCenter::ObserverId> ids;
    for (const char* name : { PXLayerVisibilityChanged, PXLayerLockedStatusChanged, PXLayerAlphaLockedStatusChanged,
             PXLayerBlendModeChanged, PXLayerTransformChangedNotification })
        ids.push_back(base::NotificationCenter::defaultCenter().addObserver(name, painting.get(),
            [&](const base::Notification& n) {
                names.push_back(n.name);
                // The transform notification is left out of the layer check, so nothing here
                // relies on it carrying a "layer" entry.
                if (n.name != PXLayerTransformChangedNotification) {
                    EXPECT_EQ(PXUnboxed(n, "layer").objectAs<PXLayer>(), layer);
                }
            }));
    layer->setVisible(true); // the same value still posts and registers
    layer->toggleLocked();
    layer->toggleAlphaLocked();
    layer->setBlendMode(kPXBlendModeExclude);
    painting->beginSuppressingNotifications();
    layer->setTransform(gfx::AffineTransform::scale(2, 2)); // posted even while suppressed
    // This change is swallowed by the suppression, so the list below has five names and a single
    // visibility entry, from the call before.
    layer->setVisible(false);
    painting->endSuppressingNotifications();
    EXPECT_EQ(names, (std::vector<std::string> { PXLayerVisibilityChanged, PXLayerLockedStatusChanged,
                         PXLayerAlphaLockedStatusChanged, PXLayerBlendModeChanged, PXLayerTransformChangedNotification }));
    endEvent();
    // The setters ran within one event, so a single undo reverses them together. It also restores
    // the visibility that was changed under suppression: suppressing stops the posting, not the
    // registering of inverses.
    painting->undoManager()->undo();
    EXPECT_TRUE(layer->visible());
    EXPECT_FALSE(layer->locked());
    EXPECT_FALSE(layer->alphaLocked());
    EXPECT_EQ(layer->blendMode(), kPXBlendModeNormal);
    // The callbacks hold names and layer by reference, so they must be removed before these locals
    // end.
    for (auto id : ids)
        base::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST(PXLayerCoding, OpacityIsWrittenOnlyWhenNotOne)
{
    auto layer = PXLayer::layer();
    PXJSONCoder opaque;
    opaque.encodeObject(layer.get(), std::nullopt, false);
    EXPECT_EQ(opaque.json().find("opacity"), std::string::npos);
    layer->setOpacity(0.5f);
    PXJSONCoder translucent;
    translucent.encodeObject(layer.get(), std::nullopt, false);
    EXPECT_NE(translucent.json().find("\"opacity\""), std::string::npos);

    PXJSONCoder reader;
    auto decoded = reader.decodeJSON(opaque.jsonData()).objectAs<PXLayer>();
    ASSERT_TRUE(decoded);
    // A missing opacity reads as 1, the very value the writer leaves out, so nothing is lost by
    // omitting it.
    EXPECT_EQ(decoded->layerOpacity(), 1.0f);
    EXPECT_EQ(decoded->uuid(), layer->uuid());
}

TEST(PXLayerCoding, StoredPixelsAreNotWrittenAgainUntilTheSaveEnds)
{
    auto painting = makePainting(4, 4, 1);
    auto layer = painting->activeLayer();
    layer->setImageData(pattern(4, 4));
    layer->setIsSaved(PXStoredUnchanged);
    // Each call encodes the layer with a fresh coder and so also moves its saved state on; the
    // order of the checks below matters. The side entry is looked up by the layer's uuid plus the
    // extension for the image type, and at() throws if it is absent.
    auto written = [&] {
        PXJSONCoder coder;
        coder.encodeObject(layer.get(), std::nullopt, true);
        auto provider = coder.binaryData().at(layer->uuid() + PXJSONCoder::extensionForType(std::string(PXLayerImageMediaType)));
        return provider->data().kind;
    };
    EXPECT_EQ(written(), PXProvidedData::Kind::NullMarker);
    // Encoding a stored, unchanged layer gives a null marker in place of its pixels and moves it
    // to PXBeingSaved. The next encoding no longer finds it stored and writes the bytes in full.
    EXPECT_EQ(layer->isSaved(), PXBeingSaved);
    EXPECT_EQ(written(), PXProvidedData::Kind::Bytes);
}

}
