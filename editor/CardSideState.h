#pragma once

// The card side being edited: which project and side it is, how it came to
// be open, and what has happened to it since. `EditorCardSide` owns the one
// value; the screen and the parts that read or set it hold a reference to it
// (the screen's `sideState()` hands it to openers and tests).

#include <string>

namespace ornivel {

struct CardSideState {
    // The project folder's name; empty until a new drawing names it.
    std::string drawingID;
    bool isFrontCardProject { true };
    // The wizard is making the card (its premade layout fills the side).
    bool isNewProject { false };
    // The drawing was created in this editor and never saved; leaving without
    // saving removes it.
    bool isNewDrawing { false };
    // The card changed since it was opened: closing saves only then.
    bool didUserMakeChanges { false };
    // The person set the card's background (a save keeps it).
    bool userDidChangeBackgroundColor { false };
    // The card's background was already restored from a layer's attributes:
    // only the first restored layer sets it.
    bool setUpBackgroundColor { false };
    // The editor let its views go (`cleanEditView`); the opener drops it.
    bool isCacheCleared { false };
};

} // namespace ornivel
