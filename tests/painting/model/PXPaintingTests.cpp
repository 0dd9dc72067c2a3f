// Tests of paintings: blending, row order, coding and layer operations.
#include "painting/model/PXPainting.h"

#include "painting/model/PXDataProvider.h"
#include "painting/model/PXJSONCoder.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXTar.h"
#include "painting/model/PXColor.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXPath.h"
#include "painting/model/PXRandom.h"
#include "painting/render/PXStampGenerator.h"
#include "platform/gl/Capabilities.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/UndoManager.h"
#include "platform/base/Log.h"
#include "tests/painting/model/PXPaintingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using namespace px;
using namespace pxtest;

// Blend modes -----------------------------------------------------------------------

struct Premultiplied {
    // All four run from 0 to 1, and the colours are already multiplied by the alpha.
    double r, g, b, a;
};

// Layer opacity scales the alpha, and through it the colours. For the top colour below, alpha 153
// at opacity 0.8 gives 0.6 × 0.8 = 0.48, and red 40 becomes 40 / 255 × 0.48, about 0.075.
Premultiplied premultiplied(RGBA c, double opacity = 1)
{
    double a = c.a / 255.0 * opacity;
    return { c.r / 255.0 * a, c.g / 255.0 * a, c.b / 255.0 * a, a };
}

