#pragma once

// The editor's undo and redo part: the undo and redo buttons' actions, the
// short banner that names them, and the removal of layer views that an
// undo has parked off the card. It reaches the screen that owns it only
// through the steps of `Screen`, which the editor sets once.

#include "platform/gfx/Rect.h"

#include <functional>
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

class QVDrawingLayer;

class EditorUndoRedo {
public:
    using Layers = std::vector<std::shared_ptr<QVDrawingLayer>>;

    // What the part reads and asks of the editor.
    struct Screen {
        // The side's layer records, index 0 on top.
        std::function<const Layers&()> layers;
        // Where a deleted layer's view waits for an undo.
        std::function<gfx::Point()> deletedLayerCenter;
        // The resize frame: whether it is up, and its steps around an undo.
        std::function<bool()> frameShown;
        std::function<void()> commitFrameTransform;
        std::function<void()> dismissFrame;
        std::function<void()> updateFrame;
        std::function<std::shared_ptr<ui::Button>()> undoButton;
        std::function<std::shared_ptr<ui::Button>()> redoButton;
        std::function<void()> reloadPreviews;
        // The editor's view, which the banner joins.
        std::function<std::shared_ptr<ui::View>()> screenView;
    };

    // The editor owns its undo manager and this part; both live as long as it.
    explicit EditorUndoRedo(base::UndoManager& manager);
    ~EditorUndoRedo();
    void connect(Screen screen) { m_screen = std::move(screen); }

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
    // Image views of layers at the parking point.
    std::vector<std::shared_ptr<ui::View>> parkedLayerViews() const;

    base::UndoManager& m_undoManager;
    Screen m_screen;
    std::shared_ptr<ui::Label> m_banner;
    bool m_userTriggeringUndo { false };
    // Layer views that an undo parked since the last gesture: only redo can
    // bring them back, so the next gesture removes them.
    std::vector<std::shared_ptr<ui::View>> m_parkedByUndo;
};

} // namespace ornivel
