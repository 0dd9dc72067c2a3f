#pragma once

#include "platform/gfx/Context.h"

namespace favrel {

// Path building with the current point tracked, for the corner-turning arc
// ("arc to point") that the drawing context lacks.
class TangentArcPath {
public:
    explicit TangentArcPath(gfx::Context& context) : m_context(context) { }

    void moveTo(gfx::Point);
    void lineTo(gfx::Point);
    // Lines towards `corner` and turns it towards `towards` along a circle of
    // `radius` touching both lines; a straight line when they are collinear.
    void arcTo(gfx::Point corner, gfx::Point towards, double radius);
    void arc(gfx::Point centre, double radius, double startAngle, double endAngle, bool clockwise);

private:
    gfx::Context& m_context;
    gfx::Point m_current;
};

}