// Leaves the colours premultiplied, so the result equals straight pixels only where the alpha is
// 1.
RGBA toBytes(Premultiplied p)
{
    // Clamping comes before the cast because a value outside 0 to 255 can't be represented in a
    // byte; lround rounds to the nearest value instead of cutting off.
    auto byte = [](double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return { byte(p.r), byte(p.g), byte(p.b), byte(p.a) };
}

struct BlendCase {
    PXBlendMode mode;
    // Becomes the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    // The composite of t over b, premultiplied, as the display blends it.
    Premultiplied (*composite)(Premultiplied t, Premultiplied b);
};

// The formulas are worked out on the CPU, independently of the drawing code they check. With the
// colours used below, red comes out as 123 for normal, 119 for multiply, 204 for screen and 189
// for exclude, far enough apart that a mixed-up mode exceeds the tolerance.
const BlendCase kBlendCases[] = {
    { kPXBlendModeNormal, "norm", [](Premultiplied t, Premultiplied b) {
         // The bottom shows through by whatever the top's alpha leaves: red is 40 × 0.48 + 200 ×
         // 0.52 = 123.2.
         return Premultiplied { t.r + b.r * (1 - t.a), t.g + b.g * (1 - t.a), t.b + b.b * (1 - t.a), t.a + b.a * (1 - t.a) }; } },
    { kPXBlendModeMultiply, "mult", [](Premultiplied t, Premultiplied b) {
         // The alpha terms add up to b.a, so this mode never makes the bottom more opaque, and
         // nothing appears where the bottom is empty.
         return Premultiplied { t.r * b.r + b.r * (1 - t.a), t.g * b.g + b.g * (1 - t.a), t.b * b.b + b.b * (1 - t.a), t.a * b.a + b.a * (1 - t.a) }; } },
    { kPXBlendModeScreen, "scrn", [](Premultiplied t, Premultiplied b) {
         // Each colour is weighted by the top's own colour instead of its alpha; only the alpha
         // follows the normal rule.
         return Premultiplied { t.r + b.r * (1 - t.r), t.g + b.g * (1 - t.g), t.b + b.b * (1 - t.b), t.a + b.a * (1 - t.a) }; } },
    { kPXBlendModeExclude, "excl", [](Premultiplied t, Premultiplied b) {
         // Each colour reduces to t + b − 2tb, so two full channels cancel to zero. The alpha
         // follows the normal rule.
         return Premultiplied { t.r * (1 - b.r) + b.r * (1 - t.r), t.g * (1 - b.g) + b.g * (1 - t.g), t.b * (1 - b.b) + b.b * (1 - t.b), t.a + b.a * (1 - t.a) }; } },
};

class PXPaintingBlendTest : public ::testing::TestWithParam<BlendCase> { };

TEST_P(PXPaintingBlendTest, LayersCompositeAndMergeToTheModesPixels)
{
    const BlendCase& blend = GetParam();
    // An opaque bottom keeps the result's alpha at 255, so premultiplied and straight bytes are
    // the same and the exported pixel can be compared directly.
    const RGBA bottom { 200, 100, 50, 255 };
    const RGBA top { 40, 160, 220, 153 };
    auto painting = makePainting(8, 8, 2);
    ASSERT_TRUE(painting->context());
    auto lower = painting->layers()[0];
    auto upper = painting->layers()[1];
    lower->setImageData(solid(8, 8, bottom));
    upper->setImageData(solid(8, 8, top));
    upper->setBlendMode(blend.mode);
    upper->setOpacity(0.8f);

    // Opacity is given only for the top; the bottom layer keeps its full opacity.
    RGBA expected = toBytes(blend.composite(premultiplied(top, 0.8), premultiplied(bottom)));
    auto shown = painting->imageDataWithSize(painting->dimensions(), gfx::Color::clear());
    ASSERT_TRUE(shown);
    // The predicate form prints both colours on failure. It can't use the default tolerance of
    // near, so one is passed.
    EXPECT_PRED3(near, pixelAt(*shown, 8, 3, 5), expected, 2) << blend.name;

    // Merging down writes the same picture into the lower layer.
    painting->mergeDown();
    ASSERT_EQ(painting->layers().size(), 1u);
    // The lower layer object survives the merge, so references to it stay valid; the upper one
    // leaves the stack.
    EXPECT_EQ(painting->layers()[0], lower);
    EXPECT_EQ(lower->layerOpacity(), 1.0f);
    auto merged = painting->imageDataWithSize(painting->dimensions(), gfx::Color::clear());
    ASSERT_TRUE(merged);
    // One step more tolerance than before, since the merged pixels were rounded once more when
    // written into the layer.
    EXPECT_PRED3(near, pixelAt(*merged, 8, 3, 5), expected, 3) << blend.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, PXPaintingBlendTest, ::testing::ValuesIn(kBlendCases),
    [](const auto& info) { return std::string(info.param.name); });

// Row order -------------------------------------------------------------------------

TEST(PXPaintingRowOrder, LayerDataExportAndUploadAgree)
{
    // Width and height differ, so swapping them or using the wrong row length shows up.
    constexpr int W = 6, H = 4;
    auto painting = makePainting(W, H, 1);
    auto layer = painting->activeLayer();
    // Painting row 0 (layer data row 0, GL y = 0) red, the rest blue.
    auto data = solid(W, H, { 0, 0, 255, 255 });
    for (int x = 0; x < W; ++x)
    {
        const uint8_t red[4] = { 255, 0, 0, 255 };
        // An offset of x × 4 bytes with no row term stays in row 0.
        std::copy_n(red, 4, data.begin() + x * 4);
    }
    ASSERT_TRUE(layer->setImageData(data));

    auto exported = painting->imageDataWithSize(painting->dimensions(), gfx::Color::clear());
    ASSERT_TRUE(exported);
    EXPECT_EQ(pixelAt(*exported, W, 2, 0), (RGBA { 255, 0, 0, 255 })) << "export row 0 is painting row 0";

    auto image = painting->image();
    ASSERT_TRUE(image);
    EXPECT_EQ(image.pixelARGB(2, 0), 0xFFFF0000u) << "the image shows painting row 0 at its top";
    // The last row must be blue; checking only the top would let an image that is red all over
    // pass.
    EXPECT_EQ(image.pixelARGB(2, H - 1), 0xFF0000FFu);

    // Placing that image back puts its top row on painting row 0 again.
    layer->clear();
    // The layer was emptied just before, so the red row found below can come only from this
    // drawing.
    layer->renderImage(image, gfx::AffineTransform::identity());
    EXPECT_EQ(layer->imageData(), data);
}

// Coding ----------------------------------------------------------------------------

TEST(PXPaintingCoding, ThreeLayersSurviveJSONAndTar)
{
    constexpr int W = 12, H = 9;
    auto painting = makePainting(W, H, 3);
    std::vector<PXBytes> originals;
    for (size_t i = 0; i < 3; ++i) {
        auto pixels = pattern(W, H);
        // Shifts each layer's bytes by 0, 50 or 100, wrapping past 255, so layers decoded in the
        // wrong order are noticed. Alpha shifts too: 255 becomes 49 in the second layer, which
        // tests strongly transparent pixels.
        for (auto& byte : pixels)
            byte = static_cast<uint8_t>(byte + i * 50);
        painting->layers()[i]->setImageData(pixels);
        originals.push_back(pixels);
    }
    // Opacity, blend mode and active layer each get a value other than the one makePainting
    // leaves, so a setting dropped in coding can't pass as its default.
    painting->layers()[1]->setOpacity(0.5f);
    painting->layers()[2]->setBlendMode(kPXBlendModeScreen);
    painting->activateLayerAtIndex(1);

    PXJSONCoder coder;
    coder.encodeObject(painting.get(), std::nullopt, true);
    // Encoding leaves work on a queue, which must finish before the contents are collected.
    coder.waitForQueue();
    auto contents = coder.dataWithRootNamed("painting.json");
    std::stringstream tar;
    ASSERT_TRUE(PXTar::writeTarToStream(tar, &contents, {}, nullptr));
    std::string bytes = tar.str();

    std::istringstream input(bytes);
    PXError error;
    auto entries = PXTar::readTar(input, bytes.size(), &error);
    ASSERT_TRUE(entries);
    PXJSONCoder reader;
    // The JSON entry is the root; the other archive entries are handed over beside it for the
    // objects that refer to them.
    auto decoded = reader.decodeRoot("painting.json", PXSideEntriesFrom(*entries)).objectAs<PXPainting>();
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->dimensions(), painting->dimensions());
    EXPECT_EQ(decoded->uuid(), painting->uuid());
    EXPECT_EQ(decoded->indexOfActiveLayer(), 1u);
    ASSERT_EQ(decoded->layers().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto& layer = *decoded->layers()[i];
        EXPECT_EQ(layer.uuid(), painting->layers()[i]->uuid());
        // A layer just read counts as stored and unchanged, although its pixels were never saved
        // by this object.
        EXPECT_EQ(layer.isSaved(), PXStoredUnchanged);
        // Compared byte for byte, without tolerance: the round trip must not lose colour in partly
        // transparent pixels.
        EXPECT_EQ(layer.imageData(), originals[i]) << "layer " << i;
    }
    EXPECT_EQ(decoded->layers()[1]->layerOpacity(), 0.5f);
    EXPECT_EQ(decoded->layers()[2]->blendMode(), kPXBlendModeScreen);
}

