// Places on the earth and the web-map projection the map view and its tiles share.
#include "painting/ui/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace MapProjection {

gfx::Point unitPoint(MapCoordinate coordinate)
{
    double latitude = std::clamp(coordinate.latitude, -maximumLatitude, maximumLatitude) * std::numbers::pi / 180;
    double x = (coordinate.longitude + 180) / 360;
    double y = (1 - std::log(std::tan(latitude) + 1 / std::cos(latitude)) / std::numbers::pi) / 2;
    return { x, y };
}

MapCoordinate coordinate(gfx::Point unit)
{
    double n = std::numbers::pi * (1 - 2 * unit.y);
    double latitude = std::atan(std::sinh(n)) * 180 / std::numbers::pi;
    double longitude = unit.x * 360 - 180;
    // Keep longitudes in -180 … 180 however far the map was panned.
    longitude = std::fmod(longitude + 180, 360);
    if (longitude < 0)
        longitude += 360;
    return { latitude, longitude - 180 };
}

}
