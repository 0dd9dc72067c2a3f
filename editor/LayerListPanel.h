#pragma once

// The layer list's panel on the card editor: the settings pop-up over the
// list (opening it for the active layer, closing it) and the list's preview
// pictures, refreshed after every change to the stack.

#include "editor/HeldPart.h"

namespace ornivel {

class CardLayerStack;
class EditorEffects;
class EditorPanels;
class EditorTextToolBar;
class LayerFrame;
struct ScreenSurroundings;

class LayerListPanel {
public:
    // The parts the panel works with: the panels that hold the list and its
    // pop-up, the stack the pop-up edits, the frame whose transform a text
    // layer gets back, the effects that write the previews, the text tools.
    struct Parts {
        HeldPart<EditorPanels> panels;
        HeldPart<CardLayerStack> stack;
        HeldPart<LayerFrame> frame;
        HeldPart<EditorEffects> effects;
        HeldPart<EditorTextToolBar> textBar;
    };

    // `screen` is the editor screen's own, which outlives the panel.
    LayerListPanel(const ScreenSurroundings& screen, Parts parts);

    // Shows the pop-up over the list, `offsetY` along it, with the active layer's state.
    void showLayerSettingsPopUp(double offsetY);
    // Stands the pop-up over the list (its top at `listTop`), `offsetY` along
    // it, whole inside the window.
    void placeLayerSettingsPopUp(double offsetY, double listTop);
    // Fades the pop-up out; a text layer gets its frame and text tools back.
    void closeSettingsPopUp();
    // Writes the previews anew and reloads the list once they are written.
    void reloadLayerPreviews();

private:
    const ScreenSurroundings& m_screen;
    Parts m_parts;
};

} // namespace ornivel
