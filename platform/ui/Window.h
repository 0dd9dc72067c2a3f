#pragma once

#include "platform/base/UndoManager.h"
#include "platform/ui/GestureDispatch.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <map>
#include <memory>

namespace ui {

// Window levels: higher levels are above lower ones.
namespace WindowLevel {
inline constexpr double normal = 0;
inline constexpr double statusBar = 1000;
inline constexpr double alert = 2000;
}

// The root of a view tree shown on the screen. It owns the root controller,
// routes touches (through the gesture recognisers) and keys (to its first
// responder), and keeps an undo manager for the responders in it. A window
// is hidden until made visible; an overlay window that should let touches
// through turns user interaction off.
class Window : public View {
public:
    static std::shared_ptr<Window> create();
    static std::shared_ptr<Window> create(gfx::Rect frame);
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return m_rootViewController; }
    // The controller's view fills the window; the old root's view leaves.
    void setRootViewController(std::shared_ptr<ViewController>);

    double windowLevel() const { return m_windowLevel; }
    void setWindowLevel(double);

    // Shows the window and makes it the key window.
    void makeKeyAndVisible();
    void makeKey();
    bool isKeyWindow() const;
    virtual void becameKeyWindow() { }
    virtual void resignedKeyWindow() { }

    std::shared_ptr<Responder> firstResponder() const { return m_firstResponder.lock(); }
    // Resigns the first responder even if it would refuse.
    bool forceResignFirstResponder();

    // Touches that changed in `event`, all in `phase`: hit testing on touch
    // down, the gesture recognisers of the hit view's chain, then the view.
    void sendTouches(const Event&, const TouchSet& changed, TouchPhase);
    // Keys go to the first responder, else the window.
    void sendKeys(const Event&, bool pressed);
    // Touches this window is following, for hosts that need to end them.
    void cancelAllTouches();
    GestureDispatch& gestureDispatch() { return *m_gestures; }

    // Safe area of the window (the screen's, where the window covers it).
    gfx::EdgeInsets windowSafeAreaInsets() const;
    // The screen turned or took other bands: the next layout pass compares
    // every view's insets, and lays out again those whose insets changed.
    void screenSafeAreaChanged() { safeAreaMayHaveChanged(); }

    // Renders the window, laid out already (`ScreenRenderer::layoutWindows`,
    // before the frame works out what it repaints), into `context`, whose
    // space is the screen's in points (the window's frame is honoured).
    void renderIntoScreenContext(gfx::Context&);

    void setHidden(bool) override;
    std::shared_ptr<Responder> nextResponder() const override;
    base::UndoManager* undoManager() override { return &m_undoManager; }

protected:
    explicit Window(gfx::Rect frame);

private:
    friend class Responder;
    void setFirstResponder(const std::shared_ptr<Responder>&);
    void deliver(const std::shared_ptr<View>&, const TouchSet&, TouchPhase, const Event&);
    void applyRouting(const GestureDispatchResult&, const std::shared_ptr<View>&, const TouchSet&, TouchPhase,
        const Event&);
    void applyAsync(const GestureDispatchResult&);
    TouchSet filterForView(const std::shared_ptr<View>&, const TouchSet&, TouchPhase);

    std::shared_ptr<ViewController> m_rootViewController;
    double m_windowLevel { WindowLevel::normal };
    std::weak_ptr<Responder> m_firstResponder;
    // While one responder hands over to another, the keyboard is not told twice.
    int m_handingOver { 0 };
    std::unique_ptr<GestureDispatch> m_gestures;
    base::UndoManager m_undoManager;
    // Touches a view without multiple touch did not get (it takes only its first).
    std::map<const Touch*, bool> m_withheld;
    // The view with exclusive touch that holds the screen now, if any.
    std::weak_ptr<View> m_exclusiveView;
};

}
