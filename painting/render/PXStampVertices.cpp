// The vertices of stamps laid along a stroke, as the brush program reads them.
#include "painting/render/PXStampVertices.h"

#include "painting/model/PXEngineFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace px {

namespace {

// The corners of a stamp's square turned about its centre, as turning with
// AffineTransform does (translate to the origin, rotate, translate back, each
// concatenated in turn), without building three matrices per stamp. Those
// products with the translations' 0 and 1 entries are exact, so only the
// terms left are computed, in AffineTransform's order: the positions, and so
// the pixels, are the same to the bit.
struct TurnAboutCentre {
    double cosine, sine, tx, ty;

    TurnAboutCentre(gfx::Point centre, double angle)
        // Most brushes lay stamps unturned; sin and cos of zero are exact.
        : cosine(angle == 0 ? 1.0 : std::cos(angle))
        , sine(angle == 0 ? angle : std::sin(angle))
        , tx(-centre.x * cosine + centre.y * sine + centre.x)
        , ty(-centre.x * sine - centre.y * cosine + centre.y)
    {
    }

    gfx::Point apply(double x, double y) const { return { cosine * x - sine * y + tx, sine * x + cosine * y + ty }; }
};

}

PXStampVertices PXStampVertices::build(const std::vector<PXStamp>& stamps)
{
    PXStampVertices result;
    if (stamps.empty())
        return result;
    result.vertices.resize(stamps.size() * 6);
    PXStampVertex* out = result.vertices.data();
    for (const PXStamp& stamp : stamps) {
        double half = stamp.size / 2.0;
        gfx::Rect square(stamp.center.x - half, stamp.center.y - half, stamp.size, stamp.size);
        TurnAboutCentre turn(stamp.center, stamp.angle);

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
        for (size_t i = 0; i < 4; ++i) {
            gfx::Point p = turn.apply(corners[i].x, corners[i].y);
            quad[i] = { static_cast<float>(p.x), static_cast<float>(p.y), corners[i].u, corners[i].v, stamp.alpha };
            if (i == 0) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        *out++ = quad[0];
        *out++ = quad[1];
        *out++ = quad[2];
        *out++ = quad[2];
        *out++ = quad[1];
        *out++ = quad[3];

        gfx::Rect bounds = square.isNull() ? square : gfx::Rect::fromEdges(x0, y0, x1, y1);
        result.dirtyRect = PXUnionRect(result.dirtyRect, bounds.integral());
    }
    return result;
}

}
