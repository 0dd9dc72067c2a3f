#pragma once

// The editor's bars, dressed once at start-up: the checkerboard behind the
// card, the top row, the bottom menu and its tabs, the undo/redo/zoom row
// and the QR button over the card.

#include "editor/PanelsRole.h"

namespace ornivel {

class EditorBars : public PanelsRole {
public:
    using PanelsRole::PanelsRole;

    void prepareEditorBars();
};

} // namespace ornivel
