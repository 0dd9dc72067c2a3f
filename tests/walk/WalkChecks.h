#pragma once

// Everything a walk checks, in the order it matters: the screen after each
// step, one panel at a time over the editor's menu, nothing lost over a
// restart, the round trip after Save, nothing kept after an editor closes,
// undo back to the opening, and the exports. It also notes the screens the
// walk reached.

#include "tests/walk/ExportCheck.h"
#include "tests/walk/KeptCheck.h"
#include "tests/walk/LostCheck.h"
#include "tests/walk/PanelCheck.h"
#include "tests/walk/RoundTripCheck.h"
#include "tests/walk/ScreenCheck.h"
#include "tests/walk/UndoCheck.h"
#include "tests/walk/WalkStep.h"

#include <set>
#include <string>

namespace walk {

class WalkChecks {
public:
    WalkChecks(WalkApp&, Faults&);

    void beforeStep(const Step&);
    void afterStep(const Step&);
    void beforeRestart() { m_lost.beforeRestart(); }
    void afterRestart();
    void undoAndRedoAll() { m_undo.undoAndRedoAll(); }
    // The screen now, at a pixel a point: the one the screen check read
    // when nothing changed since, as after most steps.
    gfx::Image screenNow();

    const std::set<std::string>& reached() const { return m_reached; }
    std::vector<std::string> knownFaultsSeen() const { return m_screen.knownFaultsSeen(); }

private:
    WalkApp& m_walk;
    Faults& m_faults;
    ScreenCheck m_screen;
    PanelCheck m_panels;
    LostCheck m_lost;
    RoundTripCheck m_roundTrip;
    KeptCheck m_kept;
    UndoCheck m_undo;
    ExportCheck m_exports;
    std::set<std::string> m_reached;
};

}
