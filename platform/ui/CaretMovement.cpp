// Moves the caret and selection of editable text for arrow, Home and End keys.
#include "platform/ui/CaretMovement.h"

#include <algorithm>

namespace ui {

bool moveCaret(CaretState& state, KeyCode code, bool extend, size_t length,
    const std::function<size_t(size_t)>& previousBoundary, const std::function<size_t(size_t)>& nextBoundary)
{
    const auto& selection = state.selection;
    // The caret is the end that is not the anchor. A selection from 2 to 5 with its anchor at 2
    // has the caret at 5; with the anchor at 5 it is at 2.
    size_t caret = selection.location == state.anchor ? selection.end() : selection.location;
    if (!extend && selection.length > 0 && (code == KeyCode::LeftArrow || code == KeyCode::RightArrow)) {
        caret = code == KeyCode::LeftArrow ? selection.location : selection.end();
    } else {
        switch (code) {
        case KeyCode::LeftArrow:
            // The step functions are not called at the ends of the text, so they need not handle
            // having nowhere to go.
            if (caret > 0)
                caret = previousBoundary(caret);
            break;
        case KeyCode::RightArrow:
            if (caret < length)
                caret = nextBoundary(caret);
            break;
        case KeyCode::Home:
        case KeyCode::UpArrow:
            caret = 0;
            break;
        case KeyCode::End:
        case KeyCode::DownArrow:
            caret = length;
            break;
        default:
            // Leaves before the state is written, so an unhandled key changes nothing.
            return false;
        }
    }
    if (!extend)
        state.anchor = caret;
    // Works in both directions without unsigned wraparound: anchor 5 and caret 3 give location 3
    // and length 2.
    state.selection = { std::min(caret, state.anchor), std::max(caret, state.anchor) - std::min(caret, state.anchor) };
    return true;
}

}
