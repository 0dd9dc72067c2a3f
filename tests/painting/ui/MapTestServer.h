/*
 * Draws its tile pictures once, then serves them and fixed JSON search answers over loopback HTTP,
 * while four keys in the standard user defaults send the map's tile and geocoder requests here. A
 * request goes to answer(), which picks a stored picture or a text by the prefix of the path and
 * gives a 404 for the rest. The constructor writes the four keys and the destructor removes them,
 * so the object has to exist before a map reads them. The keys are shared by the whole process, so
 * a second instance alive at the same time would take over the first one's map.
 */
#pragma once

#include "painting/ui/MapTileSource.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/gfx/Path.h"
#include "tests/support/LoopbackHttpServer.h"

#include <memory>
#include <string>

// A loopback map service for the map picker's tests: street tiles in two
// shades (a checkerboard, so tile edges show), satellite tiles, label tiles,
// and canned answers of the address search. The user defaults point the map
// at it while it lives.
class MapTestServer {
public:
    // Canned places, as the search service answers them.
    static constexpr const char* mainStreet = "Main Street 1";
    // answer() spells these coordinates out again in its JSON text, so a change here needs the
    // same change there.
    static constexpr double mainStreetLatitude = 48.8566;
    static constexpr double mainStreetLongitude = 2.3522;
    static constexpr const char* harbourRoad = "Harbour Road 9";
    static constexpr double harbourRoadLatitude = 53.5461;
    static constexpr double harbourRoadLongitude = 9.9661;

    MapTestServer()
        : m_streetLight(tile(gfx::Color::rgb(0.95, 0.93, 0.86), gfx::Color::rgb(1, 0.85, 0.45)))
        , m_streetDark(tile(gfx::Color::rgb(0.86, 0.91, 0.84), gfx::Color::rgb(1, 1, 1)))
        , m_satellite(tile(gfx::Color::rgb(0.18, 0.32, 0.2), gfx::Color::rgb(0.45, 0.42, 0.35)))
        , m_labels(labelTile())
        , m_server(std::make_unique<testsupport::LoopbackHttpServer>([this](auto const& request) { return answer(request); }))
    {
        // base() asks the running server for its address, so the keys can only be set once
        // m_server has been built.
        auto& defaults = base::UserDefaults::standard();
        defaults.setString(base() + "/street/{z}/{x}/{y}.png", MapServices::standardTilesKey);
        // Satellite and label addresses put y before x, unlike the street ones. answer() looks
        // only at their prefix, so the order shows just in the recorded requests.
        defaults.setString(base() + "/satellite/{z}/{y}/{x}", MapServices::satelliteTilesKey);
        defaults.setString(base() + "/labels/{z}/{y}/{x}", MapServices::labelTilesKey);
        defaults.setString(base() + "/search?format=jsonv2&q={query}", MapServices::geocoderKey);
    }

    ~MapTestServer()
    {
        // This runs before the members are destroyed, so the keys are gone before the server is.
        // Values that stood under these keys earlier are not put back.
        auto& defaults = base::UserDefaults::standard();
        for (auto key : { MapServices::standardTilesKey, MapServices::satelliteTilesKey, MapServices::labelTilesKey, MapServices::geocoderKey })
            defaults.removeObjectForKey(key);
    }

    // Needs the server, so call it before stop(); http() and requestsStartingWith() have the same
    // precondition.
    std::string base() const { return m_server->baseURL(); }
    // Ends the service; later requests find nobody listening.
    void stop() { m_server.reset(); }
    testsupport::LoopbackHttpServer& http() { return *m_server; }

