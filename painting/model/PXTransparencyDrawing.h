#pragma once

#include "platform/gfx/Forward.h"

// Backgrounds that show where a picture or a colour is transparent.
namespace px {

// Light and darker grey n × n cells over `rect`, starting light at its
// top-left corner, clipped to it.
void PXDrawCheckerboard(gfx::Context&, int cellSize, const gfx::Rect&);
// `rect` white with its top-left half black: the mark for "no colour".
void PXDrawTransparencyTriangle(gfx::Context&, const gfx::Rect&);

}
