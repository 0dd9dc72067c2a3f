#pragma once
#include <optional>
#include <string>

// One card of the gallery's carousel: the folder of a card project.
namespace ornivel {

struct Drawings {
    std::optional<std::string> imagePath;
};

} // namespace ornivel
