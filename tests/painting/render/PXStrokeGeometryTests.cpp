// Tests of stroke geometry: bezier nodes and segments, splitting and flattening.
#include "painting/model/PXJSONCoder.h"
#include "painting/render/PXBezierNode.h"
#include "painting/render/PXBezierSegment.h"
#include "painting/render/PXPath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace px;

// Pins down the arithmetic of stroke outlines, from single points up to whole paths. A point
// carries its pressure as a third coordinate, so distances, splits and flattening treat it like x
// and y, while an affine transform leaves it alone. Nodes hold an anchor with two handles,
// neighbouring nodes form cubic segments, and segments flatten into a shared list of points.
// Expected values are exact where halving gives exact floats.
TEST(PX3DPoint, PressureCountsAsDistance)
{
    EXPECT_NEAR(PX3DPoint::pointWithXYZ(1, 1, 0.2f).distanceTo({ 1, 1, 0.5f }), 0.3f, 1e-6);
    EXPECT_TRUE(PX3DPoint {}.isZero());
    EXPECT_TRUE(PX3DPoint {}.normalize().isDegenerate());
    auto moved = PX3DPoint { 1, 2, 0.5f }.transform(gfx::AffineTransform(2, 0, 0, 3, 10, 20));
    EXPECT_EQ(moved, (PX3DPoint { 12, 26, 0.5f }));
}

TEST(PXBezierNode, CornersAndHandles)
{
    auto node = PXBezierNode::bezierNodeWithAnchorPoint({ 5, 5, 1 });
    EXPECT_FALSE(node->hasInPoint());
    EXPECT_TRUE(node->isCorner());
    // The handles stay at pressure 1 while the anchor drops to 0.5. Position alone no longer
    // decides: the handles now differ from the anchor in pressure and so count as present.
    node->setAnchorPressure(0.5f);
    EXPECT_EQ(node->inPressure(), 1);
    EXPECT_TRUE(node->hasInPoint());
    EXPECT_TRUE(node->hasOutPoint());

    auto smooth = PXBezierNode::bezierNodeWithInPoint({ 0, 0, 1 }, { 1, 1, 1 }, { 2, 2, 1 });
    EXPECT_FALSE(smooth->isCorner());
    // The handles lay on one line through the anchor, (0, 0), (1, 1), (2, 2); moving one end to
    // (2, 3) bends that line.
    smooth->setOutPoint({ 2, 3, 1 });
    EXPECT_TRUE(smooth->isCorner());
    EXPECT_EQ(smooth->flippedNode()->inPoint(), (PX3DPoint { 2, 3, 1 }));
}

TEST(PXBezierNode, CodingRoundTripKeepsPressures)
{
    auto node = PXBezierNode::bezierNodeWithInPoint({ 10, 20.5f, 0.25f }, { 11, 21, 0.5f }, { 12, 22, 1 });
    PXJSONCoder coder;
    coder.encodeObject(node, std::nullopt, true);
    // Positions are written as flat points and the three pressures under keys of their own, so the
    // reader has to join them again.
    EXPECT_EQ(coder.json(), R"({"type":"PXBezierNode","in":{"type":"point","x":10,"y":20.5},"anchor":{"type":"point","x":11,"y":21},)"
                            R"("out":{"type":"point","x":12,"y":22},"in-pressure":0.25,"anchor-pressure":0.5,"out-pressure":1})");
    auto read = PXJSONCoder().decodeJSON(coder.jsonData()).objectAs<PXBezierNode>();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *node);
}

TEST(PXBezierSegment, SplittingAStraightSegmentKeepsItStraight)
{
    PXBezierSegment straight { { 0, 0, 1 }, { 0, 0, 1 }, { 10, 0, 0 }, { 10, 0, 0 } };
    PXBezierSegment left, right;
    // At the middle a cubic weighs its points 1, 3, 3, 1 over 8: x is (30 + 10) / 8 = 5 and
    // pressure (1 + 3) / 8 = 0.5.
    PX3DPoint middle = straight.splitAtT(0.5f, &left, &right);
    EXPECT_EQ(middle, (PX3DPoint { 5, 0, 0.5f }));
    // Handles resting on the outer anchors must come out resting on the new one too, or the halves
    // would no longer count as straight.
    EXPECT_EQ(left.inHandle, left.end);
    EXPECT_EQ(right.outHandle, right.start);
    EXPECT_EQ(right.end, straight.end);
}

