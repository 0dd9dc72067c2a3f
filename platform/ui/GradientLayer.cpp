// A layer filled with a linear or radial gradient.
#include "platform/ui/GradientLayer.h"

#include "platform/gfx/Context.h"

#include <cairo.h>

#include <cmath>

namespace ui {

// Paints a layer's bounds with a cairo gradient built afresh on each draw from the stored colours,
// locations and unit points. Every setter stores its value and calls propertyChanged().
std::shared_ptr<GradientLayer> GradientLayer::create()
{
    return std::shared_ptr<GradientLayer>(new GradientLayer());
}

void GradientLayer::setColors(std::vector<gfx::Color> colors)
{
    m_colors = std::move(colors);
    propertyChanged();
}

void GradientLayer::setLocations(std::vector<double> locations)
{
    m_locations = std::move(locations);
    propertyChanged();
}

void GradientLayer::setStartPoint(gfx::Point point)
{
    m_startPoint = point;
    propertyChanged();
}

void GradientLayer::setEndPoint(gfx::Point point)
{
    m_endPoint = point;
    propertyChanged();
}

void GradientLayer::setType(Type type)
{
    m_type = type;
    propertyChanged();
}

void GradientLayer::drawInContext(gfx::Context& ctx)
{
    if (m_colors.empty())
        return;
    auto bounds = presentation().bounds;
    // Maps unit space to the bounds: with minX 10 and width 200, a unit x of 0.5 lands at 110.
    auto at = [&](gfx::Point unit) {
        return gfx::Point { bounds.minX() + unit.x * bounds.width(), bounds.minY() + unit.y * bounds.height() };
    };
    auto start = at(m_startPoint), end = at(m_endPoint);
    cairo_pattern_t* pattern = m_type == Type::Axial
        ? cairo_pattern_create_linear(start.x, start.y, end.x, end.y)
        : cairo_pattern_create_radial(start.x, start.y, 0, start.x, start.y, start.distanceTo(end));
    // Locations count only when there is one per colour; otherwise the stops are spread evenly.
    bool ownLocations = m_locations.size() == m_colors.size();
    for (size_t i = 0; i < m_colors.size(); ++i) {
        // Three colours fall at 0, 0.5 and 1. A single colour is placed at 0, which avoids
        // dividing by zero.
        double location = ownLocations ? m_locations[i]
            : m_colors.size() == 1     ? 0
                                       : static_cast<double>(i) / static_cast<double>(m_colors.size() - 1);
        auto rgba = m_colors[i].rgba().value_or(gfx::RGBA {});
        cairo_pattern_add_color_stop_rgba(pattern, location, rgba.red, rgba.green, rgba.blue, rgba.alpha);
    }
    // Beyond the first and last stops the end colours continue, so the whole rectangle is filled.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_t* cr = ctx.cairo();
    cairo_save(cr);
    cairo_rectangle(cr, bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    // Releases the reference from creation; cairo held its own while the pattern was the source.
    cairo_pattern_destroy(pattern);
}

}
