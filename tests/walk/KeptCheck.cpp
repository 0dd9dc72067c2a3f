// The walker's check that a closed editor lets go of its screen, canvas and painting and empties its undo folder.
#include "tests/walk/KeptCheck.h"

#include "editor/QVDrawingViewController.h"
#include "editor/EditorPaintTools.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXPaintingFragment.h"
#include "painting/render/PXCanvas.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

#include <algorithm>
#include <filesystem>

namespace walk {

namespace {

// Follows each editor seen open after a step through weak pointers, so the tracking itself keeps
// nothing alive. afterStep checks and drops the entries whose editor is no longer the current one,
// then adds the current one or refreshes its canvas and painting. checkReleased gives late work
// time to finish before it reports what is still held. The undo folder is shared by the paintings,
// so it is counted only once no editor is tracked.
size_t filesIn(const std::filesystem::path& folder)
{
    std::error_code error;
    size_t count = 0;
    // A folder that cannot be opened sets the error and counts as 0 files.
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

}

void KeptCheck::afterStep()
{
    auto current = m_walk.editor();
    bool closed = false;
    for (auto it = m_tracked.begin(); it != m_tracked.end();) {
        // An expired editor locks to null, and so does the current one when no editor is open. The
        // second test keeps two nulls from matching, which would leave a closed editor tracked and
        // unchecked.
        if (it->editor.lock() == current && current) {
            ++it;
            continue;
        }
        closed = true;
        checkReleased(*it);
        it = m_tracked.erase(it);
    }
    if (current) {
        auto tracked = std::find_if(m_tracked.begin(), m_tracked.end(), [&](auto& entry) { return entry.editor.lock() == current; });
        if (tracked == m_tracked.end())
            tracked = m_tracked.insert(m_tracked.end(), Tracked { current, {}, {}, current->sideState().drawingID });
        // Taken again after each step, so a canvas that comes later or is replaced is followed
        // too. While there is none, the last one seen stays tracked.
        if (auto canvas = current->paintTools().canvas()) {
            tracked->canvas = canvas;
            tracked->painting = canvas->painting();
        }
    }
    // If another editor opened within the same step, the list is not empty and the count is
    // skipped, as the files may belong to that editor.
    if (closed && m_tracked.empty()) {
        px::PXPaintingFragment::waitForPendingWrites();
        if (auto left = filesIn(px::PXPaintingFragment::temporaryFolder()); left > 0)
            m_faults.add("kept: undo files", std::to_string(left) + " undo files of painting stay in "
                    + px::PXPaintingFragment::temporaryFolder().string() + " with no editor open");
    }
}

void KeptCheck::checkReleased(const Tracked& tracked)
{
    // Only an editor still held costs the extra waiting; the three pointers are then looked at
    // afresh below.
    if (!tracked.released()) {
        // What the closing scheduled runs first.
        m_walk.host().advance(3);
        m_walk.host().runUntilIdle();
        px::PXPaintingFragment::waitForPendingWrites();
    }
    std::string held;
    if (!tracked.editor.expired())
        held += " its screen";
    if (!tracked.canvas.expired())
        held += " its canvas";
    if (!tracked.painting.expired())
        held += " its painting";
    if (!held.empty())
        m_faults.add("kept: closed editor", "the closed editor of " + tracked.project + " is still held:" + held);
}

}
