// The running application: delegate, windows, key window, keyboard, quick actions and life cycle.
#include "platform/ui/Application.h"

#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/GeometryText.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Event.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/URLSchemeHandlers.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <spawn.h>
#include <thread>
#include <sys/wait.h>

// Holds the state of the running app and passes what the host reports on to the delegate, the
// windows and the responder chain. The life cycle methods move m_state between active, inactive
// and background, calling the delegate before posting the matching notification. Windows are held
// weakly, so the list never keeps one alive. The key window decides where keys, typed text and
// actions without a target go. Its first responder also determines the keyboard area, which
// firstResponderChanged works out and announces.
extern char** environ;

namespace ui {

namespace {

void post(std::string_view name, const void* sender, base::Dictionary userInfo = {})
{
    base::NotificationCenter::defaultCenter().post(std::string(name), sender, std::move(userInfo));
}

// Hands a URL to the desktop without waiting for the opener to finish.
bool openWithDesktop(const std::string& url)
{
    pid_t pid = 0;
    std::string program = "xdg-open";
    // The URL travels as a single argument with no shell in between, so spaces or & in it need no
    // quoting. A true result means only that the opener was started, not that it could open the
    // URL.
    char* argv[] = { program.data(), const_cast<char*>(url.c_str()), nullptr };
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return false;
    // Reaped in the background so no zombie is left behind.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}

std::shared_ptr<Application> Application::sharedPointer()
{
    // Created on the first call and held by a shared_ptr, because sendAction needs the application
    // as a shared Responder.
    static std::shared_ptr<Application> application = std::make_shared<Application>();
    return application;
}

Application& Application::shared()
{
    return *sharedPointer();
}

Application::Application()
    : m_urlOpener(openWithDesktop)
{
}

void Application::setDelegate(std::shared_ptr<ApplicationDelegate> delegate)
{
    m_delegate = std::move(delegate);
}

std::vector<std::shared_ptr<Window>> Application::windows() const
{
    std::vector<std::shared_ptr<Window>> result;
    for (auto& weak : m_windows)
        if (auto window = weak.lock())
            result.push_back(window);
    // The sort must be stable: windows of equal level stay in the order in which they were first
    // shown.
    std::stable_sort(result.begin(), result.end(),
        [](auto& a, auto& b) { return a->windowLevel() < b->windowLevel(); });
    return result;
}

void Application::windowShown(const std::shared_ptr<Window>& window)
{
    // Dead entries go first, then a window already listed keeps its place, so showing it again
    // neither duplicates nor reorders it.
    std::erase_if(m_windows, [](auto& weak) { return weak.expired(); });
    for (auto& weak : m_windows)
        if (weak.lock() == window)
            return;
    m_windows.push_back(window);
}

void Application::windowBecameKey(const std::shared_ptr<Window>& window)
{
    auto old = m_keyWindow.lock();
    if (old == window)
        return;
    // Stored before the callbacks, so keyWindow() already names the new window while the old one
    // resigns. firstResponderChanged below depends on this too, since it ignores windows that are
    // not key.
    m_keyWindow = window;
    if (old)
        old->resignedKeyWindow();
    window->becameKeyWindow();
    firstResponderChanged(*window);
}

void Application::windowGone(const Window& window)
{
    // A window being destroyed can no longer be locked, so expired entries are removed along with
    // the one matching by address.
    std::erase_if(m_windows, [&](auto& weak) {
        auto locked = weak.lock();
        return !locked || locked.get() == &window;
    });
}

bool Application::launch()
{
    bool result = true;
    if (m_delegate)
        result = m_delegate->didFinishLaunching(*this);
    post(didFinishLaunchingNotification, this);
    // The app becomes active even when the delegate returned false; that answer is only passed
    // back to the caller.
    becomeActive();
    return result;
}

void Application::resignActive()
{
    if (m_state != ApplicationState::Active)
        return;
    // The delegate still sees the Active state here, while observers of the notification see
    // Inactive.
    if (m_delegate)
        m_delegate->willResignActive(*this);
    m_state = ApplicationState::Inactive;
    post(willResignActiveNotification, this);
}

void Application::enterBackground()
{
    // An active app passes through Inactive first, so the delegate hears willResignActive before
    // didEnterBackground. In the background already, this call does nothing.
    resignActive();
    if (m_state == ApplicationState::Background)
        return;
    m_state = ApplicationState::Background;
    for (auto& window : windows())
        window->cancelAllTouches();
    if (m_delegate)
        m_delegate->didEnterBackground(*this);
    post(didEnterBackgroundNotification, this);
}

void Application::enterForeground()
{
    if (m_state != ApplicationState::Background)
        return;
    if (m_delegate)
        m_delegate->willEnterForeground(*this);
    // Coming to the foreground stops at Inactive; becomeActive makes the last step.
    m_state = ApplicationState::Inactive;
    post(willEnterForegroundNotification, this);
}

void Application::becomeActive()
{
    // From the background this runs the whole path Background, Inactive, Active, with the
    // callbacks of both steps.
    if (m_state == ApplicationState::Background)
        enterForeground();
    if (m_state == ApplicationState::Active)
        return;
    m_state = ApplicationState::Active;
    if (m_delegate)
        m_delegate->didBecomeActive(*this);
    post(didBecomeActiveNotification, this);
}

void Application::terminate()
{
    if (m_delegate)
        m_delegate->willTerminate(*this);
    post(willTerminateNotification, this);
}

void Application::receiveMemoryWarning()
{
    if (m_delegate)
        m_delegate->didReceiveMemoryWarning(*this);
    post(didReceiveMemoryWarningNotification, this);
}

bool Application::performShortcutItem(std::string_view type, std::function<void(bool)> completion)
{
    auto it = std::find_if(m_shortcutItems.begin(), m_shortcutItems.end(), [&](auto& item) { return item.type == type; });
    if (it == m_shortcutItems.end() || !m_delegate)
        return false;
    // An empty completion is replaced by one that does nothing, because the delegate's default
    // handler calls it unchecked and an empty std::function would throw.
    m_delegate->performActionForShortcutItem(*this, *it, completion ? std::move(completion) : [](bool) { });
    return true;
}

bool Application::canOpenURL(const std::string& url) const
{
    // The scheme is what precedes the first colon: "mailto:x" gives "mailto", while "x" and ":x"
    // are refused.
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    auto scheme = url.substr(0, colon);
    if (scheme == m_ownScheme || scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "file")
        return true;
    // Another app's scheme opens when the desktop has a program for it.
    return desktopHasURLSchemeHandler(scheme);
}

void Application::openURL(const std::string& url, std::function<void(bool)> completion)
{
    bool opened = false;
    if (canOpenURL(url)) {
        // rfind from position 0 is a prefix test. The colon belongs to it, so "ornivel:a" matches
        // but "ornivelx:a" does not.
        if (url.rfind(m_ownScheme + ":", 0) == 0)
            opened = m_delegate && m_delegate->openURL(*this, url);
        else if (m_urlOpener)
            opened = m_urlOpener(url);
    }
    // The outcome is captured by value and reported through the main run loop, also when the URL
    // was refused.
    if (completion)
        base::RunLoop::main().post([completion, opened] { completion(opened); });
}

void Application::setURLOpener(std::function<bool(const std::string&)> opener)
{
    m_urlOpener = std::move(opener);
}

bool Application::sendAction(std::string_view action, const std::shared_ptr<Responder>& target,
    const std::shared_ptr<Responder>& sender)
{
    if (target)
        return target->performAction(action, sender);
    // Without a target the search starts at the first responder, else at the key window, else at
    // the application itself.
    std::shared_ptr<Responder> start;
    if (auto window = keyWindow()) {
        start = window->firstResponder();
        if (!start)
            start = window;
    } else {
        start = sharedPointer();
    }
    auto performer = start->targetForAction(action, sender);
    return performer && performer->performAction(action, sender);
}

void Application::sendTouches(const Event& event, const TouchSet& changed, TouchPhase phase)
{
    // Only new touches are dropped. Later phases still go through, so a touch begun before the
    // block can move and end normally.
    if (isIgnoringInteractionEvents() && phase == TouchPhase::Began)
        return;
    // Each window gets one call with all its touches: touches in windows 1, 2, 1 make a group of
    // two and a group of one. The groups hold shared pointers, so a window stays alive until its
    // call is done.
    std::vector<std::pair<std::shared_ptr<Window>, TouchSet>> groups;
    for (auto& touch : changed) {
        auto window = touch->window();
        if (!window)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](auto& group) { return group.first == window; });
        if (it == groups.end())
            groups.push_back({ window, { touch } });
        else
            it->second.push_back(touch);
    }
    for (auto& [window, touches] : groups)
        window->sendTouches(event, touches, phase);
}

void Application::sendKeys(const Event& event, bool pressed)
{
    if (auto window = keyWindow())
        window->sendKeys(event, pressed);
}

void Application::insertText(const std::string& text)
{
    auto window = keyWindow();
    if (!window)
        return;
    auto responder = window->firstResponder();
    if (!responder)
        return;
    // A first responder that offers no text input swallows nothing: the text is simply dropped.
    if (auto* input = responder->textInput())
        input->insertText(text);
}

std::shared_ptr<Responder> Application::nextResponder() const
{
    // The delegate continues the chain only if it is a Responder as well; otherwise the cast gives
    // null and the chain ends here.
    return std::dynamic_pointer_cast<Responder>(m_delegate);
}

gfx::Rect Application::keyboardFrame() const
{
    auto screen = Screen::main().bounds();
    // The area sits on the screen's bottom edge: a screen 800 high with a keyboard of 300 puts y
    // at 500.
    return { 0, screen.maxY() - m_keyboardHeight, screen.width(), m_keyboardHeight };
}

void Application::postKeyboard(std::string_view will, std::string_view did, gfx::Rect begin, gfx::Rect end)
{
    base::Dictionary info {
        { std::string(keyboardFrameBeginUserInfoKey), gfx::stringFromRect(begin) },
        { std::string(keyboardFrameEndUserInfoKey), gfx::stringFromRect(end) },
        { std::string(keyboardAnimationDurationUserInfoKey), 0.25 },
        { std::string(keyboardAnimationCurveUserInfoKey), 7 },
    };
    // The frame-change pair encloses the show or hide pair. All four are posted back to back with
    // the same info, so the "did" ones do not wait for the announced duration.
    post(keyboardWillChangeFrameNotification, nullptr, info);
    post(will, nullptr, info);
    post(did, nullptr, info);
    post(keyboardDidChangeFrameNotification, nullptr, info);
}

void Application::firstResponderChanged(Window& window)
{
    if (keyWindow().get() != &window)
        return;
    auto responder = window.firstResponder();
    // An accessory view alone does not bring up the keyboard area; it only adds height once a text
    // input or input view asks for it.
    bool wants = responder && (responder->textInput() || responder->inputView());
    double height = 0;
    if (wants) {
        // The responder's own input view replaces the keyboard height, and the accessory comes on
        // top: 200 plus 44 makes 244.
        auto input = responder->inputView();
        if (input)
            height = input->bounds().height();
        else if (m_onScreenKeyboard)
            height = Screen::main().keyboardHeight();
        if (auto accessory = responder->inputAccessoryView())
            height += accessory->bounds().height();
    }
    if (!m_onScreenKeyboard) {
        dockInputViews(window, wants ? responder : nullptr);
        // A hardware keyboard takes no room: a responder without input views
        // of its own shows nothing and announces nothing.
        wants = wants && height > 0;
    }
    auto screen = Screen::main().bounds();
    // The hidden frame lies just below the screen and keeps the last height, so hiding reads as a
    // slide down rather than a shrink.
    gfx::Rect hidden { 0, screen.maxY(), screen.width(), m_keyboardHeight > 0 ? m_keyboardHeight : height };
    if (wants && !m_keyboardVisible) {
        m_keyboardVisible = true;
        // Must be set before keyboardFrame() is evaluated for the end frame. The same holds in the
        // next branch, where the begin frame has to be read before the height changes.
        m_keyboardHeight = height;
        postKeyboard(keyboardWillShowNotification, keyboardDidShowNotification,
            { 0, screen.maxY(), screen.width(), height }, keyboardFrame());
    } else if (wants && height != m_keyboardHeight) {
        auto begin = keyboardFrame();
        m_keyboardHeight = height;
        postKeyboard(keyboardWillShowNotification, keyboardDidShowNotification, begin, keyboardFrame());
    } else if (!wants && m_keyboardVisible) {
        auto begin = keyboardFrame();
        m_keyboardVisible = false;
        postKeyboard(keyboardWillHideNotification, keyboardDidHideNotification, begin, hidden);
        // Cleared only after posting, so keyboardFrame() still gives the old area to observers of
        // the hide notifications.
        m_keyboardHeight = 0;
    }
}

void Application::setHasOnScreenKeyboard(bool shown)
{
    // Nothing is recomputed here; the new setting counts from the next firstResponderChanged.
    m_onScreenKeyboard = shown;
}

void Application::dockInputViews(Window& window, const std::shared_ptr<Responder>& responder)
{
    std::vector<std::shared_ptr<View>> wanted;
    if (responder) {
        if (auto accessory = responder->inputAccessoryView())
            wanted.push_back(accessory);
        if (auto input = responder->inputView())
            wanted.push_back(input);
    }
    // Views that are wanted again stay in the window; only those no longer needed are taken out.
    for (auto& docked : m_dockedInputViews) {
        auto view = docked.lock();
        if (view && std::ranges::find(wanted, view) == wanted.end())
            view->removeFromSuperview();
    }
    m_dockedInputViews.clear();
    // Accessory above the input view, both the window's width, on top of
    // everything else in the window.
    auto area = window.bounds();
    double bottom = area.maxY();
    // Stacked from the bottom up, hence the reverse order: in a window 600 high, an input view of
    // 200 goes to y 400 and an accessory of 44 to y 356.
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
        auto& view = *it;
        double height = view->bounds().height();
        bottom -= height;
        view->setFrame({ area.minX(), bottom, area.width(), height });
        window.addSubview(view);
        m_dockedInputViews.push_back(view);
    }
}

