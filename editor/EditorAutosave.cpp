// QVDrawingViewController: when the autosave copy of the open side is taken.
// The views are read into a snapshot on the main thread; storage writes the
// copy on its own serial queue.
#include "editor/QVDrawingViewController.h"

#include "editor/CardSideCapture.h"
#include "editor/CardSideWork.h"
#include "storage/AutosaveCopy.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"

namespace {

// Every seventh layer-changing action writes the copy.
constexpr int64_t kCountedActionsPerCopy = 6;
// The layer files follow the action that triggered the copy by this much.
constexpr double kCopyDelay = 0.2;

}

void QVDrawingViewController::scheduleAutosave()
{
    if (autosaveCount < kCountedActionsPerCopy) {
        ++autosaveCount;
        return;
    }
    autosaveCount = 0;
    base::DispatchQueue::main().asyncAfter(kCopyDelay, [weak = weakEditor()] {
        // Editing may have ended meanwhile (a discarded card): no copy then.
        if (auto self = weak.lock(); self && !self->m_editingEnded)
            self->performAutosave();
    });
}

void QVDrawingViewController::performAutosave()
{
    // A side still being read in has nothing of the user's to copy yet.
    if (sideWork && sideWork->isOpening())
        return;
    auto snapshot = std::make_shared<const CardSideSnapshot>(cardsidecapture::capture(*this, true));
    autosavecopy::writeInBackground(std::move(snapshot), autosavecopy::infoFor(drawingID, isFrontCardProject));
}

void QVDrawingViewController::saveAutosaveNow()
{
    if (autosaveCount < 1 || m_editingEnded || (sideWork && sideWork->isOpening()))
        return;
    autosaveCount = 0;
    // On the way to the background or out: written completely before this
    // returns, after any pass still being written.
    autosavecopy::writeAndWait(cardsidecapture::capture(*this, true), autosavecopy::infoFor(drawingID, isFrontCardProject));
}

void QVDrawingViewController::removeAutosaveBackup()
{
    m_editingEnded = true;
    auto kept = autosavecopy::discard(drawingID, isFrontCardProject);
    auto& defaults = base::UserDefaults::standard();
    // A copy kept for another card stays, named for the next start to take up.
    if (kept)
        defaults.setString(kept->drawingID, "autosaveNameString");
    else
        defaults.removeObjectForKey("autosaveNameString");
    defaults.synchronize();
}
