#pragma once

// The card side's layer stack: its layer records and text labels, the active
// layer, and what is done to them: adding and removing records, choosing a
// layer (by a tap on the card or by index), hiding, fading, deleting and
// reordering the active one. It answers the layer list and its settings
// pop-up. Selection, the operations on the active layer and reordering are
// roles of their own, held by the stack. The screen owns the stack; the stack holds the parts it calls and
// reaches the screen's own through its `ScreenSurroundings`, and what it
// schedules captures the stack weakly.

#include "editor/LayerOperations.h"
#include "editor/LayerReordering.h"
#include "editor/LayerSelection.h"
#include "editor/LayerStackRole.h"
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
    using Parts = CardLayerStackParts;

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
    // The one way the active layer changes. A move still shown in the frame
    // belongs to the layer active now, and the commit finds that layer by
    // the active index: so the move becomes its undo step first, then
    // `rearrange` changes the records (when given) and `index` becomes the
    // active layer.
    void changeActiveLayer(int64_t index, const std::function<void()>& rearrange = {});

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

    // The stack's roles, each a class of its own held by the stack; the
    // stack's own operations below hand on to them.
    LayerSelection& selection() { return m_selection; }
    LayerOperations& operations() { return m_operations; }
    LayerReordering& reordering() { return m_reordering; }

    // Selection.
    void selectLayer(int64_t index) override { m_selection.selectLayer(index); }
    void highlightLayerWithTap(ui::GestureRecognizer* tap) { m_selection.highlightLayerWithTap(tap); }
    void attachLayerTapRecognizers() { m_selection.attachLayerTapRecognizers(); }
    void attachTextLayerTapRecognizers() { m_selection.attachTextLayerTapRecognizers(); }
    // The same, as card storage names it.
    void addLayerTapRecognizers() { attachTextLayerTapRecognizers(); }
    void attachLabelTapRecognizers() { m_selection.attachLabelTapRecognizers(); }
    // The label being edited loses the keyboard and its touches.
    void endLabelEditing() { m_selection.endLabelEditing(); }

    // Operations on the active layer.
    void setActiveLayerHidden(bool hidden) override { m_operations.setActiveLayerHidden(hidden); }
    void toggleLayerVisibility(int64_t index) override { m_operations.toggleLayerVisibility(index); }
    void setActiveLayerOpacity(double opacity) override { m_operations.setActiveLayerOpacity(opacity); }
    void showEffectsForActiveLayer() override { m_operations.showEffectsForActiveLayer(); }
    void presentActiveLayerEffects() { m_operations.presentActiveLayerEffects(); }
    void deleteActiveLayer() override { m_operations.deleteActiveLayer(); }
    void clearActiveLayer() override { m_operations.clearActiveLayer(); }
    // A new layer on top from the list, once the canvas has handed back its picture.
    void addNewLayerAndUpdate() override;
    // The list's and the pop-up's other requests go to the screen and the layer frame.
    void showLayerSettingsPopUp(double offsetY) override { m_operations.showLayerSettingsPopUp(offsetY); }
    void quickTransformActionCall() override { m_operations.quickTransformActionCall(); }
    void transformActiveLayer() override { m_operations.transformActiveLayer(); }

    // Reordering.
    void sendLayerFront() { m_reordering.sendLayerFront(); }
    void sendLayerBack() { m_reordering.sendLayerBack(); }
    // A drag in the layer list, between list positions (parked layers are not listed).
    void moveLayer(int64_t from, int64_t to) override { m_reordering.moveLayer(from, to); }
    void moveActiveLayer(int64_t index) { m_reordering.moveActiveLayer(index); }
    // Moves a record within `layers` (and its view above `below`), keeping it active.
    void moveRecord(size_t from, size_t to, const std::shared_ptr<ui::View>& below) { m_reordering.moveRecord(from, to, below); }

private:
    friend class LayerStackRole;
    // An emptied card gets a fresh layer (not a change of the user's);
    // the removal of the active record checks so half a second later.
    void ensureLayerPresent();
    void checkIfAnyLayerPresent() { ensureLayerPresent(); }
    // Runs `step` on the main queue after `delay` seconds unless the stack is gone.
    void afterDelay(double delay, std::function<void(CardLayerStack&)> step);

    const ScreenSurroundings& m_screen;
    Parts m_parts;
    // Where the next wallpaper record is asked to go (0 when nowhere in particular).
    int64_t m_insertionInteger { 0 };
    // A record was added on the wallpaper tab above a wallpaper or QR layer; kept between additions.
    bool m_areThereAnyWallpapers { false };
    LayerSelection m_selection { *this };
    LayerOperations m_operations { *this };
    LayerReordering m_reordering { *this };
};

} // namespace ornivel
