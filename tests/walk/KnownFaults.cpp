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
            "after a tablet turns, screens keep places from the other orientation: the layout picker's previews spill "
            "their texts, logos and QR codes out of their cards and its Front and Back titles reach out of the window, "
            "the editor's \"+T\" lies outside the window and its zoom buttons on the card",
            true });
}

}
