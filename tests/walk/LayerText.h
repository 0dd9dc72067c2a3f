#pragma once

// A card side's layers as lines of text, one a layer, with everything a
// person sees of each: kind, name, order, visibility, place, size, turn,
// opacity, the card colour, and a label's text, font, colours, outline,
// shadow, underline and alignment.

#include "storage/CardSideSnapshot.h"

#include <string>
#include <vector>

namespace walk {

std::vector<std::string> describeLayers(const ornivel::CardSideSnapshot&);

// The lines of `expected` and `actual` that differ, for a failure message.
std::string layerDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual);

}
