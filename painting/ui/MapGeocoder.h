#pragma once

#include "painting/ui/MapGeometry.h"
#include "platform/base/Error.h"
#include "platform/base/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One answer of an address look-up.
struct MapPlacemark {
    MapCoordinate location;
    std::string name;
    // The middle of the area the answer covers (the place itself for a point).
    MapCoordinate regionCenter;
};

inline constexpr const char* kMapGeocoderErrorDomain = "MapGeocoderErrorDomain";
enum MapGeocoderErrorCode : int64_t {
    MapGeocoderNetwork = 2,
    MapGeocoderNoResult = 8,
    MapGeocoderBadAnswer = 9,
};

// Turns an address into places with a Nominatim-style search service (a GET
// answered by a JSON array of objects with "lat", "lon" and "display_name"),
// whose address template comes from the user defaults. The request runs on a
// background queue; the completion is called on the main thread, with the
// places or with the error that kept them from being found.
class MapGeocoder : public std::enable_shared_from_this<MapGeocoder> {
public:
    using Completion = std::function<void(std::vector<MapPlacemark>, std::optional<base::Error>)>;

    static std::shared_ptr<MapGeocoder> create();

    void geocodeAddressString(const std::string& address, Completion);
    bool isGeocoding() const { return m_geocoding; }

    // The service's answer as places, best first; no places is an error.
    static base::Result<std::vector<MapPlacemark>> parseSearchAnswer(std::string_view json);

private:
    MapGeocoder() = default;
    bool m_geocoding { false };
};
