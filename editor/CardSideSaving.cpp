// CardSideSaving: saving the open card side and its flat preview. The
// views are taken into a snapshot here, on the main thread; storage encodes
// and writes it (finishSide: in the background).
#include "editor/CardSideSaving.h"
#include "editor/ScreenSurroundings.h"
#include "editor/EditorPanels.h"
#include "editor/EditorCardSide.h"
#include "editor/CardLayerStack.h"

#include "editor/CardSideCapture.h"
#include "editor/CardSideWork.h"
#include "editor/EditorZoom.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "storage/CardSideStore.h"

#include "platform/ui/ScrollView.h"

namespace ornivel {

// Gathers what the capture needs from its owners: records and labels from the layer stack, both
// card views from the panels, and the background flag from the side's state.
CardSideSnapshot CardSideSaving::sideSnapshot(bool withFlatImage) const
{
    return cardsidecapture::capture({ .records = layerStack().layers,
                                        .labels = layerStack().labels,
                                        .card = m_parts.panels->layerContainerViewMain(),
                                        .cardLayers = m_parts.panels->layerContainerView(),
                                        .backgroundChosen = m_state.userDidChangeBackgroundColor },
        withFlatImage);
}

// The views are captured before the picture is drawn, because renderFlatImageFile changes the
// scroll view's limits and clears the container's background.
CardSideSnapshot CardSideSaving::snapshotForSave()
{
    auto snapshot = sideSnapshot(false);
    snapshot.flatImage = renderFlatImageFile();
    return snapshot;
}

gfx::Image CardSideSaving::renderFlatImageFile()
{
    auto& zoom = *m_parts.zoom;
    // A missing scroll view only skips this step; the picture is still drawn.
    if (auto scrollView = zoom.projectScrollView()) {
        scrollView->setScrollEnabled(true);
        scrollView->setMaximumZoomScale(zoom.maximumZoomScale());
        scrollView->setMinimumZoomScale(zoom.minimumZoomScale());
    }
    auto container = m_parts.panels->layerContainerView();
    // With no container the snapshot gets an empty image.
    if (!container)
        return {};
    // The container stays clear afterwards; the card's own colour belongs to the main container
    // view, which is not touched here.
    container->setBackgroundColor(gfx::Color::clear());
    return cardsidecapture::renderContainer(*container);
}

// Without the flat image the scroll view and the container's background are left alone. The caller
// gets storage's result and has to handle a failure itself.
base::Result<void> CardSideSaving::saveDrawing(bool withFlatImage)
{
    auto snapshot = withFlatImage ? snapshotForSave() : sideSnapshot(false);
    return cardsidestore::save(snapshot, m_state.drawingID, m_state.isFrontCardProject, m_work->sideFileOperations());
}

// Draws the container as it stands, with whatever background it has at the moment, and changes no
// view.
gfx::Image CardSideSaving::renderCardImage()
{
    auto container = m_parts.panels->layerContainerView();
    return container ? cardsidecapture::renderContainer(*container) : gfx::Image {};
}

void CardSideSaving::saveCardSideFlatImage()
{
    // Only the flat preview is written here: no layer list, no layer files.
    gfx::Image flatPreview;
    if (auto container = m_parts.panels->layerContainerView()) {
        // Same clearing as in renderFlatImageFile, but the zoom limits are not touched on this
        // path.
        container->setBackgroundColor(gfx::Color::clear());
        flatPreview = cardsidecapture::renderContainer(*container);
    }
    cardsidestore::writeFlatImage(flatPreview, m_state.drawingID, m_state.isFrontCardProject);
}

// The preview is handed to storage before the opener is told, and also when there is no opener
// left to tell. The flag picks which of the opener's two steps follows: finishing the project or
// continuing with it.
void CardSideSaving::saveCardSide(bool notifyFinished)
{
    saveCardSideFlatImage();
    auto opener = m_screen.opener();
    if (!opener)
        return;
    if (notifyFinished)
        opener->finishProjectCreating();
    else
        opener->continueProjectCreating();
}

} // namespace ornivel
