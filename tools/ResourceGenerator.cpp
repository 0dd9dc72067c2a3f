// Draws every picture and animation listed in the resource manifest into the
// build's resource folder: resource_generator <manifest> <output folder>.
#include "tools/AnimationWriter.h"
#include "tools/ArtworkPainter.h"
#include "tools/QRStylePainter.h"
#include "tools/ResourceManifest.h"
#include "tools/VectorDesignPainter.h"
#include "tools/WallpaperPainter.h"

#include "platform/gfx/ImageContext.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

// Reads the digits at the end of a stem: "prew-wp_12" gives 12. A stem made only of digits works
// too, because npos + 1 wraps to 0. With no trailing digits, or a number too large for int, the
// result stays 0.
int trailingNumber(const std::string& stem)
{
    size_t start = stem.find_last_not_of("0123456789") + 1;
    int number = 0;
    std::from_chars(stem.data() + start, stem.data() + stem.size(), number);
    return number;
}

void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one check covers both
    // opening and writing.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

// Declared ahead because the two functions call each other: a QR style asks for its logo through
// paintedResource, which paints that entry with paintEntry.
gfx::Image paintEntry(const tools::ResourceEntry&, const std::vector<tools::ResourceEntry>&);

// A picture the manifest lists by `name` (its file's stem), painted as it is
// written, for the artwork that shows it inside another: the null image
// when there is none.
gfx::Image paintedResource(std::string_view name, const std::vector<tools::ResourceEntry>& entries)
{
    // Animations are skipped because paintEntry can't draw them, and QR styles because one that
    // named a style as its logo could recurse without end. The first matching stem wins. Painting
    // afresh, rather than reading the output folder, means no entry has to wait for another to be
    // written.
    for (const auto& entry : entries)
        if (entry.kind != "animation" && entry.kind != "qrstyle" && std::filesystem::path(entry.file).stem() == name)
            return paintEntry(entry, entries);
    return {};
}

// The entry's kind picks the painter, and its stem picks the variant, by trailing number or by
// prefix. It touches no shared mutable state of its own, so the workers in main can call it at the
// same time.
gfx::Image paintEntry(const tools::ResourceEntry& entry, const std::vector<tools::ResourceEntry>& entries)
{
    using namespace tools;
    const std::string stem = std::filesystem::path(entry.file).stem().string();
    const gfx::Size size(entry.width, entry.height);
    const bool opaque = entry.kind == "background" || entry.kind == "qrstyle" || entry.kind == "flat" || entry.kind == "backdrop"
        || entry.kind == "wallpaper" || entry.kind == "preview";
    gfx::ImageContext image(size, opaque, 1);
    auto& context = image.context();
    // Custom layout icons take the seeds after the panel's 183 designs.
    constexpr int kCustomSeeds = 183;
    // Order matters for previews: the two prefixed forms must be tested before the plain "preview"
    // branch, which takes whatever is left. Custom stems are shifted past the built-in numbers, so
    // "custom3" becomes 186 as a vector and 203 as a logo. An unknown kind throws, which ends the
    // run with an error.
    if (entry.kind == "wallpaper")
        WallpaperPainter::paint(context, size, trailingNumber(stem));
    else if (entry.kind == "vector")
        VectorDesignPainter::paint(context, size, trailingNumber(stem) + (stem.starts_with("custom") ? kCustomSeeds : 0));
    else if (entry.kind == "vectorqr")
        VectorDesignPainter::paintQrEmblem(context, size, trailingNumber(stem));
    else if (entry.kind == "preview" && stem.starts_with("prew-wp_"))
        WallpaperPainter::paintPreview(context, size, trailingNumber(stem));
    else if (entry.kind == "preview" && stem.starts_with("prew-QR"))
        VectorDesignPainter::paintQrPreview(context, size, trailingNumber(stem));
    else if (entry.kind == "preview")
        VectorDesignPainter::paintPreview(context, size, trailingNumber(stem));
    else if (entry.kind == "background")
        ArtworkPainter::paintBackground(context, size, trailingNumber(stem), stem.starts_with("back"));
    else if (entry.kind == "logo")
        ArtworkPainter::paintLogo(context, size, trailingNumber(stem) + (stem.starts_with("custom") ? 200 : 0));
    else if (entry.kind == "qrlogo")
        ArtworkPainter::paintLogo(context, size, 3);
    else if (entry.kind == "qrstyle")
        QRStylePainter::paint(context, size, trailingNumber(stem),
            [&entries](std::string_view name) { return paintedResource(name, entries); });
    else if (entry.kind == "checker")
        ArtworkPainter::paintCheckerboard(context, size, stem.starts_with("brighter"));
    else if (entry.kind == "wheel")
        ArtworkPainter::paintColorWheel(context, size);
    else if (entry.kind == "backdrop")
        ArtworkPainter::paintScreenBackdrop(context, size);
    else if (entry.kind == "flat")
        ArtworkPainter::paintEmptyCard(context, size);
    else if (entry.kind == "icon")
        ArtworkPainter::paintInterfaceIcon(context, size, stem);
    else if (entry.kind != "blank")  // a blank layer stays fully transparent
        throw std::runtime_error("unknown resource kind " + entry.kind + " for " + entry.file);
    return image.image();
}

void generate(const tools::ResourceEntry& entry, const std::vector<tools::ResourceEntry>& entries,
    const std::filesystem::path& output)
{
    const auto path = output / entry.file;
    // Entries may lie in subfolders. Folders that already exist are no error, so workers writing
    // to the same one don't get in each other's way.
    std::filesystem::create_directories(path.parent_path());
    if (entry.kind == "animation") {
        std::ofstream(path) << tools::AnimationWriter::animationJson(path.stem().string(), entry.width, entry.height);
        return;
    }
    auto image = paintEntry(entry, entries);
    // Any extension other than exactly ".png" is written as JPEG, which has no alpha, so a picture
    // with transparent parts must be listed as a .png.
    writeBytes(path, path.extension() == ".png" ? image.pngData() : image.jpegData(0.9));
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: resource_generator <manifest> <output folder>\n";
        return 2;
    }
    std::vector<tools::ResourceEntry> entries;
    try {
        // After this the list is only read, so the workers share it without a lock.
        entries = tools::readResourceManifest(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "resource_generator: " << error.what() << "\n";
        return 1;
    }
    // The build runs this on every change of the manifest or the painters:
    // the pictures are independent, so every core draws its share.
    std::atomic<size_t> next { 0 };
    std::mutex errorMutex;
    std::string firstError;
    auto work = [&] {
        // The atomic increment hands each index to one worker only, and a worker that finishes a
        // quick picture simply takes the next, which evens out slow and fast entries.
        for (size_t i = next++; i < entries.size(); i = next++) {
            try {
                generate(entries[i], entries, argv[2]);
            } catch (const std::exception& error) {
                // An exception leaving a thread's function would terminate the program, so it is
                // caught here and its text kept for main. Only the first message is stored.
                std::lock_guard lock(errorMutex);
                if (firstError.empty())
                    firstError = error.what();
                // Moves the counter past the end so that no worker starts another entry; pictures
                // already being drawn are still finished.
                next = entries.size();
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        // hardware_concurrency may return 0 when the count is unknown; the clamp then still gives
        // one worker, and never more than 16.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
        for (unsigned i = 0; i < count; ++i)
            workers.emplace_back(work);
    }
    // The jthreads joined when the block above closed, so firstError can be read here without the
    // mutex.
    if (!firstError.empty()) {
        std::cerr << "resource_generator: " << firstError << "\n";
        return 1;
    }
    return 0;
}
