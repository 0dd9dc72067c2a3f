#include "painting/render/PXStampVertices.h"

#include "painting/model/PXEngineFunctions.h"
#include "platform/gfx/AffineTransform.h"

#include <algorithm>
#include <array>

namespace px {

PXStampVertices PXStampVertices::build(const std::vector<PXStamp>& stamps)
{
    PXStampVertices result;
    if (stamps.empty())
        return result;
    result.vertices.reserve(stamps.size() * 6);
    for (size_t i = 0; i < stamps.size(); ++i) {
        const PXStamp& stamp = stamps[i];
        double half = stamp.size / 2.0;
        gfx::Rect square(stamp.center.x - half, stamp.center.y - half, stamp.size, stamp.size);
        auto turn = gfx::AffineTransform::concat(
            gfx::AffineTransform::concat(gfx::AffineTransform::translation(-stamp.center.x, -stamp.center.y),
                gfx::AffineTransform::rotation(stamp.angle)),
            gfx::AffineTransform::translation(stamp.center.x, stamp.center.y));

        struct Corner {
            double x, y;
            float u, v;
        };
        const std::array<Corner, 4> corners { {
            { square.minX(), square.minY(), 0, 0 },
            { square.maxX(), square.minY(), 1, 0 },
            { square.minX(), square.maxY(), 0, 1 },
            { square.maxX(), square.maxY(), 1, 1 },
        } };
        std::array<PXStampVertex, 4> quad;
        // The turned square's bounds come from the same corners, in the order
        // AffineTransform::apply(Rect) takes them, so they are its bounds exactly.
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        for (size_t c = 0; c < 4; ++c) {
            gfx::Point p = turn.apply(gfx::Point(corners[c].x, corners[c].y));
            quad[c] = { static_cast<float>(p.x), static_cast<float>(p.y), corners[c].u, corners[c].v, stamp.alpha };
            if (c == 0) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }

        result.vertices.insert(result.vertices.end(), { quad[0], quad[1], quad[2], quad[2], quad[1], quad[3] });

        gfx::Rect bounds = square.isNull() ? square : gfx::Rect::fromEdges(x0, y0, x1, y1);
        result.dirtyRect = PXUnionRect(result.dirtyRect, bounds.integral());
    }
    return result;
}

}
