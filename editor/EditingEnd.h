#pragma once

// The ends of editing a card side: saving what changed and removing the
// autosave copy, the quick action's way out, and dropping a card that was
// never edited.

#include "editor/CardSideRole.h"

#include <functional>

namespace base {
class Error;
}

namespace ornivel {

class EditingEnd : public CardSideRole {
public:
    using CardSideRole::CardSideRole;

    // Saves the side when it changed (in the background) and removes the
    // autosave copy, then tells `whenDone` whether editing may end. A failed
    // save tells the user why and keeps the copy.
    void finishSide(std::function<void(bool saved)> whenDone = {});
    void removeSide();
    // The person saved the card with Save: start-up never removes it as the
    // wizard's unfinished card.
    void keepCard();
    void endEditingForQuickAction();
    // Asks before leaving without saving; leaving drops a never-saved card
    // and the autosave copy.
    void confirmExitWithoutSaving();

private:
    // The opener closes the editor, and whatever the editor presents closes with it.
    void leaveEditor();
    void saveAndEnd(std::function<void(bool)> whenDone);
    void reportFailedSave(const base::Error&);
};

} // namespace ornivel
