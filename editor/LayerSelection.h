#pragma once

// The layer stack's selection: a layer chosen by a tap on the card or by
// index, the tap recognisers that deliver taps, and the label being edited.

#include "editor/LayerStackRole.h"

namespace ui {
class GestureRecognizer;
}

namespace ornivel {

class LayerSelection : public LayerStackRole {
public:
    using LayerStackRole::LayerStackRole;

    void selectLayer(int64_t index);
    void highlightLayerWithTap(ui::GestureRecognizer*);
    void attachLayerTapRecognizers();
    void attachTextLayerTapRecognizers();
    void attachLabelTapRecognizers();
    // The label being edited loses the keyboard and its touches.
    void endLabelEditing();

private:
    void attachTapRecognizers(bool textOnly);
};

} // namespace ornivel
