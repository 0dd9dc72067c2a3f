// The editor's autosave part: when the autosave copy of the open side is
// taken. The views are read into a snapshot on the main thread; storage
// writes the copy on its own serial queue.
#include "editor/EditorAutosave.h"
#include "editor/CardSideState.h"
#include "editor/CardSideWork.h"
#include "editor/EditorCardSide.h"

#include "storage/AutosaveCopy.h"
#include "storage/UnfinishedProject.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"

#include <utility>

namespace ornivel {
namespace {

// Every seventh layer-changing action writes the copy.
constexpr int64_t kCountedActionsPerCopy = 6;
// The layer files follow the action that triggered the copy by this much.
constexpr double kCopyDelay = 0.2;
// The copy of a first change waits for the gesture that made it (a drag, a
// slider) to end, so it holds where the gesture left the side.
constexpr double kFirstChangeCopyDelay = 2;

}

EditorAutosave::EditorAutosave(CardSideState& side, HeldPart<EditorCardSide> cardSide)
    : m_side(side)
    , m_cardSide(cardSide)
{
}

bool EditorAutosave::sideStillOpening() const
{
    return m_cardSide->sideWork().isOpening();
}

CardSideSnapshot EditorAutosave::sideSnapshot() const
{
    return m_cardSide->saving().sideSnapshot(true);
}

EditorAutosave::~EditorAutosave()
{
    if (m_endOfTurnLook)
        base::RunLoop::main().removeObserver(m_endOfTurnLook);
}

void EditorAutosave::resumeForOpening()
{
    m_editingEnded = false;
    m_firstChangeCopied = false;
    if (!m_noting) {
        m_noting = true;
        auto note = [weak = weak_from_this()] {
            if (auto self = weak.lock())
                self->noteChange();
        };
        m_side.didUserMakeChanges.watch(note);
        m_side.isNewProject.watch(note);
    }
    noteChange();
}

void EditorAutosave::scheduleAutosave()
{
    if (m_autosaveCount < kCountedActionsPerCopy) {
        ++m_autosaveCount;
        noteChange();
        return;
    }
    m_autosaveCount = 0;
    noteChange();
    scheduleCopy(kCopyDelay);
}

void EditorAutosave::noteChange()
{
    if (!m_noting || m_endOfTurnLook)
        return;
    // At the end of the turn, so a change and a save in the same turn leave nothing to copy.
    m_endOfTurnLook = base::RunLoop::main().addEndOfTurnObserver([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self)
            return;
        base::RunLoop::main().removeObserver(std::exchange(self->m_endOfTurnLook, 0));
        self->copyFirstChange();
    });
}

void EditorAutosave::scheduleCopy(double delay)
{
    base::DispatchQueue::main().asyncAfter(delay, [weak = weak_from_this()] {
        // Editing may have ended meanwhile (a discarded card): no copy then.
        if (auto self = weak.lock(); self && !self->m_editingEnded)
            self->performAutosave();
    });
}

void EditorAutosave::copyFirstChange()
{
    // Changes that are no counted action (typed text, a colour, an opacity,
    // a move not yet confirmed) and the first counted ones would otherwise
    // live only in memory until the seventh action or the way out; a
    // program killed before either would lose them.
    bool changed = m_side.didUserMakeChanges || m_autosaveCount > 0;
    if (!changed) {
        m_firstChangeCopied = false;
        return;
    }
    // The wizard's own building of a side is no change of the person's.
    if (m_firstChangeCopied || m_editingEnded || m_side.isNewProject)
        return;
    if (sideStillOpening()) {
        // The side is looked at again once it is read in.
        if (!std::exchange(m_waitingForOpening, true))
            m_cardSide->sideWork().whenIdle([weak = weak_from_this()] {
                if (auto self = weak.lock()) {
                    self->m_waitingForOpening = false;
                    self->noteChange();
                }
            });
        return;
    }
    m_firstChangeCopied = true;
    scheduleCopy(kFirstChangeCopyDelay);
}

void EditorAutosave::performAutosave()
{
    // A side still being read in has nothing of the user's to copy yet.
    if (sideStillOpening())
        return;
    auto snapshot = std::make_shared<const CardSideSnapshot>(sideSnapshot());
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
    if (!changed || m_editingEnded || sideStillOpening())
        return;
    m_autosaveCount = 0;
    noteChange();
    // On the way to the background or out: written completely before this
    // returns, after any pass still being written.
    autosavecopy::writeAndWait(sideSnapshot(), autosavecopy::infoFor(m_side.drawingID, m_side.isFrontCardProject));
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