// Layer stack -----------------------------------------------------------------------

struct Recorded {
    // Notification names in the order they were posted, so tests can check order as well as
    // presence.
    std::vector<std::string> names;
    std::vector<base::NotificationCenter::ObserverId> observers;

    // Registers for this painting as sender, so notifications of other paintings aren't recorded.
    // Build it after the setup steps whose notifications should not count.
    explicit Recorded(const PXPainting& painting)
    {
        for (const char* name : { PXActiveLayerChangedNotification, PXLayerAddedNotification, PXLayerDeletedNotification,
                 PXLayersReorderedNotification, PXStrokeAddedNotification })
            observers.push_back(base::NotificationCenter::defaultCenter().addObserver(name, &painting,
                [this](const base::Notification& n) { names.push_back(n.name); }));
    }
    // The callbacks capture this object, so they have to be removed before it goes away.
    ~Recorded()
    {
        for (auto id : observers)
            base::NotificationCenter::defaultCenter().removeObserver(id);
    }
};

TEST(PXPaintingLayers, RemovingTheActiveBottomLayerActivatesTheNextFirst)
{
    auto painting = makePainting(4, 4, 3);
    auto bottom = painting->layers()[0];
    painting->setActiveLayer(bottom);
    Recorded recorded(*painting);
    painting->removeLayer(bottom);
    // The new active layer is announced before the deletion, so listeners that react to the
    // deletion have already heard of its replacement.
    EXPECT_EQ(recorded.names, (std::vector<std::string> { PXActiveLayerChangedNotification, PXLayerDeletedNotification }));
    // The next layer up was at index 1 and moves down to 0 once the bottom one is gone.
    EXPECT_EQ(painting->indexOfActiveLayer(), 0u);
    painting->undoManager()->undo();
    EXPECT_EQ(painting->layers()[0], bottom);
}

