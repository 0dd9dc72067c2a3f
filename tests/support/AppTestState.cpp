// Puts the process-wide objects back as a new process finds them, for tests that start the whole app.
#include "AppTestState.h"

#include "components/ToastCenter.h"
#include "components/ToastWindow.h"
#include "painting/render/PXActiveState.h"
#include "platform/base/NotificationCenter.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

using namespace ornivel;

namespace testsupport {

sys::NetworkState onlineNetwork()
{
    sys::NetworkState state;
    sys::NetworkInterface interface;
    interface.name = "eth0";
    interface.up = true;
    interface.hasAddress = true;
    state.interfaces.push_back(interface);
    sys::Route route;
    route.interfaceName = "eth0";
    route.flags = 0x1;
    state.routes.push_back(route);
    return state;
}

void resetAppSingletons()
{
    base::NotificationCenter::defaultCenter().resetForTesting();
    ui::Application::shared().resetForTesting();
    ui::Screen::main().resetForTesting();
    ui::Device::current().resetForTesting();
    ui::RenderTracker::shared().resetForTesting();
    ui::Storyboard::resetForTesting();
    sys::PrintInteractionController::shared().resetForTesting();
    ToastCenter::shared().resetForTesting();
    // The toasts' window is made again for the new screen, watching the new
    // notification centre (a turn places its bubbles again).
    ToastWindow::resetForTesting();
    // The pen's tool state lives beside the editor, as it would in a new process.
    px::PXActiveState::resetSharedInstance();
    sys::Reachability::setProbeForTesting(onlineNetwork);
}

void releaseAppSingletons()
{
    sys::Reachability::resetForTesting();
    sys::PrintInteractionController::shared().resetForTesting();
    ui::Application::shared().resetForTesting();
    ui::Storyboard::resetForTesting();
    ui::Screen::main().resetForTesting();
}

}
