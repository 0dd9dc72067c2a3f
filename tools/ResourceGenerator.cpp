// Draws every picture and animation listed in the resource manifest into the
// build's resource folder: resource_generator <manifest> <output folder>.
#include "tools/AnimationWriter.h"
#include "tools/ArtworkPainter.h"
#include "tools/ResourceManifest.h"

#include "platform/gfx/ImageContext.h"

#include <charconv>
#include <fstream>
#include <iostream>

namespace {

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
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void generate(const tools::ResourceEntry& entry, const std::filesystem::path& output)
{
    using tools::ArtworkPainter;
    const auto path = output / entry.file;
    std::filesystem::create_directories(path.parent_path());
    const std::string stem = path.stem().string();
    if (entry.kind == "animation") {
        std::ofstream(path) << tools::AnimationWriter::animationJson(stem, entry.width, entry.height);
        return;
    }
    const gfx::Size size(entry.width, entry.height);
    const bool opaque = entry.kind == "background" || entry.kind == "qrstyle" || entry.kind == "flat";
    gfx::ImageContext image(size, opaque, 1);
    auto& context = image.context();
    if (entry.kind == "background")
        ArtworkPainter::paintBackground(context, size, trailingNumber(stem), stem.starts_with("back"));
    else if (entry.kind == "logo")
        ArtworkPainter::paintLogo(context, size, trailingNumber(stem) + (stem.starts_with("custom") ? 200 : 0));
    else if (entry.kind == "qrlogo")
        ArtworkPainter::paintLogo(context, size, 3);
    else if (entry.kind == "qrstyle")
        ArtworkPainter::paintQrStyle(context, size, trailingNumber(stem));
    else if (entry.kind == "checker")
        ArtworkPainter::paintCheckerboard(context, size, stem.starts_with("brighter"));
    else if (entry.kind == "wheel")
        ArtworkPainter::paintColorWheel(context, size);
    else if (entry.kind == "flat")
        ArtworkPainter::paintEmptyCard(context, size);
    else if (entry.kind == "icon")
        ArtworkPainter::paintInterfaceIcon(context, size, stem);
    else if (entry.kind != "blank")  // a blank layer stays fully transparent
        throw std::runtime_error("unknown resource kind " + entry.kind + " for " + entry.file);
    const auto extension = path.extension();
    writeBytes(path, extension == ".png" ? image.image().pngData() : image.image().jpegData(0.9));
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: resource_generator <manifest> <output folder>\n";
        return 2;
    }
    try {
        for (const auto& entry : tools::readResourceManifest(argv[1]))
            generate(entry, argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "resource_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
