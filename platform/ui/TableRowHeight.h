#pragma once

#include "platform/ui/TableViewCell.h"

namespace ui {

// The height a row needs to show `cell` in full at `width`: what the
// content view's constraints settle on when its subviews are laid out by
// constraints, otherwise the cell's labels wrapped to their widths plus
// their margins. Never below `minimum`, the height of a one-line row, for
// cells laid out by style.
double fittingRowHeight(TableViewCell& cell, double width, double minimum);

}
