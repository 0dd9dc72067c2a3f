#pragma once

// What a finger can reach on the screen as it is: every shown view that
// answers touches (a control, a cell, a view with gestures of its own, a
// scroll view), with the point nearest its middle where a touch lands on it
// rather than on something over it, inside its window.

#include "platform/gfx/Geometry.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace walk {

enum class TouchableKind { Button, Slider, TextInput, Cell, Gestures, Scroll };

struct Touchable {
    std::shared_ptr<ui::View> view;
    TouchableKind kind;
    gfx::Point point;   // in screen points
    gfx::Rect frame;    // shown part, in screen points
};

// Front-most window first.
std::vector<Touchable> findTouchables();

// The view a tap at this screen point lands on, if any.
std::shared_ptr<ui::View> viewTappedAt(double x, double y);

// A short name of a view for step notes: its class and its text.
std::string nameOf(const ui::View&);

}
