// Tests of card sizes and card picture exports.
#include "wizard/CardImageExport.h"
#include "templates/CardSize.h"
#include "platform/base/Log.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/WizardTestImages.h"

#include <gtest/gtest.h>

using namespace ornivel;

using namespace wizardtest;

namespace {

// Checks the path from a card's shape to its exported pictures: the aspect is rounded, the rounded
// aspect picks US or EU, and the size decides canvas, template width and file name. Solid colours
// make the drawing tests readable pixel by pixel, since a sample shows picture, paper or nothing.
// The export tests then run the whole path on disk, from a flat.png for either side to a pair of
// files that a later call may reuse.
const gfx::Color red = gfx::Color::rgb(1, 0, 0);
const gfx::Color blue = gfx::Color::rgb(0, 0, 1);
const gfx::Color green = gfx::Color::rgb(0, 1, 0);
const gfx::Color paper = gfx::Color::rgb(1, 1, 1);

struct RoundCase {
    double value;
    double rounded;
};
// The table pins three decimals with halves going away from zero: 1004 / 650 is 1.5446…, which
// becomes 1.545, while 0.0025 becomes 0.003 and -0.0025 becomes -0.003. Rounding halves upwards
// would turn the last one into -0.002.
class RoundedToThousandths : public ::testing::TestWithParam<RoundCase> {};
TEST_P(RoundedToThousandths, RoundsHalvesAwayFromZero)
{
    EXPECT_DOUBLE_EQ(roundedToThousandths(GetParam().value), GetParam().rounded);
}
INSTANTIATE_TEST_SUITE_P(Table, RoundedToThousandths,
    ::testing::Values(RoundCase { 1004.0 / 650, 1.545 }, RoundCase { 1.5449, 1.545 }, RoundCase { 1.75, 1.75 },
        RoundCase { 0.0025, 0.003 }, RoundCase { -0.0025, -0.003 }));

struct ShapeCase {
    double width;
    double height;
    CardSize size;
};
// Shapes are compared after rounding, so measurements that are slightly off still match: 150 /
// 97.11 is 1.54464 and rounds to 1.545, the EU aspect, and 150 / 85.71 is 1.75009 and rounds to
// 1.75, the US one. A height of zero has no usable aspect and must come out as US.
class CardSizeFromShape : public ::testing::TestWithParam<ShapeCase> {};
TEST_P(CardSizeFromShape, ComparesTheRoundedAspect)
{
    EXPECT_EQ(cardSizeForShape(GetParam().width, GetParam().height), GetParam().size);
}
INSTANTIATE_TEST_SUITE_P(Table, CardSizeFromShape,
    ::testing::Values(ShapeCase { 150, 97.11, CardSize::EU }, ShapeCase { 150, 85.71, CardSize::US },
        ShapeCase { 1.5449, 1, CardSize::EU }, ShapeCase { 1004, 650, CardSize::EU }, ShapeCase { 1050, 600, CardSize::US },
        ShapeCase { 150, 0, CardSize::US }));

// Both widths are the rounded aspect times 3400: 1.75 × 3400 = 5950 and 1.545 × 3400 = 5253. The
// unrounded 1004 / 650 would give about 5251.7, so a change to the rounding shows up here.
TEST(CardSize, EUProjectKeepsTheRoundedAspectInTemplateCoordinates)
{
    EXPECT_EQ(templateProjectWidth(CardSize::US), 5950);
    EXPECT_EQ(templateProjectWidth(CardSize::EU), 5253);
}

// A picture with the canvas's own shape gets no inset. The corners are sampled because even a
// small margin would show paper there first.
TEST(CardImageDrawing, UsCardFitsTheUsCanvasExactly)
{
    auto drawn = drawImageFitted(solidImage(1050, 600, red), true, paper, 1050, 600);
    ASSERT_EQ(drawn.pixelWidth(), 1050);
    ASSERT_EQ(drawn.pixelHeight(), 600);
    for (auto [x, y] : { std::pair { 0, 0 }, { 1049, 0 }, { 0, 599 }, { 1049, 599 } })
        EXPECT_EQ(rgbAt(drawn, x, y), 0xff0000u) << x << "," << y;
}

TEST(CardImageDrawing, SquareImageIsFittedWithAFifteenPercentInset)
{
    // Fitted 600 × 600, inset 90: drawn at 510 × 510 at (270, 45).
    auto drawn = drawImageFitted(solidImage(600, 600, red), true, paper, 1050, 600);
    // Samples sit two pixels either side of the expected edges, x 270 and 780, y 45 and 555, so
    // that blending on the edge itself cannot upset them.
    EXPECT_EQ(rgbAt(drawn, 268, 300), 0xffffffu);
    EXPECT_EQ(rgbAt(drawn, 272, 300), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 778, 300), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 782, 300), 0xffffffu);
    EXPECT_EQ(rgbAt(drawn, 500, 43), 0xffffffu);
    EXPECT_EQ(rgbAt(drawn, 500, 47), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 500, 553), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 500, 557), 0xffffffu);
}

