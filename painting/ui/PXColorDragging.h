#pragma once

#include "platform/gfx/Point.h"

namespace ui {
class Touch;
}

namespace px {

class PXColorSourceView;
class PXDragChip;

// What a view that accepts dragged colours answers. While a chip floats
// over it the view hears dragMoved; when the chip leaves, dragExited; when
// the finger lifts over it, dragEnded, which accepts the colour by
// answering true and writing where the chip is to go (in the coordinates of
// the chip's superview).
class PXColorDragging {
public:
    virtual ~PXColorDragging() = default;
    virtual void dragMoved(const ui::Touch&, PXDragChip&, PXColorSourceView&) { }
    virtual void dragExited() { }
    virtual bool dragEnded(const ui::Touch&, PXDragChip&, PXColorSourceView&, gfx::Point& destination)
    {
        (void)destination;
        return false;
    }
};

}
