#pragma once

// The card side's opening of a saved side: read in the background, then
// turned into layer views and labels on the main thread.

#include "editor/CardSideRole.h"

namespace ornivel {

struct CardSideContents;

class CardSideLoading : public CardSideRole {
public:
    using CardSideRole::CardSideRole;

    // Reads the side in the background and builds its views and labels.
    void readSavedSide();

private:
    void showOpenedSide(const CardSideContents&);
};

} // namespace ornivel
