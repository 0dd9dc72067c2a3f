// QVDrawingViewController: deciding between a new drawing and a saved side
// when the editor starts.
#include "editor/QVDrawingViewController.h"

#include "storage/QVDrawingLayer.h"
#include "storage/UnfinishedProject.h"

#include "editor/text/QVStickerLabelView.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/UUID.h"
#include "platform/base/UserDefaults.h"

void QVDrawingViewController::startProject()
{
    m_editingEnded = false;
    if (!drawingID.empty()) {
        openExistingDrawing();
        return;
    }
    createNewDrawing();
}

void QVDrawingViewController::createNewDrawing()
{
    drawingID = base::UUID().uuidString();
    isNewDrawing = true;
    // The card is empty: its first record is the only one and the active one.
    auto record = std::make_shared<QVDrawingLayer>();
    layers.insert(layers.begin(), record);
    setUpNewLayerRecord(record);
    activeLayerIndex = 0;
    if (auto label = currentlyEditingLabel) {
        if (label->labelTextView)
            label->labelTextView->resignFirstResponder();
        label->setUserInteractionEnabled(false);
        currentlyEditingLabel.reset();
    }
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(drawingID, "autosaveNameString");
    defaults.synchronize();
}

void QVDrawingViewController::openExistingDrawing()
{
    loadDrawing();
    // The labels take their places 0.1 s after loading; the text layers become tappable well after.
    base::DispatchQueue::main().asyncAfter(2.0, [self = sharedEditor()] { self->attachLayerTapRecognizers(); });
    auto& defaults = base::UserDefaults::standard();
    defaults.setString(drawingID, "autosaveNameString");
    if (isNewProject) {
        // The wizard's new card until it finishes: start-up removes it if the app ends first.
        unfinishedproject::mark(drawingID);
        if (auto main = layerContainerViewMain.lock()) {
            auto opener = delegate.lock();
            auto color = opener ? opener->projectBackgroundColor() : std::nullopt;
            main->setBackgroundColor(color.value_or(gfx::Color::clear()));
        }
    }
    defaults.synchronize();
}