void Application::setIdleTimerDisabled(bool disabled)
{
    // Compared before the assignment, so setting the same value again does not reach the observer.
    bool changed = disabled != m_idleTimerDisabled;
    m_idleTimerDisabled = disabled;
    if (changed && m_idleTimerObserver)
        m_idleTimerObserver(disabled);
}

void Application::setIdleTimerObserver(std::function<void(bool disabled)> observer)
{
    m_idleTimerObserver = std::move(observer);
    if (m_idleTimerObserver)
        m_idleTimerObserver(m_idleTimerDisabled);
}

void Application::resetForTesting()
{
    // The singleton outlives each test, so a field added to the class needs its default restored
    // here as well. No delegate callback or notification is sent for these changes.
    m_delegate.reset();
    m_windows.clear();
    m_keyWindow.reset();
    m_state = ApplicationState::Inactive;
    m_shortcutItems.clear();
    m_urlOpener = openWithDesktop;
    m_ownScheme = "ornivel";
    m_idleTimerDisabled = false;
    m_idleTimerObserver = nullptr;
    m_ignoringInteraction = 0;
    m_keyboardVisible = false;
    m_keyboardHeight = 0;
    m_onScreenKeyboard = true;
    m_dockedInputViews.clear();
    Clipboard::install(nullptr);
}

}
