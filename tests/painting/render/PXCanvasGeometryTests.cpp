// Tests of the canvas's view transform arithmetic.
#include "painting/render/PXCanvasGeometry.h"

#include <gtest/gtest.h>

using px::PXCanvasGeometry;

namespace {

struct ScaleCase {
    float requested;
    float displayed;
};

class DisplayedScale : public ::testing::TestWithParam<ScaleCase> { };

TEST_P(DisplayedScale, SnapsNearlyUnzoomedRequestsToOne)
{
    EXPECT_EQ(PXCanvasGeometry::displayedScale(GetParam().requested), GetParam().displayed);
}

INSTANTIATE_TEST_SUITE_P(Table, DisplayedScale,
    ::testing::Values(ScaleCase { 0.96f, 1 }, ScaleCase { 1.04f, 1 }, ScaleCase { 0.95f, 0.95f },
        // A float 1.05 lies just below the double 1.05, so it is snapped too.
        ScaleCase { 1.05f, 1 }, ScaleCase { 1.06f, 1.06f }, ScaleCase { 64, 64 }));

TEST(PXCanvasGeometry, DisplayableScaleIsAWholePercentage)
{
    EXPECT_EQ(PXCanvasGeometry::displayableScale(0.5f), 50);
    EXPECT_EQ(PXCanvasGeometry::displayableScale(1.2345f), 123);
    EXPECT_EQ(PXCanvasGeometry::displayableScale(0.125f), 13);
}

TEST(PXCanvasGeometry, ViewTransformPinsTheUserPivotAndTurnsYDown)
{
    auto transform = PXCanvasGeometry::viewTransform({ 150, 100 }, { 50, 25 }, 6, 2);
    EXPECT_EQ(transform.apply(gfx::Point(50, 25)), gfx::Point(150, 100));
    // Three points per painting pixel; document y grows downwards on screen (device y up).
    EXPECT_EQ(transform.apply(gfx::Point(60, 35)), gfx::Point(180, 70));
}

TEST(PXCanvasGeometry, ViewTransformSnapsItsTranslationToWholePoints)
{
    auto transform = PXCanvasGeometry::viewTransform({ 10.25, 20.5 }, { 0, 0 }, 1, 1);
    EXPECT_EQ(transform.tx, 10);
    EXPECT_EQ(transform.ty, 21);
    EXPECT_EQ(transform.d, -1);
}

struct FitCase {
    gfx::Size container;
    gfx::Size painting;
    float screenScale;
    float fit;
};

class FitScale : public ::testing::TestWithParam<FitCase> { };

TEST_P(FitScale, FillsTheContainerInTheTighterDirection)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(PXCanvasGeometry::fitScale(c.container, c.painting, c.screenScale), c.fit);
}

INSTANTIATE_TEST_SUITE_P(Table, FitScale,
    ::testing::Values(
        // Wider than the container: fits by width.
        FitCase { { 300, 200 }, { 100, 50 }, 2, 6 },
        // Taller: fits by height.
        FitCase { { 300, 200 }, { 100, 200 }, 2, 2 },
        // Exactly the container's proportions: the height branch.
        FitCase { { 300, 200 }, { 600, 400 }, 3, 1.5f }));

TEST(PXCanvasGeometry, MinimumZoomShowsTheLongerSideAtHalfTheShorterScreenSide)
{
    EXPECT_DOUBLE_EQ(PXCanvasGeometry::minimumZoom({ 320, 480 }, { 1600, 800 }, 2), 0.2);
    // A painting smaller than half the screen is never shown below 100%.
    EXPECT_DOUBLE_EQ(PXCanvasGeometry::minimumZoom({ 320, 480 }, { 100, 60 }, 2), 1);
}

TEST(PXCanvasGeometry, ZoomFactorIsClampedToTheLimits)
{
    EXPECT_DOUBLE_EQ(PXCanvasGeometry::clampedZoomFactor(100, 2, 0.5), 32);
    EXPECT_DOUBLE_EQ(PXCanvasGeometry::clampedZoomFactor(0.01, 2, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(PXCanvasGeometry::clampedZoomFactor(1.5, 2, 0.5), 1.5);
}

}
