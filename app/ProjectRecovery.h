#pragma once
// The home screen's start-up repairs on one serial folder queue (sides a
// save cut short, the autosave copy, the unfinished project), and what
// start-up left out of the gallery, logged by name and shown once.

#include "app/HomePart.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace base {
class DispatchQueue;
}

namespace ornivel {

class ProjectRecovery : public HomePart {
public:
    using HomePart::HomePart;

    // Puts back sides a save cut short, as a folder job the listing waits for.
    void cleanupOrphanedDrawings();
    // Waits for the folder jobs queued so far, then notes what they left out.
    void waitForFolderJobs();
    void scheduleAutosaveRestore();
    void restoreAutosaveBackup();
    void scheduleUnfinishedProjectRemoval();
    void removeUnfinishedProject();
    void performInBackground(std::function<void()> work);

    // What start-up left out of the gallery (a project whose layer list can't
    // be read, an entry that is no project, settings that could not be read):
    // each is logged by name when found and shown to the user once (app/SkippedItemsReport.cpp).
    void noteSkippedItem(const std::string& item);
    void reportSkippedItems();

private:
    // The serial queue of the jobs that change the drawings folder at start.
    std::shared_ptr<base::DispatchQueue> drawingsFolderQueue();

    std::shared_ptr<base::DispatchQueue> m_drawingsFolderQueue;
    // What the folder jobs left out, touched only on the folder queue.
    std::vector<std::string> m_folderJobSkips;
    size_t m_skippedItemsReported { 0 };
};

} // namespace ornivel
