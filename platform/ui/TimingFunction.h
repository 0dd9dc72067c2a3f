#pragma once

namespace ui {

// A cubic Bézier easing curve from (0, 0) to (1, 1).
class TimingFunction {
public:
    static TimingFunction linear() { return { 0, 0, 1, 1 }; }
    static TimingFunction easeIn() { return { 0.42, 0, 1, 1 }; }
    static TimingFunction easeOut() { return { 0, 0, 0.58, 1 }; }
    static TimingFunction easeInEaseOut() { return { 0.42, 0, 0.58, 1 }; }
    // The curve view animations use when no option says otherwise.
    static TimingFunction defaultCurve() { return { 0.25, 0.1, 0.25, 1 }; }

    constexpr TimingFunction(double x1, double y1, double x2, double y2) : m_x1(x1), m_y1(y1), m_x2(x2), m_y2(y2) { }

    // Progress (0…1) of the value at `time` (0…1) of the duration.
    double evaluate(double time) const;

private:
    double m_x1, m_y1, m_x2, m_y2;
};

}
