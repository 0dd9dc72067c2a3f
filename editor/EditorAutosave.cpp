// The editor's autosave part: when the autosave copy of the open side is
// taken. The views are read into a snapshot on the main thread; storage
// writes the copy on its own serial queue.
#include "editor/EditorAutosave.h"
#include "editor/CardSideState.h"

#include "storage/AutosaveCopy.h"
#include "storage/UnfinishedProject.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/UserDefaults.h"

namespace ornivel {
namespace {

// Every seventh layer-changing action writes the copy.
constexpr int64_t kCountedActionsPerCopy = 6;
// The layer files follow the action that triggered the copy by this much.
constexpr double kCopyDelay = 0.2;

}

EditorAutosave::EditorAutosave(const CardSideState& side, Surroundings around)
    : m_side(side)
    , m_around(std::move(around))
{
}

void EditorAutosave::scheduleAutosave()
{
    if (m_autosaveCount < kCountedActionsPerCopy) {
        ++m_autosaveCount;
        return;
    }
    m_autosaveCount = 0;
    base::DispatchQueue::main().asyncAfter(kCopyDelay, [weak = weak_from_this()] {
        // Editing may have ended meanwhile (a discarded card): no copy then.
        if (auto self = weak.lock(); self && !self->m_editingEnded)
            self->performAutosave();
    });
}

void EditorAutosave::performAutosave()
{
    // A side still being read in has nothing of the user's to copy yet.
    if (m_around.sideStillOpening())
        return;
    auto snapshot = std::make_shared<const CardSideSnapshot>(m_around.sideSnapshot());
    autosavecopy::writeInBackground(std::move(snapshot), autosavecopy::infoFor(m_side.drawingID, m_side.isFrontCardProject));
    keepChangedCard();
}

void EditorAutosave::keepChangedCard() const
{
    // A copy holds what the person changed in the card: the wizard's card in
    // the making is theirs from then on, and start-up never removes it as
    // unfinished. The wizard's own building of a side (a new project) keeps nothing.
    if (!m_side.isNewProject)
        unfinishedproject::keep(m_side.drawingID);
}

void EditorAutosave::saveAutosaveNow()
{
    bool changed = m_autosaveCount > 0 || m_side.didUserMakeChanges;
    if (!changed || m_editingEnded || m_around.sideStillOpening())
        return;
    m_autosaveCount = 0;
    // On the way to the background or out: written completely before this
    // returns, after any pass still being written.
    autosavecopy::writeAndWait(m_around.sideSnapshot(), autosavecopy::infoFor(m_side.drawingID, m_side.isFrontCardProject));
    keepChangedCard();
}

void EditorAutosave::removeAutosaveBackup()
{
    m_editingEnded = true;
    auto kept = autosavecopy::discard(m_side.drawingID, m_side.isFrontCardProject);
    auto& defaults = base::UserDefaults::standard();
    // A copy kept for another card stays, named for the next start to take up.
    if (kept)
        defaults.setString(kept->drawingID, "autosaveNameString");
    else
        defaults.removeObjectForKey("autosaveNameString");
    defaults.synchronize();
}

} // namespace ornivel
