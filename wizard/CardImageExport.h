#pragma once

#include "platform/base/Forward.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Size.h"
#include "templates/CardSize.h"
#include "templates/ImagePlacement.h"

#include <filesystem>
#include <optional>
#include <string>

// The export images of a card: both sides drawn at the US or EU pixel size
// from their flat renderings, and written as PNG or JPEG files beside them.

namespace ornivel {

enum class CardImageFormat { PNG, JPEG };
enum class CardSide { Front, Back };

// "Front" or "Back": the side folder in a project folder.
const char* sideFolderName(CardSide);
// "businessCardFront.png", "businessCardBackEU.jpg", …
std::string exportFileName(CardSide, CardImageFormat, CardSize);

// Creates or replaces the file with the data (an empty file without data).
// Reports whether the file was written.
bool writeData(const std::optional<base::Data>&, const std::filesystem::path&);

// The pair of export files of one format and size for a project.
struct CardExportPair {
    std::filesystem::path frontPath;
    std::filesystem::path backPath;
    // Both files existed and were left as they were ("OLDIMAGE").
    bool reused { false };
};

struct CardExportRequest {
    std::filesystem::path projectFolder;
    CardImageFormat format { CardImageFormat::PNG };
    CardSize size { CardSize::US };
    // Each side is painted on the card background its folder stores; this
    // colour goes under a side that stores none (a folder holding only its
    // flat picture). None leaves such a side's canvas transparent.
    std::optional<gfx::Color> background;
};

// Makes sure both export files exist: reuses them when both do (logging
// "OLDIMAGE"), else renders both sides from their flat.png and writes them,
// front first. None when a side could not be read, drawn or written.
std::optional<CardExportPair> prepareCardExportPair(const CardExportRequest&);

// Both export images read back from their files, with the files' bytes as
// stored (PNG or JPEG); none when either is missing or unreadable.
struct CardExportImages {
    gfx::Image front;
    gfx::Image back;
    base::Data frontFile;
    base::Data backFile;
    // The files' names without extension ("businessCardFront", …): what a
    // share saves them as.
    std::string frontName;
    std::string backName;
};
std::optional<CardExportImages> readCardExportPair(const CardExportPair&);

} // namespace ornivel
