#pragma once

// What the screen's side of card storage reads of the editor and asks of it:
// the views its layers lie in and the screen's own steps (the layer records
// and labels are the layer stack's, which the card side holds by type) (the side's state is the card side's own). The editor gives
// these once (editor/EditorAssembly.cpp) and outlives every part that holds
// them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace ornivel {

class CardQRCode;
class EditorAutosave;
class EditorZoom;
class QVDrawingLayer;
class QVDrawingViewControllerDelegate;
class QVStickerLabelView;
class QVToolSettings;
struct PremadeCardContent;

struct CardSideSurroundings {
    // The screen that opened the editor; null once it is gone.
    std::function<std::shared_ptr<QVDrawingViewControllerDelegate>()> opener;
    // The layout and the QR code a card from the wizard is filled with.
    std::function<const PremadeCardContent&()> premadeContent;
    std::function<CardQRCode&()> cardCode;

    // The card (its background colour) and the view its layers lie in.
    std::function<std::shared_ptr<ui::View>()> card;
    std::function<std::shared_ptr<ui::View>()> cardLayers;
    std::function<EditorZoom&()> cardZoom;
    // The tab open in the editor; a new record is named after it.
    std::function<std::string()> openTabName;
    // The drawing tool settings, once the editor has loaded them.
    std::function<std::shared_ptr<QVToolSettings>()> toolSettings;
    // The label being edited loses the keyboard and its touches.
    std::function<void()> stopEditingLabel;
    // The layer list's previews drawn again (an opened side's, once its labels stand on their layers).
    std::function<void()> refreshLayerPreviews;
    std::function<EditorAutosave&()> autosaveCopy;
    // The editor's view while it is loaded, and the editor kept alive while
    // work it asked for runs.
    std::function<std::shared_ptr<ui::View>()> loadedScreenView;
    std::function<std::shared_ptr<void>()> holdScreen;
    // Closes the editor; leaving also closes whatever it presents.
    std::function<void()> closeEditScreen;
    std::function<void()> leaveEditor;
};

} // namespace ornivel
