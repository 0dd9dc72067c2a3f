// How far a reader of outside data lets a file grow when it expands it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace base {

// Property lists and keyed archives may refer to one object from many places;
// a tree built from them copies it into each. A sound file expands to a few
// times its size at most, so the bytes a reader builds are held to a small
// multiple of the input, with a floor that no sound small file comes near.
inline constexpr uint64_t kMinimumExpansionBudget = 64ull * 1024 * 1024;
inline constexpr uint64_t kExpansionFactor = 4;

inline uint64_t expansionBudget(size_t inputSize)
{
    return std::max<uint64_t>(kMinimumExpansionBudget, kExpansionFactor * static_cast<uint64_t>(inputSize));
}

}
