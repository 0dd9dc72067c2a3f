// QVDrawingViewController: saving the open card side and its flat preview.
// The editor's views are taken into a snapshot here, on the main thread;
// storage encodes and writes it (finishEditing: in the background).
#include "editor/QVDrawingViewController.h"
#include "editor/CardSideSaving.h"
#include "editor/CardSideWork.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"

#include "editor/CardSideCapture.h"
#include "storage/CardSideStore.h"

#include "platform/ui/ScrollView.h"

namespace {

// The flat preview is rendered from the layer container without the card's
// background colour.
gfx::Image flatPreview(QVDrawingViewController& editor)
{
    auto container = editor.panels().layerContainerView();
    if (!container)
        return {};
    container->setBackgroundColor(gfx::Color::clear());
    return cardsidecapture::renderContainer(*container);
}

}

namespace cardsidesaving {

CardSideSnapshot snapshotForSave(QVDrawingViewController& editor)
{
    if (auto scrollView = editor.zoom().projectScrollView()) {
        scrollView->setScrollEnabled(true);
        scrollView->setMaximumZoomScale(editor.zoom().maximumZoomScale());
        scrollView->setMinimumZoomScale(editor.zoom().minimumZoomScale());
    }
    return cardsidecapture::capture(editor, true);
}

}

base::Result<void> QVDrawingViewController::saveDrawing(bool withFlatImage)
{
    auto snapshot = withFlatImage ? cardsidesaving::snapshotForSave(*this) : cardsidecapture::capture(*this, false);
    return cardsidestore::save(snapshot, drawingID, isFrontCardProject, sideWorkOf(*this).sideFileOperations());
}

gfx::Image QVDrawingViewController::renderCardImage()
{
    auto container = panels().layerContainerView();
    return container ? cardsidecapture::renderContainer(*container) : gfx::Image {};
}

void QVDrawingViewController::saveCardSide(bool notifyFinished)
{
    // Only the flat preview is written here: no layer list, no layer files.
    cardsidestore::writeFlatImage(flatPreview(*this), drawingID, isFrontCardProject);
    auto opener = delegate.lock();
    if (!opener)
        return;
    if (notifyFinished)
        opener->finishProjectCreating();
    else
        opener->continueProjectCreating();
}