TEST(PXPaintingLayers, MovingPostsOneReorderAndUndoesInOneStep)
{
    auto painting = makePainting(4, 4, 3);
    // A copy of the order, unaffected by the move and used as the expected result after undo.
    auto layers = painting->layers();
    painting->setActiveLayer(layers[2]);
    Recorded recorded(*painting);
    // The index is the place in the final order: a, b, c becomes b, c, a.
    painting->moveLayer(layers[0], 2);
    EXPECT_EQ(recorded.names, (std::vector<std::string> { PXLayersReorderedNotification }));
    // The active layer is followed as an object; its index drops from 2 to 1 without an
    // active-layer notification.
    EXPECT_EQ(painting->activeLayer(), layers[2]);
    EXPECT_EQ(painting->layers()[2], layers[0]);
    painting->undoManager()->undo();
    EXPECT_EQ(painting->layers(), layers);
}

TEST(PXPaintingLayers, SuppressionHoldsBackAllButTheStrokeNotification)
{
    auto painting = makePainting(4, 4, 1);
    Recorded recorded(*painting);
    painting->beginSuppressingNotifications();
    auto layer = PXLayer::layer();
    layer->setPainting(painting);
    // Inserting and removing would normally post added, deleted and possibly active-layer
    // notifications.
    painting->insertLayer(layer, 1);
    painting->removeLayer(layer);
    EXPECT_TRUE(recorded.names.empty());

    PXRandom randomizer(1);
    // Without a path nothing is drawn and the changed area is empty, yet the stroke notification
    // is still posted.
    EXPECT_EQ(painting->paintStroke(nullptr, randomizer, true), gfx::Rect {});
    painting->endSuppressingNotifications();
    // Ending the suppression doesn't deliver what was held back; those notifications are lost, so
    // listeners need to refresh by themselves.
    EXPECT_EQ(recorded.names, (std::vector<std::string> { PXStrokeAddedNotification }));
}

TEST(PXPaintingLayers, TenLayersAreOfferedAndMoreCanBeInserted)
{
    auto painting = makePainting(4, 4, 9);
    EXPECT_TRUE(painting->canAddLayer());
    auto tenth = PXLayer::layer();
    // Unlike insertLayer, addLayer needs no index and makes the new layer active.
    painting->addLayer(tenth);
    EXPECT_EQ(painting->activeLayer(), tenth);
    EXPECT_FALSE(painting->canAddLayer());
    // The limit of ten is only advice given by canAddLayer. insertLayer doesn't enforce it, so
    // code that offers new layers must ask first.
    painting->insertLayer(PXLayer::layer(), 0);
    EXPECT_EQ(painting->layers().size(), 11u);

    tenth->setLocked(true);
    // The active layer is locked, which blocks its deletion even though ten others would remain.
    EXPECT_FALSE(painting->canDeleteLayer());
    painting->activateLayerAtIndex(1);
    EXPECT_TRUE(painting->canMergeDown());
    painting->layers()[0]->setLocked(true);
    EXPECT_FALSE(painting->canMergeDown()) << "the layer below must be editable";
    // The bottom layer has nothing below it to merge into.
    painting->activateLayerAtIndex(0);
    EXPECT_FALSE(painting->canMergeDown());
}

