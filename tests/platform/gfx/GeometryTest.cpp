// Tests of affine transforms, rectangles and geometry texts.
#include "platform/gfx/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace gfx;

// Pins down the conventions of the geometry types with small worked values. concat() applies its
// first argument first, while scaled(), rotated() and translated() put their step ahead of the
// transform they are called on. Results that pass through sines or square roots are compared
// within a tolerance, the others exactly. The text forms run from a table: each case is written,
// parsed back and compared with its literal. The parse functions report malformed text as a false
// result, whereas the FromString functions turn it into zeros or the identity.
TEST(AffineTransform, ConcatAppliesFirstThenSecond)
{
    // Scaling takes (1, 1) to (2, 3) and the translation then gives (12, 23). The other order
    // would give (22, 63).
    auto t = AffineTransform::concat(AffineTransform::scale(2, 3), AffineTransform::translation(10, 20));
    EXPECT_EQ(t.apply(Point { 1, 1 }), (Point { 12, 23 }));
    // The instance helpers prepend their step.
    auto u = AffineTransform::translation(10, 20).scaled(2, 3);
    EXPECT_EQ(u.apply(Point { 1, 1 }), (Point { 12, 23 }));
}

TEST(AffineTransform, RotationTurnsXTowardY)
{
    auto t = AffineTransform::rotation(std::numbers::pi / 2);
    Point p = t.apply(Point { 1, 0 });
    EXPECT_NEAR(p.x, 0, 1e-15);
    EXPECT_NEAR(p.y, 1, 1e-15);
    EXPECT_NEAR(t.rotationAngle(), std::numbers::pi / 2, 1e-15);
}

TEST(AffineTransform, InverseUndoesAndSingularStaysUnchanged)
{
    auto t = AffineTransform::translation(5, -7).rotated(0.3).scaled(2, 0.5);
    auto back = AffineTransform::concat(t, t.inverted());
    EXPECT_NEAR(back.a, 1, 1e-12);
    EXPECT_NEAR(back.b, 0, 1e-12);
    EXPECT_NEAR(back.tx, 0, 1e-12);
    EXPECT_NEAR(back.ty, 0, 1e-12);
    // A zero scale on x makes the determinant zero, so no inverse exists. The caller gets the same
    // transform back and no sign of failure.
    auto singular = AffineTransform::scale(0, 1);
    EXPECT_EQ(singular.inverted(), singular);
}

