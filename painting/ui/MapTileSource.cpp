// The map styles and where their tiles and address look-ups come from, by user default.
#include "painting/ui/MapTileSource.h"

#include "platform/base/UserDefaults.h"
#include "platform/sys/HttpClient.h"

namespace MapServices {

namespace {

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that itself contains the
    // placeholder is not expanded again and the loop ends.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

}

std::string setting(const char* key, const char* fallback)
{
    auto stored = base::UserDefaults::standard().stringForKey(key);
    return stored && !stored->empty() ? *stored : std::string(fallback);
}

std::vector<std::string> tileTemplates(MapType type)
{
    switch (type) {
    case MapType::Standard:
        return { setting(standardTilesKey, defaultStandardTiles) };
    case MapType::Satellite:
        return { setting(satelliteTilesKey, defaultSatelliteTiles) };
    case MapType::Hybrid:
        // The order matters twice: MapView::draw paints the first entry at the bottom, and
        // updateAttribution picks the credit from the first entry.
        return { setting(satelliteTilesKey, defaultSatelliteTiles), setting(labelTilesKey, defaultLabelTiles) };
    }
    return {};
}

std::string tileURL(std::string_view urlTemplate, const MapTileKey& key)
{
    std::string url(urlTemplate);
    // Placeholders are found by name, so a template may order them freely: tile 3/4/2 turns
    // "{z}/{y}/{x}" into "3/2/4".
    replaceAll(url, "{z}", std::to_string(key.zoom));
    replaceAll(url, "{x}", std::to_string(key.x));
    replaceAll(url, "{y}", std::to_string(key.y));
    return url;
}

std::string geocoderURL(std::string_view urlTemplate, std::string_view query)
{
    std::string url(urlTemplate);
    // Encoded before insertion, so an "&" or a space in the address stays part of the search text.
    replaceAll(url, "{query}", sys::HttpClient::percentEncode(query));
    return url;
}

}
