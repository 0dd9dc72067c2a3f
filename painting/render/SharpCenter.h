#pragma once

#include "platform/gfx/Point.h"

namespace ui {
class View;
}

namespace px {

// Centres the view on `center` with its frame's origin on whole points
// (halves rounded away from zero), so that it draws crisp; size unchanged.
void setSharpCenter(ui::View&, gfx::Point center);

}
