#pragma once

#include "platform/gfx/Image.h"

#include <string>
#include <vector>

namespace testsupport {

// One picture of many screens to look at: each screen scaled into a cell
// of a grid, its caption printed above it.
struct ContactSheetEntry {
    gfx::Image image;
    std::string caption;
};

// `cellWidth` is the width each screen is drawn at; heights follow each
// picture's shape, rows as tall as their tallest cell.
gfx::Image makeContactSheet(const std::vector<ContactSheetEntry>&, int columns, double cellWidth);

}
