#pragma once

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// The view a bar shows for an item: its custom view, or a system button
// with its title, image or system kind that triggers the item when tapped.
std::shared_ptr<View> makeBarItemView(const std::shared_ptr<BarButtonItem>&, double barHeight);
// What a system item shows as its title.
std::string systemItemTitle(BarButtonSystemItem);
bool isSpace(const BarButtonItem&);

}
