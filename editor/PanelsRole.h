#pragma once

// What every role of the editor's panels reaches: the panels that own it,
// the parts they work with, the screen's own surroundings and the card
// side's state (by reference). A role lives inside the panels, so a weak
// reference to it expires with them.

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

class PanelsRole {
public:
    explicit PanelsRole(EditorPanels&);
    PanelsRole(const PanelsRole&) = delete;
    PanelsRole& operator=(const PanelsRole&) = delete;

protected:
    // A reference to `role` that delayed work locks: it shares the panels' life.
    template <class Role>
    std::weak_ptr<Role> weakRole(Role& role) const
    {
        if (auto panels = sharedPanels())
            return std::shared_ptr<Role>(panels, &role);
        return {};
    }
    // Runs `step` on the main queue after `delay` seconds unless the panels are gone.
    template <class Role>
    void runLater(Role& role, double delay, std::type_identity_t<std::function<void(Role&)>> step) const
    {
        base::afterDelayWhileAlive(weakRole(role), delay, std::move(step));
    }

    EditorPanels& m_panels;
    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    const EditorPanelsParts& m_parts;

private:
    std::shared_ptr<EditorPanels> sharedPanels() const;
};

} // namespace ornivel