    size_t requestsStartingWith(const std::string& prefix) const
    {
        // rfind with position 0 can match only at the start, and the comparison adds 0 or 1. The
        // prefix "/street/" counts "/street/3/4/2.png" but not "/satellite/3/2/4".
        size_t count = 0;
        for (auto const& request : m_server->requests())
            count += request.target.rfind(prefix, 0) == 0;
        return count;
    }

private:
    testsupport::LoopbackHttpServer::Response answer(const testsupport::LoopbackHttpServer::Request& request)
    {
        auto const& target = request.target;
        if (target.rfind("/street/", 0) == 0) {
            // "/street/z/x/y.png": the shade follows x + y.
            int z = 0, x = 0, y = 0;
            // Scanning stops before ".png". "/street/3/4/2.png" gives x + y = 6 and the light
            // tile; its neighbour at x = 5 gives 7 and the dark one.
            std::sscanf(target.c_str(), "/street/%d/%d/%d", &z, &x, &y);
            return { 200, "image/png", (x + y) % 2 ? m_streetDark : m_streetLight };
        }
        if (target.rfind("/satellite/", 0) == 0)
            return { 200, "image/jpeg", m_satellite };
        if (target.rfind("/labels/", 0) == 0)
            return { 200, "image/png", m_labels };
        if (target.rfind("/search?", 0) == 0) {
            // The target is compared while still percent-encoded, so a query with its spaces sent
            // as "+" would miss. The second result gives the caller more than one place to choose
            // from.
            if (target.find("q=Main%20Street%201") != std::string::npos)
                return { 200, "application/json", R"([{"place_id":1,"lat":"48.8566","lon":"2.3522","display_name":"Main Street 1, Paris"},{"lat":"1","lon":"1","display_name":"elsewhere"}])" };
            // Latitude and longitude are JSON numbers here and strings in the answer above, so a
            // reader of these answers has to take both forms.
            if (target.find("q=Harbour%20Road%209") != std::string::npos)
                return { 200, "application/json", R"([{"lat":53.5461,"lon":9.9661,"display_name":"Harbour Road 9, Hamburg"}])" };
            // An unknown address is a successful search without results, not a failed request.
            return { 200, "application/json", "[]" };
        }
        return { 404, "text/plain", "no such thing" };
    }

    static std::string png(const gfx::Image& image)
    {
        // The string is built from a range, so zero bytes inside the PNG data don't cut it short.
        auto data = image.pngData();
        return std::string(data.begin(), data.end());
    }

    // A 256-point tile: a ground colour, two roads and a border.
    static std::string tile(gfx::Color ground, gfx::Color road)
    {
        gfx::ImageContext canvas({ 256, 256 }, true, 1);
        auto& c = canvas.context();
        c.setFillColor(ground);
        c.fillRect({ 0, 0, 256, 256 });
        c.setStrokeColor(road);
        c.setLineWidth(10);
        c.beginPath();
        c.moveTo({ 0, 90 });
        c.lineTo({ 256, 150 });
        // A second moveTo starts a new subpath, so one stroke draws both roads without joining
        // them.
        c.moveTo({ 170, 0 });
        c.lineTo({ 120, 256 });
        c.strokePath();
        c.setStrokeColor(gfx::Color::grey(0.6));
        c.setLineWidth(1);
        // The half-point inset puts the one-point line exactly on the outermost pixels, 0 to 1 and
        // 255 to 256, instead of straddling them.
        c.strokeRect({ 0.5, 0.5, 255, 255 });
        return png(canvas.image());
    }

    // Transparent with a few white marks, as label tiles are.
    static std::string labelTile()
    {
        gfx::ImageContext canvas({ 256, 256 }, false, 1);
        auto& c = canvas.context();
        c.setFillColor(gfx::Color::white());
        c.fillRect({ 40, 60, 90, 8 });
        c.fillRect({ 140, 180, 70, 8 });
        c.setStrokeColor(gfx::Color::rgb(1, 0.9, 0.3));
        c.setLineWidth(2);
        c.strokeRect({ 20, 20, 216, 216 });
        return png(canvas.image());
    }

    // Declared before m_server, so the pictures are ready before the first request can arrive and
    // outlive the server whose callback reads them.
    std::string m_streetLight, m_streetDark, m_satellite, m_labels;
    std::unique_ptr<testsupport::LoopbackHttpServer> m_server;
};
