// QVDrawingViewController: the autosave copy of the open side.
#include "editor/QVDrawingViewController.h"

#include "storage/AutosaveCopy.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideCapture.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"

namespace {

// Every seventh layer-changing action writes the copy.
constexpr int64_t kCountedActionsPerCopy = 6;
// The layer files follow the action that triggered the copy by this much.
constexpr double kCopyDelay = 0.2;

}

std::filesystem::path QVDrawingViewController::autosaveFolderURL()
{
    return cardpaths::autosaveFolder();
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
    // The views are read here on the main thread; the files are written on
    // one serial queue, so passes never overlap and each copy is whole.
    auto snapshot = std::make_shared<CardSideSnapshot>(cardsidecapture::capture(*this, true));
    // The side is saved on this thread too: what it holds now is what the copy is newer than.
    autosavecopy::Info info { drawingID, isFrontCardProject,
        autosavecopy::sideFingerprint(cardpaths::cardSideFolder(drawingID, isFrontCardProject)) };
    autosavecopy::writerQueue().async([snapshot, info] {
        if (auto written = autosavecopy::write(*snapshot, info); !written)
            base::log("The autosave copy could not be written: " + written.error().localizedDescription());
    });
}

void QVDrawingViewController::saveAutosaveNow()
{
    if (autosaveCount < 1 || m_editingEnded)
        return;
    autosaveCount = 0;
    // On the way to the background or out: written completely before this
    // returns, after any pass still being written.
    auto snapshot = cardsidecapture::capture(*this, true);
    autosavecopy::Info info { drawingID, isFrontCardProject,
        autosavecopy::sideFingerprint(cardpaths::cardSideFolder(drawingID, isFrontCardProject)) };
    autosavecopy::writerQueue().sync([&] {
        if (auto written = autosavecopy::write(snapshot, info); !written)
            base::log("The autosave copy could not be written: " + written.error().localizedDescription());
    });
}

void QVDrawingViewController::removeAutosaveBackup()
{
    m_editingEnded = true;
    autosavecopy::writerQueue().sync([] { autosavecopy::remove(); });
    base::UserDefaults::standard().removeObjectForKey("autosaveNameString");
    base::UserDefaults::standard().synchronize();
}
