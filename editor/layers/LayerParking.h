#pragma once

#include "platform/gfx/Point.h"

namespace ornivel {

class QVDrawingLayer;

// A deleted layer with a picture is parked far off the card, at exactly this
// centre, so that undo can bring it back; parked layers are listed nowhere.
inline constexpr gfx::Point kParkedLayerCenter { 4400, 4400 };

bool isParkedLayer(const QVDrawingLayer*);

} // namespace ornivel
