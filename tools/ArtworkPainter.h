#pragma once
#include "platform/gfx/Context.h"
#include "platform/gfx/Size.h"

#include <string>

namespace tools {

// Draws the program's artwork deterministically: the same arguments always
// give the same pixels, so builds are reproducible.
class ArtworkPainter {
public:
    // Card background design `number` (1-76); the back side is a calmer
    // companion of the front in the same palette.
    static void paintBackground(gfx::Context&, gfx::Size, int number, bool back);
    // A logo mark for a layout icon; `seed` picks the shape and colours.
    static void paintLogo(gfx::Context&, gfx::Size, int seed);
    // An interface icon chosen by its resource name (arrows, trash, lock...).
    static void paintInterfaceIcon(gfx::Context&, gfx::Size, const std::string& name);
    static void paintCheckerboard(gfx::Context&, gfx::Size, bool brighter);
    static void paintColorWheel(gfx::Context&, gfx::Size);
    // A blank white card face (the empty project's picture).
    static void paintEmptyCard(gfx::Context&, gfx::Size);
    // The wizard's top picture on tall devices: the home screen's blue,
    // deepening downwards into the screens' own colour; shown at the screen's
    // width it reaches below the template picker's "Back" caption.
    static void paintScreenBackdrop(gfx::Context&, gfx::Size);
};

}
