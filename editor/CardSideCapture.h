#pragma once

#include "storage/CardSideSnapshot.h"
#include "storage/TextLabelAttributes.h"

#include "platform/base/Value.h"

#include <memory>
#include <vector>

namespace ornivel {

class QVDrawingLayer;
class QVStickerLabelView;

} // namespace ornivel

namespace ui {
class View;
}

// Taking the open side out of the editor's views, on the main thread.
namespace ornivel {
namespace cardsidecapture {

// What a snapshot is taken from: the side's records (index 0 on top) and
// labels, the card (its background colour) and the view the layers lie in.
struct CardSideViews {
    const std::vector<std::shared_ptr<QVDrawingLayer>>& records;
    const std::vector<std::shared_ptr<QVStickerLabelView>>& labels;
    std::shared_ptr<ui::View> card;
    std::shared_ptr<ui::View> cardLayers;
    // The user chose the card's background colour (it is stored then).
    bool backgroundChosen;
};

// The side as it is to be stored. A "Text" layer keeps the label at its image
// view's centre; each label goes with one layer at most, so two labels that
// share a centre are both kept (on two layers, the front-most label with the
// front-most layer) instead of one overwriting the other. Labels parked off
// the card are left out.
CardSideSnapshot capture(const CardSideViews&, bool withFlatImage);

// What the label shows, under the 21 keys of its archive.
TextLabelAttributes labelAttributes(const QVStickerLabelView&);

// The container rendered at the size of its bounds, scale 1, not opaque.
gfx::Image renderContainer(ui::View&);

}

} // namespace ornivel
