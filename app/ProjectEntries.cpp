// Telling the entries of the drawings folder apart, one at a time.
#include "app/ProjectEntries.h"

#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"
#include "storage/CardSideReader.h"
#include "storage/UnfinishedProject.h"

#include <exception>
#include <new>

namespace ornivel {
namespace projectentries {

namespace {

namespace fs = std::filesystem;

fs::file_type typeOf(const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type();
}

Entry leftOut(std::string reason)
{
    return { Kind::LeftOut, std::move(reason) };
}

Entry leftOutCard(std::string reason)
{
    return { Kind::LeftOut, std::move(reason), true };
}

Entry classifyFolder(const fs::path& project, const StorageFileOperations& files)
{
    auto front = project / "Front";
    auto back = project / "Back";
    for (auto& side : { front, back }) {
        // Saving swaps side folders by name: through a link it would change
        // files outside the projects folder.
        if (typeOf(side) == fs::file_type::symlink)
            return leftOutCard("its " + side.filename().string() + " folder is a link to another place; it is kept as it is");
    }
    auto list = typeOf(front / std::string(cardpaths::kLayerListFileName));
    if (list != fs::file_type::not_found) {
        if (CardSideFolder::isComplete(front, files))
            return { Kind::Card, {} };
        // A damaged list in a plain file: the layer files rebuild the side when
        // it opens, and nothing is written over it until the person saves.
        if (list == fs::file_type::regular && cardside::holdsLayerFiles(front, files))
            return { Kind::RebuiltCard, {} };
        return leftOutCard("its layer list is damaged; its folder is kept");
    }
    // The list alone is gone: the layer files rebuild it when the card opens,
    // and a whole back side is worth showing on its own.
    if (cardside::holdsLayerFiles(front, files) || CardSideFolder::isComplete(back, files))
        return { Kind::RebuiltCard, {} };
    auto inside = files.contentsOfDirectory(project);
    if (!inside)
        return leftOutCard("its folder can't be read: " + inside.error().localizedDescription());
    if (inside->empty())
        return { Kind::Empty, {} };
    // The wizard's card in the making holds only flat pictures until its
    // sides are saved: the app's own, as long as the wizard's mark is on it.
    if (unfinishedproject::isMarked(project))
        return { Kind::AppOwn, {} };
    if (typeOf(front) == fs::file_type::directory || typeOf(back) == fs::file_type::directory)
        return leftOutCard("it has no layer list and no layer files to rebuild one from; its folder is kept");
    return leftOut("not a card project; it is left in the projects folder");
}

}

std::string Entry::describe(const std::string& name) const
{
    return (isCard ? "the card " : "") + name + " (" + reason + ")";
}

bool isAutosaveEntry(const std::string& name)
{
    return name.rfind(cardpaths::kAutosaveFolderName, 0) == 0;
}

bool isEditorWorkFolder(const std::string& name)
{
    return name == "layerPreview";
}

bool isPlainFolder(const fs::path& path)
{
    return typeOf(path) == fs::file_type::directory;
}

Entry classify(const fs::path& drawings, const std::string& name, const StorageFileOperations& files)
{
    auto path = drawings / name;
    try {
        if (isAutosaveEntry(name) || isEditorWorkFolder(name))
            return { Kind::AppOwn, {} };
        switch (typeOf(path)) {
        case fs::file_type::directory:
            return classifyFolder(path, files);
        case fs::file_type::symlink:
            return leftOut("a link to another place, not a card project; it is left as it is");
        case fs::file_type::not_found:
            return { Kind::Empty, {} };
        default:
            return leftOut("not a card project; it is left in the projects folder");
        }
    } catch (const std::bad_alloc&) {
        return leftOutCard("it needs more memory than reading a card may take; its folder is kept");
    } catch (const std::exception& failure) {
        return leftOutCard(std::string("it could not be read (") + failure.what() + "); its folder is kept");
    }
}

}

} // namespace ornivel
