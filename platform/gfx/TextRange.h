#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

namespace gfx {

// A range of text in UTF-16 code units, as the app's string ranges count.
struct TextRange {
    static constexpr size_t notFound = std::numeric_limits<size_t>::max();

    size_t location { 0 };
    size_t length { 0 };

    constexpr size_t end() const { return location + length; }
    constexpr bool contains(size_t index) const { return index >= location && index < end(); }
    constexpr TextRange clampedTo(size_t textLength) const
    {
        size_t start = std::min(location, textLength);
        return { start, std::min(length, textLength - start) };
    }
    constexpr bool operator==(const TextRange&) const = default;
};

}
