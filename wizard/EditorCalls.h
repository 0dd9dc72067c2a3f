#pragma once

#include "platform/gfx/Image.h"

class QVDrawingViewController;

// The card editor's operations the wizard drives, in one place: the editor
// hand-offs, the new-card flow and the final screen call the editor only
// through these.
namespace editorcalls {

void finishEditing(QVDrawingViewController&);
void saveCardSide(QVDrawingViewController&, bool notifyFinished);
void cleanEditView(QVDrawingViewController&);
void removeAutosaveBackup(QVDrawingViewController&);
void showVectorDesigns(QVDrawingViewController&);
void presentPhotoLibraryPicker(QVDrawingViewController&);
void addQRCodeLayer(QVDrawingViewController&, const gfx::Image&);
void transformActiveLayer(QVDrawingViewController&);

}
