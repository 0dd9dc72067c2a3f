// Map tiles kept in memory, cached on disk and fetched over HTTP on background queues.
#include "painting/ui/MapTileStore.h"

#include "painting/ui/MapTileSource.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/sys/HttpClient.h"

#include <algorithm>
#include <cstdio>

namespace {

// A short stable name for a template's folder, so tiles of different
// servers never mix and no text of the address reaches a path.
std::string folderName(const std::string& urlTemplate)
{
    // An FNV-1a style hash: xor in a byte, then multiply, wrapping at 64 bits. Changing either
    // constant renames the folders, and tiles already on disk would no longer be found.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : urlTemplate) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::optional<gfx::Image> decodeTile(const base::Data& data)
{
    if (data.empty())
        return std::nullopt;
    auto image = gfx::Image::decode(data);
    if (image.isNull())
        return std::nullopt;
    return image;
}

}

std::shared_ptr<MapTileStore> MapTileStore::create(std::filesystem::path cacheFolder)
{
    if (cacheFolder.empty())
        cacheFolder = base::FileManager::defaultManager().cachesDirectory() / "MapTiles";
    return std::shared_ptr<MapTileStore>(new MapTileStore(std::move(cacheFolder)));
}

MapTileStore::MapTileStore(std::filesystem::path cacheFolder)
    : m_cacheFolder(std::move(cacheFolder))
{
}

std::filesystem::path MapTileStore::cacheFile(const std::string& urlTemplate, const MapTileKey& key) const
{
    // Tile 3/4/2 lies at <cache folder>/<hash>/3/4/2.tile.
    return m_cacheFolder / folderName(urlTemplate) / std::to_string(key.zoom) / std::to_string(key.x)
        / (std::to_string(key.y) + ".tile");
}

std::optional<gfx::Image> MapTileStore::cachedTile(const std::string& urlTemplate, const MapTileKey& key) const
{
    auto found = m_memory.find(urlTemplate + "|" + key.text());
    if (found == m_memory.end())
        return std::nullopt;
    return found->second.first;
}

std::optional<gfx::Image> MapTileStore::tile(const std::string& urlTemplate, const MapTileKey& key)
{
    std::string id = urlTemplate + "|" + key.text();
    if (auto found = m_memory.find(id); found != m_memory.end()) {
        // Splicing moves the list node without invalidating iterators, so the one stored in
        // m_memory remains correct.
        m_recency.splice(m_recency.begin(), m_recency, found->second.second);
        return found->second.first;
    }
    if (m_inFlight.contains(id))
        return std::nullopt;
    // After a failure at second 100, calls before 115 return none. The first call from then on
    // removes the mark and queues the tile; no timer does this, so a retry depends on somebody
    // asking again.
    if (auto failed = m_failedAt.find(id); failed != m_failedAt.end()) {
        if (base::Clock::current().now() - failed->second < retryPause)
            return std::nullopt;
        m_failedAt.erase(failed);
    }
    // A repeated request moves to the back, where it is served next, and the queue holds one entry
    // per tile.
    std::erase_if(m_queue, [&](const Request& queued) { return queued.id == id; });
    m_queue.push_back({ urlTemplate, key, id });
    startLoads();
    return std::nullopt;
}

// Fills the free load slots. It runs after a request is queued and again from finish(), which
// keeps the queue moving.
void MapTileStore::startLoads()
{
    while (m_inFlight.size() < maximumConcurrentLoads && !m_queue.empty()) {
        Request request = std::move(m_queue.back());
        m_queue.pop_back();
        // Marked before the work is dispatched, so tile() does not queue the same tile again while
        // it loads.
        m_inFlight.insert(request.id);
        auto file = cacheFile(request.urlTemplate, request.key);
        // The block works on copies and does not touch the store's members, which is why they need
        // no lock. The file path is worked out beforehand for the same reason.
        base::DispatchQueue::global(base::QoS::UserInitiated).async([weak = weak_from_this(), request, file] {
            auto& files = base::FileManager::defaultManager();
            std::optional<gfx::Image> image;
            // A stored file that does not decode counts as missing: the tile is fetched and a good
            // answer replaces the file.
            if (auto stored = files.contentsOfFile(file))
                image = decodeTile(*stored);
            if (!image) {
                auto url = MapServices::tileURL(request.urlTemplate, request.key);
                auto response = sys::HttpClient::get({ url });
                if (!response)
                    base::log("Map tile " + request.key.text() + " failed: " + response.error().localizedDescription());
                else if (!response->isSuccess())
                    base::log("Map tile " + request.key.text() + " failed: HTTP " + std::to_string(response->statusCode));
                else if ((image = decodeTile(response->body))) {
                    // Only pictures that decode are kept, so a server's error page never sticks.
                    (void)files.createDirectory(file.parent_path());
                    (void)files.writeData(response->body, file);
                }
            }
            // Posted for failures too, because finish() has to free the load slot either way.
            base::DispatchQueue::main().async([weak, request, image] {
                if (auto self = weak.lock())
                    self->finish(request, image);
            });
        });
    }
}

void MapTileStore::finish(const Request& request, std::optional<gfx::Image> image)
{
    // The slot must be free before startLoads() below, or the next request would not start. A
    // failure calls no handler, so it causes no redraw.
    m_inFlight.erase(request.id);
    if (image)
        remember(request.id, *image);
    else
        m_failedAt[request.id] = base::Clock::current().now();
    startLoads();
    if (image && m_loaded)
        m_loaded();
}

void MapTileStore::remember(const std::string& id, gfx::Image image)
{
    // Four bytes per pixel: a 256 × 256 tile counts as 262,144 bytes, and 256 of them fill the 64
    // MiB limit.
    auto bytesOf = [](const gfx::Image& tile) { return size_t(tile.pixelWidth()) * size_t(tile.pixelHeight()) * 4; };
    // Removes a tile from all three records together. The map entry goes last, because the size
    // and the list iterator are read from it.
    auto forget = [&](std::map<std::string, std::pair<gfx::Image, std::list<std::string>::iterator>>::iterator entry) {
        m_memoryBytes -= bytesOf(entry->second.first);
        m_recency.erase(entry->second.second);
        m_memory.erase(entry);
    };
    // Replacing a tile without this would count its bytes twice and leave a second id in the
    // recency list.
    if (auto old = m_memory.find(id); old != m_memory.end())
        forget(old);
    m_memoryBytes += bytesOf(image);
    // Goes first, as the map entry stores the iterator to this new front node.
    m_recency.push_front(id);
    m_memory[id] = { std::move(image), m_recency.begin() };
    // The newest tile stays even when it alone is over the limit.
    while (m_memoryBytes > memoryCapacityBytes && m_memory.size() > 1)
        forget(m_memory.find(m_recency.back()));
}
