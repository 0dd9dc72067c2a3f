#pragma once

// The views of the open side's layer records: made for new records, restored
// from the side's attribute archives, shown, and a text layer's view fitted
// to its label.

#include "editor/CardSideRole.h"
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

namespace ornivel {

class CardLayerViews : public CardSideRole {
public:
    using CardSideRole::CardSideRole;

    // Names a new layer record by the open tab and gives it its view.
    void giveNewRecordItsView(const std::shared_ptr<QVDrawingLayer>&);
    // Gives the record its image view in the layer container and applies the
    // record's stored attributes, when the side holds them. The first record
    // with attributes that an editor restores sets the card's background colour.
    // (createLayerView(for:), with the attributes read by the caller.)
    void restoreLayerView(const std::shared_ptr<QVDrawingLayer>&, const std::optional<LayerAttributes>&);
    // Runs once the labels placed after their layout stand on their layers.
    void afterLabelsPlaced(std::function<void()>);
    // Places the label on its record's view once the side's views have been
    // laid out, then runs `afterwards`. Until then the side's open stays
    // unfinished, so a save asked for meanwhile waits instead of writing the
    // layer without it.
    void placeLabelAfterLayout(std::shared_ptr<QVStickerLabelView>, std::shared_ptr<QVDrawingLayer>, gfx::Point center,
        std::function<void(QVStickerLabelView&, QVDrawingLayer&)> afterwards = {});
};

namespace cardlayerviews {

// Shows the record's image view, or hides it for a record saved hidden; nothing for none.
void showLayerView(const std::shared_ptr<QVDrawingLayer>&);

// Sets the label's centre and fits the layer's view to it: from then on the
// view's centre pairs the label with its layer when the side is saved.
void placeLabel(QVStickerLabelView&, ui::ImageView* layerView, gfx::Point center);

}

} // namespace ornivel
