// How far a reader of outside data lets a file grow when it expands it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace base {

// Property lists and keyed archives may refer to one object from many places;
// a tree built from them copies it into each. Without sharing, a file of tiny
// objects (three bytes each: marker, offset, reference) expands to a node of
// about 48 bytes per object, so the bytes a reader builds are held to 32 times
// the input, with a floor that no sound small file comes near. The floor is
// what a hostile small file gets to spend, so it stays small: at a megabyte a
// 5 KB archive could make thirty thousand values, and everything that walks
// them (a save writes each copy out again) paid for that many.
inline constexpr uint64_t kMinimumExpansionBudget = 64 * 1024;
inline constexpr uint64_t kExpansionFactor = 32;

inline uint64_t expansionBudget(size_t inputSize)
{
    return std::max<uint64_t>(kMinimumExpansionBudget, kExpansionFactor * static_cast<uint64_t>(inputSize));
}

}
