#include "app/QVDrawingsViewController.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "storage/AutosaveCopy.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"

#include <array>

// The start-up jobs that change the drawings folder (taking up an autosave
// copy, discarding an unfinished wizard project, removing what is not a
// project) run one after another on one serial queue, so none of them looks
// at a project folder while another is changing it, and a project both named
// as autosaved and as unfinished is first restored and then discarded.

namespace {

namespace fs = std::filesystem;

bool holdsLayerList(const fs::path& side)
{
    return base::FileManager::defaultManager().fileExists(side / "layers.txt");
}

// Any side, whole or half-written, that a repair could bring back.
bool holdsSideData(const fs::path& project)
{
    for (auto side : { "Front", "Back" }) {
        for (auto suffix : { "", "_bak", "_new" }) {
            if (holdsLayerList(project / (std::string(side) + suffix)))
                return true;
        }
    }
    return false;
}

// The editor keeps its layer thumbnails here between openings; it is its
// own to remove, not something the user put there.
bool isEditorWorkFolder(const std::string& name)
{
    return name == "layerPreview";
}

bool isAutosaveEntry(const std::string& name)
{
    // The copy and the folders it is written through while it is swapped in.
    return name.rfind(cardpaths::kAutosaveFolderName, 0) == 0;
}

}

std::shared_ptr<base::DispatchQueue> QVDrawingsViewController::drawingsFolderQueue()
{
    if (!m_drawingsFolderQueue)
        m_drawingsFolderQueue = base::DispatchQueue::create("ornivel.gallery.drawings");
    return m_drawingsFolderQueue;
}

void QVDrawingsViewController::performInBackground(std::function<void()> work)
{
    drawingsFolderQueue()->async(std::move(work));
}

void QVDrawingsViewController::scheduleAutosaveRestore()
{
    performInBackground([self = self()] { self->restoreAutosaveBackup(); });
}

void QVDrawingsViewController::scheduleUnfinishedProjectRemoval()
{
    performInBackground([self = self()] { self->removeUnfinishedProject(); });
}

void QVDrawingsViewController::restoreAutosaveBackup()
{
    auto& files = base::FileManager::defaultManager();
    auto folder = fs::path(drawingsDirectoryURL());
    if (!files.fileExists(folder))
        return;
    auto name = base::UserDefaults::standard().stringForKey("autosaveNameString");
    if (!name || name->empty())
        return;
    if (!files.fileExists(folder / cardpaths::kAutosaveFolderName))
        return;
    // The copy names its own project and side; it replaces that side only,
    // and goes only once it is in place. A copy that is not whole stays out.
    autosavecopy::restore();
}

void QVDrawingsViewController::removeUnfinishedProject()
{
    auto& files = base::FileManager::defaultManager();
    auto folder = drawingsDirectoryURL();
    if (!files.fileExists(folder))
        return;
    auto& defaults = base::UserDefaults::standard();
    auto name = defaults.stringForKey("projectNameString");
    if (!name || name->empty())
        return;
    auto path = folder + "/" + *name;
    base::log("projectNameString " + path);
    // The name comes from stored settings: it may only name a project folder.
    if (!cardpaths::isSafeFolderName(*name))
        return;
    if (files.fileExists(path)) {
        (void)files.removeItem(path);
        defaults.setString("", "projectNameString");
        defaults.synchronize();
    }
}

void QVDrawingsViewController::cleanupOrphanedDrawings()
{
    // Waits for the queued recovery, then works on the calling thread's turn.
    drawingsFolderQueue()->sync([this] {
        auto& files = base::FileManager::defaultManager();
        auto folder = fs::path(drawingsDirectoryURL());
        if (!files.fileExists(folder))
            return;
        auto entries = files.contentsOfDirectory(folder);
        if (!entries) {
            base::log(entries.error().localizedDescription());
            return;
        }
        for (auto& name : *entries) {
            auto path = folder / name;
            if (isAutosaveEntry(name))
                continue;
            if (files.isDirectory(path)) {
                // A save cut short leaves its last whole side beside the
                // side folder: put it back rather than lose the project.
                for (auto side : { "Front", "Back" })
                    CardSideFolder(path / side).repair();
                if (holdsLayerList(path / "Front") || holdsSideData(path))
                    continue;
            }
            // Empty folders are what an interrupted creation leaves; anything
            // else removed here is named, so the user knows where it went.
            bool worthNaming = !files.isDirectory(path);
            if (!worthNaming && !isEditorWorkFolder(name)) {
                auto inside = files.contentsOfDirectory(path);
                worthNaming = inside && !inside->empty();
            }
            if (worthNaming)
                noteSkippedItem(name + " (not a card project; removed from the projects folder)");
            (void)files.removeItem(path);
        }
    });
}
