#pragma once

// The editor's text labels: a new label made from the text tool bar's
// defaults (the "+T" button), what a label reports as it is typed into, and
// the resize frame fitted again to the label being edited. It holds the parts
// it calls and reaches the screen's own through its `ScreenSurroundings`.

#include "editor/HeldPart.h"
#include "editor/text/QVStickerLabelView.h"

#include "platform/gfx/Point.h"

#include <functional>
#include <memory>
#include <optional>

namespace ui {
class Button;
class ImageView;
class View;
}

namespace ornivel {

class CardLayerStack;
struct CardSideState;
class EditorPaintTools;
class EditorPanels;
class EditorTextToolBar;
class EditorZoom;
class LayerFrame;
class LayerListPanel;
class QVDrawingLayer;
struct ScreenSurroundings;
class UndoableSetters;

class TextLabels : public QVStickerLabelViewDelegate, public std::enable_shared_from_this<TextLabels> {
public:
    // The parts the labels work with: the stack (the label being edited,
    // the active layer, where a new "Text" record goes), the resize frame
    // around the active layer, the panels (the card's layer view and the
    // "+T" button), the painting tools and their swatch strip, the text tool
    // bar whose look a new label takes, the setters, the card's zoom and the
    // layer list's previews.
    struct Parts {
        HeldPart<CardLayerStack> stack;
        HeldPart<LayerFrame> frame;
        HeldPart<EditorPanels> panels;
        HeldPart<EditorPaintTools> tools;
        HeldPart<EditorTextToolBar> textBar;
        HeldPart<UndoableSetters> setters;
        HeldPart<EditorZoom> zoom;
        HeldPart<LayerListPanel> list;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (whether the card changed); both outlive the part.
    TextLabels(const ScreenSurroundings& screen, CardSideState& side, Parts parts);

    // A new label on top of the card, in the text tool bar's look, being edited.
    void textButtonAddAction();
    // The edited label's layer view and resize frame follow its new size.
    void hideResizeBorder();
    // The resize frame comes back around the edited label.
    void keyboardDidHide();

    void labelTextChanged(QVStickerLabelView&) override;
    void labelViewDidStartEditing(QVStickerLabelView&) override;
    // A run of keys typed into a label becomes one undo step.
    void labelViewWillChangeText(QVStickerLabelView&) override;

private:
    // The label being edited (null when none), which a new label or the
    // first keystroke in a label replaces.
    std::shared_ptr<QVStickerLabelView>& editedLabel();
    // A moment after the add, with the defaults applied: the label shows and
    // the layer's view takes its place.
    void showAddedLabel(const std::shared_ptr<QVStickerLabelView>&, const std::shared_ptr<QVDrawingLayer>&);
    // The add as an undo step, and the frame around the label on a zoomed card.
    void placeAddedLabel();

    // A new "Text" record and its label go on top of the card's layers; the
    // record becomes the active one.
    void addTopTextLayer(const std::shared_ptr<QVDrawingLayer>&, const std::shared_ptr<QVStickerLabelView>&);
    // The index of the text layer the label stands on, none when it stands on none.
    std::optional<size_t> ownLayerIndex(const QVStickerLabelView&) const;
    // The view of the text layer the label stands on (null when it stands
    // on none), and whether that layer is the active one.
    std::shared_ptr<ui::ImageView> ownLayerView(const QVStickerLabelView&, bool& active) const;
    // The view takes the label's size, turn and scale and its centre.
    static void followLabel(ui::ImageView&, const QVStickerLabelView&);
    // A transform in progress kept (unless a resize handle is held).
    void keepActiveTransform();
    // A new active layer given its gestures and the frame, fitted to it.
    void frameNewLayer();
    // The swatch strip shows (the painting tools keep it).
    void showSwatchStrip();

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
};

} // namespace ornivel
