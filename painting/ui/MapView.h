#pragma once

#include "painting/ui/MapGeometry.h"
#include "painting/ui/MapTileSource.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class MapTileStore;

namespace ui {
class DisplayLink;
class GestureRecognizer;
class Label;
}

// Something the map marks with a pin.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual MapCoordinate coordinate() const = 0;
    virtual std::string title() const = 0;
};

// A slippy map: web-map tiles of the chosen style drawn around a centre at a
// (fractional) zoom level, panned with one finger, zoomed with two or with a
// double tap, and a pin for each annotation. Tiles come from a MapTileStore;
// until a tile arrives, a coarser tile already in memory stands in for it.
class MapView : public ui::View {
public:
    static std::shared_ptr<MapView> create(gfx::Rect frame = {}, std::shared_ptr<MapTileStore> = nullptr);
    ~MapView() override;

    static constexpr double minimumZoom = 1;
    static constexpr double maximumZoom = 19;
    static constexpr double regionAnimationDuration = 0.35;

    MapType mapType() const { return m_mapType; }
    void setMapType(MapType);

    // What the view shows; a set region is widened to the view's proportions.
    MapRegion region() const;
    void setRegion(MapRegion, bool animated);
    MapCoordinate centerCoordinate() const { return MapProjection::coordinate(m_center); }
    void setCenterCoordinate(MapCoordinate, bool animated);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double, bool animated);
    bool isAnimatingRegion() const { return m_animation != nullptr; }

    const std::vector<std::shared_ptr<MapAnnotation>>& annotations() const { return m_annotations; }
    void addAnnotation(std::shared_ptr<MapAnnotation>);
    void removeAnnotations(const std::vector<std::shared_ptr<MapAnnotation>>&);

    // Between coordinates and points of this view.
    gfx::Point convertCoordinate(MapCoordinate) const;
    MapCoordinate convertPoint(gfx::Point) const;

    // The tiles that cover the view now, for the style's bottom layer.
    std::vector<MapTileKey> visibleTiles() const;
    int tileZoom() const;
    const std::shared_ptr<MapTileStore>& tileStore() const { return m_store; }

    void draw(gfx::Context&, gfx::Rect) override;
    void layoutSubviews() override;

protected:
    MapView(gfx::Rect frame, std::shared_ptr<MapTileStore>);
    void frameDidChange(const gfx::Rect& oldFrame) override;

private:
    void installGestures();
    void handlePan(ui::GestureRecognizer&);
    void handlePinch(ui::GestureRecognizer&);
    void handleDoubleTap(ui::GestureRecognizer&);
    double worldSize() const;
    void moveTo(gfx::Point centerUnit, double zoom, bool animated);
    void stopAnimation();
    void mapMoved();
    void drawTile(gfx::Context&, const std::string& urlTemplate, const MapTileKey&, gfx::Rect);
    void drawPin(gfx::Context&, gfx::Point) const;
    void updateAttribution();

    std::shared_ptr<MapTileStore> m_store;
    MapType m_mapType { MapType::Standard };
    gfx::Point m_center { 0.5, 0.5 };  // unit square of the projection
    double m_zoom { 2 };
    std::optional<MapRegion> m_regionAwaitingSize;
    std::vector<std::shared_ptr<MapAnnotation>> m_annotations;
    std::shared_ptr<ui::Label> m_attribution;

    struct Animation {
        gfx::Point fromCenter, toCenter;
        double fromZoom, toZoom, startTime;
    };
    std::optional<Animation> m_animationState;
    std::shared_ptr<ui::DisplayLink> m_animation;

    gfx::Point m_gestureStartCenter;
    double m_gestureStartZoom { 0 };
    gfx::Point m_gestureAnchorUnit;
};
