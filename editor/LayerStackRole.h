#pragma once

// What every role of the layer stack reaches: the stack that owns it, its
// records, labels and active layer, the parts it works with and the
// screen's own surroundings (by reference). A role lives inside the stack,
// so a weak reference to it expires with the stack.

#include "editor/PartRole.h"
#include "editor/HeldPart.h"
#include "platform/base/DispatchQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ImageView;
}

namespace ornivel {

struct CardSideState;
class CardLayerStack;
class EditorEffects;
class EditorPaintTools;
class EditorPanels;
class EditorQRPanel;
class EditorTextToolBar;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
class QVDrawingLayer;
class QVStickerLabelView;
struct ScreenSurroundings;
class UndoableSetters;

// The parts below the screen that the stack works with directly; the
// screen owns them and they outlive the stack.
struct CardLayerStackParts {
    LayerFrame& frame;
    UndoableSetters& setters;
    EditorQRPanel& qrPanel;
    EditorZoom& zoom;
    EditorEffects& effects;
    // The card side's state (whether the card changed).
    CardSideState& side;
    // The parts made after the stack that it calls: the panels that hold
    // the card's layer view and the list, the painting tools, the text
    // tool bar, and the list's panel with its settings pop-up.
    HeldPart<EditorPanels> panels;
    HeldPart<EditorPaintTools> tools;
    HeldPart<EditorTextToolBar> textBar;
    HeldPart<LayerListPanel> list;
};

class LayerStackRole : protected PartRole<CardLayerStack> {
public:
    explicit LayerStackRole(CardLayerStack&);

protected:
    static bool isTextRecord(const std::shared_ptr<QVDrawingLayer>&);
    std::shared_ptr<QVDrawingLayer> activeRecord() const;
    std::shared_ptr<ui::ImageView> activeLayerImageView() const;
    std::vector<std::shared_ptr<QVStickerLabelView>> labelsOf(const QVDrawingLayer&) const;

    CardLayerStack& m_stack;
    const ScreenSurroundings& m_screen;
    const CardLayerStackParts& m_parts;
    std::vector<std::shared_ptr<QVDrawingLayer>>& layers;
    std::vector<std::shared_ptr<QVStickerLabelView>>& labels;
    // Read only: the active layer changes through `CardLayerStack::changeActiveLayer`.
    const int64_t& activeLayerIndex;
    std::shared_ptr<QVStickerLabelView>& currentlyEditingLabel;
    // Where the next wallpaper record is asked to go (0 when nowhere in particular).
    int64_t& m_insertionInteger;
};

} // namespace ornivel