TEST(PXPaintingGL, PaintTextureIsDeepWhereHalfFloatsRender)
{
    auto painting = makePainting(8, 8, 1);
    EXPECT_EQ(PXPainting::supportsDeepColor(), gl::Capabilities::shared().deepColor);
    GLuint texture = painting->activePaintTexture();
    ASSERT_NE(texture, 0u);
    // Attaching the texture and asking for completeness shows that the driver can really render to
    // the format chosen for it.
    glBindFramebuffer(GL_FRAMEBUFFER, painting->reusableFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // Detached again because this framebuffer is reused and should not keep pointing at the paint
    // texture.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Shaders are looked up by name at run time, so a misspelt or unloaded one would otherwise
    // show up only when its drawing code runs.
    for (const char* name : { "brush", "straightBlit", "blit", "colorBalanceBlit", "blitFromHueChromaLuma", "toHueChromaLuma",
             "blitWithMask", "blitWithEraseMask", "compositeWithMask", "compositeWithEraseMask", "merge", "fill",
             "nonPremultipliedBlit", "unPremultipliedBlit", "desaturate", "invert", "simple" })
        EXPECT_NE(painting->getShader(name), nullptr) << name;
}

// Flatten mode ----------------------------------------------------------------------

TEST(PXPaintingFlatten, OneLayerNeverFlattensAndTwoReuseTheTextureUntilUndo)
{
    auto single = makePainting(4, 4, 1);
    // The request is ignored with a single layer, as there is nothing to combine, and no texture
    // is made.
    single->setFlattenMode(true);
    EXPECT_FALSE(single->flattenMode());
    EXPECT_EQ(single->flattenedTexture(), 0u);

    auto painting = makePainting(4, 4, 2);
    painting->setFlattenMode(true);
    EXPECT_TRUE(painting->flattenMode());
    GLuint texture = painting->flattenedTexture();
    EXPECT_NE(texture, 0u);
    EXPECT_FALSE(painting->flattenedIsDirty());
    // Turning the mode off keeps the texture, so turning it on again with nothing changed gives
    // the same one back.
    painting->setFlattenMode(false);
    painting->setFlattenMode(true);
    EXPECT_EQ(painting->flattenedTexture(), texture);

    // Closing an undo group marks it stale; the next turn-on renders again.
    painting->layers()[0]->setVisible(false);
    // The stale mark is set when the undo group closes, so without ending the event the check
    // below would come too early.
    endEvent();
    EXPECT_TRUE(painting->flattenedIsDirty());
    // The mode is already on; asking again is what renders the stale texture anew.
    painting->setFlattenMode(true);
    EXPECT_FALSE(painting->flattenedIsDirty());
}

// Export ----------------------------------------------------------------------------

TEST(PXPaintingExport, ScaledExportAndThumbnailSizes)
{
    auto painting = makePainting(300, 200, 1);
    painting->activeLayer()->setImageData(solid(300, 200, { 10, 20, 30, 255 }));
    auto data = painting->imageDataWithSize({ 150, 100 }, gfx::Color::white());
    ASSERT_TRUE(data);
    // 150 × 100 pixels of 4 bytes each.
    EXPECT_EQ(data->size(), 60000u);
    // The last pixel of the last row: a scale that falls short of the edge would let the white
    // background show here.
    EXPECT_EQ(pixelAt(*data, 150, 149, 99), (RGBA { 10, 20, 30, 255 }));

    // The longer side becomes 512 and the other follows: 500 × 512 / 1000 = 256.
    EXPECT_EQ(makePainting(1000, 500, 0)->thumbnailSize(), (gfx::Size { 512, 256 }));
    EXPECT_EQ(makePainting(500, 1000, 0)->thumbnailSize(), (gfx::Size { 256, 512 }));
    // A zero side gives no usable ratio, so the thumbnail falls back to a full square.
    EXPECT_EQ(makePainting(0, 100, 0)->thumbnailSize(), (gfx::Size { 512, 512 }));
    auto thumbnail = painting->thumbnailImage();
    // Smaller paintings are scaled up too: 200 × 512 / 300 = 341.33, cut to 341.
    EXPECT_EQ(thumbnail.size(), (gfx::Size { 512, 341 }));
    EXPECT_FALSE(painting->PNGRepresentation().empty());
    EXPECT_FALSE(painting->JPEGRepresentation().empty());
}

}

