// Path building with the current point tracked, for the corner-turning arc the drawing context lacks.
#include "favrel/TangentArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace favrel {

void TangentArcPath::moveTo(gfx::Point point)
{
    m_context.moveTo(point);
    m_current = point;
}

void TangentArcPath::lineTo(gfx::Point point)
{
    m_context.lineTo(point);
    m_current = point;
}

void TangentArcPath::arc(gfx::Point centre, double radius, double startAngle, double endAngle, bool clockwise)
{
    m_context.addArc(centre, radius, startAngle, endAngle, clockwise);
    // The arc ends at endAngle on the circle, and a following arcTo measures its incoming line
    // from there.
    m_current = { centre.x + radius * std::cos(endAngle), centre.y + radius * std::sin(endAngle) };
}

// Finds the circle that touches both lines at the corner, draws a line to the first touching point
// and then the arc to the second. From (0,0) with corner (10,0), towards (10,10) and radius 2, it
// lines to (8,0) and turns around (8,2) to (10,2).
void TangentArcPath::arcTo(gfx::Point corner, gfx::Point towards, double radius)
{
    const double ax = m_current.x - corner.x, ay = m_current.y - corner.y;
    const double bx = towards.x - corner.x, by = towards.y - corner.y;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    // Without two distinct directions or a positive radius no such circle exists, and the
    // divisions below would fail.
    if (radius <= 0 || la == 0 || lb == 0 || std::abs(cross) < 1e-12) {
        lineTo(corner);
        return;
    }
    const double ux = ax / la, uy = ay / la, vx = bx / lb, vy = by / lb;
    // Rounding can push the dot product slightly past 1 or -1, where acos returns NaN.
    const double theta = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
    const double distance = radius / std::tan(theta / 2);
    const gfx::Point start(corner.x + ux * distance, corner.y + uy * distance);
    const gfx::Point end(corner.x + vx * distance, corner.y + vy * distance);
    const double bisectorX = ux + vx, bisectorY = uy + vy;
    const double bisectorLength = std::hypot(bisectorX, bisectorY);
    const double centreDistance = radius / std::sin(theta / 2);
    const gfx::Point centre(corner.x + bisectorX / bisectorLength * centreDistance,
        corner.y + bisectorY / bisectorLength * centreDistance);
    const double a1 = std::atan2(start.y - centre.y, start.x - centre.x);
    const double a2 = std::atan2(end.y - centre.y, end.x - centre.x);
    // Brings the sweep into the range above -π up to π, so the short way round is taken: angles 3
    // and -3 differ by -6, which becomes about 0.28.
    double delta = a2 - a1;
    while (delta > std::numbers::pi)
        delta -= 2 * std::numbers::pi;
    while (delta <= -std::numbers::pi)
        delta += 2 * std::numbers::pi;
    lineTo(start);
    arc(centre, radius, a1, a1 + delta, delta > 0);
}

}
