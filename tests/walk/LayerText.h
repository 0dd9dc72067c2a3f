#pragma once

// A card side's layers as lines of text, one a layer, with everything a
// person sees of each: kind, name, order, visibility, place, size, turn,
// opacity, the card colour, and a label's text, font, colours, outline,
// shadow, underline and alignment.

#include "storage/CardSideSnapshot.h"

#include <string>
#include <vector>

namespace walk {

// `withoutEmptyLayers` leaves out the layers that hold nothing (no picture, no
// words): adding one is no change to the card, so a side saved with no other
// change does not keep it.
std::vector<std::string> describeLayers(const ornivel::CardSideSnapshot&, bool withoutEmptyLayers = false);

// The lines of `expected` and `actual` that differ, for a failure message.
std::string layerDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}
