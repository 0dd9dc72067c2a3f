// The home screen's start-up repairs on the drawings folder's serial queue: autosave restore, unfinished and orphaned projects.
#include "app/ProjectRecovery.h"

#include "app/QVDrawingsViewController.h"

#include "app/ProjectEntries.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "storage/AutosaveCopy.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideFolder.h"
#include "storage/UnfinishedProject.h"

#include <exception>
#include <new>
#include <optional>
#include <utility>

// The start-up jobs that change the drawings folder (taking up an autosave
// copy, discarding an unfinished wizard project, putting back a side a save
// cut short) run one after another on one serial queue, so none of them looks
// at a project folder while another is changing it, and a project both named
// as autosaved and as unfinished is first restored and then discarded. They
// delete nothing the app did not make: what is no project stays where it is.
// Each project is worked on behind its own boundary: whatever fails in one
// (running out of memory included) is logged, and the others go on.

namespace ornivel {
namespace {

namespace fs = std::filesystem;

// Runs `work` for one item; a failure inside is logged with the item's name
// and goes no further. The message, when there was one.
template<typename Work>
std::optional<std::string> withinBoundary(const std::string& item, Work work)
{
    std::string failure;
    try {
        work();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        failure = "it needs more memory than reading a card may take";
    } catch (const std::exception& error) {
        failure = error.what();
    }
    base::log("Start-up could not finish with " + item + ": " + failure);
    return failure;
}

}

std::shared_ptr<base::DispatchQueue> ProjectRecovery::drawingsFolderQueue()
{
    if (!m_drawingsFolderQueue)
        m_drawingsFolderQueue = base::DispatchQueue::create("ornivel.gallery.drawings");
    return m_drawingsFolderQueue;
}

void ProjectRecovery::performInBackground(std::function<void()> work)
{
    drawingsFolderQueue()->async(std::move(work));
}

void ProjectRecovery::scheduleAutosaveRestore()
{
    performInBackground([self = self()] { self->recovery().restoreAutosaveBackup(); });
}

void ProjectRecovery::scheduleUnfinishedProjectRemoval()
{
    performInBackground([self = self()] { self->recovery().removeUnfinishedProject(); });
}

void ProjectRecovery::restoreAutosaveBackup()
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
    // and goes only once it is in place. A copy that is not whole stays out,
    // and one that can't be read at all stays on disk.
    (void)withinBoundary("the autosave copy", [] { (void)autosavecopy::restoreAtStart(); });
}

void ProjectRecovery::removeUnfinishedProject()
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
    // Only a project the wizard marked as its own is removed; a name older
    // versions left behind, or one from settings copied over, removes nothing.
    if (projectentries::isPlainFolder(path) && unfinishedproject::isMarked(path))
        (void)files.removeItem(path);
    else if (files.fileExists(path))
        base::log("The card " + *name + " is named as unfinished but not marked so by the wizard; it is kept");
    defaults.setString("", "projectNameString");
    defaults.synchronize();
}

void ProjectRecovery::cleanupOrphanedDrawings()
{
    // Off the main thread: the first frame shows no card, and reading every
    // project's layer list held it back. The listing waits for this.
    performInBackground([self = self()] {
        auto& files = base::FileManager::defaultManager();
        auto folder = fs::path(self->drawingsDirectoryURL());
        if (!files.fileExists(folder))
            return;
        auto entries = files.contentsOfDirectory(folder);
        if (!entries) {
            base::log(entries.error().localizedDescription());
            return;
        }
        for (auto& name : *entries) {
            auto path = folder / name;
            if (projectentries::isAutosaveEntry(name))
                continue;
            if (projectentries::isEditorWorkFolder(name)) {
                (void)files.removeItem(path);
                continue;
            }
            // A save cut short leaves its last whole side beside the side
            // folder: put it back rather than lose the project. Only in a
            // real folder: through a link it would change files elsewhere.
            if (!projectentries::isPlainFolder(path))
                continue;
            auto failure = withinBoundary(name, [&] {
                for (auto side : { "Front", "Back" })
                    CardSideFolder(path / side).repair();
            });
            if (failure)
                self->recovery().m_folderJobSkips.push_back("the card " + name + " (" + *failure + "; its folder is kept)");
        }
    });
}

void ProjectRecovery::waitForFolderJobs()
{
    std::vector<std::string> skipped;
    drawingsFolderQueue()->sync([this, &skipped] { skipped = std::exchange(m_folderJobSkips, {}); });
    for (auto& item : skipped)
        noteSkippedItem(item);
}

} // namespace ornivel
