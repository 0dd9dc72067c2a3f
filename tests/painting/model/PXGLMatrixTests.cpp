// Tests of GL matrices and quad vertices.
#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXQuad.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace px;

// Reads the sixteen floats in column-major order: m[0] and m[1] are the x column, m[4] and m[5]
// the y column, m[12] and m[13] the translation. It takes z as 0 and w as 1 and does no
// perspective divide, so it holds for affine matrices alone.
std::array<float, 2> apply(const PXMatrix& m, float x, float y)
{
    return { m[0] * x + m[4] * y + m[12], m[1] * x + m[5] * y + m[13] };
}

TEST(PXGLMatrix, OrthographicProjectionMapsTheBoxOntoClipSpace)
{
    auto m = PXMakeOrthoMatrix(0, 320, 0, 480, -1, 1);
    EXPECT_EQ(apply(m, 0, 0), (std::array<float, 2> { -1, -1 }));
    EXPECT_EQ(apply(m, 320, 480), (std::array<float, 2> { 1, 1 }));
    // The depth range of -1 to 1 gives a z scale of -2 / (1 - -1) = -1, so the z axis is flipped.
    EXPECT_EQ(m[10], -1);
    EXPECT_EQ(m[15], 1);
}

TEST(PXGLMatrix, MultiplyingByTheIdentityGivesTheOtherOperand)
{
    auto ortho = PXMakeOrthoMatrix(0, 10, 0, 20, -1, 1);
    EXPECT_EQ(PXMultiplyMatrices(PXIdentityMatrix(), ortho), ortho);
    EXPECT_EQ(PXMultiplyMatrices(ortho, PXIdentityMatrix()), ortho);
    // Projection first, then the transform: the transform acts on points
    // before the projection does.
    auto combined = PXMultiplyMatrices(ortho, PXMatrixFromTransform(gfx::AffineTransform::translation(5, 10)));
    // The origin first moves to (5, 10), the middle of the 10 by 20 box, and so lands on (0, 0) in
    // clip space. The reverse order would add the offset after projection and give (4, 9).
    EXPECT_EQ(apply(combined, 0, 0), apply(ortho, 5, 10));
}

TEST(PXGLMatrix, AffineTransformTakesTheTranslationColumn)
{
    auto m = PXMatrixFromTransform(gfx::AffineTransform::translation(5, 7));
    PXMatrix expected = PXIdentityMatrix();
    expected[12] = 5;
    expected[13] = 7;
    EXPECT_EQ(m, expected);
}

TEST(PXQuad, VerticesRunInTriangleStripOrder)
{
    auto v = PXTransformedQuadVertices(gfx::AffineTransform::identity(), { 0, 0, 10, 20 });
    EXPECT_EQ(v, (PXQuadVertices { 0, 0, 0, 0, 10, 0, 1, 0, 0, 20, 0, 1, 10, 20, 1, 1 }));
    auto moved = PXTransformedQuadVertices(gfx::AffineTransform::translation(1, 2), { 0, 0, 10, 20 });
    // A vertex takes four floats, x, y, u and v, so index 12 starts the fourth one: the corner
    // (10, 20) moved by (1, 2).
    EXPECT_EQ(moved[12], 11);
    EXPECT_EQ(moved[13], 22);
}

}
