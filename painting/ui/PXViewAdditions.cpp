// Geometry helpers every engine view uses: crisp centring, frame edges, a picture of a view.
#include "painting/ui/PXViewAdditions.h"

#include "platform/gfx/ImageContext.h"
#include "platform/ui/View.h"

namespace px {

gfx::Point sharpCenter(const ui::View& view)
{
    return view.center();
}

gfx::Image imageForViewWithScale(ui::View& view, float scale)
{
    auto size = view.frame().size;
    // A frame without area gives a default image, so no context is made for a size without pixels.
    if (size.width <= 0 || size.height <= 0)
        return {};
    gfx::ImageContext context(size, true, scale);
    // The layer renderer already lays the bounds origin on the picture's
    // origin, which is what moving the drawing by minus that origin achieves.
    view.layer()->renderInContext(context.context());
    return context.takeImage();
}

void setFramePreservingHeight(ui::View& view, const gfx::Rect& rect)
{
    // The height is read before the frame is replaced, so the height in `rect` has no effect.
    float height = static_cast<float>(view.frame().size.height);
    view.setFrame({ rect.origin.x, rect.origin.y, rect.size.width, height });
}

namespace {

// Edits a copy of the frame and writes it back whole, so the setters below leave the fields they
// don't touch as they were.
void changeFrame(ui::View& view, auto change)
{
    gfx::Rect frame = view.frame();
    change(frame);
    view.setFrame(frame);
}

}

double top(const ui::View& view) { return view.frame().origin.y; }
void setTop(ui::View& view, double y)
{
    changeFrame(view, [&](gfx::Rect& frame) { frame.origin.y = y; });
}

double left(const ui::View& view) { return view.frame().origin.x; }
void setLeft(ui::View& view, double x)
{
    changeFrame(view, [&](gfx::Rect& frame) { frame.origin.x = x; });
}

double bottom(const ui::View& view) { return view.frame().origin.y + view.frame().size.height; }
void setBottom(ui::View& view, double value)
{
    // The top is worked back from the wanted bottom: value 100 with height 30 gives y 70, and
    // bottom() then returns 100.
    changeFrame(view, [&](gfx::Rect& frame) { frame.origin.y = value - frame.size.height; });
}

double right(const ui::View& view) { return view.frame().origin.x + view.frame().size.width; }
void setRight(ui::View& view, double value)
{
    // Moves the view without stretching it: value 320 with width 120 gives x 200.
    changeFrame(view, [&](gfx::Rect& frame) { frame.origin.x = value - frame.size.width; });
}

double width(const ui::View& view) { return view.frame().size.width; }
void setWidth(ui::View& view, double value)
{
    // The left edge stays and the right one moves: at x 10, going from width 50 to 80 takes
    // right() from 60 to 90.
    changeFrame(view, [&](gfx::Rect& frame) { frame.size.width = value; });
}

double height(const ui::View& view) { return view.frame().size.height; }
void setHeight(ui::View& view, double value)
{
    changeFrame(view, [&](gfx::Rect& frame) { frame.size.height = value; });
}

}
