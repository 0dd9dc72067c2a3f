// QVDrawingViewController: deciding between a new drawing and a saved side
// when the editor starts.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorPanels.h"

#include "storage/AutosaveCopy.h"
#include "editor/CardSideWork.h"

#include "storage/QVDrawingLayer.h"
#include "storage/UnfinishedProject.h"

#include "editor/text/QVStickerLabelView.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/UUID.h"
#include "platform/base/UserDefaults.h"

namespace {

// An empty drawing under a fresh project identifier.
void createNewDrawing(QVDrawingViewController& editor)
{
    editor.drawingID = base::UUID().uuidString();
    editor.isNewDrawing = true;
    // The card is empty: its first record is the only one and the active one.
    auto record = std::make_shared<QVDrawingLayer>();
    editor.layerStack().layers.insert(editor.layerStack().layers.begin(), record);
    editor.setUpNewLayerRecord(record);
    editor.layerStack().activeLayerIndex = 0;
    if (auto label = editor.layerStack().currentlyEditingLabel) {
        if (label->labelTextView)
            label->labelTextView->resignFirstResponder();
        label->setUserInteractionEnabled(false);
        editor.layerStack().currentlyEditingLabel.reset();
    }
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(editor.drawingID, "autosaveNameString");
    defaults.synchronize();
}

// The saved side of `drawingID`, loaded into the views.
void openExistingDrawing(QVDrawingViewController& editor)
{
    if (autosavecopy::restoreBeforeOpening(editor.drawingID, editor.isFrontCardProject))
        base::log("The autosave copy of " + editor.drawingID + " was put back before opening it");
    editor.loadDrawing();
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(editor.drawingID, "autosaveNameString");
    // The wizard's new card until it finishes: start-up removes it if the app ends first.
    if (editor.isNewProject)
        unfinishedproject::mark(editor.drawingID);
    defaults.synchronize();
    // Once the side is in the views (it is read in the background):
    sideWorkOf(editor).whenIdle([weak = editor.weakEditor()] {
        auto self = weak.lock();
        if (!self)
            return;
        // The labels take their places 0.1 s after loading; the text layers become tappable well after.
        base::DispatchQueue::main().asyncAfter(2.0, [self] { self->layerStack().attachLayerTapRecognizers(); });
        // A new card takes the colour chosen in the wizard over the stored one.
        if (auto main = self->panels().layerContainerViewMain(); main && self->isNewProject) {
            auto opener = self->delegate.lock();
            auto color = opener ? opener->projectBackgroundColor() : std::nullopt;
            main->setBackgroundColor(color.value_or(gfx::Color::clear()));
        }
    });
}

}

void QVDrawingViewController::startProject()
{
    autosave().resumeForOpening();
    if (!drawingID.empty()) {
        openExistingDrawing(*this);
        return;
    }
    createNewDrawing(*this);
}
