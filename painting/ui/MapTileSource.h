#pragma once

#include "painting/ui/MapGeometry.h"

#include <string>
#include <string_view>
#include <vector>

// The map styles the map view offers.
enum class MapType { Standard, Satellite, Hybrid };

// Where the map's tiles and address look-ups come from. Each address is a
// template read from the user defaults, so a user or an administrator can
// point the map at another server: "{z}", "{x}" and "{y}" stand for the
// tile's numbers and "{query}" for the searched text.
namespace MapServices {

inline constexpr const char* standardTilesKey = "MapStandardTileURLTemplate";
inline constexpr const char* satelliteTilesKey = "MapSatelliteTileURLTemplate";
inline constexpr const char* labelTilesKey = "MapLabelTileURLTemplate";
inline constexpr const char* geocoderKey = "MapGeocoderURLTemplate";

inline constexpr const char* defaultStandardTiles = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr const char* defaultSatelliteTiles =
    "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}";
inline constexpr const char* defaultLabelTiles =
    "https://server.arcgisonline.com/ArcGIS/rest/services/Reference/World_Boundaries_and_Places/MapServer/tile/{z}/{y}/{x}";
inline constexpr const char* defaultGeocoder = "https://nominatim.openstreetmap.org/search?format=jsonv2&limit=5&q={query}";

// The template stored under `key`, or `fallback` when none (or an empty one) is stored.
std::string setting(const char* key, const char* fallback);

// The tile layers drawn for a style, bottom first: the hybrid map lays the
// label tiles over the satellite pictures.
std::vector<std::string> tileTemplates(MapType);

// The template with the tile's numbers filled in.
std::string tileURL(std::string_view urlTemplate, const MapTileKey&);

// The template with the percent-encoded search text filled in.
std::string geocoderURL(std::string_view urlTemplate, std::string_view query);

}
