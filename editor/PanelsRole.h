#pragma once

// What every role of the editor's panels reaches: the panels that own it,
// the parts they work with, the screen's own surroundings and the card
// side's state (by reference). A role lives inside the panels, so a weak
// reference to it expires with them.

#include "editor/PartRole.h"
#include "editor/HeldPart.h"
#include "platform/base/DispatchQueue.h"

#include <functional>
#include <memory>

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorAutosave;
class EditorButtonRow;
class EditorCardSide;
class EditorChrome;
class EditorEffects;
class EditorOrientation;
class EditorPaintTools;
class EditorPanels;
class EditorQRPanel;
class EditorTextToolBar;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
class PictureLayers;
struct ScreenSurroundings;

// The parts the panels work with: the painting tools, the resize frame,
// the undo and zoom row, the text tool bar, the stack, the turns, the
// zoom, the effects, the QR corner, the layer list's panel, the autosave
// (a copy soon), the picture layers (a landed layer chosen), the card
// side (saving and ending it, keeping the card) and the chrome (leaving
// the editor).
struct EditorPanelsParts {
    HeldPart<EditorPaintTools> tools;
    HeldPart<LayerFrame> frame;
    HeldPart<EditorButtonRow> row;
    HeldPart<EditorTextToolBar> textBar;
    HeldPart<CardLayerStack> stack;
    HeldPart<EditorOrientation> turns;
    HeldPart<EditorZoom> zoomer;
    HeldPart<EditorEffects> effectsMenu;
    HeldPart<EditorQRPanel> qrCorner;
    HeldPart<LayerListPanel> list;
    HeldPart<EditorAutosave> autosave;
    HeldPart<PictureLayers> pictures;
    HeldPart<EditorCardSide> cardSide;
    HeldPart<EditorChrome> chrome;
};

class PanelsRole : protected PartRole<EditorPanels> {
public:
    explicit PanelsRole(EditorPanels&);

protected:

    EditorPanels& m_panels;
    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    const EditorPanelsParts& m_parts;
};

} // namespace ornivel
