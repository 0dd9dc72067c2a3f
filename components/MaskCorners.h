#pragma once

#include "platform/gfx/Path.h"
#include "platform/ui/View.h"

// Rounds the chosen corners of the view's current bounds through a shape-layer mask.
namespace ornivel {

void maskCorners(ui::View&, const gfx::CornerRadii&);

} // namespace ornivel
