#pragma once

#include "platform/gfx/Rect.h"

#include <memory>

namespace ui {

class View;

enum class PopoverArrowDirection : unsigned { Up = 1, Down = 2, Left = 4, Right = 8, Any = 15 };

// Where a controller shown as a popover points, and how big it is.
struct PopoverPresentation {
    std::weak_ptr<View> sourceView;
    gfx::Rect sourceRect;
    PopoverArrowDirection permittedArrowDirections { PopoverArrowDirection::Any };
    // The frame the content takes in the window, beside the source rect (for a size).
    gfx::Rect contentFrame(gfx::Size preferred, gfx::Rect windowBounds) const;
};

}
