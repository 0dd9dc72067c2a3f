#pragma once

#include "storage/LayerAttributes.h"

#include "platform/gfx/Point.h"

#include <functional>
#include <memory>
#include <optional>

class QVDrawingViewController;
class QVDrawingLayer;
class QVStickerLabelView;
namespace ui {
class ImageView;
}

// The views of the open side's layer records: made for a record, fitted to
// what its stored attributes say, and a text layer's view fitted to its label.
namespace cardlayerviews {

// Gives the record its image view in the layer container and applies the
// record's stored attributes, when the side holds them. The first record
// with attributes that an editor restores sets the card's background colour.
void restoreLayerView(QVDrawingViewController&, const std::shared_ptr<QVDrawingLayer>&, const std::optional<LayerAttributes>&);

// Shows the record's image view; nothing for none.
void showLayerView(const std::shared_ptr<QVDrawingLayer>&);

// Sets the label's centre and fits the layer's view to it: from then on the
// view's centre pairs the label with its layer when the side is saved.
void placeLabel(QVStickerLabelView&, ui::ImageView* layerView, gfx::Point center);

// Places the label on its record's view once the side's views have been laid
// out, then runs `afterwards`. Until then the side's open stays unfinished, so
// a save asked for meanwhile waits instead of writing the layer without it.
void placeLabelAfterLayout(QVDrawingViewController&, std::shared_ptr<QVStickerLabelView>, std::shared_ptr<QVDrawingLayer>,
    gfx::Point center, std::function<void()> afterwards = {});

}