TEST(PXBezierSegment, SplitAndFlattenCurveAgainstKnownPoints)
{
    PXBezierSegment curve { { 0, 0, 0 }, { 0, 100, 0 }, { 100, 100, 1 }, { 100, 0, 1 } };
    PXBezierSegment left;
    // The height is (300 + 300) / 8 = 75, the curve's highest point and the bound used below. Null
    // says that the right half is not wanted.
    EXPECT_EQ(curve.splitAtT(0.5f, &left, nullptr), (PX3DPoint { 50, 75, 0.5f }));
    EXPECT_EQ(left.outHandle, (PX3DPoint { 0, 50, 0 }));
    EXPECT_EQ(left.inHandle, (PX3DPoint { 25, 75, 0.25f }));

    std::vector<PX3DPoint> points;
    curve.flattenIntoArray(points);
    ASSERT_GT(points.size(), 8u);
    EXPECT_EQ(points.front(), curve.start);
    EXPECT_EQ(points.back(), curve.end);
    for (auto& point : points) {
        // Every point lies on the curve's hull and carries interpolated pressure.
        ASSERT_GE(point.y, 0);
        ASSERT_LE(point.y, 75.0f + 1e-3f);
        ASSERT_GE(point.z, 0);
        ASSERT_LE(point.z, 1);
    }
    // Start and end share a position, so there is no chord to measure the handles against; the
    // segment must still be reported flat.
    EXPECT_TRUE((PXBezierSegment { { 3, 3, 0 }, { 50, 90, 0 }, { -40, 7, 0 }, { 3, 3, 1 } }).isFlatWithTolerance(1));
}

TEST(PXBezierSegment, ConsecutiveSegmentsShareTheirAnchorOnceAndNaNTerminates)
{
    PXBezierNode a({ 0, 0, 1 }), b({ 10, 0, 1 }), c({ 10, 10, 1 });
    std::vector<PX3DPoint> points;
    PXBezierSegment::segmentWithStart(a, b).flattenIntoArray(points);
    // The second call finds the shared anchor already at the end of the list and must not add it
    // again: three points, not four.
    PXBezierSegment::segmentWithStart(b, c).flattenIntoArray(points);
    EXPECT_EQ(points, (std::vector<PX3DPoint> { { 0, 0, 1 }, { 10, 0, 1 }, { 10, 10, 1 } }));

    // Comparisons with NaN are false, so a subdivision waiting for its error to become small might
    // never stop. Two points show that it gives up at once.
    PXBezierSegment broken { { 0, 0, 0 }, { NAN, 5, 0 }, { 5, 5, 0 }, { 9, 9, 0 } };
    std::vector<PX3DPoint> out;
    broken.flattenIntoArray(out);
    EXPECT_EQ(out.size(), 2u);
}

TEST(PXPath, AddAnchorsDoublesAClosedOval)
{
    auto oval = PXPath::pathWithOvalInRect({ 0, 0, 100, 100 });
    ASSERT_EQ(oval->nodes().size(), 4u);
    EXPECT_EQ(oval->nodes()[0]->anchorPoint(), (PX3DPoint { 0, 50, 1 }));
    oval->addAnchors();
    oval->addAnchors();
    // A closed path has as many gaps as nodes, so each call doubles it: 4, 8, 16.
    EXPECT_EQ(oval->nodes().size(), 16u);
    for (auto& node : oval->nodes()) {
        auto p = node->anchorPoint();
        ASSERT_NEAR(std::hypot(p.x - 50, p.y - 50), 50, 0.2);
    }
    PXPath open;
    for (auto point : { PX3DPoint { 0, 0, 1 }, PX3DPoint { 10, 0, 1 }, PX3DPoint { 20, 0, 1 } })
        open.addNode(PXBezierNode::bezierNodeWithAnchorPoint(point));
    open.addAnchors();
    // An open path has no gap from last to first, so three nodes gain two.
    EXPECT_EQ(open.nodes().size(), 5u);
    EXPECT_EQ(open.nodes()[1]->anchorPoint(), (PX3DPoint { 5, 0, 1 }));
}
