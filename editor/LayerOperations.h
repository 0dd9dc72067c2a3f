#pragma once

// The layer stack's operations on the active layer: hide, opacity, effects,
// transform, delete (parking it for undo) and clear.

#include "editor/LayerStackRole.h"

namespace ornivel {

class LayerOperations : public LayerStackRole {
public:
    using LayerStackRole::LayerStackRole;

    void setActiveLayerHidden(bool hidden);
    void toggleLayerVisibility(int64_t index);
    void setActiveLayerOpacity(double opacity);
    void showEffectsForActiveLayer();
    void presentActiveLayerEffects();
    void deleteActiveLayer();
    void clearActiveLayer();
    void showLayerSettingsPopUp(double offsetY);
    void quickTransformActionCall();
    void transformActiveLayer();

private:
    // Hides the layer at `index` when shown, shows it when hidden (the layer
    // list's eye, as an undoable toggle).
    void flipLayerVisibility(int64_t index);
    // Hides or shows the record's picture, its labels following it.
    void showLayerHidden(QVDrawingLayer&, bool hidden);
    // The record's saved visibility follows its view after an eye was tapped.
    void keepVisibility(QVDrawingLayer&);
    // Moves the active layer's views to the parking point as undoable moves.
    bool parkActiveLayer(const std::shared_ptr<QVDrawingLayer>&, const std::shared_ptr<ui::ImageView>&, bool hidePicture);
};

} // namespace ornivel
