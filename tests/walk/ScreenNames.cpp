// Names the screen a walk is on, for its choices and for the list of screens reached.
#include "tests/walk/ScreenNames.h"

#include "app/QVDrawingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/walk/WalkApp.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace walk {

namespace {

std::string className(const ui::ViewController& controller)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(controller).name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : typeid(controller).name();
    std::free(name);
    // A class made through its create() is a local subclass of it: named by the class.
    if (auto made = result.find("::create("); made != std::string::npos)
        result.erase(made);
    for (auto prefix : { "ornivel::", "ui::", "sys::", "kit::", "(anonymous namespace)::" })
        if (auto at = result.find(prefix); at != std::string::npos)
            result.erase(at, std::string(prefix).size());
    return result;
}

// On screen: in a window, not hidden, and its middle inside the window.
bool onScreen(const std::shared_ptr<ui::View>& view)
{
    if (!view || !view->window())
        return false;
    for (auto at = view; at; at = at->superview())
        if (at->isHidden() || at->alpha() < 0.02)
            return false;
    auto frame = view->convertRect(view->bounds(), nullptr);
    return view->window()->bounds().contains(frame.center());
}

void collectControllers(const std::shared_ptr<ui::View>& view, std::set<std::string>& names)
{
    if (view->isHidden() || view->alpha() < 0.02)
        return;
    if (auto controller = view->viewController(); controller && onScreen(view))
        names.insert(className(*controller));
    for (auto& subview : view->subviews())
        collectControllers(subview, names);
}

std::string stage(const WalkApp& walk)
{
    auto home = walk.home();
    if (!home)
        return "not running";
    if (walk.shownEditor())
        return "editor";
    auto& wizard = home->wizard();
    if (onScreen(wizard.finalScreen.finalView))
        return "final screen";
    if (onScreen(wizard.mockup.mockupView))
        return "mockup";
    if (onScreen(wizard.templatePicker.logoPickerView))
        return "layout picker";
    if (home->deleteYESButton && onScreen(home->deleteYESButton))
        return "gallery delete prompt";
    if (onScreen(wizard.form.nameTextfield))
        return "card form";
    return "gallery";
}

}

std::set<std::string> shownScreens(const WalkApp& walk)
{
    std::set<std::string> names { stage(walk) };
    for (auto& window : ui::Application::shared().windows())
        if (!window->isHidden())
            collectControllers(window, names);
    // The frames every stage lies in.
    for (auto frame : { "QVDrawingsViewController", "NavigationController", "QVDrawingViewController" })
        names.erase(frame);
    return names;
}

}
