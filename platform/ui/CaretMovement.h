#pragma once

#include "platform/gfx/AttributedString.h"
#include "platform/ui/Key.h"

#include <cstddef>
#include <functional>

namespace ui {

// The caret and selection of editable text, in UTF-16 units. The anchor is
// the end a shift-extended selection grows away from.
struct CaretState {
    gfx::TextRange selection;
    size_t anchor { 0 };
};

// Moves the caret for an arrow, Home or End key, as text fields and text
// views share it: an unshifted arrow collapses a selection to the side it
// points to; Up/Home go to the start and Down/End to the end. The two step
// functions move one character back or forward from a boundary, so the caret
// never lands inside a character. Returns false for other keys.
bool moveCaret(CaretState&, KeyCode, bool extend, size_t length,
    const std::function<size_t(size_t)>& previousBoundary, const std::function<size_t(size_t)>& nextBoundary);

}
