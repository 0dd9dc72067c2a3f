#pragma once

// What the screen's side of card storage reads of the editor and asks of it:
// the parts it calls, held by type (the layer records and labels are the
// layer stack's, the views its layers lie in the panels'), and the screen's
// own state and steps (the side's state is the card side's own). The editor
// gives these once (editor/EditorAssembly.cpp) and outlives every part that
// holds them.

#include "editor/HeldPart.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class View;
}

namespace ornivel {

class CardLayerStack;
class EditorAutosave;
class EditorPanels;
class EditorQRPanel;
class EditorZoom;
class LayerListPanel;
class PictureLayers;
class QVDrawingViewControllerDelegate;
class QVToolSettings;
struct PremadeCardContent;

// The parts the card side calls.
struct CardSideParts {
    // The side's layer records, labels and active layer.
    HeldPart<CardLayerStack> stack;
    // The card (its background colour) and the view its layers lie in.
    HeldPart<EditorPanels> panels;
    HeldPart<EditorZoom> zoom;
    // The QR code a card is filled with, and who draws a code into a layer.
    HeldPart<EditorQRPanel> qrPanel;
    HeldPart<PictureLayers> pictures;
    // The layer list, whose previews are drawn again once an opened side's labels stand.
    HeldPart<LayerListPanel> list;
    HeldPart<EditorAutosave> autosave;
};

struct CardSideSurroundings {
    // The screen that opened the editor; null once it is gone.
    std::function<std::shared_ptr<QVDrawingViewControllerDelegate>()> opener;
    // The layout a card from the wizard is filled with.
    std::function<const PremadeCardContent&()> premadeContent;
    // The tab open in the editor; a new record is named after it.
    std::function<std::string()> openTabName;
    // The drawing tool settings, once the editor has loaded them.
    std::function<std::shared_ptr<QVToolSettings>()> toolSettings;
    // The editor's view while it is loaded, and the editor kept alive while
    // work it asked for runs.
    std::function<std::shared_ptr<ui::View>()> loadedScreenView;
    std::function<std::shared_ptr<void>()> holdScreen;
    // Closes the editor; leaving also closes whatever it presents.
    std::function<void()> closeEditScreen;
    std::function<void()> leaveEditor;
};

} // namespace ornivel
