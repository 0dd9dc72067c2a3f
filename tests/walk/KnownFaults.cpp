// Faults the walker knows of and lets pass, so a walk goes on past them.
#include "tests/walk/KnownFaults.h"

#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "tests/walk/WalkApp.h"

namespace walk {

namespace {

// The view is the card of the editor shown, or lies on it.
bool onTheCard(const ui::View& view, WalkApp& walk)
{
    auto editor = walk.shownEditor();
    auto card = editor ? editor->panels().layerContainerViewMain() : nullptr;
    return card && (&view == card.get() || view.isDescendant(*card));
}

}

void allowKnownFaults(testsupport::ScreenChecker& checker, WalkApp& walk)
{
    using testsupport::ScreenFault;
    checker.allow({ ScreenFault::CoversCard, [&walk](const ui::View&) { return walk.cardMovedByPerson(); },
        "the person zoomed or panned the card, which may take it under the editor's controls" });
    // Zooming in has no bound, and the scroll view that shows the card does
    // not clip it (its shadow shows): the window's edge cuts the card.
    checker.allow({ ScreenFault::OutsideWindow, [&walk](const ui::View& view) { return walk.cardMovedByPerson() && onTheCard(view, walk); },
        "the person zoomed or panned the card past the window's edge" });
}

}
