#pragma once

#include "platform/gfx/Color.h"

#include <cstdint>
#include <string>

// The card editor's drawing tool settings, kept in the standard user
// defaults under the "DRAWING_" keys: two colours, a line width, a
// transparency and the name of the drawing tool.
namespace ornivel {

class QVToolSettings {
public:
    std::string drawingTool;
    uint64_t lineWidth { 0 };
    uint64_t transparency { 0 };
    gfx::Color primaryColor;
    gfx::Color secondaryColor;

    // Absent keys give white, red, 80, 0 and "Pen"; a stored colour counts
    // only when its alpha key is there, and any "Brush #…" tool loads as "Brush".
    void loadFromUserDefaults();
    void saveToUserDefaults() const;
};

} // namespace ornivel
