// EditingEnd: the ends of editing a card side: saving what changed and
// removing the autosave copy, the quick action's way out, and dropping a card
// that was never edited.
#include "editor/EditingEnd.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/EditorCardSide.h"

#include "editor/CardSideWork.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorChrome.h"
#include "editor/EditorZoom.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "storage/CardSideStore.h"
#include "storage/UnfinishedProject.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"
#include "platform/ui/ViewController.h"

namespace ornivel {
namespace {

void tell(const std::function<void(bool)>& whenDone, bool saved)
{
    if (whenDone)
        whenDone(saved);
}

}

// The user learns why a save failed; the edits stay on screen and in the
// autosave copy, so nothing is lost unannounced. Editing goes on, so a focus
// loss or quit still writes a fresh copy.
void EditingEnd::reportFailedSave(const base::Error& error)
{
    base::UserDefaults::standard().setBool(true, "isStartedEditing");
    // The save opened the card's scroll view to take its picture; editing
    // goes on, so it is shut again.
    m_parts.zoom->holdCardStill();
    auto alert = kit::StyledAlertView::create();
    m_work->setSaveFailureAlert(alert);
    alert->show(kit::StyledAlertStyle::Error, "The card could not be saved",
        error.localizedDescription() + "\nYour changes stay open here, and the card as last saved is unchanged.", "OK");
}

void EditingEnd::saveAndEnd(std::function<void(bool)> whenDone)
{
    bool changed = m_state.didUserMakeChanges;
    base::log(std::string("didUserMakeChanges ") + (changed ? "true" : "false"));
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    layerStack().endLabelEditing();
    if (!changed) {
        m_parts.autosave->removeAutosaveBackup();
        tell(whenDone, true);
        return;
    }
    // The views are read now; encoding the pictures and writing them, the
    // long part, runs on the side queue.
    auto snapshot = std::make_shared<const CardSideSnapshot>(m_side.saving().snapshotForSave());
    m_work->run(CardSideWork::Kind::Save,
        [snapshot, drawingID = m_state.drawingID, isFront = m_state.isFrontCardProject, &files = m_work->sideFileOperations(),
            weak = weakRole(*this), whenDone = std::move(whenDone)]() -> std::function<void()> {
            auto saved = cardsidestore::save(*snapshot, drawingID, isFront, files);
            return [saved = std::move(saved), weak, whenDone] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!saved) {
                    self->reportFailedSave(saved.error());
                    tell(whenDone, false);
                    return;
                }
                self->m_parts.autosave->removeAutosaveBackup();
                // What the person changed is saved: the card is theirs, never
                // removed as the wizard's unfinished card. The wizard's own
                // building of a side (a new project) keeps nothing.
                if (!self->m_state.isNewProject)
                    self->keepCard();
                if (auto opener = self->m_screen.opener())
                    opener->cardSideSaved();
                tell(whenDone, true);
            };
        });
}

void EditingEnd::finishSide(std::function<void(bool saved)> whenDone)
{
    // A save or open still running ends first: a second save never starts
    // beside it, and a side still opening is not saved half-built.
    m_work->whenIdle([weak = weakRole(*this), whenDone = std::move(whenDone)]() mutable {
        if (auto self = weak.lock())
            self->saveAndEnd(std::move(whenDone));
    });
}

void EditingEnd::keepCard()
{
    unfinishedproject::keep(m_state.drawingID);
}

void EditingEnd::removeSide()
{
    cardsidestore::remove(m_state.drawingID, m_state.isFrontCardProject);
}

void EditingEnd::leaveEditor()
{
    m_parts.chrome->askOpenerToClose();
    if (m_screen.controller.presentedViewController())
        m_screen.controller.dismiss(true);
}

void EditingEnd::endEditingForQuickAction()
{
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    base::DispatchQueue::main().async([weak = weakRole(*this)] {
        auto self = weak.lock();
        if (!self)
            return;
        // Changes since the last save are saved, not dropped with the copy;
        // a save that fails keeps the editor open.
        if (self->m_state.didUserMakeChanges) {
            self->finishSide([weak](bool saved) {
                if (auto side = weak.lock(); side && saved)
                    side->leaveEditor();
            });
            return;
        }
        if (self->m_state.isNewDrawing) {
            base::RunLoop::main().perform(&self->m_side, "deleteCurrentDrawing", 0.1, [weak] {
                if (auto side = weak.lock())
                    side->removeSide();
            });
        }
        self->m_parts.autosave->removeAutosaveBackup();
        self->leaveEditor();
    });
}

void EditingEnd::confirmExitWithoutSaving()
{
    auto alert = kit::StyledAlertView::create();
    alert->setIconTintColor(gfx::Color::white());
    alert->addButton("Cancel Changes & Exit", [weak = weakRole(*this)] {
        auto self = weak.lock();
        if (!self)
            return;
        base::UserDefaults::standard().setBool(false, "isStartedEditing");
        if (self->m_state.isNewDrawing)
            self->removeSide();
        base::RunLoop::main().perform(&self->m_side, "dismissEditView", 0.3, [weak] {
            if (auto self = weak.lock())
                self->m_parts.chrome->askOpenerToClose();
        });
        self->m_parts.autosave->removeAutosaveBackup();
    });
    alert->showWarning("Canceling Changes", "Are you sure you want to exit without saving?", "Cancel");
}

} // namespace ornivel
