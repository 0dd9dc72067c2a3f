#pragma once

// The autosave copy of the open side: the first change to the side after it
// was opened or saved, and every seventh layer-changing action, take it
// shortly after (so a program killed before any save keeps that work; the
// first change is noted when the side's flags are set, not polled for),
// leaving for the background (or closing the window) writes it at once
// whenever the person changed anything, and the end of editing removes it;
// an ended card is never copied again.

#include "editor/HeldPart.h"
#include "storage/CardSideSnapshot.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ornivel {

struct CardSideState;
class EditorCardSide;

class EditorAutosave : public std::enable_shared_from_this<EditorAutosave> {
public:
    // `side` is the card side's state: which side is copied, and whether the
    // person changed it since it was opened or saved (typed text, a colour,
    // an opacity or a move not yet confirmed count too, though they are no
    // counted action). It outlives the part, which watches its flags.
    // `cardSide` is the part whose views the copy is read from (a snapshot,
    // flat preview included), once its saves and opens are done.
    EditorAutosave(CardSideState& side, HeldPart<EditorCardSide> cardSide);
    ~EditorAutosave();
    EditorAutosave(const EditorAutosave&) = delete;
    EditorAutosave& operator=(const EditorAutosave&) = delete;

    // One layer-changing action; every seventh schedules the copy.
    void scheduleAutosave();
    // Reads the views into a snapshot and writes the copy in the background.
    void performAutosave();
    // Writes the copy before returning when the person changed the side.
    void saveAutosaveNow();
    // Editing ends: the copy goes (one kept for another card is named for the next start).
    void removeAutosaveBackup();
    // A side is being opened: copies may be taken again, the first change
    // to it among them.
    void resumeForOpening();

    // The layer-changing actions since the last copy.
    int64_t autosaveCount() const { return m_autosaveCount; }
    void setAutosaveCount(int64_t count)
    {
        m_autosaveCount = count;
        noteChange();
    }

private:
    void keepChangedCard() const;
    // What the first change's copy depends on may have changed (a flag of
    // the side set, the count moved, an opening ended): the side is looked
    // at once more at the end of this turn of the main run loop.
    void noteChange();
    // The side changed since it was opened or saved, and no copy was taken
    // for that change yet: the copy is due shortly.
    void copyFirstChange();
    void scheduleCopy(double delay);

    // The side is still being read in: it holds nothing of the user's yet.
    bool sideStillOpening() const;
    CardSideSnapshot sideSnapshot() const;

    CardSideState& m_side;
    HeldPart<EditorCardSide> m_cardSide;
    int64_t m_autosaveCount { 0 };
    // Set when editing ends and the copy is removed: a copy pass still
    // waiting on the main queue then writes nothing, so a discarded card is
    // not brought back by the next start.
    bool m_editingEnded { false };
    // A copy was scheduled for the side's first change; cleared when the
    // side holds no change again (a save).
    bool m_firstChangeCopied { false };
    // Changes are noted from the first opening on.
    bool m_noting { false };
    // A change noted this turn: the look at the side at its end.
    uint64_t m_endOfTurnLook { 0 };
    // A change noted while the side was still opening waits for the opening.
    bool m_waitingForOpening { false };
};

} // namespace ornivel
