#pragma once

#include "storage/PremadeLayout.h"
#include "storage/TextLabelAttributes.h"

#include <memory>
#include <optional>

namespace ornivel {

class EditorCardSide;
class QVDrawingLayer;
struct CardScale;

} // namespace ornivel

namespace ui {
class View;
}

// Filling a side opened from a premade layout with the layout's pictures,
// QR code and texts, in the editor's views.
namespace ornivel {
namespace premadefillingviews {

// A layer without a label archive: its picture by the layout's rule
// (background, logo, QR code, or a blank parked off the card).
void fillPremadePicture(const EditorCardSide&, ui::View& container, const std::shared_ptr<QVDrawingLayer>&,
    const PremadeLayout&, const CardScale&, bool european);

// A text layer whose stored label is a placeholder: a label with the
// layout's text for that row, or a hidden one parked off the card.
void fillPremadeLabel(EditorCardSide&, ui::View& container, const std::shared_ptr<QVDrawingLayer>&,
    const std::optional<TextLabelAttributes>& stored, const PremadeLayout&, const CardScale&);

}

} // namespace ornivel
