#pragma once

// What every role of the painting tools reaches: the tools that own it, the
// parts they work with, the screen's own surroundings and the card side's
// state (by reference). A role lives inside the tools, so a weak reference to
// it expires with them.

#include "editor/PartRole.h"
#include "editor/HeldPart.h"
#include "platform/base/DispatchQueue.h"

#include <functional>
#include <memory>

namespace ui {
class View;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorAutosave;
class EditorChrome;
class EditorEffects;
class EditorOrientation;
class EditorPaintTools;
class EditorPanelToggles;
class EditorPanels;
class EditorTextToolBar;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
struct ScreenSurroundings;
class UndoableSetters;

// The parts the tools work with: the panels (the card, its layers'
// view, the tab bar and the open panel), the stack with the active layer,
// the resize frame around it, the layer list's panel, the text tool bar
// (the text tool, and the swatch in its mode), the effects button, the
// sensor housing's strip, the panel toggles (the layer list, the undo and
// zoom row over a panel), the chrome's colour panels, the undo buttons'
// enabling and the autosave.
struct PaintToolsParts {
    HeldPart<EditorPanels> panels;
    HeldPart<CardLayerStack> stack;
    HeldPart<LayerFrame> frame;
    HeldPart<LayerListPanel> list;
    HeldPart<EditorTextToolBar> textBar;
    HeldPart<EditorEffects> effects;
    HeldPart<EditorOrientation> orientation;
    HeldPart<EditorPanelToggles> toggles;
    HeldPart<EditorChrome> chrome;
    HeldPart<UndoableSetters> setters;
    HeldPart<EditorAutosave> autosave;
    HeldPart<EditorZoom> zoom;
};

class PaintToolsRole : protected PartRole<EditorPaintTools> {
public:
    explicit PaintToolsRole(EditorPaintTools&);

protected:
    std::shared_ptr<ui::View> screenView() const;

    EditorPaintTools& m_tools;
    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    const PaintToolsParts& m_parts;
};

} // namespace ornivel
