// Centres a view with its frame's origin on whole points so it draws crisp.
#include "painting/render/SharpCenter.h"

#include "platform/ui/View.h"

#include <cmath>

namespace px {

void setSharpCenter(ui::View& view, gfx::Point center)
{
    gfx::Rect frame = view.frame();
    frame.origin.x = std::round(center.x - frame.size.width / 2);
    frame.origin.y = std::round(center.y - frame.size.height / 2);
    view.setFrame(frame);
}

}
