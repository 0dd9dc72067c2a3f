#pragma once

// The editor's undo and redo part: the undo and redo buttons' actions, the
// short banner that names them, and the removal of layer views that an
// undo has parked off the card. It calls the parts it needs by type and
// reaches the screen that owns it only through its `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "platform/gfx/Rect.h"

#include <memory>
#include <string>
#include <vector>

namespace base {
class UndoManager;
}

namespace ui {
class Button;
class Label;
class View;
}

namespace ornivel {

class CardLayerStack;
class EditorButtonRow;
class LayerFrame;
class EditorTextToolBar;
class LayerListPanel;
class QVDrawingLayer;
class UndoableSetters;
struct ScreenSurroundings;

class EditorUndoRedo {
public:
    using Layers = std::vector<std::shared_ptr<QVDrawingLayer>>;

    // The parts it reads and asks: the stack (the side's layer records,
    // index 0 on top), the setters (where a deleted layer's view waits for
    // an undo), the resize frame (whether it is up, and its steps around an
    // undo), the button row (the undo and redo buttons), the layer list
    // (its previews drawn again) and the text tool bar (its controls).
    struct Parts {
        HeldPart<CardLayerStack> stack;
        HeldPart<UndoableSetters> setters;
        HeldPart<LayerFrame> frame;
        HeldPart<EditorButtonRow> row;
        HeldPart<LayerListPanel> list;
        HeldPart<EditorTextToolBar> textBar;
    };

    // The editor owns its undo manager, `screen` and this part; all live as long as it.
    EditorUndoRedo(base::UndoManager& manager, const ScreenSurroundings& screen, Parts parts);
    ~EditorUndoRedo();

    void undoNew();
    void redoNew();
    void showUndoRedoBanner(const std::string& text);
    // The next gesture after an undo run: views parked by undo go for good.
    void findAndDeleteOldLayers();

    // An undo run is going on (set by undo, ended by a redo that empties the
    // redo stack or by the next gesture).
    bool isUserTriggeringUndo() const { return m_userTriggeringUndo; }
    // The banner that names the step undone or redone.
    const std::shared_ptr<ui::Label>& infoLabelUndoRedo() const { return m_banner; }

private:
    // The resize frame is up.
    bool frameShown() const;
    // Closes the frame before an undo or a redo runs; the label it ends the
    // editing of leaves the text tools' controls dimmed.
    void closeFrame();
    // Image views of layers at the parking point.
    std::vector<std::shared_ptr<ui::View>> parkedLayerViews() const;

    base::UndoManager& m_undoManager;
    const ScreenSurroundings& m_screen;
    Parts m_parts;
    std::shared_ptr<ui::Label> m_banner;
    bool m_userTriggeringUndo { false };
    // Layer views that an undo parked since the last gesture: only redo can
    // bring them back, so the next gesture removes them.
    std::vector<std::shared_ptr<ui::View>> m_parkedByUndo;
};

} // namespace ornivel
