#pragma once

// The autosave copy of the open side: every seventh layer-changing action
// takes it shortly after, leaving for the background (or closing the
// window) writes it at once whenever the person changed anything, and the
// end of editing removes it; an ended card is never copied again.

#include "storage/CardSideSnapshot.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ornivel {

class EditorAutosave : public std::enable_shared_from_this<EditorAutosave> {
public:
    // What the copy is taken of, asked at each copy. The editor owns the
    // part and gives these once.
    struct Surroundings {
        // The side's views read into a snapshot, flat preview included.
        std::function<CardSideSnapshot()> sideSnapshot;
        std::function<std::string()> sideProject;
        std::function<bool()> frontSide;
        // The side is still being read in: it holds nothing of the user's yet.
        std::function<bool()> sideStillOpening;
        // The person changed the side since it was opened or saved: typed
        // text, a colour, an opacity or a move not yet confirmed count too,
        // though they are no counted action.
        std::function<bool()> userChanged;
    };

    explicit EditorAutosave(Surroundings around);

    // One layer-changing action; every seventh schedules the copy.
    void scheduleAutosave();
    // Reads the views into a snapshot and writes the copy in the background.
    void performAutosave();
    // Writes the copy before returning when the person changed the side.
    void saveAutosaveNow();
    // Editing ends: the copy goes (one kept for another card is named for the next start).
    void removeAutosaveBackup();
    // A side is being opened: copies may be taken again.
    void resumeForOpening() { m_editingEnded = false; }

    // The layer-changing actions since the last copy.
    int64_t autosaveCount() const { return m_autosaveCount; }
    void setAutosaveCount(int64_t count) { m_autosaveCount = count; }

private:
    Surroundings m_around;
    int64_t m_autosaveCount { 0 };
    // Set when editing ends and the copy is removed: a copy pass still
    // waiting on the main queue then writes nothing, so a discarded card is
    // not brought back by the next start.
    bool m_editingEnded { false };
};

} // namespace ornivel
