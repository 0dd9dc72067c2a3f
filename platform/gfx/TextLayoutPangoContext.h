#pragma once

typedef struct _PangoContext PangoContext;

namespace gfx {

// This thread's Pango context for text layout: fonts from fontconfig
// through Cairo, 72 dpi (one point is one unit), no hinting and unrounded
// glyph positions, so text measures the same at every scale and draws
// where it was measured. Owned by the thread; do not unref.
PangoContext* textLayoutPangoContext();

}
