#pragma once

#include "platform/gfx/Forward.h"
#include "platform/gl/PixelRect.h"

namespace gl {

enum class DrawableColorFormat {
    RGBA8,
    RGB565,
};

// What a drawable asks of the renderbuffer that backs it.
struct DrawableProperties {
    // When true the pixels survive a present, so a caller may redraw only
    // what changed. When false they are cleared after each present.
    bool retainedBacking { false };
    DrawableColorFormat colorFormat { DrawableColorFormat::RGBA8 };
};

// Something that shows what a context renders: Context::renderbufferStorage
// sizes a renderbuffer after it, and Context::presentRenderbuffer hands it
// the pixels. ui::GLLayer is the one the views use.
class Drawable {
public:
    virtual ~Drawable() = default;

    virtual PixelSize drawablePixelSize() const = 0;
    virtual DrawableProperties drawableProperties() const = 0;
    // The presented pixels, top row first, alpha premultiplied.
    virtual void presentDrawable(const gfx::Image&) = 0;
};

}
