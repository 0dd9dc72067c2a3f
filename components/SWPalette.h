#pragma once

#include "components/SWColor.h"

#include <vector>

// The material palette grouped: per family, all families, and the flat list
// whose order is the order of the swatch strip. Every call builds new colours.
namespace ornivel {

struct SWPalette {
    // A family's colours, 50 to 900 then the accents where it has them.
    static std::vector<gfx::Color> family(SWColorFamily);
    static std::vector<gfx::Color> blackAndWhite();
    static std::vector<gfx::Color> sampleColors();
    // Grey, blue grey, black and white, then the sixteen accent families and brown.
    static std::vector<std::vector<gfx::Color>> allPalettes();
    // The lists of allPalettes() joined: 256 colours, grey 50 first, brown 900 last.
    static std::vector<gfx::Color> allColors();
};

} // namespace ornivel
