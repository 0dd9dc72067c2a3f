// Faults the walker knows of and lets pass, so a walk goes on past them.
#include "tests/walk/KnownFaults.h"

#include "tests/walk/WalkApp.h"

namespace walk {

void allowKnownFaults(testsupport::ScreenChecker& checker, WalkApp& walk)
{
    using testsupport::ScreenFault;
    checker.allow({ ScreenFault::CoversCard, [&walk](const ui::View&) { return walk.cardMovedByPerson(); },
        "the person zoomed or panned the card, which may take it under the editor's controls" });
    for (auto fault : { ScreenFault::OutsideWindow, ScreenFault::CoversCard, ScreenFault::ControlCoversControl })
        checker.allow({ fault, [&walk](const ui::View&) { return walk.hasTurned(); },
            "after a tablet turns, screens keep places from the other orientation: a toast shown before the turn stays "
            "where it stood, the settings' animation band keeps the old width, the mockup opened from a turned picker "
            "leaves a picture below the window, a panel waiting off the right edge shows; and the mockup's \"Logo\" "
            "opens the photos over an editor waiting off the window's right edge, its undo and zoom row outside it",
            true });
}

}
