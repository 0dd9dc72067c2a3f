// Resource pictures by name, with pictures decoded ahead of time taken first.
#include "templates/BundleImage.h"

#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ornivel {
namespace templates {

namespace {

gfx::Image readBundleImage(std::string_view name, std::string_view type)
{
    auto path = base::Bundle::main().pathForResource(name, type);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

// Pictures decoded ahead and not yet taken, by "<name>.<type>".
struct PrefetchedPictures {
    // Guards the map alone. It is held for lookups, inserts and erases, not while a picture is
    // decoded.
    std::mutex mutex;
    std::map<std::string, std::shared_future<gfx::Image>, std::less<>> pictures;
};

PrefetchedPictures& prefetchedPictures()
{
    static PrefetchedPictures prefetched;
    return prefetched;
}

std::string pictureKey(std::string_view name, std::string_view type)
{
    return std::string(name) + "." + std::string(type);
}

}

gfx::Image bundleImage(std::string_view name, std::string_view type)
{
    std::shared_future<gfx::Image> prefetched;
    {
        auto& ahead = prefetchedPictures();
        std::lock_guard lock(ahead.mutex);
        if (auto found = ahead.pictures.find(pictureKey(name, type)); found != ahead.pictures.end()) {
            // Taking the picture drops its entry, so a second call for the same name reads the
            // file again unless it was prefetched anew.
            prefetched = std::move(found->second);
            ahead.pictures.erase(found);
        }
    }
    // The wait happens after the lock is released, so a slow decode does not hold up calls for
    // other pictures.
    if (prefetched.valid())
        return prefetched.get();
    return readBundleImage(name, type);
}

void prefetchBundleImage(std::string_view name, std::string_view type)
{
    auto promise = std::make_shared<std::promise<gfx::Image>>();
    {
        auto& ahead = prefetchedPictures();
        std::lock_guard lock(ahead.mutex);
        // The future is entered before the work is queued, so a bundleImage call arriving early
        // waits for it instead of decoding twice. If the key is already there, nothing is queued.
        if (!ahead.pictures.try_emplace(pictureKey(name, type), promise->get_future().share()).second)
            return;
    }
    // The names are copied into strings because the caller's views may be gone when the worker
    // runs.
    base::DispatchQueue::global(base::QoS::UserInteractive).async([promise, name = std::string(name), type = std::string(type)] {
        try {
            promise->set_value(readBundleImage(name, type));
        } catch (...) {
            // A failed read is rethrown by get() in the bundleImage call that takes the picture.
            promise->set_exception(std::current_exception());
        }
    });
}

}

} // namespace ornivel
