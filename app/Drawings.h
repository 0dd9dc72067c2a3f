#pragma once
#include <optional>
#include <string>

// One card of the gallery's carousel: the folder of a card project.
struct Drawings {
    std::optional<std::string> imagePath;
};
