#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gl/PixelRect.h"

namespace gl {

// The pixels of `rect` of the framebuffer bound in the current context, as an
// upright image: GL's bottom row becomes the image's last row. GL keeps
// alpha premultiplied when it blends with (one, one minus source alpha), as
// the engine does, so the bytes go into the image unchanged. A null image
// when there is no current context or the rectangle is empty.
gfx::Image readPixels(PixelRect rect);
// The whole viewport.
gfx::Image readViewportPixels();

}
