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

// The open side, named in its copy. The side is saved on the main thread
// too: what it holds now is what the copy is newer than.
autosavecopy::Info copyInfo(const QVDrawingViewController& editor)
{
    return { editor.drawingID, editor.isFrontCardProject,
        autosavecopy::sideFingerprint(cardpaths::cardSideFolder(editor.drawingID, editor.isFrontCardProject)) };
}

// On the writer queue. A copy kept for another side (its save failed) is the
// only record of that side's edits, so this side goes without a copy instead.
void writeCopy(const CardSideSnapshot& snapshot, const autosavecopy::Info& info)
{
    if (auto kept = autosavecopy::keptForAnotherSide(info.drawingID, info.isFrontCardProject)) {
        base::log("The autosave copy of " + kept->drawingID + " is kept for it; no copy of this card is written over it");
        return;
    }
    if (auto written = autosavecopy::write(snapshot, info); !written)
        base::log("The autosave copy could not be written: " + written.error().localizedDescription());
}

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
    autosavecopy::writerQueue().async([snapshot, info = copyInfo(*this)] { writeCopy(*snapshot, info); });
}

void QVDrawingViewController::saveAutosaveNow()
{
    if (autosaveCount < 1 || m_editingEnded)
        return;
    autosaveCount = 0;
    // On the way to the background or out: written completely before this
    // returns, after any pass still being written.
    auto snapshot = cardsidecapture::capture(*this, true);
    autosavecopy::writerQueue().sync([&, info = copyInfo(*this)] { writeCopy(snapshot, info); });
}

void QVDrawingViewController::removeAutosaveBackup()
{
    m_editingEnded = true;
    std::optional<autosavecopy::Info> kept;
    autosavecopy::writerQueue().sync([&] {
        kept = autosavecopy::keptForAnotherSide(drawingID, isFrontCardProject);
        if (!kept)
            autosavecopy::remove();
    });
    auto& defaults = base::UserDefaults::standard();
    // A copy kept for another card stays, named for the next start to take up.
    if (kept)
        defaults.setString(kept->drawingID, "autosaveNameString");
    else
        defaults.removeObjectForKey("autosaveNameString");
    defaults.synchronize();
}
