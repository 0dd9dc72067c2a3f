// QVDrawingViewController: saving the open card side, its flat preview, and
// the ends of editing.
#include "editor/QVDrawingViewController.h"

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
#include "platform/ui/ScrollView.h"

namespace {

void endTextEditing(QVDrawingViewController& editor)
{
    if (auto label = editor.currentlyEditingLabel) {
        if (label->labelTextView)
            label->labelTextView->resignFirstResponder();
        label->setUserInteractionEnabled(false);
        editor.currentlyEditingLabel.reset();
    }
}

}

void QVDrawingViewController::finishEditing()
{
    base::log(std::string("didUserMakeChanges ") + (didUserMakeChanges ? "true" : "false"));
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    endTextEditing(*this);
    if (didUserMakeChanges)
        saveDrawing(true);
    removeAutosaveBackup();
}

void QVDrawingViewController::saveDrawing(bool withFlatImage)
{
    if (!cardpaths::isSafeFolderName(drawingID)) {
        base::log("The card side has no project folder name; nothing was saved");
        return;
    }
    auto side = cardpaths::cardSideFolder(drawingID, isFrontCardProject);
    if (withFlatImage) {
        if (auto scrollView = projectScrollView.lock()) {
            scrollView->setScrollEnabled(true);
            scrollView->setMaximumZoomScale(maximumZoomScale);
            scrollView->setMinimumZoomScale(minimumZoomScale);
        }
    }
    auto snapshot = cardsidecapture::capture(*this, withFlatImage);
    // The side is written whole beside the old one and swapped in, so a crash
    // at any point leaves one complete side.
    if (auto written = CardSideFolder(side).write(snapshot.files(CardSideSnapshot::Purpose::Save, side)); !written)
        base::log("The card side could not be saved: " + written.error().localizedDescription());
}

void QVDrawingViewController::renderFlatImageFile()
{
    if (auto scrollView = projectScrollView.lock()) {
        scrollView->setScrollEnabled(true);
        scrollView->setMaximumZoomScale(maximumZoomScale);
        scrollView->setMinimumZoomScale(minimumZoomScale);
    }
    auto container = layerContainerView.lock();
    if (!container || !cardpaths::isSafeFolderName(drawingID))
        return;
    container->setBackgroundColor(gfx::Color::clear());
    writeFlatImage(cardpaths::cardSideFolder(drawingID, isFrontCardProject) / std::string(cardpaths::kFlatImageFileName));
}

void QVDrawingViewController::writeFlatImage(const std::filesystem::path& url)
{
    auto container = layerContainerView.lock();
    if (!container)
        return;
    auto png = cardsidecapture::renderContainer(*container).pngData();
    if (png.empty())
        return;
    (void)base::FileManager::defaultManager().writeData(png, url, true);
}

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

void QVDrawingViewController::endEditingForQuickAction()
{
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    base::DispatchQueue::main().async([weak = weakEditor()] {
        auto self = weak.lock();
        if (!self)
            return;
        // Changes since the last save are saved, not dropped with the copy.
        if (self->didUserMakeChanges) {
            self->finishEditing();
        } else {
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
