#pragma once

#include "platform/ui/Layer.h"

#include <memory>
#include <vector>

namespace ui {

// A layer that fills its bounds with a gradient. Points are in the unit
// space of the bounds: (0, 0) top left, (1, 1) bottom right.
class GradientLayer : public Layer {
public:
    enum class Type { Axial, Radial };

    static std::shared_ptr<GradientLayer> create();

    const std::vector<gfx::Color>& colors() const { return m_colors; }
    void setColors(std::vector<gfx::Color>);
    // Empty: spread evenly.
    const std::vector<double>& locations() const { return m_locations; }
    void setLocations(std::vector<double>);
    gfx::Point startPoint() const { return m_startPoint; }
    void setStartPoint(gfx::Point);
    gfx::Point endPoint() const { return m_endPoint; }
    void setEndPoint(gfx::Point);
    Type type() const { return m_type; }
    void setType(Type);

    void drawInContext(gfx::Context&) override;

protected:
    GradientLayer() = default;
    bool drawsOwnContent() const override { return true; }

private:
    std::vector<gfx::Color> m_colors;
    std::vector<double> m_locations;
    gfx::Point m_startPoint { 0.5, 0 };
    gfx::Point m_endPoint { 0.5, 1 };
    Type m_type { Type::Axial };
};

}
