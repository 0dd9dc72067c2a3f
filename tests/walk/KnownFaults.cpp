// Faults the walker knows of and lets pass, so a walk goes on past them.
#include "tests/walk/KnownFaults.h"

#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"
#include "editor/QVDrawingViewController.h"
#include "tests/walk/WalkApp.h"

namespace walk {

namespace {

// The view is the card of the editor shown or its backdrop, or lies on them:
// what the card's scroll view holds.
bool inTheCardsScrollView(const ui::View& view, WalkApp& walk)
{
    auto editor = walk.shownEditor();
    auto scroll = editor ? editor->zoom().projectScrollView() : nullptr;
    return scroll && &view != scroll.get() && view.isDescendant(*scroll);
}

// The view is on the card of the editor shown: a layer, the frame around
// the chosen one with its handles, the layer's buttons.
bool onTheCard(const ui::View& view, WalkApp& walk)
{
    auto editor = walk.shownEditor();
    auto card = editor ? editor->panels().layerContainerViewMain() : nullptr;
    return card && &view != card.get() && view.isDescendant(*card);
}

}

void allowKnownFaults(testsupport::ScreenChecker& checker, WalkApp& walk)
{
    using testsupport::ScreenFault;
    checker.allow({ ScreenFault::CoversCard, [&walk](const ui::View&) { return walk.cardMovedByPerson(); },
        "the person zoomed or panned the card, which may take it under the editor's controls" });
    // Zooming in has no bound, and the scroll view that shows the card does
    // not clip it (its shadow shows): the window's edge cuts the card.
    checker.allow({ ScreenFault::OutsideWindow, [&walk](const ui::View& view) { return walk.cardMovedByPerson() && inTheCardsScrollView(view, walk); },
        "the person zoomed or panned the card past the window's edge" });
    // A side saved and opened again keeps its layers as the person left
    // them: the frame of one scaled past the window, chosen again, reaches
    // past the window's edge as the layer does.
    checker.allow({ ScreenFault::OutsideWindow, [&walk](const ui::View& view) { return walk.layersMovedByPersonOnShownSide() && onTheCard(view, walk); },
        "a layer the person dragged or pinched past the window's edge, on a side opened again" });
}

}
