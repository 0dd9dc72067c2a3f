// QVDrawingViewController: the ends of editing: saving what changed and
// removing the autosave copy, the quick action's way out, and dropping a
// card that was never edited.
#include "editor/QVDrawingViewController.h"

#include "editor/CardSideSaving.h"
#include "editor/CardSideWork.h"
#include "editor/EditorZoom.h"
#include "storage/CardSideStore.h"

#include "editor/text/QVStickerLabelView.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/kit/StyledAlertView.h"

namespace {

void endTextEditing(QVDrawingViewController& editor)
{
    if (auto label = editor.layerStack().currentlyEditingLabel) {
        if (label->labelTextView)
            label->labelTextView->resignFirstResponder();
        label->setUserInteractionEnabled(false);
        editor.layerStack().currentlyEditingLabel.reset();
    }
}

void closeEditor(QVDrawingViewController& editor)
{
    editor.dismissEditView();
    if (editor.presentedViewController())
        editor.dismiss(true);
}

void tell(const std::function<void(bool)>& whenDone, bool saved)
{
    if (whenDone)
        whenDone(saved);
}

// The user learns why a save failed; the edits stay on screen and in the
// autosave copy, so nothing is lost unannounced. Editing goes on, so a focus
// loss or quit still writes a fresh copy.
void reportFailedSave(QVDrawingViewController& editor, const base::Error& error)
{
    base::UserDefaults::standard().setBool(true, "isStartedEditing");
    // The save opened the card's scroll view to take its picture; editing
    // goes on, so it is shut again.
    editor.zoom().holdCardStill();
    auto alert = kit::StyledAlertView::create();
    sideWorkOf(editor).setSaveFailureAlert(alert);
    alert->show(kit::StyledAlertStyle::Error, "The card could not be saved",
        error.localizedDescription() + "\nYour changes stay open here, and the card as last saved is unchanged.", "OK");
}

void saveAndEnd(QVDrawingViewController& editor, std::function<void(bool)> whenDone)
{
    base::log(std::string("didUserMakeChanges ") + (editor.didUserMakeChanges ? "true" : "false"));
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    endTextEditing(editor);
    if (!editor.didUserMakeChanges) {
        editor.autosave().removeAutosaveBackup();
        tell(whenDone, true);
        return;
    }
    // The views are read now; encoding the pictures and writing them, the
    // long part, runs on the side queue.
    auto snapshot = std::make_shared<const CardSideSnapshot>(cardsidesaving::snapshotForSave(editor));
    sideWorkOf(editor).run(CardSideWork::Kind::Save,
        [snapshot, drawingID = editor.drawingID, isFront = editor.isFrontCardProject, &files = sideWorkOf(editor).sideFileOperations(),
            weak = editor.weakEditor(), whenDone = std::move(whenDone)]() -> std::function<void()> {
            auto saved = cardsidestore::save(*snapshot, drawingID, isFront, files);
            return [saved = std::move(saved), weak, whenDone] {
                auto self = weak.lock();
                if (!self)
                    return;
                if (!saved) {
                    reportFailedSave(*self, saved.error());
                    tell(whenDone, false);
                    return;
                }
                self->autosave().removeAutosaveBackup();
                tell(whenDone, true);
            };
        });
}

}

void QVDrawingViewController::finishEditing(std::function<void(bool saved)> whenDone)
{
    // A save or open still running ends first: a second save never starts
    // beside it, and a side still opening is not saved half-built.
    sideWorkOf(*this).whenIdle([weak = weakEditor(), whenDone = std::move(whenDone)]() mutable {
        if (auto self = weak.lock())
            saveAndEnd(*self, std::move(whenDone));
    });
}

void QVDrawingViewController::deleteCurrentDrawing()
{
    cardsidestore::remove(drawingID, isFrontCardProject);
}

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
            self->finishEditing([weak](bool saved) {
                if (auto editor = weak.lock(); editor && saved)
                    closeEditor(*editor);
            });
            return;
        }
        if (self->isNewDrawing) {
            base::RunLoop::main().perform(self, "deleteCurrentDrawing", 0.1, [weak = self->weakEditor()] {
                if (auto editor = weak.lock())
                    editor->deleteCurrentDrawing();
            });
        }
        self->autosave().removeAutosaveBackup();
        closeEditor(*self);
    });
}
