#pragma once

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <memory>
#include <vector>

// The one overlay window that carries toast bubbles: transparent, above every
// other window, and blind to touches, which reach the windows below. It
// follows the interface orientation and, while the keyboard shows, lends its
// bubbles to the topmost application window. Bubbles showing when a screen
// is presented step under that screen.
namespace ornivel {

class ToastWindow : public ui::Window {
public:
    // Made on first use with the main screen's bounds.
    static ToastWindow& shared();
    static std::shared_ptr<ToastWindow> sharedPointer();

    bool isStatusBarOrientationChanging() const { return m_orientationChanging; }
    // The status bar is about to turn: the window turns with it once it has.
    void statusBarOrientationWillChange() { m_orientationChanging = true; }

    // Adds the view here and remembers it, then lends it to the top application window if there is one.
    void addSubview(std::shared_ptr<ui::View>);

    // Whether the toasts' window must turn itself with the device: never, the
    // desktop lays every window out for its own shape.
    static bool needsManualRotation();
    static double rotationAngle(ui::InterfaceOrientation);
    void applyInterfaceOrientation(ui::InterfaceOrientation);
    // The last application window, unless that is a toast window.
    static std::shared_ptr<ui::Window> topAppWindow();

    void keyboardWillShow();
    void keyboardDidHide();

    // Tests: a fresh window for the current screen.
    static void resetForTesting();

protected:
    explicit ToastWindow(gfx::Rect frame);

private:
    void observeSystem();
    void windowDidBecomeVisible(const void* window);
    void stepUnderPresentation(const ui::View* container);

    bool m_orientationChanging { false };
    std::vector<std::weak_ptr<ui::View>> m_originalSubviews;
};

} // namespace ornivel
