#pragma once

#include "storage/LayerAttributes.h"

#include "platform/gfx/Point.h"

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class QVDrawingLayer;
class QVStickerLabelView;

} // namespace ornivel

namespace ui {
class ImageView;
}

// The views of the open side's layer records (made and restored by
// EditorCardSide): shown, and a text layer's view fitted to its label.
namespace ornivel {
namespace cardlayerviews {

// Shows the record's image view, or hides it for a record saved hidden; nothing for none.
void showLayerView(const std::shared_ptr<QVDrawingLayer>&);

// Sets the label's centre and fits the layer's view to it: from then on the
// view's centre pairs the label with its layer when the side is saved.
void placeLabel(QVStickerLabelView&, ui::ImageView* layerView, gfx::Point center);

}

} // namespace ornivel
