// The editor's appearance steps: it takes the whole screen and marks editing
// as under way each time it appears, and stores the drawing tool settings
// each time it disappears.
#include "editor/EditorChrome.h"
#include "editor/ScreenSurroundings.h"
#include "platform/ui/ViewController.h"

#include "editor/paint/QVToolSettings.h"

#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/NavigationController.h"

namespace ornivel {

void EditorChrome::screenWillAppear()
{
    auto screen = m_screen.controller.sharedAs<ui::ViewController>();
    // The editor prefers no status bar; asking now hides it.
    screen->setNeedsStatusBarAppearanceUpdate();
    if (auto navigation = screen->navigationController())
        navigation->setNavigationBarHidden(true, false);
    base::UserDefaults::standard().setBool(true, "isStartedEditing");
    base::RunLoop::main().perform(screen, "setUpLoadingHub", 0.5, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->m_screen.loadingHubStep();
    });
}

void EditorChrome::screenWillDisappear()
{
    if (auto& settings = m_screen.toolSettings())
        settings->saveToUserDefaults();
    auto& defaults = base::UserDefaults::standard();
    if (defaults.integerForKey("BrushTagValue") != 0)
        defaults.removeObjectForKey("BrushTagValue");
}

} // namespace ornivel
