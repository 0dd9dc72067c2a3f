// Shows a window as the app's key window, made key before it appears.
#include "app/KeyWindow.h"

#include "platform/ui/Window.h"

namespace ornivel {

void showAsKeyWindow(const std::shared_ptr<ui::Window>& window)
{
    if (!window)
        return;
    window->makeKeyAndVisible();
}

} // namespace ornivel
