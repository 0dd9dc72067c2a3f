/*
 * Holds a path with its fill and stroke settings and paints it when the layer draws. The setters
 * store a value and report it through propertyChanged. valueForKeyPath hands out the stored
 * colours, line width and stroke ends by name, and drawInContext looks the same five up under
 * those names as it paints, the fill first and the stroke over it. The path, fill rule, caps,
 * joins and dashes are taken straight from the members.
 */
#pragma once

#include "platform/gfx/GraphicsTypes.h"
#include "platform/ui/Layer.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace ui {

// A layer that fills and strokes a path in its own space. strokeStart and
// strokeEnd (0…1, animatable) trim the stroke along the path's length.
class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> create();

    const gfx::Path& path() const { return m_path; }
    void setPath(gfx::Path);
    std::optional<gfx::Color> fillColor() const { return m_fillColor; }
    void setFillColor(std::optional<gfx::Color>);
    gfx::FillRule fillRule() const { return m_fillRule; }
    void setFillRule(gfx::FillRule);
    std::optional<gfx::Color> strokeColor() const { return m_strokeColor; }
    void setStrokeColor(std::optional<gfx::Color>);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double);
    gfx::LineCap lineCap() const { return m_lineCap; }
    void setLineCap(gfx::LineCap);
    gfx::LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(gfx::LineJoin);
    const std::vector<double>& lineDashPattern() const { return m_lineDashPattern; }
    void setLineDashPattern(std::vector<double>);
    double lineDashPhase() const { return m_lineDashPhase; }
    void setLineDashPhase(double);
    double strokeStart() const { return m_strokeStart; }
    void setStrokeStart(double);
    double strokeEnd() const { return m_strokeEnd; }
    void setStrokeEnd(double);

    std::optional<AnimationValue> valueForKeyPath(std::string_view keyPath) const override;
    void drawInContext(gfx::Context&) override;

protected:
    ShapeLayer() = default;
    bool drawsOwnContent() const override { return true; }

private:
    gfx::Path m_path;
    // A new layer fills with black and has no stroke until a stroke colour is set; setting nullopt
    // turns either off.
    std::optional<gfx::Color> m_fillColor { gfx::Color::black() };
    gfx::FillRule m_fillRule { gfx::FillRule::NonZero };
    std::optional<gfx::Color> m_strokeColor;
    double m_lineWidth { 1 };
    gfx::LineCap m_lineCap { gfx::LineCap::Butt };
    gfx::LineJoin m_lineJoin { gfx::LineJoin::Miter };
    // Lengths drawn and skipped in turn, as cairo takes them; empty means a solid line.
    std::vector<double> m_lineDashPattern;
    double m_lineDashPhase { 0 };
    double m_strokeStart { 0 };
    double m_strokeEnd { 1 };
};

}