namespace {

using namespace px;
using namespace pxtest;

TEST(PXPaintingUndoSelection, UndoAndRedoBringBackTheLayerThatWasActive)
{
    auto painting = makePainting(4, 4, 2);
    auto a = painting->layers()[0];
    auto b = painting->layers()[1];
    // The choice of layer, the change and the second choice all fall into one event, so one undo
    // has to deal with all three.
    painting->setActiveLayer(a);
    a->setVisible(false);
    painting->setActiveLayer(b);
    endEvent();
    painting->undoManager()->undo();
    // Undo returns to the layer that was active when the change was made, not to b, which was
    // active before the event began.
    EXPECT_EQ(painting->activeLayer(), a);
    EXPECT_TRUE(a->visible());
    painting->undoManager()->redo();
    // Redo returns to the layer that was active when the undo was asked for.
    EXPECT_EQ(painting->activeLayer(), b);
    EXPECT_FALSE(a->visible());
}

TEST(PXPaintingUndoSelection, OpacityChangesRedoAfterUndo)
{
    auto painting = makePainting(4, 4, 1);
    auto layer = painting->activeLayer();
    layer->setOpacity(0.5f);
    endEvent();
    painting->undoManager()->undo();
    EXPECT_EQ(layer->layerOpacity(), 1.0f);
    // Works only if undoing the opacity registers the opposite change in turn.
    painting->undoManager()->redo();
    EXPECT_EQ(layer->layerOpacity(), 0.5f);
}

TEST(PXPaintingModel, NewPaintingAndItsCopy)
{
    auto painting = makePainting(30, 20, 0);
    EXPECT_TRUE(painting->layers().empty());
    EXPECT_EQ(painting->indexOfActiveLayer(), PXNotFound);
    EXPECT_EQ(painting->uuid().size(), 22u);
    EXPECT_EQ(painting->strokeCount(), 0u);
    PXJSONCoder coder;
    coder.encodeObject(painting.get(), std::nullopt, false);
    // Having no active layer is written as -1 in the JSON, whatever value PXNotFound has in
    // memory.
    EXPECT_NE(coder.json().find("\"activeLayer\":-1"), std::string::npos) << coder.json();

    auto layered = makePainting(30, 20, 3);
    layered->activateLayerAtIndex(1);
    auto copy = layered->copy();
    EXPECT_EQ(copy->dimensions(), layered->dimensions());
    EXPECT_EQ(copy->projection(), layered->projection());
    ASSERT_EQ(copy->layers().size(), 3u);
    EXPECT_EQ(copy->indexOfActiveLayer(), 1u);
    // The copied layers must point at the copy; pointing at the source would send their changes to
    // the wrong painting.
    EXPECT_EQ(copy->layers()[0]->painting(), copy);
    // Layers get identifiers of their own, so a copy and its source can't be confused by
    // identifier.
    EXPECT_NE(copy->layers()[0]->uuid(), layered->layers()[0]->uuid());
    // A copy comes without an undo manager, so callers must expect null here.
    EXPECT_FALSE(copy->undoManager());
}

TEST(PXPaintingModel, UnbalancedSuppressionIsLoggedAndCountsOn)
{
    auto painting = makePainting(4, 4, 0);
    // Has to exist before the unmatched call, since it catches only what is logged during its
    // lifetime.
    base::LogCapture capture;
    painting->endSuppressingNotifications();
    EXPECT_TRUE(capture.contains("Unbalanced notification suppression: -1"));
    EXPECT_FALSE(painting->isSuppressingNotifications());
    painting->beginSuppressingNotifications();
    // Suppression needs a count above zero, so one end too many silently cancels the next begin.
    EXPECT_FALSE(painting->isSuppressingNotifications()) << "the count went to -1 and back to 0";
}

}

