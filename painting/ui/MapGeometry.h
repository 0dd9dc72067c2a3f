#pragma once

#include "platform/gfx/Point.h"

#include <cstdint>
#include <string>

// Places on the earth and the web-map (spherical Mercator) projection that
// the map view and its tiles share.

struct MapCoordinate {
    double latitude { 0 };
    double longitude { 0 };
    bool operator==(const MapCoordinate&) const = default;
};

struct MapSpan {
    double latitudeDelta { 0 };
    double longitudeDelta { 0 };
};

struct MapRegion {
    MapCoordinate center;
    MapSpan span;
};

// One square picture of the standard z/x/y tile grid: at zoom z the world is
// 2^z by 2^z tiles, x growing east from 180° W, y growing south from 85.05° N.
struct MapTileKey {
    int zoom { 0 };
    int64_t x { 0 };
    int64_t y { 0 };
    bool operator==(const MapTileKey&) const = default;
    std::string text() const { return std::to_string(zoom) + "/" + std::to_string(x) + "/" + std::to_string(y); }
};

namespace MapProjection {

inline constexpr double tileSize = 256;
inline constexpr double maximumLatitude = 85.0511287798066;

// The coordinate as a point of the unit square (0,0 at the north-west corner).
gfx::Point unitPoint(MapCoordinate);
MapCoordinate coordinate(gfx::Point unitPoint);

}
