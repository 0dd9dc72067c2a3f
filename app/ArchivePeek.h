#pragma once

#include "platform/base/Value.h"

#include <optional>
#include <string>
#include <string_view>

// Reads single texts out of keyed archives without decoding their classes, so
// the gallery can show a card's colour whatever the archive's other contents
// are, and a damaged archive only loses the colour.
namespace ornivel {
namespace archivepeek {

// The text under `key` of the first element of the root array (a layer list's
// first record), or nothing when the archive has no such text.
std::optional<std::string> firstRecordText(const base::Data& archive, std::string_view key);

// The text under `key` of the root dictionary, or nothing.
std::optional<std::string> dictionaryText(const base::Data& archive, std::string_view key);

}

} // namespace ornivel
