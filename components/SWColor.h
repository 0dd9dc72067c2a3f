#pragma once

#include "platform/gfx/Color.h"

#include <optional>

// The colour families of the material palette, in the palette's own order.
namespace ornivel {

enum class SWColorFamily {
    red, pink, purple, deepPurple, indigo, blue, lightBlue, cyan, teal, green,
    lightGreen, lime, yellow, amber, orange, deepOrange, brown, grey, blueGrey,
};

// The shades of a family: 50 to 900, then the accents, which brown, grey and
// blue grey do not have.
enum class SWShade { s50, s100, s200, s300, s400, s500, s600, s700, s800, s900, A100, A200, A400, A700 };

inline constexpr int kSWFamilyCount = 19;
inline constexpr int kSWShadeCount = 14;

// Single colours of the material palette, each a new opaque RGB colour made
// from the published 8-bit values. Every value comes from one table.
struct SWColor {
    // The colour of a family and shade; none for the accents of the families without them.
    static std::optional<gfx::Color> find(SWColorFamily, SWShade);
    static bool hasAccents(SWColorFamily);
    static int shadeCount(SWColorFamily family) { return hasAccents(family) ? kSWShadeCount : 10; }

    static gfx::Color black() { return gfx::Color::rgb(0, 0, 0); }
    static gfx::Color white() { return gfx::Color::rgb(1, 1, 1); }

// One named constructor per family and shade (red50() … redA700(), brown900()).
#define SW_SHADE(name, family, shade) \
    static gfx::Color name() { return *find(SWColorFamily::family, SWShade::shade); }
#define SW_FAMILY(prefix, family)                                                    \
    SW_SHADE(prefix##50, family, s50) SW_SHADE(prefix##100, family, s100)            \
    SW_SHADE(prefix##200, family, s200) SW_SHADE(prefix##300, family, s300)          \
    SW_SHADE(prefix##400, family, s400) SW_SHADE(prefix##500, family, s500)          \
    SW_SHADE(prefix##600, family, s600) SW_SHADE(prefix##700, family, s700)          \
    SW_SHADE(prefix##800, family, s800) SW_SHADE(prefix##900, family, s900)
#define SW_ACCENT_FAMILY(prefix, family)                                             \
    SW_FAMILY(prefix, family)                                                        \
    SW_SHADE(prefix##A100, family, A100) SW_SHADE(prefix##A200, family, A200)        \
    SW_SHADE(prefix##A400, family, A400) SW_SHADE(prefix##A700, family, A700)

    SW_ACCENT_FAMILY(red, red)
    SW_ACCENT_FAMILY(pink, pink)
    SW_ACCENT_FAMILY(purple, purple)
    SW_ACCENT_FAMILY(deepPurple, deepPurple)
    SW_ACCENT_FAMILY(indigo, indigo)
    SW_ACCENT_FAMILY(blue, blue)
    SW_ACCENT_FAMILY(lightBlue, lightBlue)
    SW_ACCENT_FAMILY(cyan, cyan)
    SW_ACCENT_FAMILY(teal, teal)
    SW_ACCENT_FAMILY(green, green)
    SW_ACCENT_FAMILY(lightGreen, lightGreen)
    SW_ACCENT_FAMILY(lime, lime)
    SW_ACCENT_FAMILY(yellow, yellow)
    SW_ACCENT_FAMILY(amber, amber)
    SW_ACCENT_FAMILY(orange, orange)
    SW_ACCENT_FAMILY(deepOrange, deepOrange)
    SW_FAMILY(brown, brown)
    SW_FAMILY(grey, grey)
    SW_FAMILY(blueGrey, blueGrey)

#undef SW_ACCENT_FAMILY
#undef SW_FAMILY
#undef SW_SHADE
};

} // namespace ornivel
