// Forwards the wizard's editor operations. The editor's own definitions of
// saving, clean-up and the panels are still being built; until they are,
// these keep the wizard's flows moving with what the editor's state allows
// (the view leaves its superview on clean-up, a side save reports back).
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
    if (editor.isCacheCleared) {
        base::log("aleready cleaned");
        return;
    }
    editor.isCacheCleared = true;
    if (editor.isViewLoaded())
        editor.view()->removeFromSuperview();
    editor.removeFromParent();
}

void removeAutosaveBackup(QVDrawingViewController&)
{
}

void showVectorDesigns(QVDrawingViewController&)
{
}

void presentPhotoLibraryPicker(QVDrawingViewController&)
{
}

void addQRCodeLayer(QVDrawingViewController&, const gfx::Image&)
{
}

void transformActiveLayer(QVDrawingViewController&)
{
}

}