namespace {

using namespace px;
using namespace pxtest;

// Covers the whole paint texture, as a stroke in progress over everything.
void coverPaintTexture(PXPainting& painting)
{
    // GL calls act on whichever context is current, so the painting's own has to be selected
    // first.
    painting.makeContextCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, painting.reusableFramebuffer());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, painting.activePaintTexture(), 0);
    // White with full alpha stands for complete coverage; the stroke's colour comes from the
    // active path, not from this texture.
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST(PXPaintingStroke, CurrentStateShowsTheStrokeInProgressAndTheImageDoesNot)
{
    auto painting = makePainting(8, 8, 1);
    painting->activeLayer()->setImageData(solid(8, 8, { 0, 0, 255, 255 }));
    auto path = std::make_shared<PXPath>();
    path->setColor(PXColor::colorWithRed(1, 0, 0, 1));
    painting->setActivePath(path);
    coverPaintTexture(*painting);

    // The plain image holds only finished layers, so it stays blue while the stroke is under way.
    EXPECT_EQ(painting->image().pixelARGB(4, 4), 0xFF0000FFu);
    EXPECT_EQ(painting->imageForCurrentState().pixelARGB(4, 4), 0xFFFF0000u);
    path->setAction(PXPath::Erase);
    // The same coverage now removes the layer's pixels completely, leaving transparent black.
    EXPECT_EQ(painting->imageForCurrentState().pixelARGB(4, 4), 0u);
    painting->setActivePath(nullptr);
    // The paint texture is still covered, but without an active path it is ignored, and the layer
    // itself was never changed.
    EXPECT_EQ(painting->imageForCurrentState().pixelARGB(4, 4), 0xFF0000FFu);
}

TEST(PXPaintingStroke, TakingBackTheOnlyStrokeOfABrushMovesItToUndone)
{
    auto painting = makePainting(8, 8, 1);
    auto brush = PXBrush::brushWithGenerator(PXStampGenerator::generatorOfKind("PXStarGenerator"));
    auto path = std::make_shared<PXPath>();
    path->setBrush(brush);
    path->setColor(PXColor::colorWithRed(1, 0, 0, 1));
    painting->recordStroke(path);
    // Closes the undo group, so the undo below takes back exactly this recorded stroke.
    endEvent();
    EXPECT_EQ(painting->strokeCount(), 1u);
    EXPECT_EQ(painting->brushes()->countFor(PXValue(brush)), 1u);
    painting->undoManager()->undo();
    EXPECT_EQ(painting->strokeCount(), 0u);
    // Brushes are counted by use; when the last stroke with a brush is taken back its count
    // returns to zero and the brush moves to the undone list.
    EXPECT_EQ(painting->brushes()->countFor(PXValue(brush)), 0u);
    ASSERT_EQ(painting->undoneBrushes().size(), 1u);
    EXPECT_EQ(painting->undoneBrushes()[0], brush);
    painting->undoManager()->redo();
    EXPECT_EQ(painting->strokeCount(), 1u);
    // Redo takes the brush off the undone list again, so it isn't held in both places.
    EXPECT_TRUE(painting->undoneBrushes().empty());
    // The colour is counted in the same way. A count of 1 after record, undo and redo shows that
    // the undo took its use back; otherwise it would be 2.
    EXPECT_EQ(painting->colors()->countFor(PXValue(path->color())), 1u);
}

}
