#pragma once

#include <cstddef>
#include <string_view>

// How much of a stored label's text a card side lays out when it opens. A
// business card shows a few thousand characters at the smallest readable
// size; laying out more only stalls the editor (a megabyte of text takes
// seconds). The stored text itself is kept whole (QVStickerLabelView's
// `longStoredText`).
namespace ornivel {
namespace labeltext {

inline constexpr size_t kMostCharactersShown = 4096;

// The text's first `kMostCharactersShown` characters (code points), never
// cutting one in two; the whole text when it is no longer.
std::string_view shownPart(std::string_view text);

}

} // namespace ornivel
