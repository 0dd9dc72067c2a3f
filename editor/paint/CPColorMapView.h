#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Control.h"

#include <memory>
#include <optional>

namespace base {
class OperationQueue;
}

namespace ui {
class GestureRecognizer;
class Layer;
}

namespace ornivel {

class CPColorCursor;

// The hue-saturation map of the colour picker: columns of hues, rows from
// full saturation down to washed out, shown at the picker's brightness over
// black. A tap or drag picks the tile under the finger and sends
// value-changed. The map's pictures are drawn once, on a private queue that
// waits until the map first has a usable size.
class CPColorMapView : public ui::Control {
public:
    static std::shared_ptr<CPColorMapView> colorMapWithFrame(gfx::Rect, double saturationUpperLimit = 0.95);
    ~CPColorMapView() override;

    const gfx::Color& color() const { return m_color; }
    void setColor(const gfx::Color&);
    double brightness() const { return m_brightness; }
    void setBrightness(double);
    std::optional<double> saturationUpperLimit() const { return m_saturationUpperLimit; }
    void setSaturationUpperLimit(double);
    std::optional<double> tileSize() const { return m_tileSize; }
    void setTileSize(double);

    std::shared_ptr<ui::Layer> colorMapLayer() const { return m_colorMapLayer; }
    std::shared_ptr<ui::Layer> colorMapBackgroundLayer() const { return m_colorMapBackgroundLayer; }
    const gfx::Image& colorMapImage() const { return m_colorMapImage; }
    const gfx::Image& backgroundImage() const { return m_backgroundImage; }
    const std::shared_ptr<CPColorCursor>& colorCursor() const { return m_colorCursor; }

    static gfx::Image colorMapImageWithSize(gfx::Size, double tileSize, double saturationUpperLimit);
    static gfx::Image backgroundImageWithSize(gfx::Size, double tileSize);

    gfx::Size intrinsicContentSize() const override;
    bool isAbleToCreateColorMap() const;
    void layoutSubviews() override;
    // Picks the tile at a point of the map; nothing outside it.
    void update(gfx::Point);
    void updateColorCursor();
    // Where the cursor's tile is for the current colour (its translation).
    gfx::Point cursorTranslation() const;
    void handleTap(ui::GestureRecognizer&);
    void handlePan(ui::GestureRecognizer&);

protected:
    CPColorMapView(gfx::Rect, double saturationUpperLimit);
    void init();

private:
    void createColorMapLayer();
    void createLayers();
    void updateQueueSuspension();

    gfx::Color m_color { gfx::Color::white() };
    double m_brightness { 0.5 };
    std::optional<double> m_saturationUpperLimit;
    std::shared_ptr<CPColorCursor> m_colorCursor;
    std::shared_ptr<base::OperationQueue> m_initializeQueue;
    bool m_didLayoutSubview { false };
    std::shared_ptr<ui::Layer> m_lineLayer;
    std::optional<double> m_tileSize;
    std::shared_ptr<ui::Layer> m_colorMapLayer;
    std::shared_ptr<ui::Layer> m_colorMapBackgroundLayer;
    gfx::Image m_colorMapImage;
    gfx::Image m_backgroundImage;
};

} // namespace ornivel
