#pragma once

// The parts the screen's side of card storage calls, held by type: the
// layer records and labels are the layer stack's, the views its layers lie
// in the panels'. The editor gives them once (editor/EditorAssembly.cpp)
// and outlives every part that holds them; the side's state is the card
// side's own, and what is the screen's own comes through its
// `ScreenSurroundings`.

#include "editor/HeldPart.h"

namespace ornivel {

class CardLayerStack;
class EditorAutosave;
class EditorChrome;
class EditorPanels;
class EditorQRPanel;
class EditorZoom;
class LayerListPanel;
class PictureLayers;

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
    // Asks the opener to close the editor.
    HeldPart<EditorChrome> chrome;
};

} // namespace ornivel
