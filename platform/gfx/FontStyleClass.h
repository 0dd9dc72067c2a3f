#pragma once

#include <optional>
#include <string_view>

namespace gfx {

// The look a face stands for, so a design keeps its character when a face
// is replaced by an installed one.
enum class FontStyleClass {
    Sans,
    Serif,
    Script,       // joined, calligraphic
    Handwriting,  // casual, hand-lettered
    Monospace,    // and typewriter faces
    Display,      // decorative headline faces
    Symbol,       // dingbats
};

std::string_view fontStyleClassName(FontStyleClass);
std::optional<FontStyleClass> fontStyleClassFromName(std::string_view);

}
