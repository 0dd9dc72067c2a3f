// A layer's blend modes as four-character codes: names, the supported four and their GL blending.
#include "painting/model/PXBlendMode.h"

#include "platform/base/Bundle.h"
#include "platform/gl/GLES2.h"

#include <algorithm>
#include <array>

namespace px {

namespace {

constexpr std::array<const char*, 4> kEnglishNames { "Normal", "Multiply", "Screen", "Exclude" };

}

const std::vector<PXBlendMode>& PXSupportedBlendModes()
{
    static const std::vector<PXBlendMode> modes {
        kPXBlendModeNormal, kPXBlendModeMultiply, kPXBlendModeScreen, kPXBlendModeExclude
    };
    return modes;
}

std::vector<std::string> PXBlendModeDisplayNames()
{
    // Looked up on each call rather than cached, so a bundle switched in a
    // test (or a new language) is seen.
    std::vector<std::string> names;
    for (const char* english : kEnglishNames)
        names.push_back(base::Bundle::main().localizedString(english, english));
    return names;
}

std::optional<std::string> PXBlendModeDisplayName(PXBlendMode mode)
{
    const auto& modes = PXSupportedBlendModes();
    auto found = std::find(modes.begin(), modes.end(), mode);
    if (found == modes.end())
        return std::nullopt;
    const char* english = kEnglishNames[static_cast<size_t>(found - modes.begin())];
    return base::Bundle::main().localizedString(english, english);
}

PXBlendMode PXSanitizeBlendMode(PXBlendMode value)
{
    const auto& modes = PXSupportedBlendModes();
    if (std::find(modes.begin(), modes.end(), value) != modes.end())
        return value;
    // Files from before the four-character codes numbered the modes 0…6.
    static constexpr std::array<PXBlendMode, 7> kOldNumbering { kPXBlendModeNormal, kPXBlendModeMultiply,
        kPXBlendModeScreen, kPXBlendModeNormal, kPXBlendModeExclude, kPXBlendModeNormal, kPXBlendModeNormal };
    auto unsignedValue = static_cast<uint32_t>(value);
    if (unsignedValue < kOldNumbering.size())
        return kOldNumbering[unsignedValue];
    return kPXBlendModeNormal;
}

void PXConfigureBlendMode(PXBlendMode mode)
{
    switch (mode) {
    case kPXBlendModeMultiply:
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case kPXBlendModeScreen:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        break;
    case kPXBlendModeExclude:
        glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    default:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

}
