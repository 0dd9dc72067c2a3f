#pragma once

// The editor's text labels: a new label made from the text tool bar's
// defaults (the "+T" button), what a label reports as it is typed into, and
// the resize frame fitted again to the label being edited. It reaches the
// screen that owns it only through its `Surroundings`.

#include "editor/text/QVStickerLabelView.h"

#include "platform/gfx/Point.h"

#include <functional>
#include <memory>

namespace ui {
class Button;
class ImageView;
class View;
}

namespace ornivel {

struct CardSideState;
class EditorTextToolBar;
class EditorZoom;
class QVDrawingLayer;
class UndoableSetters;

class TextLabels : public QVStickerLabelViewDelegate, public std::enable_shared_from_this<TextLabels> {
public:
    // What the part reads of the screen and asks of it, asked at each use.
    // The screen that owns the part gives these once and outlives it.
    struct Surroundings {
        // The label being edited (null when none), which a new label or the
        // first keystroke in a label replaces.
        std::function<std::shared_ptr<QVStickerLabelView>&()> currentlyEditingLabel;
        // A new "Text" record and its label go on top of the card's layers;
        // the record becomes the active one.
        std::function<void(const std::shared_ptr<QVDrawingLayer>&, const std::shared_ptr<QVStickerLabelView>&)> addTopTextLayer;
        std::function<std::shared_ptr<ui::ImageView>()> activeLayerView;
        std::function<bool()> activeLayerIsText;
        // The card's layer container, where a new label is placed.
        std::function<std::shared_ptr<ui::View>()> cardView;
        std::function<std::shared_ptr<ui::Button>()> addButton;
        std::function<EditorTextToolBar&()> toolBar;
        // The resize frame around the active layer, step by step: its border
        // view; a transform in progress kept (unless a resize handle is held);
        // the layer's gestures let go; the frame taken away; a new active
        // layer given its gestures and the frame; the border fitted to the
        // layer; where a layer's move starts; the handles placed on the border.
        std::function<std::shared_ptr<ui::ImageView>()> resizeBorder;
        std::function<void()> keepActiveTransform;
        std::function<void()> releaseLayerGestures;
        std::function<void()> removeResizeBorder;
        std::function<void()> frameNewLayer;
        std::function<void()> fitResizeBorder;
        std::function<void(gfx::Point)> noteLayerStart;
        std::function<void()> placeResizeHandles;
        // The label was only tapped (its frame stays away), and a label framed.
        std::function<bool()> labelOnlyTapped;
        std::function<void(QVStickerLabelView&)> frameLabel;
        std::function<UndoableSetters&()> setters;
        std::function<EditorZoom&()> cardZoom;
        // The label being edited loses the keyboard and its touches.
        std::function<void()> stopLabelEditing;
        std::function<void()> watchTextLayerTaps;
        std::function<void()> refreshLayerPreviews;
        // The swatch strip shows (the painting tools keep it).
        std::function<void()> showSwatchStrip;
        // Runs a step in the next layout pass of the screen's view.
        std::function<void(std::function<void()>)> atNextLayout;
    };

    // `side` is the card side's state (whether the card changed), which outlives the part.
    TextLabels(CardSideState& side, Surroundings surroundings);

    // A new label on top of the card, in the text tool bar's look, being edited.
    void textButtonAddAction();
    // The edited label's layer view and resize frame follow its new size.
    void hideResizeBorder();
    // The resize frame comes back around the edited label.
    void keyboardDidHide();

    void labelTextChanged(QVStickerLabelView&) override;
    void labelViewDidStartEditing(QVStickerLabelView&) override;

private:
    std::shared_ptr<QVStickerLabelView>& editedLabel() { return m_around.currentlyEditingLabel(); }
    // A moment after the add, with the defaults applied: the label shows and
    // the layer's view takes its place.
    void showAddedLabel(const std::shared_ptr<QVStickerLabelView>&, const std::shared_ptr<QVDrawingLayer>&);
    // The add as an undo step, and the frame around the label on a zoomed card.
    void placeAddedLabel();

    CardSideState& m_side;
    Surroundings m_around;
};

} // namespace ornivel