// Filling takes the larger scale, here 650 / 100 = 6.5 rather than 1004 / 200 = 5.02, and cuts the
// 296 surplus pixels equally from left and right. The off-centre green band tells cropping from
// stretching: squeezed to 1004 wide, it would land near 151…201 and x 80 would be red.
TEST(CardImageDrawing, WideImageFillsTheEuCanvasCentredAndCropped)
{
    // A 2:1 picture: left half red with a green band at x 30…40, right half blue.
    gfx::ImageContext canvas({ 200, 100 }, true, 1);
    canvas.context().setFillColor(red);
    canvas.context().fillRect({ 0, 0, 100, 100 });
    canvas.context().setFillColor(green);
    canvas.context().fillRect({ 30, 0, 10, 100 });
    canvas.context().setFillColor(blue);
    canvas.context().fillRect({ 100, 0, 100, 100 });
    // Drawn at 1300 × 650 at (−148, 0): the band lands at 47…112, the middle at 502.
    auto drawn = drawImageFilled(canvas.image(), true, paper, 1004, 650);
    ASSERT_EQ(drawn.pixelWidth(), 1004);
    ASSERT_EQ(drawn.pixelHeight(), 650);
    EXPECT_EQ(rgbAt(drawn, 0, 0), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 30, 325), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 80, 325), 0x00ff00u);
    EXPECT_EQ(rgbAt(drawn, 130, 325), 0xff0000u);
    // This sample and the next straddle the red and blue border at x 502, which proves the crop is
    // centred.
    EXPECT_EQ(rgbAt(drawn, 490, 325), 0xff0000u);
    EXPECT_EQ(rgbAt(drawn, 515, 325), 0x0000ffu);
    EXPECT_EQ(rgbAt(drawn, 1003, 649), 0x0000ffu);
}

TEST(CardImageDrawing, WithoutABackgroundTheCanvasStaysClear)
{
    auto drawn = drawImageFitted(solidImage(600, 600, red), true, std::nullopt, 1050, 600);
    // The point (10, 10) lies in the margin around the inset picture, so it shows the canvas and
    // not the image.
    EXPECT_EQ(alphaAt(drawn, 10, 10), 0);
    // An empty image gives a null picture even when a background is passed, and no fitted size.
    EXPECT_TRUE(drawImageFitted({}, true, paper, 1050, 600).isNull());
    EXPECT_FALSE(aspectFitSize({}, 10, 10));
    // Fitting takes the smaller scale, 1004 / 200 = 5.02 against 650 / 100 = 6.5, so the height is
    // 100 × 5.02 = 502.
    auto fitted = aspectFitSize(solidImage(200, 100, red), 1004, 650);
    ASSERT_TRUE(fitted);
    EXPECT_DOUBLE_EQ(fitted->width, 1004);
    EXPECT_DOUBLE_EQ(fitted->height, 502);
}

struct NameCase {
    CardSide side;
    CardImageFormat format;
    CardSize size;
    const char* name;
};
// US is the unmarked size; EU is added before the extension. The two sizes of a side therefore
// never share a file name and can lie in one folder.
class ExportFileNames : public ::testing::TestWithParam<NameCase> {};
TEST_P(ExportFileNames, FollowSideFormatAndSize)
{
    EXPECT_EQ(exportFileName(GetParam().side, GetParam().format, GetParam().size), GetParam().name);
}
INSTANTIATE_TEST_SUITE_P(Table, ExportFileNames,
    ::testing::Values(NameCase { CardSide::Front, CardImageFormat::PNG, CardSize::US, "businessCardFront.png" },
        NameCase { CardSide::Back, CardImageFormat::PNG, CardSize::US, "businessCardBack.png" },
        NameCase { CardSide::Front, CardImageFormat::PNG, CardSize::EU, "businessCardFrontEU.png" },
        NameCase { CardSide::Back, CardImageFormat::PNG, CardSize::EU, "businessCardBackEU.png" },
        NameCase { CardSide::Front, CardImageFormat::JPEG, CardSize::US, "businessCardFront.jpg" },
        NameCase { CardSide::Back, CardImageFormat::JPEG, CardSize::EU, "businessCardBackEU.jpg" }));

