// The export check's judgement of a back's QR code: whether a layer above it may hide it.
#include "tests/walk/QRCover.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using ornivel::CardSideContents;
using ornivel::CardSideLayerContents;

// A card 600 by 400 points; the code stands near its bottom right corner.
constexpr gfx::Rect kCodeFrame { 510, 310, 80, 80 };

// The patch is given in points whatever the scale; without one nothing is drawn.
gfx::Image picture(gfx::Size points, double scale, std::optional<gfx::Rect> patch)
{
    gfx::ImageContext canvas(points, false, scale);
    if (patch) {
        canvas.context().setFillColor(gfx::Color::black());
        canvas.context().fillRect(*patch);
    }
    return canvas.image();
}

// Bounds are in the layer's own points, the center in the card's, and the transform applies around
// that center.
CardSideLayerContents pictureLayer(std::string kind, gfx::Image image, gfx::Rect bounds, gfx::Point center,
    gfx::AffineTransform transform = {}, bool visible = true)
{
    CardSideLayerContents layer;
    layer.record = std::make_shared<ornivel::QVDrawingLayer>();
    layer.record->layerName = std::move(kind);
    layer.record->visible = visible;
    layer.image = std::move(image);
    layer.attributes = ornivel::LayerAttributes {};
    layer.attributes->bounds = bounds;
    layer.attributes->center = center;
    layer.attributes->transform = transform;
    return layer;
}

// By default the code covers 510 to 590 across and 310 to 390 down; its picture is black all over.
CardSideLayerContents code(gfx::Point center = kCodeFrame.center())
{
    return pictureLayer("QR", picture(kCodeFrame.size, 1, gfx::Rect { { 0, 0 }, kCodeFrame.size }), { { 0, 0 }, kCodeFrame.size }, center);
}

// A pattern as large as the card, drawn only in its top left corner (points 0 to 100).
CardSideLayerContents cornerPattern(gfx::AffineTransform transform = {}, bool visible = true)
{
    // A half turn around the center (300, 200) takes (x, y) to (600 - x, 400 - y), so the drawn
    // corner lands on 500 to 600 by 300 to 400 and covers the whole code.
    return pictureLayer("Wallpaper", picture({ 600, 400 }, 1, gfx::Rect { 0, 0, 100, 100 }), { 0, 0, 600, 400 }, { 300, 200 }, transform, visible);
}

// Has no picture, only a label 120 by 40. Centred on (520, 330) it spans 460 to 580 by 310 to 350
// and meets the code; centred on (100, 100) it stays clear.
CardSideLayerContents label(gfx::Point center)
{
    CardSideLayerContents layer;
    layer.record = std::make_shared<ornivel::QVDrawingLayer>();
    layer.record->layerName = "Text";
    layer.record->visible = true;
    layer.hasLabelArchive = true;
    layer.label = ornivel::TextLabelAttributes {};
    layer.label->text = "Name";
    layer.label->viewBounds = { 0, 0, 120, 40 };
    layer.label->viewCenter = center;
    layer.attributes = ornivel::LayerAttributes {};
    layer.attributes->bounds = { 0, 0, 120, 40 };
    layer.attributes->center = center;
    return layer;
}

struct CoverCase {
    const char* name;
    std::vector<CardSideLayerContents> layers; // topmost first
    // The expected answer: true only where a code is there, lies wholly on the card and has
    // nothing drawn above it.
    bool uncovered;
};

// GoogleTest finds this by its name and argument type, and prints the case's name instead of its
// raw bytes.
void PrintTo(const CoverCase& coverCase, std::ostream* out)
{
    *out << coverCase.name;
}

class QRCover : public ::testing::TestWithParam<CoverCase> { };

// The size passed here must stay the 600 by 400 that the layers are placed for.
TEST_P(QRCover, DemandsAReadingOnlyOfACodeNothingMayHide)
{
    CardSideContents side;
    side.layers = GetParam().layers;
    EXPECT_EQ(walk::showsUncoveredQRCode(side, gfx::Size { 600, 400 }), GetParam().uncovered);
}

// Layers are listed topmost first, so a pattern after the code lies under it. For the dragged
// codes, center (560, 360) gives 520 to 600 by 320 to 400, which touches both edges and still
// counts as on the card, while (600, 350) reaches 640, 40 points past the right edge. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Layers, QRCover,
    ::testing::Values(CoverCase { "CodeAlone", { code() }, true },
        CoverCase { "PatternDrawnAwayFromTheCode", { cornerPattern(), code() }, true },
        CoverCase { "PatternTurnedOntoTheCode", { cornerPattern(gfx::AffineTransform::rotation(std::numbers::pi)), code() }, false },
        CoverCase { "PatternOverTheCodeHidden", { cornerPattern(gfx::AffineTransform::rotation(std::numbers::pi), false), code() }, true },
        CoverCase { "PatternUnderTheCode", { code(), cornerPattern(gfx::AffineTransform::rotation(std::numbers::pi)) }, true },
        // Drawn at twice the points' density: its pixels 1020 to 1180 are points 510 to 590.
        CoverCase { "DensePictureOverTheCode",
            { pictureLayer("Extra", picture({ 600, 400 }, 2, gfx::Rect { 510, 310, 80, 80 }), { 0, 0, 600, 400 }, { 300, 200 }), code() }, false },
        CoverCase { "DensePictureBesideTheCode",
            { pictureLayer("Extra", picture({ 600, 400 }, 2, gfx::Rect { 380, 310, 80, 80 }), { 0, 0, 600, 400 }, { 300, 200 }), code() }, true },
        CoverCase { "LabelOnTheCode", { label({ 520, 330 }), code() }, false },
        CoverCase { "LabelAwayFromTheCode", { label({ 100, 100 }), code() }, true },
        CoverCase { "NoCode", { cornerPattern() }, false },
        // The code dragged: into the card's corner, half past its right edge, far off it.
        CoverCase { "CodeInTheCardsCorner", { code({ 560, 360 }) }, true },
        CoverCase { "CodeHalfPastTheCardsEdge", { code({ 600, 350 }) }, false },
        CoverCase { "CodeFarOffTheCard", { code({ 1790, 1488 }) }, false }),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

}
