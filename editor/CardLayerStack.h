#pragma once

// The card side's layer stack: its layer records and text labels, the active
// layer, and what is done to them: adding and removing records, choosing a
// layer (by a tap on the card or by index), hiding, fading, deleting and
// reordering the active one. It answers the layer list and its settings
// pop-up. The screen owns the stack; the stack holds the parts it calls and
// reaches the screen's own through its `ScreenSurroundings`, and what it
// schedules captures the stack weakly.

#include "editor/HeldPart.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/gfx/Point.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class GestureRecognizer;
class ImageView;
class View;
}

namespace ornivel {

struct CardSideState;
class EditorEffects;
class EditorPaintTools;
class EditorPanels;
class EditorTextToolBar;
class LayerListPanel;
class EditorQRPanel;
class EditorZoom;
class LayerFrame;
class QVDrawingLayer;
class QVStickerLabelView;
struct ScreenSurroundings;
class UndoableSetters;

class CardLayerStack
    : public QVLayersViewControllerDelegate
    , public QVLayersSettingsVCDelegate
    , public std::enable_shared_from_this<CardLayerStack> {
public:
    // The parts below the screen that the stack works with directly; the
    // screen owns them and they outlive the stack.
    struct Parts {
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

    // `screen` is the editor screen's own, which outlives the stack.
    CardLayerStack(const ScreenSurroundings& screen, Parts parts);

    // Index 0 is the top layer; an element may be null.
    std::vector<std::shared_ptr<QVDrawingLayer>> layers;
    std::vector<std::shared_ptr<QVStickerLabelView>> labels;
    int64_t activeLayerIndex { 0 };
    std::shared_ptr<QVStickerLabelView> currentlyEditingLabel;

    // layers[activeLayerIndex], or null when the index is out of range.
    std::shared_ptr<QVDrawingLayer> activeRecord() const;
    std::shared_ptr<ui::ImageView> activeLayerImageView() const;
    // The labels that draw a "Text" record: those centred exactly on its image view.
    std::vector<std::shared_ptr<QVStickerLabelView>> labelsOf(const QVDrawingLayer&) const;
    int64_t liveLayerCount() const;

    // Records (LayerRecords.cpp).
    // A new record named from the active tab, with a full-size image view on top of the card.
    void prepareNewLayerRecord(QVDrawingLayer&);
    void insertNewLayerAtTop();
    // A new active record on top; on the wallpaper tab, just above the topmost wallpaper.
    void addLayerRecord();
    // The same two, as the editor screen's and card storage's steps name them.
    void insertNewActiveLayer() { insertNewLayerAtTop(); }
    void addLayerForActiveTab() { addLayerRecord(); }
    void insertNewLayerRecord() { addLayerRecord(); }
    void removeActiveLayerRecord();

    // Selection (LayerSelection.cpp).
    void selectLayer(int64_t index) override;
    void highlightLayerWithTap(ui::GestureRecognizer*);
    void attachLayerTapRecognizers();
    void attachTextLayerTapRecognizers();
    // The same, as card storage names it.
    void addLayerTapRecognizers() { attachTextLayerTapRecognizers(); }
    void attachLabelTapRecognizers();
    // The label being edited loses the keyboard and its touches.
    void endLabelEditing();

    // Operations on the active layer (LayerOperations.cpp).
    void setActiveLayerHidden(bool hidden) override;
    void toggleLayerVisibility(int64_t index) override;
    void setActiveLayerOpacity(double opacity) override;
    void showEffectsForActiveLayer() override;
    void presentActiveLayerEffects();
    void deleteActiveLayer() override;
    void clearActiveLayer() override;
    // A new layer on top from the list, once the canvas has handed back its picture.
    void addNewLayerAndUpdate() override;
    // The list's and the pop-up's other requests go to the screen and the layer frame.
    void showLayerSettingsPopUp(double offsetY) override;
    void quickTransformActionCall() override;
    void transformActiveLayer() override;

    // Reordering (LayerReordering.cpp).
    void sendLayerFront();
    void sendLayerBack();
    // A drag in the layer list, between list positions (parked layers are not listed).
    void moveLayer(int64_t from, int64_t to) override;
    void moveActiveLayer(int64_t index);
    // Moves a record within `layers` (and its view above `below`), keeping it active.
    void moveRecord(size_t from, size_t to, const std::shared_ptr<ui::View>& below);

private:
    // Hides the layer at `index` when shown, shows it when hidden (the layer
    // list's eye, as an undoable toggle).
    void flipLayerVisibility(int64_t index);
    static bool isTextRecord(const std::shared_ptr<QVDrawingLayer>&);
    // An emptied card gets a fresh layer (not a change of the user's);
    // the removal of the active record checks so half a second later.
    void ensureLayerPresent();
    void checkIfAnyLayerPresent() { ensureLayerPresent(); }
    // The record's saved visibility follows its view after an eye was tapped.
    void keepVisibility(QVDrawingLayer&);
    // Runs `step` on the main queue after `delay` seconds unless the stack is gone.
    void afterDelay(double delay, std::function<void(CardLayerStack&)> step);
    void attachTapRecognizers(bool textOnly);
    // Stacks the layers' views on the card in the order of `layers`, each
    // record's labels directly above its image view, as a saved side opens.
    void restackLayerViews();
    // The layer list takes the stack's records afresh.
    void refillLayerList();
    // Moves the active layer's views to the parking point as undoable moves.
    bool parkActiveLayer(const std::shared_ptr<QVDrawingLayer>&, const std::shared_ptr<ui::ImageView>&, bool hidePicture);

    const ScreenSurroundings& m_screen;
    Parts m_parts;
    // Where the next wallpaper record is asked to go (0 when nowhere in particular).
    int64_t m_insertionInteger { 0 };
    // A record was added on the wallpaper tab above a wallpaper or QR layer; kept between additions.
    bool m_areThereAnyWallpapers { false };
};

} // namespace ornivel
