// The look a face stands for, so a replacement keeps a design's character.
#include "platform/gfx/FontStyleClass.h"

#include <array>
#include <utility>

namespace gfx {

namespace {

// One table serves both directions, so a name written by fontStyleClassName reads back as the same
// class. A class added to the enum needs a row here and a larger array size, or it is written as
// "sans" and its own name is not recognised.
constexpr std::array<std::pair<FontStyleClass, std::string_view>, 7> classNames { {
    { FontStyleClass::Sans, "sans" },
    { FontStyleClass::Serif, "serif" },
    { FontStyleClass::Script, "script" },
    { FontStyleClass::Handwriting, "handwriting" },
    { FontStyleClass::Monospace, "monospace" },
    { FontStyleClass::Display, "display" },
    { FontStyleClass::Symbol, "symbol" },
} };

}

std::string_view fontStyleClassName(FontStyleClass styleClass)
{
    for (auto& [value, name] : classNames) {
        if (value == styleClass)
            return name;
    }
    return "sans";
}

std::optional<FontStyleClass> fontStyleClassFromName(std::string_view name)
{
    for (auto& [value, text] : classNames) {
        if (text == name)
            return value;
    }
    // The comparison is exact, so "Sans" with a capital gives nullopt and the caller chooses the
    // fallback.
    return std::nullopt;
}

}
