#pragma once

#include "painting/ui/MapGeometry.h"
#include "platform/base/Clock.h"
#include "platform/gfx/Image.h"

#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Map tiles by address template and tile number: kept in memory while they
// are drawn, on disk in the app's cache folder between runs, and fetched over
// HTTP when neither has them. Loading runs on background queues, a few tiles
// at a time, newest request first; the store is used on the main thread and
// hears back there.
class MapTileStore : public std::enable_shared_from_this<MapTileStore> {
public:
    // `cacheFolder` empty: the app's caches folder, "MapTiles".
    static std::shared_ptr<MapTileStore> create(std::filesystem::path cacheFolder = {});

    // The tile when it is in memory; otherwise none, and the tile is loaded
    // (once; a failed one is tried again after a pause).
    std::optional<gfx::Image> tile(const std::string& urlTemplate, const MapTileKey&);
    // Only what is in memory now; loads nothing.
    std::optional<gfx::Image> cachedTile(const std::string& urlTemplate, const MapTileKey&) const;

    // Called on the main thread whenever a tile arrived.
    void setTileLoadedHandler(std::function<void()> handler) { m_loaded = std::move(handler); }
    // Drops the requests not yet started (the map moved on).
    void cancelQueuedLoads() { m_queue.clear(); }

    size_t loadsInFlight() const { return m_inFlight.size(); }
    // Where a tile of a template lives on disk.
    std::filesystem::path cacheFile(const std::string& urlTemplate, const MapTileKey&) const;

    // The bytes of the decoded tiles kept in memory now.
    size_t memoryBytes() const { return m_memoryBytes; }

    static constexpr size_t maximumConcurrentLoads = 4;
    // What the tiles in memory may take, decoded: 256 tiles of 256 × 256
    // pixels; larger tiles (a service's high-resolution ones) count for more.
    static constexpr size_t memoryCapacityBytes = 64 * 1024 * 1024;
    static constexpr base::TimeInterval retryPause = 15;

private:
    explicit MapTileStore(std::filesystem::path cacheFolder);

    struct Request {
        std::string urlTemplate;
        MapTileKey key;
        std::string id;
    };
    void startLoads();
    void finish(const Request&, std::optional<gfx::Image>);
    void remember(const std::string& id, gfx::Image);

    std::filesystem::path m_cacheFolder;
    std::function<void()> m_loaded;
    std::map<std::string, std::pair<gfx::Image, std::list<std::string>::iterator>> m_memory;
    std::list<std::string> m_recency;  // most recently used first
    size_t m_memoryBytes { 0 };
    std::vector<Request> m_queue;       // served from the back
    std::set<std::string> m_inFlight;
    std::map<std::string, base::TimeInterval> m_failedAt;
};
