#pragma once

#include "platform/ui/TableViewCell.h"

namespace ornivel {
namespace components {
class Row;
}

// Fills any table cell from a settings row: title, detail text, accessory and icon.
// An icon image that cannot be found leaves the image view as it was.
void defaultSetUp(ui::TableViewCell&, const components::Row&);

} // namespace ornivel
