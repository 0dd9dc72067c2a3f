// The walker's check that a card which reached the editor is still in the gallery after a restart, unless it was the wizard's untouched card in the making.
#include "tests/walk/LostCheck.h"

#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "storage/UnfinishedProject.h"
#include "tests/walk/Touchables.h"
#include "tests/walk/WalkApp.h"
#include "tests/walk/WalkFaults.h"

#include <algorithm>
#include <filesystem>

namespace walk {

// Remembers the cards that reached the editor and looks for them in the gallery after a restart.
// beforeStep and afterStep go around each step: the first notes the listed cards when a tap
// confirms a deletion, the second uses that list to forget the cards the walk deleted itself.
// beforeRestart must run while the project folders are still as the walk left them, and
// afterRestart once the gallery can be listed again. The kept and changed sets live on across
// restarts.
void LostCheck::beforeStep(const Step& step)
{
    m_listedBeforeDelete.reset();
    auto home = m_walk.home();
    if (step.kind != StepKind::Tap || !home || !home->deleteYESButton)
        return;
    // The tap may land on a view inside the button, so its descendants count as the button.
    auto hit = viewTappedAt(step.numbers.at(0), step.numbers.at(1));
    if (hit && (hit == home->deleteYESButton || hit->isDescendant(*home->deleteYESButton)))
        m_listedBeforeDelete = m_walk.app().listedProjects();
}

void LostCheck::afterStep()
{
    if (auto editor = m_walk.shownEditor(); editor && !editor->sideState().drawingID.empty()) {
        auto& side = editor->sideState();
        m_kept.insert(side.drawingID);
        // Changes count only once the project is no longer new. A card entered here stays changed
        // even if a later step finds the flag cleared; only deletion takes it out.
        if (side.didUserMakeChanges && !side.isNewProject)
            m_changed.insert(side.drawingID);
    }
    if (!m_listedBeforeDelete)
        return;
    m_walk.host().advance(2);
    auto listed = m_walk.app().listedProjects();
    // The tap alone proves nothing: only cards that were listed before and are gone now are
    // forgotten, and one still listed must survive the next restart.
    for (auto& project : *m_listedBeforeDelete)
        if (std::find(listed.begin(), listed.end(), project) == listed.end()) {
            m_kept.erase(project);
            m_changed.erase(project);
        }
    m_listedBeforeDelete.reset();
}

void LostCheck::beforeRestart()
{
    // Read before quitting, because start-up may remove an unfinished project's folder and its
    // mark with it.
    m_unfinished.clear();
    for (auto& project : m_kept)
        if (unfinishedproject::isMarked(JourneyApp::drawingsFolder() / project))
            m_unfinished.insert(project);
}

void LostCheck::afterRestart()
{
    auto listed = m_walk.app().listedProjects();
    std::string lost;
    for (auto& project : m_kept) {
        if (std::find(listed.begin(), listed.end(), project) != listed.end())
            continue;
        // Untouched in the making: start-up may remove it.
        if (m_unfinished.contains(project) && !m_changed.contains(project))
            continue;
        std::error_code error;
        // Only words the message: it tells a card missing from the list from one missing on disk.
        bool onDisk = std::filesystem::exists(JourneyApp::drawingsFolder() / project, error);
        lost += " " + project + (m_changed.contains(project) ? " (changed in the editor)" : "")
            + (onDisk ? " (its folder is there)" : " (its folder is gone)");
    }
    // Forgotten whether or not start-up removed them, so a later restart does not report them.
    // Reaching the editor again puts them back.
    for (auto& project : m_unfinished)
        if (!m_changed.contains(project))
            m_kept.erase(project);
    if (!lost.empty())
        m_faults.add("lost: card", "cards that reached the editor are not in the gallery after the program started again:" + lost);
}

}
