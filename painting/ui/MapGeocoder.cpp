// Turns an address into places through a Nominatim-style search service.
#include "painting/ui/MapGeocoder.h"

#include "painting/ui/MapTileSource.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/JSON.h"
#include "platform/sys/HttpClient.h"

#include <charconv>
#include <cmath>

namespace {

base::Error geocoderError(MapGeocoderErrorCode code, std::string description)
{
    return base::Error::withDescription(kMapGeocoderErrorDomain, code, std::move(description));
}

// Nominatim writes numbers as strings; other services write numbers.
std::optional<double> number(const base::Value& value)
{
    if (value.isNumber())
        return value.doubleValue();
    if (auto text = value.string()) {
        double parsed = 0;
        auto [end, problem] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The parse has to end on the last character, so "48.85" is a number while "48.85N" gives
        // none.
        if (problem == std::errc() && end == text->data() + text->size())
            return parsed;
    }
    return std::nullopt;
}

bool isValid(MapCoordinate c)
{
    // Text such as "inf" or "nan" parses as a double, so it has to be turned away here. The limits
    // themselves pass: longitude -180 is valid, -180.1 is not.
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && std::abs(c.latitude) <= 90
        && std::abs(c.longitude) <= 180;
}

}

std::shared_ptr<MapGeocoder> MapGeocoder::create()
{
    // The constructor is private, which keeps make_shared out. Shared ownership matters because
    // geocodeAddressString relies on weak_from_this().
    return std::shared_ptr<MapGeocoder>(new MapGeocoder());
}

// Fails as a whole when the text is not JSON or not an array. A single entry without usable
// coordinates is skipped, and the remaining ones keep the service's order.
base::Result<std::vector<MapPlacemark>> MapGeocoder::parseSearchAnswer(std::string_view json)
{
    auto parsed = base::JSON::parse(json);
    if (!parsed)
        return geocoderError(MapGeocoderBadAnswer, "The address service sent an unreadable answer.");
    auto const* entries = parsed->array();
    if (!entries)
        return geocoderError(MapGeocoderBadAnswer, "The address service sent an unexpected answer.");
    std::vector<MapPlacemark> places;
    for (auto const& entry : *entries) {
        auto const* fields = entry.dictionary();
        if (!fields)
            continue;
        auto latitude = number((*fields)["lat"]);
        auto longitude = number((*fields)["lon"]);
        if (!latitude || !longitude)
            continue;
        MapPlacemark place;
        place.location = { *latitude, *longitude };
        if (!isValid(place.location))
            continue;
        place.name = (*fields)["display_name"].stringValue();
        // The extent of the found area is not read, so its centre is the place itself.
        place.regionCenter = place.location;
        places.push_back(std::move(place));
    }
    // Reached for an empty array and also when each entry was skipped above.
    if (places.empty())
        return geocoderError(MapGeocoderNoResult, "No place was found for the address.");
    return places;
}

void MapGeocoder::geocodeAddressString(const std::string& address, Completion completion)
{
    m_geocoding = true;
    // Each path below ends in this closure. It holds the geocoder weakly but the completion by
    // value, so the caller gets an answer even if the geocoder is gone by then. The flag is
    // cleared first, so a completion that starts another look-up does not have the new flag wiped
    // on return.
    auto finish = [weak = weak_from_this(), completion](std::vector<MapPlacemark> places, std::optional<base::Error> error) {
        if (auto self = weak.lock())
            self->m_geocoding = false;
        completion(std::move(places), std::move(error));
    };
    bool blank = address.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank) {
        // Queued instead of called directly, so a blank address is answered asynchronously like a
        // real one, without sending a request.
        base::DispatchQueue::main().async([finish] {
            finish({}, geocoderError(MapGeocoderNoResult, "No address was given."));
        });
        return;
    }
    sys::HttpRequest request { MapServices::geocoderURL(MapServices::setting(MapServices::geocoderKey, MapServices::defaultGeocoder), address) };
    request.headers = { { "Accept", "application/json" } };
    request.maximumBodySize = 2 * 1024 * 1024;
    sys::HttpClient::fetch(std::move(request), [finish](base::Result<sys::HttpResponse> response) {
        if (!response) {
            finish({}, geocoderError(MapGeocoderNetwork, response.error().localizedDescription()));
            return;
        }
        // A response that arrived with an error status, such as 503, shares the network code with
        // a failed connection; the text tells them apart.
        if (!response->isSuccess()) {
            finish({}, geocoderError(MapGeocoderNetwork, "The address service answered HTTP " + std::to_string(response->statusCode) + "."));
            return;
        }
        // The view borrows the body's bytes, so the response must stay alive until parsing is
        // done.
        auto places = parseSearchAnswer(std::string_view(reinterpret_cast<const char*>(response->body.data()), response->body.size()));
        if (!places)
            finish({}, places.error());
        else
            finish(std::move(*places), std::nullopt);
    });
}
