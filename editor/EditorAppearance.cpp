// The editor's appearance call-backs: it takes the whole screen and marks
// editing as under way each time it appears, and stores the drawing tool
// settings each time it disappears.
#include "editor/QVDrawingViewController.h"

#include "editor/paint/QVToolSettings.h"

#include "platform/base/RunLoop.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/NavigationController.h"

void QVDrawingViewController::viewWillAppear(bool animated)
{
    ui::ViewController::viewWillAppear(animated);
    // The editor prefers no status bar; asking now hides it.
    setNeedsStatusBarAppearanceUpdate();
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
    base::UserDefaults::standard().setBool(true, "isStartedEditing");
    base::RunLoop::main().perform(sharedEditor(), "setUpLoadingHub", 0.5, [weak = weakEditor()] {
        if (auto self = weak.lock())
            self->setUpLoadingHub();
    });
}

void QVDrawingViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    if (toolSettings)
        toolSettings->saveToUserDefaults();
    auto& defaults = base::UserDefaults::standard();
    if (defaults.integerForKey("BrushTagValue") != 0)
        defaults.removeObjectForKey("BrushTagValue");
}
