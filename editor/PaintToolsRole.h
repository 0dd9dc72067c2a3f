#pragma once

// What every role of the painting tools reaches: the tools that own it, the
// parts they work with, the screen's own surroundings and the card side's
// state (by reference). A role lives inside the tools, so a weak reference to
// it expires with them.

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

class PaintToolsRole {
public:
    explicit PaintToolsRole(EditorPaintTools&);
    PaintToolsRole(const PaintToolsRole&) = delete;
    PaintToolsRole& operator=(const PaintToolsRole&) = delete;

protected:
    std::shared_ptr<ui::View> screenView() const;
    // A reference to `role` that delayed work locks: it shares the tools' life.
    template <class Role>
    std::weak_ptr<Role> weakRole(Role& role) const
    {
        if (auto tools = sharedTools())
            return std::shared_ptr<Role>(tools, &role);
        return {};
    }
    // Runs `step` on the main queue after `delay` seconds unless the tools are gone.
    template <class Role>
    void afterDelay(Role& role, double delay, std::type_identity_t<std::function<void(Role&)>> step) const
    {
        base::afterDelayWhileAlive(weakRole(role), delay, std::move(step));
    }

    EditorPaintTools& m_tools;
    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    const PaintToolsParts& m_parts;

private:
    std::shared_ptr<EditorPaintTools> sharedTools() const;
};

} // namespace ornivel
