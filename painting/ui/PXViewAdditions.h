#pragma once

// Geometry helpers every engine view uses: crisp centring (setSharpCenter,
// shared with the canvas), frame edge accessors and a picture of a view.

#include "painting/render/SharpCenter.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Rect.h"

namespace ui {
class View;
}

namespace px {

gfx::Point sharpCenter(const ui::View&);

// An opaque picture of the view at its frame's size and the given scale.
gfx::Image imageForViewWithScale(ui::View&, float scale);

// x, y and width from the rectangle; the view keeps its height.
void setFramePreservingHeight(ui::View&, const gfx::Rect&);

// Edges and sizes of the frame in the superview's space. Each setter keeps
// the frame's size (edges) or its origin (sizes).
double top(const ui::View&);
void setTop(ui::View&, double);
double left(const ui::View&);
void setLeft(ui::View&, double);
double bottom(const ui::View&);
void setBottom(ui::View&, double);
double right(const ui::View&);
void setRight(ui::View&, double);
double width(const ui::View&);
void setWidth(ui::View&, double);
double height(const ui::View&);
void setHeight(ui::View&, double);

}
