#pragma once

#include "platform/gfx/Rect.h"

#include <memory>

namespace ui {

class View;

// Places views that lay out by constraints. A view's layout pass calls
// layoutIfNeeded on it: the constraints of the whole tree the view belongs
// to are solved together (constraints may relate any two views of a tree),
// and the view's own subviews that do not translate autoresizing masks into
// constraints take their solved frames. Views that do translate keep their
// frames and serve as fixed points; transforms are ignored, as alignment
// rectangles ignore them.
class LayoutEngine {
public:
    static void layoutIfNeeded(View&);

    // The constraint pass: updateConstraints on every view of `view`'s subtree
    // whose constraints are marked for update, subviews before their superview.
    static void updateConstraintsIfNeeded(View&);

    // The frame the constraints give `view` in its superview, without
    // changing anything (the constraint pass runs first, as it would in layout).
    static gfx::Rect solvedFrame(View&);
};

}
