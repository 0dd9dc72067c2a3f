// QVDrawingViewController: saving the open card side, its flat preview, and
// the ends of editing.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorZoom.h"

#include "storage/AutosaveCopy.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideCapture.h"
#include "storage/CardSideFolder.h"
#include "storage/QVDrawingLayer.h"

#include "editor/text/QVStickerLabelView.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/ScrollView.h"

namespace {

// Ends an editing session on a card side and stores the result. A save captures the views into a
// snapshot, encodes it to files and hands them to CardSideFolder, which replaces the side as a
// whole. The order at the end is fixed: text editing stops, the save runs, and the autosave copy
// goes only once that save has succeeded or nothing had changed. The flat preview can also be
// rendered and written alone, straight into the side's folder. Paths come from drawingID and
// isFrontCardProject, and only after isSafeFolderName has accepted the ID.
void endTextEditing(QVDrawingViewController& editor)
{
    if (auto label = editor.currentlyEditingLabel) {
        if (label->labelTextView)
            label->labelTextView->resignFirstResponder();
        label->setUserInteractionEnabled(false);
        // With the pointer cleared, a second call finds no label and does nothing.
        editor.currentlyEditingLabel.reset();
    }
}

}

// Returns false only when there were changes and saving them failed; the caller must then keep the
// editor open. Without changes it skips the save and still returns true.
bool QVDrawingViewController::finishEditing()
{
    base::log(std::string("didUserMakeChanges ") + (didUserMakeChanges ? "true" : "false"));
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    // Must come before saveDrawing, so that the label has left editing when the capture reads the
    // views.
    endTextEditing(*this);
    if (didUserMakeChanges) {
        if (auto saved = saveDrawing(true); !saved) {
            // The edits are still on screen and in the autosave copy: both
            // stay, and the user learns why, so nothing is lost unannounced.
            saveFailureAlert = kit::StyledAlertView::create();
            saveFailureAlert->show(kit::StyledAlertStyle::Error, "The card could not be saved",
                saved.error().localizedDescription()
                    + "\nYour changes stay open here, and the card as last saved is unchanged.",
                "OK");
            return false;
        }
    }
    // Reached only when the edits are stored or there were none; until then the autosave copy is
    // the only one of them on disk.
    removeAutosaveBackup();
    return true;
}

// Captures, encodes and writes in one call and hands the result back. A failure is logged here but
// not shown: telling the user is left to the caller, as finishEditing does with its alert.
base::Result<void> QVDrawingViewController::saveDrawing(bool withFlatImage)
{
    if (!cardpaths::isSafeFolderName(drawingID)) {
        base::log("The card side has no project folder name; nothing was saved");
        return base::Error::withDescription("Ornivel", 1, "The card has no project folder to be saved in.");
    }
    auto side = cardpaths::cardSideFolder(drawingID, isFrontCardProject);
    if (withFlatImage) {
        if (auto scrollView = projectScrollView.lock()) {
            scrollView->setScrollEnabled(true);
            scrollView->setMaximumZoomScale(zoom().maximumZoomScale());
            scrollView->setMinimumZoomScale(zoom().minimumZoomScale());
        }
    }
    // From here on the write depends on the snapshot alone, not on the views.
    auto snapshot = cardsidecapture::capture(*this, withFlatImage);
    // The side is written whole beside the old one and swapped in, so a crash
    // at any point leaves one complete side.
    auto written = CardSideFolder(side, sideFileOperations).write(snapshot.files(CardSideSnapshot::Purpose::Save, side));
    if (!written)
        base::log("The card side could not be saved: " + written.error().localizedDescription());
    return written;
}

// Refreshes only the preview of a side whose folder is already there; saveCardSideFlatImage is the
// variant that creates the folder first. The layer files are not touched.
void QVDrawingViewController::renderFlatImageFile()
{
    if (auto scrollView = projectScrollView.lock()) {
        scrollView->setScrollEnabled(true);
        scrollView->setMaximumZoomScale(zoom().maximumZoomScale());
        scrollView->setMinimumZoomScale(zoom().minimumZoomScale());
    }
    auto container = layerContainerView.lock();
    if (!container || !cardpaths::isSafeFolderName(drawingID))
        return;
    // Set before the render, so that the container's own background colour is not painted into the
    // picture.
    container->setBackgroundColor(gfx::Color::clear());
    writeFlatImage(cardpaths::cardSideFolder(drawingID, isFrontCardProject) / std::string(cardpaths::kFlatImageFileName));
}

void QVDrawingViewController::writeFlatImage(const std::filesystem::path& url)
{
    auto container = layerContainerView.lock();
    if (!container)
        return;
    // An empty encoding returns before the write, so an earlier preview stays instead of being
    // replaced by an empty file.
    auto png = cardsidecapture::renderContainer(*container).pngData();
    if (png.empty())
        return;
    (void)base::FileManager::defaultManager().writeData(png, url, true);
}

// Gives an empty image once the container view is gone, so callers must test the result before
// using it.
gfx::Image QVDrawingViewController::renderCardImage()
{
    auto container = layerContainerView.lock();
    return container ? cardsidecapture::renderContainer(*container) : gfx::Image {};
}

void QVDrawingViewController::saveCardSideFlatImage()
{
    auto container = layerContainerView.lock();
    if (!container || !cardpaths::isSafeFolderName(drawingID))
        return;
    container->setBackgroundColor(gfx::Color::clear());
    auto side = cardpaths::cardSideFolder(drawingID, isFrontCardProject);
    (void)base::FileManager::defaultManager().createDirectory(side, true);
    writeFlatImage(side / std::string(cardpaths::kFlatImageFileName));
}

// Writes the preview only; the layer list and layer files are the work of saveDrawing. The
// delegate is looked up after the write, so the preview is stored even when nobody is left to be
// told.
void QVDrawingViewController::saveCardSide(bool notifyFinished)
{
    saveCardSideFlatImage();
    auto opener = delegate.lock();
    if (!opener)
        return;
    if (notifyFinished)
        opener->finishProjectCreating();
    else
        opener->continueProjectCreating();
}

void QVDrawingViewController::deleteCurrentDrawing()
{
    if (!cardpaths::isSafeFolderName(drawingID))
        return;
    (void)base::FileManager::defaultManager().removeItem(cardpaths::cardSideFolder(drawingID, isFrontCardProject));
}

// The flag is cleared at once, the rest runs in a later turn of the main queue. The weak reference
// lets the editor go away in between, in which case nothing more happens.
void QVDrawingViewController::endEditingForQuickAction()
{
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    base::DispatchQueue::main().async([weak = weakEditor()] {
        auto self = weak.lock();
        if (!self)
            return;
        // Changes since the last save are saved, not dropped with the copy;
        // a save that fails keeps the editor open.
        if (self->didUserMakeChanges) {
            // finishEditing has already shown the alert; returning here skips the dismissal, which
            // would take the unsaved edits off the screen.
            if (!self->finishEditing())
                return;
        } else {
            // Only a new drawing without changes loses its folder; an existing card opened and
            // left unchanged keeps its stored side.
            if (self->isNewDrawing) {
                base::RunLoop::main().perform(self, "deleteCurrentDrawing", 0.1, [weak = self->weakEditor()] {
                    if (auto editor = weak.lock())
                        editor->deleteCurrentDrawing();
                });
            }
            self->removeAutosaveBackup();
        }
        self->dismissEditView();
        if (self->presentedViewController())
            self->dismiss(true);
    });
}
