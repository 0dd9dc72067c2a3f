#pragma once

#include "storage/StorageFileOperations.h"

#include <filesystem>
#include <string>

// What one entry of the drawings folder is, for the gallery: a card to list,
// something of the app's own, or something to leave where it is and name.
// Nothing here changes the disk.
namespace ornivel {
namespace projectentries {

enum class Kind {
    Card,          // listed
    RebuiltCard,   // listed; its front list is missing or damaged and opens rebuilt from the layer files
    AppOwn,        // the autosave copy, the editor's thumbnails, the wizard's card in the making: not listed, not named
    Empty,         // an empty folder (an interrupted creation): not listed, not named
    LeftOut,       // not listed, kept, named with `reason`
};

struct Entry {
    Kind kind { Kind::LeftOut };
    // For LeftOut: what the start notice and the log say, after the name.
    std::string reason;
    // For LeftOut: a folder with card sides, named as a card.
    bool isCard { false };

    // How the start notice names it.
    std::string describe(const std::string& name) const;
};

// Reads as little as tells the kind: the front's layer list, and names of
// files. Any failure while reading (memory running out included) makes the
// entry LeftOut with the failure as its reason.
Entry classify(const std::filesystem::path& drawings, const std::string& name, const StorageFileOperations& = StorageFileOperations::system());

// The autosave copy and the folders it is swapped in through.
bool isAutosaveEntry(const std::string& name);
// The editor's layer thumbnails, kept between openings; the app's own to remove.
bool isEditorWorkFolder(const std::string& name);
// A real folder, not a link to one.
bool isPlainFolder(const std::filesystem::path&);

}

} // namespace ornivel
