// The one touch-transparent overlay window above all others that carries the toasts.
#include "components/ToastWindow.h"

#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/PresentationNotifications.h"
#include "platform/ui/ViewController.h"
#include "components/ToastView.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>

namespace ornivel {
namespace {

constexpr std::string_view kWindowDidBecomeVisible = "UIWindowDidBecomeVisibleNotification";
constexpr std::string_view kStatusBarOrientationWillChange = "UIApplicationWillChangeStatusBarOrientationNotification";
constexpr std::string_view kStatusBarOrientationDidChange = "UIApplicationDidChangeStatusBarOrientationNotification";

std::shared_ptr<ToastWindow>& storage()
{
    static std::shared_ptr<ToastWindow> window;
    return window;
}

std::mutex& storageMutex()
{
    static std::mutex mutex;
    return mutex;
}

}

ToastWindow& ToastWindow::shared()
{
    return *sharedPointer();
}

std::shared_ptr<ToastWindow> ToastWindow::sharedPointer()
{
    std::lock_guard lock(storageMutex());
    auto& window = storage();
    if (!window) {
        struct Made : ToastWindow {
            explicit Made(gfx::Rect f) : ToastWindow(f) { }
        };
        window = std::make_shared<Made>(ui::Screen::main().bounds());
        window->setUserInteractionEnabled(false);
        window->setWindowLevel(std::numeric_limits<double>::max());
        window->setBackgroundColor(gfx::Color::clear());
        window->setHidden(false);
        window->applyInterfaceOrientation(ui::Screen::main().interfaceOrientation());
        window->observeSystem();
    }
    return window;
}

void ToastWindow::resetForTesting()
{
    std::shared_ptr<ToastWindow> old;
    {
        std::lock_guard lock(storageMutex());
        old = std::move(storage());
    }
    if (old) {
        base::NotificationCenter::defaultCenter().removeObserver(old.get());
        old->setHidden(true);
    }
}

ToastWindow::ToastWindow(gfx::Rect frame)
    : ui::Window(frame)
{
}

void ToastWindow::observeSystem()
{
    auto& center = base::NotificationCenter::defaultCenter();
    std::weak_ptr<ToastWindow> weak = std::static_pointer_cast<ToastWindow>(sharedView());
    auto on = [&](std::string_view name, std::function<void(ToastWindow&, const base::Notification&)> handler) {
        center.addObserver(this, std::string(name), nullptr, [weak, handler](const base::Notification& note) {
            if (auto self = weak.lock())
                handler(*self, note);
        });
    };
    on(kWindowDidBecomeVisible, [](ToastWindow& self, const base::Notification& note) { self.windowDidBecomeVisible(note.object); });
    on(kStatusBarOrientationWillChange, [](ToastWindow& self, const base::Notification&) { self.statusBarOrientationWillChange(); });
    on(kStatusBarOrientationDidChange, [](ToastWindow& self, const base::Notification&) {
        self.applyInterfaceOrientation(ui::Screen::main().interfaceOrientation());
        self.m_orientationChanging = false;
    });
    on(ui::Device::orientationDidChangeNotification, [](ToastWindow& self, const base::Notification&) {
        self.applyInterfaceOrientation(ui::Screen::main().interfaceOrientation());
    });
    on(ui::Application::didBecomeActiveNotification, [](ToastWindow& self, const base::Notification&) {
        self.applyInterfaceOrientation(ui::Screen::main().interfaceOrientation());
    });
    on(ui::Application::keyboardWillShowNotification, [](ToastWindow& self, const base::Notification&) { self.keyboardWillShow(); });
    on(ui::Application::keyboardDidHideNotification, [](ToastWindow& self, const base::Notification&) { self.keyboardDidHide(); });
    on(ui::presentationContainerAddedNotification, [](ToastWindow& self, const base::Notification& note) {
        self.stepUnderPresentation(static_cast<const ui::View*>(note.object));
    });
}

// Another window coming up would cover the toasts: show this one again, on top.
void ToastWindow::windowDidBecomeVisible(const void* window)
{
    if (window == this)
        return;
    setHidden(true);
    setHidden(false);
}

// A bubble above a screen presented while it shows would lie over what the
// screen offers (a share sheet's Cancel) for the rest of its time: the bubbles
// shown step into the screen's window, under the screen.
void ToastWindow::stepUnderPresentation(const ui::View* container)
{
    if (!container)
        return;
    auto screen = std::const_pointer_cast<ui::View>(container->sharedView());
    auto window = screen->window();
    if (!window)
        return;
    for (auto& carried : m_originalSubviews)
        if (auto view = carried.lock(); view && view->superview())
            window->insertSubview(view, screen);
}

void ToastWindow::addSubview(std::shared_ptr<ui::View> view)
{
    ui::Window::addSubview(view);
    m_originalSubviews.push_back(view);
    if (auto top = topAppWindow())
        top->addSubview(view);
}

// The desktop lays every window out for its own shape, wider or taller: no
// window is ever turned by the system, so the toasts' window is never turned
// either (turned, its words would run down a window that is not turned).
bool ToastWindow::needsManualRotation()
{
    return false;
}

double ToastWindow::rotationAngle(ui::InterfaceOrientation orientation)
{
    switch (orientation) {
    case ui::InterfaceOrientation::PortraitUpsideDown: return std::numbers::pi;
    case ui::InterfaceOrientation::LandscapeLeft: return std::numbers::pi / 2;
    case ui::InterfaceOrientation::LandscapeRight: return -std::numbers::pi / 2;
    case ui::InterfaceOrientation::Portrait: return 0;
    }
    return 0;
}

void ToastWindow::applyInterfaceOrientation(ui::InterfaceOrientation orientation)
{
    bool manual = needsManualRotation();
    if (manual)
        setTransform(gfx::AffineTransform::rotation(rotationAngle(orientation)));
    // The application's window already has the shape of the turn.
    auto windows = ui::Application::shared().windows();
    if (!windows.empty()) {
        auto first = windows.front()->bounds().size;
        setBounds({ 0, 0, first.width, first.height });
    }
    auto current = frame();
    setFrame({ 0, 0, current.width(), current.height() });
    // Every bubble shown (up to three at once, here or in the top window
    // while the keyboard is up) is placed again for the new shape, not only
    // the first in the queue.
    std::weak_ptr<ToastWindow> weak = std::static_pointer_cast<ToastWindow>(sharedView());
    base::DispatchQueue::main().async([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        for (auto& carried : self->m_originalSubviews)
            if (auto view = carried.lock())
                view->setNeedsLayout();
    });
}

std::shared_ptr<ui::Window> ToastWindow::topAppWindow()
{
    auto windows = ui::Application::shared().windows();
    if (windows.empty() || std::dynamic_pointer_cast<ToastWindow>(windows.back()))
        return nullptr;
    return windows.back();
}

void ToastWindow::keyboardWillShow()
{
    auto top = topAppWindow();
    if (!top)
        return;
    for (auto& weak : m_originalSubviews)
        if (auto view = weak.lock())
            top->addSubview(view);
}

void ToastWindow::keyboardDidHide()
{
    std::erase_if(m_originalSubviews, [](auto& weak) { return weak.expired(); });
    for (auto& weak : m_originalSubviews)
        if (auto view = weak.lock())
            ui::Window::addSubview(view);
}

} // namespace ornivel
