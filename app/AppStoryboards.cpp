// Registers the "Main" and "QVInklore_iPadPRO" storyboards and every scene the app opens by name.
#include "app/AppStoryboards.h"

#include "app/AppSettingsViewController.h"
#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"

namespace ornivel {
namespace {

std::shared_ptr<ui::ViewController> homeInNavigation()
{
    auto navigation = ui::NavigationController::create(QVDrawingsViewController::create());
    // The gallery draws its own top; the bar shows on the screens pushed over it.
    navigation->setNavigationBarHidden(true, false);
    return navigation;
}

}

void registerAppStoryboards()
{
    for (const char* storyboard : { "Main", "QVInklore_iPadPRO" }) {
        ui::Storyboard::registerScene(storyboard, "HomeNavigation", homeInNavigation);
        ui::Storyboard::setInitialScene(storyboard, "HomeNavigation");
        ui::Storyboard::registerScene(storyboard, "Settings", [] { return AppSettingsViewController::create(); });
        // The card editor and its side panels, which the gallery and the wizard open by name.
        QVDrawingViewController::registerScene(storyboard);
        QVDrawingViewController::registerPanelScenes(storyboard);
    }
}

} // namespace ornivel
