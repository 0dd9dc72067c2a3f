#pragma once

#include <compare>

namespace ui {

// A row (or item) in a section of a table or collection view.
struct IndexPath {
    int section { 0 };
    int item { 0 };

    int row() const { return item; }
    static IndexPath forRow(int row, int section) { return { section, row }; }
    static IndexPath forItem(int item, int section) { return { section, item }; }

    auto operator<=>(const IndexPath&) const = default;
};

}
