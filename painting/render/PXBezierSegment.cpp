// The cubic piece between two path nodes, pressure included: splitting and flattening.
#include "painting/render/PXBezierSegment.h"

#include "painting/render/PXBezierNode.h"

#include <cmath>

namespace px {

namespace {

constexpr int kMaximumFlattenDepth = 24;

// Pressure is interpolated like position: a quarter of the way from 2 to 6 is 3.
PX3DPoint lerp(const PX3DPoint& p, const PX3DPoint& q, float t)
{
    return p.add(q.subtract(p).multiplyByScalar(t));
}

void flatten(const PXBezierSegment& segment, std::vector<PX3DPoint>& points, int depth)
{
    // Non-numbers never test flat; a depth limit keeps that (and float
    // round-off on huge coordinates) from recursing without end.
    if (depth >= kMaximumFlattenDepth || segment.isDegenerate() || segment.isFlatWithTolerance(1.0f)) {
        // The start is added only to an empty list; otherwise it is already there as the previous
        // piece's end, and would appear twice.
        if (points.empty())
            points.push_back(segment.start);
        points.push_back(segment.end);
        return;
    }
    PXBezierSegment left, right;
    segment.splitAtT(0.5f, &left, &right);
    // The left half goes first, so the points come out in path order.
    flatten(left, points, depth + 1);
    flatten(right, points, depth + 1);
}

}

PXBezierSegment PXBezierSegment::segmentWithStart(const PXBezierNode& start, const PXBezierNode& end)
{
    return { start.anchorPoint(), start.outPoint(), end.inPoint(), end.anchorPoint() };
}

bool PXBezierSegment::isDegenerate() const
{
    return start.isDegenerate() || outHandle.isDegenerate() || inHandle.isDegenerate() || end.isDegenerate();
}

// d1 and d2 are the handles' distances from the chord times its length, so comparing squares
// avoids a root and a division. For a chord from (0, 0) to (10, 0) with both handles 0.5 above it,
// the sum is 10 and 100 <= 100 passes. Pressure plays no part.
bool PXBezierSegment::isFlatWithTolerance(float tolerance) const
{
    if (isStraight())
        return true;
    float dx = end.x - start.x;
    float dy = end.y - start.y;
    float d1 = std::fabs((outHandle.x - end.x) * dy - (outHandle.y - end.y) * dx);
    float d2 = std::fabs((inHandle.x - end.x) * dy - (inHandle.y - end.y) * dx);
    float sum = d1 + d2;
    return sum * sum <= tolerance * (dx * dx + dy * dy);
}

// Repeated interpolation (de Casteljau) yields the joint f and the handles of both halves. Either
// output may be null.
PX3DPoint PXBezierSegment::splitAtT(float t, PXBezierSegment* left, PXBezierSegment* right) const
{
    PX3DPoint a = lerp(start, outHandle, t);
    PX3DPoint b = lerp(outHandle, inHandle, t);
    PX3DPoint c = lerp(inHandle, end, t);
    PX3DPoint d = lerp(a, b, t);
    PX3DPoint e = lerp(b, c, t);
    PX3DPoint f = lerp(d, e, t);
    bool straight = isStraight();
    PXBezierSegment l { start, a, d, f };
    PXBezierSegment r { f, e, c, end };
    // Even on a straight segment d and e can differ from f, so the inner handles are put on the
    // joint, where they count as absent.
    if (straight) {
        l.inHandle = l.end;
        r.outHandle = r.start;
    }
    // Both halves are complete before anything is written, so an output may be this very segment.
    if (left)
        *left = l;
    if (right)
        *right = r;
    return f;
}

// Appends, so successive segments of one path can share an array; a separate path needs an empty
// one.
void PXBezierSegment::flattenIntoArray(std::vector<PX3DPoint>& points) const
{
    flatten(*this, points, 0);
}

}
