// Forwards the wizard's editor operations: the one place the wizard calls
// into the card editor.
#include "wizard/EditorCalls.h"

#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Log.h"

namespace editorcalls {

void finishEditing(QVDrawingViewController& editor)
{
    // No completion is passed, so a caller isn't told here when the save has ended;
    // releaseHeldEditor needs that moment for its cleanup and passes the editor a callback itself.
    editor.finishEditing();
}

void saveCardSide(QVDrawingViewController& editor, bool notifyFinished)
{
    editor.saveCardSide(notifyFinished);
}

void cleanEditView(QVDrawingViewController& editor)
{
    editor.cleanEditView();
}

void removeAutosaveBackup(QVDrawingViewController& editor)
{
    editor.removeAutosaveBackup();
}

// Wants the editor already standing in the window: openSide waits for the slide-in to end before
// opening this panel.
void showVectorDesigns(QVDrawingViewController& editor)
{
    editor.showVectorDesigns();
}

void presentPhotoLibraryPicker(QVDrawingViewController& editor)
{
    editor.presentPhotoLibraryPicker();
}

void addQRCodeLayer(QVDrawingViewController& editor, const gfx::Image& image)
{
    // A null image is not filtered out here.
    editor.addQRCodeLayer(image);
}

void transformActiveLayer(QVDrawingViewController& editor)
{
    editor.transformActiveLayer();
}

}
