#pragma once
// What the gallery hands on once the user chooses: the loading overlay, the
// delete prompt and the openings of a card or a layout.

#include "platform/ui/IndexPath.h"

// The home screen does these itself; a test injects its own to watch the
// gallery's side of an opening alone (QVDrawingsViewController::setHandOffs).
namespace ornivel {

class GalleryHandOffs {
public:
    virtual ~GalleryHandOffs() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void promptDelete() = 0;
    // Opens the editor on the card at the gallery's current page; the
    // editor is in the home screen's editScreen afterwards when it opened.
    virtual void openEditor() = 0;
    // Opens the picker's item (a layout's front or back) in the wizard.
    virtual void openLayout(ui::IndexPath) = 0;
};

} // namespace ornivel
