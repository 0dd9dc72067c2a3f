#pragma once

// Whether a side shows its QR code in the open: a layer drawn above the code
// may hide part of it, and then no reader is expected to read it.

#include "storage/CardSideReader.h"

#include "platform/gfx/Size.h"

#include <optional>

namespace walk {

// True when the side holds a visible "QR" layer with a picture whose frame
// lies on the card (`card`, the side's picture's size in points, when known:
// a code moved past the card's edge is cut there) and no visible layer above
// it may draw over that layer's frame. A picture above counts when any of its
// pixels that is not clear lands in the frame; a label, when its frame meets
// the code's (its letters are not looked at). A layer whose place is unknown
// counts as covering.
bool showsUncoveredQRCode(const ornivel::CardSideContents&, std::optional<gfx::Size> card);

}