TEST(AffineTransform, AppliesToSizeWithoutTranslationAndRectAsBoundingBox)
{
    auto t = AffineTransform::translation(100, 100).rotated(std::numbers::pi / 2);
    // A size is a vector: the translation by 100 is ignored, and the quarter turn takes (10, 20)
    // to (-20, 10), signs kept.
    Size s = t.apply(Size { 10, 20 });
    EXPECT_NEAR(s.width, -20, 1e-12);
    EXPECT_NEAR(s.height, 10, 1e-12);
    // Turned by 45 degrees, the corners lie at x = 0, 7.07, 0 and -7.07, so the bounding box is
    // 14.14 wide and starts at -7.07.
    Rect r = AffineTransform::rotation(std::numbers::pi / 4).apply(Rect { 0, 0, 10, 10 });
    EXPECT_NEAR(r.width(), 10 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(r.minX(), -10 / std::sqrt(2.0), 1e-12);
}

TEST(Rect, StandardisesNegativeSizes)
{
    // The rectangle covers x from 6 to 10 and y from 4 to 10. The accessors answer for that area,
    // so width() is 4 although -4 was given.
    Rect r { 10, 10, -4, -6 };
    EXPECT_EQ(r.standardized(), (Rect { 6, 4, 4, 6 }));
    EXPECT_EQ(r.minX(), 6);
    EXPECT_EQ(r.maxY(), 10);
    EXPECT_EQ(r.width(), 4);
}

TEST(Rect, IntersectionUnionAndNull)
{
    Rect a { 0, 0, 10, 10 };
    Rect b { 5, 5, 10, 10 };
    EXPECT_EQ(a.intersection(b), (Rect { 5, 5, 5, 5 }));
    EXPECT_EQ(a.unionWith(b), (Rect { 0, 0, 15, 15 }));
    EXPECT_TRUE(a.intersection(Rect { 20, 20, 1, 1 }).isNull());
    // Null is the neutral element of a union, unlike an empty rectangle at the origin, which could
    // stretch the result.
    EXPECT_EQ(Rect::null().unionWith(b), b);
    // Touching rectangles meet in an empty rectangle, but do not intersect.
    EXPECT_FALSE(a.intersection(Rect { 10, 0, 5, 5 }).isNull());
    EXPECT_FALSE(a.intersects(Rect { 10, 0, 5, 5 }));
}

TEST(Rect, InsetIntegralContains)
{
    EXPECT_EQ((Rect { 0, 0, 10, 10 }).insetBy(2, 3), (Rect { 2, 3, 6, 4 }));
    // Taking 6 from both sides of a width of 10 would leave -2, which gives null and not a flipped
    // rectangle.
    EXPECT_TRUE((Rect { 0, 0, 10, 10 }).insetBy(6, 0).isNull());
    // The insets run top, left, bottom, right: x = 2, y = 1, width 10 - 2 - 4 = 4, height 10 - 1 -
    // 3 = 6.
    EXPECT_EQ((Rect { 0, 0, 10, 10 }).inset(EdgeInsets { 1, 2, 3, 4 }), (Rect { 2, 1, 4, 6 }));
    // The far edges are rounded out, not the sizes: y runs from 1.2 to 4.1, so it becomes 1 to 5
    // and the height is 4.
    EXPECT_EQ((Rect { 0.5, 1.2, 2.0, 2.9 }).integral(), (Rect { 0, 1, 3, 4 }));
    Rect r { 0, 0, 10, 10 };
    EXPECT_TRUE(r.contains(Point { 0, 0 }));
    // Points on the far edges are outside, so adjoining rectangles do not both claim a point. A
    // contained rectangle may still share those edges.
    EXPECT_FALSE(r.contains(Point { 10, 5 }));
    EXPECT_TRUE(r.contains(Rect { 0, 0, 10, 10 }));
    EXPECT_FALSE(r.contains(Rect { 1, 1, 10, 1 }));
}

TEST(Transform3D, ScaleAndRotationAboutZMatchTheAffineForms)
{
    auto r = Transform3D::rotation(0.7, 0, 0, 1);
    ASSERT_TRUE(r.isAffine());
    auto a = AffineTransform::rotation(0.7);
    EXPECT_NEAR(r.toAffine().a, a.a, 1e-15);
    EXPECT_NEAR(r.toAffine().b, a.b, 1e-15);
    EXPECT_NEAR(r.toAffine().c, a.c, 1e-15);
    auto s = Transform3D::scale(2, 3, 1).translated(1, 2, 0);
    // translated() comes before the scale here too, so both forms move by (2, 6) and not by (1,
    // 2).
    EXPECT_EQ(s.toAffine(), AffineTransform::scale(2, 3).translated(1, 2));
    EXPECT_TRUE(Transform3D::concat(s, s.inverted()).isIdentity());
}

// The count selects the form: 2 values make a point, 4 a rectangle and 6 an affine transform.
// Values past the count stay zero and are not read.
struct TextCase {
    const char* text;
    double values[6];
    int count;
};

class GeometryTextForms : public ::testing::TestWithParam<TextCase> { };

TEST_P(GeometryTextForms, WriteAndReadBackExactly)
{
    const TextCase& c = GetParam();
    const double* v = c.values;
    std::string written;
    switch (c.count) {
    case 2:
        written = stringFromPoint({ v[0], v[1] });
        // The comparison is exact, so the writer must give enough digits to restore the very same
        // double.
        EXPECT_EQ(parsePoint(written), (Point { v[0], v[1] }));
        break;
    case 4:
        written = stringFromRect({ v[0], v[1], v[2], v[3] });
        EXPECT_EQ(parseRect(written), (Rect { v[0], v[1], v[2], v[3] }));
        break;
    case 6:
        written = stringFromAffineTransform({ v[0], v[1], v[2], v[3], v[4], v[5] });
        EXPECT_EQ(parseAffineTransform(written), (AffineTransform { v[0], v[1], v[2], v[3], v[4], v[5] }));
        break;
    }
    // A count without a branch above leaves the text empty and fails here.
    EXPECT_EQ(written, c.text);
}

// The last case holds two doubles that differ only in the 17th digit, so a writer with fewer
// digits would merge them. 0.1 shows its full expansion for the same reason.
INSTANTIATE_TEST_SUITE_P(Table, GeometryTextForms, ::testing::Values(
    TextCase { "{10, 20.5}", { 10, 20.5 }, 2 },
    TextCase { "{0.10000000000000001, -3}", { 0.1, -3 }, 2 },
    TextCase { "{{0, 0}, {1050, 600}}", { 0, 0, 1050, 600 }, 4 },
    TextCase { "{{-12.25, 4400}, {1e+20, 0.5}}", { -12.25, 4400, 1e20, 0.5 }, 4 },
    TextCase { "[1, 0, 0, 1, 0, 0]", { 1, 0, 0, 1, 0, 0 }, 6 },
    TextCase { "[0.70710678118654757, 0.70710678118654746, -0.70710678118654746, 0.70710678118654757, 12, -3.5]",
        { 0.70710678118654757, 0.70710678118654746, -0.70710678118654746, 0.70710678118654757, 12, -3.5 }, 6 }));

TEST(GeometryText, MalformedTextReadsAsZeroOrIdentity)
{
    EXPECT_FALSE(parsePoint("{1, }"));
    // Only the outer closing brace is missing here; a complete inner part is not enough.
    EXPECT_FALSE(parseRect("{{1, 2}, {3, 4}"));
    EXPECT_FALSE(parseAffineTransform("[1, 0, 0, 1, 0]"));
    EXPECT_EQ(pointFromString("nonsense"), (Point {}));
    EXPECT_EQ(rectFromString(""), (Rect {}));
    EXPECT_EQ(affineTransformFromString("[1, 2]"), AffineTransform::identity());
    EXPECT_EQ(parsePoint("{ 3 ,4 }"), (Point { 3, 4 }));
}
