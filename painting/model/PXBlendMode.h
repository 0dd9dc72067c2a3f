#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace px {

// A layer's blend mode: a four-character code, first character in the most
// significant byte. Stored and coded as this integer.
using PXBlendMode = int32_t;

constexpr PXBlendMode PXFourCharCode(const char (&code)[5])
{
    return static_cast<PXBlendMode>((static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24)
        | (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16)
        | (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8)
        | static_cast<uint32_t>(static_cast<uint8_t>(code[3])));
}

inline constexpr PXBlendMode kPXBlendModeNormal = PXFourCharCode("norm");
inline constexpr PXBlendMode kPXBlendModeMultiply = PXFourCharCode("mult");
inline constexpr PXBlendMode kPXBlendModeScreen = PXFourCharCode("scrn");
inline constexpr PXBlendMode kPXBlendModeExclude = PXFourCharCode("excl");

// The four codes in picker order: 'norm', 'mult', 'scrn', 'excl'.
const std::vector<PXBlendMode>& PXSupportedBlendModes();
// Their localized display names, in the same order.
std::vector<std::string> PXBlendModeDisplayNames();
// None for a code that is not supported.
std::optional<std::string> PXBlendModeDisplayName(PXBlendMode);
// A stored value made into a supported code: supported codes stay, the old
// numbering 0…6 maps to its codes, anything else becomes 'norm'.
PXBlendMode PXSanitizeBlendMode(PXBlendMode);

// Sets the current context's blend function with which a layer in `mode`
// composites (premultiplied colours) onto what lies below it.
void PXConfigureBlendMode(PXBlendMode mode);

}
