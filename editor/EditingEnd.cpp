// QVDrawingViewController: the ends of editing: saving what changed and
// removing the autosave copy, the quick action's way out, and dropping a
// card that was never edited.
#include "editor/QVDrawingViewController.h"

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
    if (auto label = editor.currentlyEditingLabel) {
        if (label->labelTextView)
            label->labelTextView->resignFirstResponder();
        label->setUserInteractionEnabled(false);
        editor.currentlyEditingLabel.reset();
    }
}

}

bool QVDrawingViewController::finishEditing()
{
    base::log(std::string("didUserMakeChanges ") + (didUserMakeChanges ? "true" : "false"));
    base::UserDefaults::standard().setBool(false, "isStartedEditing");
    endTextEditing(*this);
    if (didUserMakeChanges) {
        if (auto saved = saveDrawing(true); !saved) {
            // The edits are still on screen and in the autosave copy: both
            // stay, and the user learns why, so nothing is lost unannounced.
            // Editing goes on, so a focus loss or quit still writes a fresh copy.
            base::UserDefaults::standard().setBool(true, "isStartedEditing");
            saveFailureAlert = kit::StyledAlertView::create();
            saveFailureAlert->show(kit::StyledAlertStyle::Error, "The card could not be saved",
                saved.error().localizedDescription()
                    + "\nYour changes stay open here, and the card as last saved is unchanged.",
                "OK");
            return false;
        }
    }
    removeAutosaveBackup();
    return true;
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
            if (!self->finishEditing())
                return;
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
