// Cubic Bézier easing curves.
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Evaluates an easing curve by finding the parameter t whose x equals the given time and returning
// y at that t; bezier serves both coordinates, whose end values are fixed at 0 and 1, so it takes
// only the two inner control values.
double bezier(double p1, double p2, double t)
{
    double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

double bezierSlope(double p1, double p2, double t)
{
    double u = 1 - t;
    return 3 * u * u * p1 + 6 * u * t * (p2 - p1) + 3 * t * t * (1 - p2);
}

}

double TimingFunction::evaluate(double time) const
{
    time = std::clamp(time, 0.0, 1.0);
    // Here x(t) and y(t) are the same polynomial, so progress equals time.
    if (m_x1 == m_y1 && m_x2 == m_y2)
        return time;
    // Solve x(t) = time by Newton's method, falling back to bisection.
    double t = time;
    for (int i = 0; i < 8; ++i) {
        double error = bezier(m_x1, m_x2, t) - time;
        double slope = bezierSlope(m_x1, m_x2, t);
        if (std::abs(error) < 1e-7)
            return bezier(m_y1, m_y2, t);
        // Dividing by a nearly zero slope would throw t far off, so bisection takes over.
        if (std::abs(slope) < 1e-6)
            break;
        t = std::clamp(t - error / slope, 0.0, 1.0);
    }
    double low = 0, high = 1;
    t = time;
    // Starts at t = time, then halves the bracket; this relies on x rising with t.
    for (int i = 0; i < 40; ++i) {
        double x = bezier(m_x1, m_x2, t);
        if (std::abs(x - time) < 1e-7)
            break;
        (x < time ? low : high) = t;
        t = (low + high) / 2;
    }
    return bezier(m_y1, m_y2, t);
}

}
