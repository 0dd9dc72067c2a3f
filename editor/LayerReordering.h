#pragma once

// The layer stack's reordering: one step forward or back, a drag in the
// layer list, and moving the active layer to an index.

#include "editor/LayerStackRole.h"

#include <cstddef>

namespace ui {
class View;
}

namespace ornivel {

class LayerReordering : public LayerStackRole {
public:
    using LayerStackRole::LayerStackRole;

    void sendLayerFront();
    void sendLayerBack();
    // A drag in the layer list, between list positions (parked layers are not listed).
    void moveLayer(int64_t from, int64_t to);
    void moveActiveLayer(int64_t index);
    // Moves a record within `layers` (and its view above `below`), keeping it active.
    void moveRecord(size_t from, size_t to, const std::shared_ptr<ui::View>& below);
    // Layer views off the card (the gesture after an undo removes the views
    // that undo parked) that stand on it again, as a redo puts them back:
    // they go back on the card in their places in the stack.
    void returnViewsPutBackOnTheCard();

private:
    // Stacks the layers' views on the card in the order of `layers`, each
    // record's labels directly above its image view, as a saved side opens.
    void restackLayerViews();
    // The layer list takes the stack's records afresh.
    void refillLayerList();
};

} // namespace ornivel
