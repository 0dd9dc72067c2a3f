#pragma once

#include <memory>

namespace ui {
class Window;
}

// Shows a window as the app's key window. The window is made key before it
// appears, so the screens that appear in it already find it key: a prompt or
// alert raised as the gallery appears is presented from it at once.
namespace ornivel {

void showAsKeyWindow(const std::shared_ptr<ui::Window>&);

} // namespace ornivel
