#pragma once

// The autosave copy of the open side: every seventh layer-changing action
// takes it shortly after, leaving for the background writes it at once, and
// the end of editing removes it; an ended card is never copied again.

#include <cstdint>

class QVDrawingViewController;

class EditorAutosave {
public:
    // The editor owns its autosave; the reference lives as long as the part.
    explicit EditorAutosave(QVDrawingViewController& editor);

    // One layer-changing action; every seventh schedules the copy.
    void scheduleAutosave();
    // Reads the views into a snapshot and writes the copy in the background.
    void performAutosave();
    // Writes the copy before returning when an action is not yet in one.
    void saveAutosaveNow();
    // Editing ends: the copy goes (one kept for another card is named for the next start).
    void removeAutosaveBackup();
    // A side is being opened: copies may be taken again.
    void resumeForOpening() { m_editingEnded = false; }

    // The layer-changing actions since the last copy.
    int64_t autosaveCount() const { return m_autosaveCount; }
    void setAutosaveCount(int64_t count) { m_autosaveCount = count; }

private:
    QVDrawingViewController& m_editor;
    int64_t m_autosaveCount { 0 };
    // Set when editing ends and the copy is removed: a copy pass still
    // waiting on the main queue then writes nothing, so a discarded card is
    // not brought back by the next start.
    bool m_editingEnded { false };
};
