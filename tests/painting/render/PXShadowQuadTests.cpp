// Tests of the drop shadow's eight pieces.
#include "painting/render/PXShadowQuad.h"

#include <gtest/gtest.h>

namespace {

using namespace px;

// Checks where rectWithScale puts a shadow piece around a 100 by 50 rectangle, with one quad built
// per table row.
struct SegmentCase {
    int segment;
    gfx::Rect expected;
};

class PXShadowQuadSegments : public ::testing::TestWithParam<SegmentCase> { };

TEST_P(PXShadowQuadSegments, PiecesSitAroundTheShadowedRectangle)
{
    auto quad = PXShadowQuad::imageQuadWithImage({}, 20, GetParam().segment);
    quad->setShadowedRect({ 0, 0, 100, 50 });
    EXPECT_EQ(quad->rectWithScale(2), GetParam().expected);
}

// A size of 20 at scale 2 gives pieces 10 thick. Numbers run clockwise from the top-left corner; 9
// lies outside the eight and yields a plain square.
INSTANTIATE_TEST_SUITE_P(Table, PXShadowQuadSegments, ::testing::Values(
    SegmentCase { 0, { -10, -10, 10, 10 } },
    SegmentCase { 1, { 0, -10, 100, 10 } },
    SegmentCase { 2, { 100, -10, 10, 10 } },
    SegmentCase { 3, { 100, 0, 10, 50 } },
    SegmentCase { 4, { 100, 50, 10, 10 } },
    SegmentCase { 5, { 0, 50, 100, 10 } },
    SegmentCase { 6, { -10, 50, 10, 10 } },
    SegmentCase { 7, { -10, 0, 10, 50 } },
    SegmentCase { 9, { 0, 0, 10, 10 } }));

}
