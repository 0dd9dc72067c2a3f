// Forwards the wizard's editor operations. The editor's side saving, its
// autosave clean-up and its QR layer are still being built; until they
// are, these keep the wizard's flows moving with what the editor's state
// allows (a side save reports back to the delegate).
#include "wizard/EditorCalls.h"

#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/Log.h"

namespace editorcalls {

void finishEditing(QVDrawingViewController&)
{
}

void saveCardSide(QVDrawingViewController& editor, bool notifyFinished)
{
    auto delegate = editor.delegate;
    if (!delegate)
        return;
    if (notifyFinished)
        delegate->finishProjectCreating();
    else
        delegate->continueProjectCreating();
}

void cleanEditView(QVDrawingViewController& editor)
{
    editor.cleanEditView();
}

void removeAutosaveBackup(QVDrawingViewController&)
{
}

void showVectorDesigns(QVDrawingViewController& editor)
{
    editor.showVectorDesigns();
}

void presentPhotoLibraryPicker(QVDrawingViewController& editor)
{
    editor.presentPhotoLibraryPicker();
}

void addQRCodeLayer(QVDrawingViewController&, const gfx::Image&)
{
}

void transformActiveLayer(QVDrawingViewController&)
{
}

}
