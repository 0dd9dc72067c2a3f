#pragma once

#include "platform/base/UUID.h"
#include "storage/CardArchives.h"
#include "storage/CardSideReader.h"
#include "storage/QVDrawingLayer.h"
#include "storage/TextLabelAttributes.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace wizardtest {

// Writes the premade "Empty Project" a new card is copied from: each side a
// list of placeholder layers that the card editor fills from the chosen
// layout (a wallpaper, the front's logo, the back's QR code, and one text
// layer a line, its label reading the line's placeholder name). Written in
// the card format through the storage code, into `resources`, a resource
// folder that is searched first.
inline void writePlaceholderPremadeProject(const std::filesystem::path& resources)
{
    namespace fs = std::filesystem;
    auto project = resources / "Logo Preview Projects" / "Empty Project";
    auto write = [](const fs::path& path, const base::Data& data) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    };
    struct Side {
        const char* folder;
        std::vector<const char*> pictures;
        std::vector<const char*> lines;
    };
    const Side sides[] = {
        { "Front", { "Wallpaper", "Vector" }, { "company", "slogan" } },
        { "Back", { "Wallpaper", "QR" }, { "name", "title", "telephone", "location", "email", "url", "extra" } },
    };
    for (const auto& side : sides) {
        std::vector<std::shared_ptr<QVDrawingLayer>> records;
        auto record = [&](const char* kind) {
            auto layer = std::make_shared<QVDrawingLayer>();
            layer->layerID = base::UUID().uuidString();
            layer->layerName = kind;
            layer->visible = true;
            records.push_back(layer);
            return layer;
        };
        for (auto kind : side.pictures)
            record(kind);
        for (auto line : side.lines) {
            auto layer = record("Text");
            TextLabelAttributes label;
            label.viewBounds = { 0, 0, 300, 60 };
            label.labelBounds = { 0, 0, 300, 60 };
            label.viewCenter = { 150, 30 };
            label.text = line;
            label.fontName = "Helvetica";
            label.fontSize = 20;
            write(project / side.folder / cardside::labelArchiveName(layer->layerID), label.archivedData().value());
        }
        write(project / side.folder / "layers.txt", cardarchives::archiveLayerList(records).value());
    }
}

}