// Gives a test its own project folder holding a red front and a blue back as flat.png, so a
// sampled colour tells which side was rendered.
class CardExportPairs : public ::testing::Test {
protected:
    void SetUp() override
    {
        project = testsupport::homeDirectory() / ("export-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Exports left by an earlier run would be reused and make the expectations on reused fail,
        // so the folder starts out empty.
        std::filesystem::remove_all(project);
        writePNG(solidImage(1050, 600, red), project / "Front" / "flat.png");
        writePNG(solidImage(1050, 600, blue), project / "Back" / "flat.png");
    }
    std::filesystem::path project;
};

TEST_F(CardExportPairs, RendersBothSidesAtTheirSizeAndFormat)
{
    struct Case {
        CardImageFormat format;
        CardSize size;
        int width, height;
    };
    for (auto c : { Case { CardImageFormat::PNG, CardSize::US, 1050, 600 }, Case { CardImageFormat::PNG, CardSize::EU, 1004, 650 },
             Case { CardImageFormat::JPEG, CardSize::US, 1050, 600 }, Case { CardImageFormat::JPEG, CardSize::EU, 1004, 650 } }) {
        auto pair = prepareCardExportPair({ project, c.format, c.size, paper });
        ASSERT_TRUE(pair);
        // The four cases share one project, yet none finds a stored pair, because format and size
        // are both part of the file name.
        EXPECT_FALSE(pair->reused);
        EXPECT_EQ(pair->frontPath, project / "Front" / exportFileName(CardSide::Front, c.format, c.size));
        auto images = readCardExportPair(*pair);
        ASSERT_TRUE(images);
        for (const auto& image : { images->front, images->back }) {
            EXPECT_EQ(image.pixelWidth(), c.width);
            EXPECT_EQ(image.pixelHeight(), c.height);
        }
        // JPEG is lossy, so the colours are compared with a tolerance.
        EXPECT_TRUE(near(rgbAt(images->front, c.width / 2, c.height / 2), 0xff0000u));
        EXPECT_TRUE(near(rgbAt(images->back, c.width / 2, c.height / 2), 0x0000ffu));
    }
}

TEST_F(CardExportPairs, SecondExportReusesTheStoredFilesUntilASideIsMissing)
{
    ASSERT_TRUE(prepareCardExportPair({ project, CardImageFormat::PNG, CardSize::US, paper }));
    // The capture starts after the first export, so the logged marker has to come from the reusing
    // call.
    base::LogCapture log;
    auto again = prepareCardExportPair({ project, CardImageFormat::PNG, CardSize::US, paper });
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->reused);
    EXPECT_TRUE(log.contains("OLDIMAGE"));

    // A save of the back side recreates its folder, taking the export with it.
    std::filesystem::remove(again->backPath);
    writePNG(solidImage(1050, 600, green), project / "Back" / "flat.png");
    auto rendered = prepareCardExportPair({ project, CardImageFormat::PNG, CardSize::US, paper });
    ASSERT_TRUE(rendered);
    // The front export is still in place; one missing side is enough to have the pair rendered
    // again.
    EXPECT_FALSE(rendered->reused);
    // Green shows that the back was drawn from the new flat.png and not from the earlier blue
    // picture.
    EXPECT_EQ(rgbAt(gfx::Image::fromFile(rendered->backPath), 500, 300), 0x00ff00u);
}

// The front's flat.png is still there, but both sides must be available before either file is
// written, so a failure leaves no half pair behind.
TEST_F(CardExportPairs, AMissingSideWritesNothing)
{
    std::filesystem::remove(project / "Back" / "flat.png");
    EXPECT_FALSE(prepareCardExportPair({ project, CardImageFormat::PNG, CardSize::US, paper }));
    EXPECT_FALSE(std::filesystem::exists(project / "Front" / "businessCardFront.png"));
    EXPECT_FALSE(std::filesystem::exists(project / "Back" / "businessCardBack.png"));
}

}
