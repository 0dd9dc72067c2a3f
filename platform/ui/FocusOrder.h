#pragma once

#include <memory>

namespace ui {

class TextField;
class View;

// The text field that Tab (forward) or Shift+Tab moves to from `from`: the
// next one in reading order (top to bottom, then left to right) among the
// fields of its window that are on show and take typing, wrapping round at
// the ends. Null when there is no other.
std::shared_ptr<TextField> focusNeighbour(const View& from, bool forward);

}
