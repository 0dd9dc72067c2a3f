#pragma once

#include "painting/ui/PXBar.h"

#include <memory>

namespace ui {
class View;
}

// The brush screens' bars: each spans its screen's width and sits on the
// screen's top or bottom edge; callers add what else a bar needs.
namespace ornivel {

std::shared_ptr<px::PXBar> addTopBar(ui::View& screen);
std::shared_ptr<px::PXBar> addBottomBar(ui::View& screen);

} // namespace ornivel
