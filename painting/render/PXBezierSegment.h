#pragma once

#include "painting/render/PX3DPoint.h"

#include <vector>

namespace px {

class PXBezierNode;

// The cubic piece between two nodes, pressure included.
struct PXBezierSegment {
    PX3DPoint start;
    PX3DPoint outHandle;
    PX3DPoint inHandle;
    PX3DPoint end;

    static PXBezierSegment segmentWithStart(const PXBezierNode& start, const PXBezierNode& end);

    bool isDegenerate() const;
    bool isStraight() const { return start == outHandle && inHandle == end; }
    bool isFlatWithTolerance(float tolerance) const;
    // De Casteljau at t on all three coordinates; returns the split point.
    PX3DPoint splitAtT(float t, PXBezierSegment* left, PXBezierSegment* right) const;
    // Appends the polyline from start to end (start only when `points` is
    // empty). A segment with a non-number coordinate is taken as straight.
    void flattenIntoArray(std::vector<PX3DPoint>& points) const;
};

}
