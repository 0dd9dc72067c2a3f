// The editor's autosave part: when the autosave copy of the open side is
// taken. The views are read into a snapshot on the main thread; storage
// writes the copy on its own serial queue.
#include "editor/EditorAutosave.h"

#include "editor/CardSideCapture.h"
#include "editor/CardSideWork.h"
#include "editor/QVDrawingViewController.h"
#include "storage/AutosaveCopy.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"

namespace {

// Every seventh layer-changing action writes the copy.
constexpr int64_t kCountedActionsPerCopy = 6;
// The layer files follow the action that triggered the copy by this much.
constexpr double kCopyDelay = 0.2;

}

EditorAutosave::EditorAutosave(QVDrawingViewController& editor)
    : m_editor(editor)
{
}

void EditorAutosave::scheduleAutosave()
{
    if (m_autosaveCount < kCountedActionsPerCopy) {
        ++m_autosaveCount;
        return;
    }
    m_autosaveCount = 0;
    base::DispatchQueue::main().asyncAfter(kCopyDelay, [weak = m_editor.weakEditor()] {
        // Editing may have ended meanwhile (a discarded card): no copy then.
        if (auto self = weak.lock(); self && !self->autosave().m_editingEnded)
            self->autosave().performAutosave();
    });
}

void EditorAutosave::performAutosave()
{
    // A side still being read in has nothing of the user's to copy yet.
    if (m_editor.sideWork && m_editor.sideWork->isOpening())
        return;
    auto snapshot = std::make_shared<const CardSideSnapshot>(cardsidecapture::capture(m_editor, true));
    autosavecopy::writeInBackground(std::move(snapshot), autosavecopy::infoFor(m_editor.drawingID, m_editor.isFrontCardProject));
}

void EditorAutosave::saveAutosaveNow()
{
    if (m_autosaveCount < 1 || m_editingEnded || (m_editor.sideWork && m_editor.sideWork->isOpening()))
        return;
    m_autosaveCount = 0;
    // On the way to the background or out: written completely before this
    // returns, after any pass still being written.
    autosavecopy::writeAndWait(cardsidecapture::capture(m_editor, true),
        autosavecopy::infoFor(m_editor.drawingID, m_editor.isFrontCardProject));
}

void EditorAutosave::removeAutosaveBackup()
{
    m_editingEnded = true;
    auto kept = autosavecopy::discard(m_editor.drawingID, m_editor.isFrontCardProject);
    auto& defaults = base::UserDefaults::standard();
    // A copy kept for another card stays, named for the next start to take up.
    if (kept)
        defaults.setString(kept->drawingID, "autosaveNameString");
    else
        defaults.removeObjectForKey("autosaveNameString");
    defaults.synchronize();
}
