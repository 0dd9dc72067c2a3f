#pragma once

#include "platform/base/Value.h"
#include "platform/gfx/Rect.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Application;

enum class ApplicationState { Active, Inactive, Background };

// A quick action offered on the app's icon.
struct ShortcutItem {
    std::string type;
    std::string localizedTitle;
    std::string localizedSubtitle;
    std::string iconName;
    base::Dictionary userInfo;
};

// The app's answers to its life cycle. Every method has a default.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunching(Application&) { return true; }
    virtual void willResignActive(Application&) { }
    virtual void didEnterBackground(Application&) { }
    virtual void willEnterForeground(Application&) { }
    virtual void didBecomeActive(Application&) { }
    virtual void willTerminate(Application&) { }
    virtual void didReceiveMemoryWarning(Application&) { }
    // A URL of the app's own scheme; true when handled.
    virtual bool openURL(Application&, const std::string&) { return false; }
    virtual void performActionForShortcutItem(Application&, const ShortcutItem&, std::function<void(bool)> completion)
    {
        completion(false);
    }
    // The app's main window, when it keeps one.
    virtual std::shared_ptr<Window> window() const { return nullptr; }
};

// The running app: its delegate, windows and state, the end of the
// responder chain, and where hosts deliver events. A documented singleton;
// tests reset it with resetForTesting().
class Application : public Responder {
public:
    static constexpr std::string_view didFinishLaunchingNotification = "UIApplicationDidFinishLaunchingNotification";
    static constexpr std::string_view willResignActiveNotification = "UIApplicationWillResignActiveNotification";
    static constexpr std::string_view didEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
    static constexpr std::string_view willEnterForegroundNotification = "UIApplicationWillEnterForegroundNotification";
    static constexpr std::string_view didBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
    static constexpr std::string_view willTerminateNotification = "UIApplicationWillTerminateNotification";
    static constexpr std::string_view didReceiveMemoryWarningNotification
        = "UIApplicationDidReceiveMemoryWarningNotification";
    static constexpr std::string_view keyboardWillShowNotification = "UIKeyboardWillShowNotification";
    static constexpr std::string_view keyboardDidShowNotification = "UIKeyboardDidShowNotification";
    static constexpr std::string_view keyboardWillHideNotification = "UIKeyboardWillHideNotification";
    static constexpr std::string_view keyboardDidHideNotification = "UIKeyboardDidHideNotification";
    static constexpr std::string_view keyboardWillChangeFrameNotification = "UIKeyboardWillChangeFrameNotification";
    static constexpr std::string_view keyboardDidChangeFrameNotification = "UIKeyboardDidChangeFrameNotification";
    // User-info keys of the keyboard notifications; frames are rectangle texts ("{{x, y}, {w, h}}").
    static constexpr std::string_view keyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
    static constexpr std::string_view keyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
    static constexpr std::string_view keyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";
    static constexpr std::string_view keyboardAnimationCurveUserInfoKey = "UIKeyboardAnimationCurveUserInfoKey";

    static Application& shared();
    static std::shared_ptr<Application> sharedPointer();

    std::shared_ptr<ApplicationDelegate> delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<ApplicationDelegate>);

    // Windows that exist and were shown once, lowest level first.
    std::vector<std::shared_ptr<Window>> windows() const;
    std::shared_ptr<Window> keyWindow() const { return m_keyWindow.lock(); }

    ApplicationState applicationState() const { return m_state; }
    // Life cycle, driven by the host: launch ends active.
    bool launch();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    void receiveMemoryWarning();

    const std::vector<ShortcutItem>& shortcutItems() const { return m_shortcutItems; }
    void setShortcutItems(std::vector<ShortcutItem> items) { m_shortcutItems = std::move(items); }
    // Runs the delegate's handler for the item of this type; false when there is none.
    bool performShortcutItem(std::string_view type, std::function<void(bool)> completion = {});

    // URLs: the app's own scheme goes to the delegate, the rest to the
    // system opener (xdg-open unless replaced, as tests do).
    bool canOpenURL(const std::string&) const;
    void openURL(const std::string&, std::function<void(bool)> completion = {});
    void setURLOpener(std::function<bool(const std::string&)>);
    void setOwnURLScheme(std::string scheme) { m_ownScheme = std::move(scheme); }

    // Sends an action to `target`, or with no target up the responder chain
    // from the key window's first responder. True when someone performed it.
    bool sendAction(std::string_view action, const std::shared_ptr<Responder>& target,
        const std::shared_ptr<Responder>& sender);

    // Event delivery from hosts.
    void sendTouches(const Event&, const TouchSet& changed, TouchPhase);
    void sendKeys(const Event&, bool pressed);
    // Text typed on the keyboard, to the key window's first responder.
    void insertText(const std::string&);

    // While disabled, the desktop's screensaver and screen blanking stay off.
    bool isIdleTimerDisabled() const { return m_idleTimerDisabled; }
    void setIdleTimerDisabled(bool);
    // The host that owns the desktop session applies the setting: it is told
    // now and on every change. Null detaches it.
    void setIdleTimerObserver(std::function<void(bool disabled)>);
    // Turns all touch handling off while > 0.
    void beginIgnoringInteractionEvents() { ++m_ignoringInteraction; }
    void endIgnoringInteractionEvents()
    {
        if (m_ignoringInteraction > 0)
            --m_ignoringInteraction;
    }
    bool isIgnoringInteractionEvents() const { return m_ignoringInteraction > 0; }

    // The keyboard area: what covers the bottom of the screen while a
    // text-editing responder is first responder in the key window. Its frame
    // is in screen points; the keyboard notifications announce it.
    bool isKeyboardVisible() const { return m_keyboardVisible; }
    gfx::Rect keyboardFrame() const;
    // Whether an on-screen keyboard stands in for a hardware one, as on a
    // phone or tablet (the default, which headless runs simulate: nothing is
    // drawn where it would be). A desktop window has a hardware keyboard: no
    // keyboard covers the screen, and only what the responder brings along
    // (its input view and input accessory view) shows, docked at the bottom of
    // its window, and is announced as the keyboard area.
    bool hasOnScreenKeyboard() const { return m_onScreenKeyboard; }
    void setHasOnScreenKeyboard(bool);

    std::shared_ptr<Responder> nextResponder() const override;

    void resetForTesting();

    Application();

private:
    friend class Window;
    friend class Responder;
    void windowShown(const std::shared_ptr<Window>&);
    void windowBecameKey(const std::shared_ptr<Window>&);
    void windowGone(const Window&);
    void firstResponderChanged(Window&);
    void postKeyboard(std::string_view will, std::string_view did, gfx::Rect begin, gfx::Rect end);
    // Without an on-screen keyboard: shows the responder's own input views at
    // the bottom of `window` (none when null), taking down those shown before.
    void dockInputViews(Window&, const std::shared_ptr<Responder>&);

    std::shared_ptr<ApplicationDelegate> m_delegate;
    std::vector<std::weak_ptr<Window>> m_windows;
    std::weak_ptr<Window> m_keyWindow;
    ApplicationState m_state { ApplicationState::Inactive };
    std::vector<ShortcutItem> m_shortcutItems;
    std::function<bool(const std::string&)> m_urlOpener;
    std::string m_ownScheme { "ornivel" };
    bool m_idleTimerDisabled { false };
    std::function<void(bool)> m_idleTimerObserver;
    int m_ignoringInteraction { 0 };
    bool m_keyboardVisible { false };
    double m_keyboardHeight { 0 };
    bool m_onScreenKeyboard { true };
    std::vector<std::weak_ptr<View>> m_dockedInputViews;
};

}
