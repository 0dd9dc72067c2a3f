#pragma once

// Gives the app the input a step describes, as a finger, the mouse wheel or
// the keyboard gives it, and lets the clock run until the screen settles.

#include "tests/walk/WalkStep.h"

#include <memory>

namespace ui {
class View;
}

namespace walk {

class WalkApp;

// The input steps (not UndoAll and Restart, which the walker carries out).
void giveInput(const Step&, WalkApp&);

// The view tapped once where a touch reaches it, as a person taps it; false
// when it is hidden or covered all over.
bool tapView(WalkApp&, const std::shared_ptr<ui::View>&);

// The undo or redo button of the shown editor tapped once; false when it is
// not there to tap.
bool tapUndoButton(WalkApp&, bool redo);

}
