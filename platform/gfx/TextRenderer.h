#pragma once

#include "platform/gfx/Point.h"

namespace gfx {

class Context;
class TextLayout;

// Paints a laid-out text glyph run by glyph run, with what Pango does not
// draw itself: fill and outline by the stroke width's sign, text shadows,
// single, thick and double underlines and run backgrounds. Glyphs are taken
// as paths, so outlines and fills line up at any scale.
class TextRenderer {
public:
    explicit TextRenderer(const TextLayout& layout) : m_layout(layout) { }

    // The layout's top left at `origin`, in the context's user space (y down).
    void draw(Context&, Point origin) const;

private:
    const TextLayout& m_layout;
};

}
