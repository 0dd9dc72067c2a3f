// Faults the walker knows of and lets pass, so a walk goes on past them.
#include "tests/walk/KnownFaults.h"

#include "tests/walk/WalkApp.h"

namespace walk {

void allowKnownFaults(testsupport::ScreenChecker& checker, WalkApp& walk)
{
    using testsupport::ScreenFault;
    checker.allow({ ScreenFault::CoversCard, [&walk](const ui::View&) { return walk.cardMovedByPerson(); },
        "the person zoomed or panned the card, which may take it under the editor's controls" });
}

}
