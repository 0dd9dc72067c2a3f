#pragma once

#include "platform/base/Error.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Image.h"
#include "platform/kit/WebNavigationPolicy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

// A web page rendered offscreen by a real browser engine (WPE WebKit with its
// freedesktop backend, drawing into shared-memory buffers, so no GPU and no
// display are needed). The engine and its own processes run on one thread of
// their own; this object is its handle on the main thread, and every call-back
// below arrives on the main thread through the main run loop.
//
// Starting the engine spawns processes, so it is off until the program turns
// it on (setEnabled); create() then answers null when the engine is off or
// cannot start, and callers keep a page view without a browser.
class WebEngine : public std::enable_shared_from_this<WebEngine> {
public:
    struct Settings {
        gfx::Size size;          // in points
        double scale { 1 };      // pixels per point
        bool javaScriptEnabled { true };
        // Scripts run in the main frame of every page when its document has loaded.
        std::vector<std::string> userScripts;
    };
    struct Client {
        // A new picture of the page, `size` points at `scale`.
        std::function<void(const gfx::Image&)> frameReady;
        // Must call the handler exactly once, before it returns.
        std::function<void(const NavigationAction&, const std::function<void(NavigationPolicy)>&)> decidePolicy;
        // A page that failed before its content started to arrive.
        std::function<void(const base::Error&)> didFailProvisionalNavigation;
        // A page finished loading, with the address it shows.
        std::function<void(const std::string&)> didFinishNavigation;
    };

    enum class TouchPhase { Began, Moved, Ended };
    struct TouchPoint {
        int id { 0 };
        gfx::Point location; // in points, in the page's view
    };

    static void setEnabled(bool);
    static bool isEnabled();
    static std::shared_ptr<WebEngine> create(Settings, Client);
    ~WebEngine();

    // Loads `address`; a load that has not started to arrive after `timeout`
    // seconds is stopped and reported as a failure.
    void load(const std::string& address, double timeout);
    void resize(gfx::Size points);
    // The address of the page shown (the last one committed), empty before.
    std::string url() const;

    // Input, in the page view's points; `time` is the event time in seconds.
    void touch(TouchPhase, const std::vector<TouchPoint>& changed, double time);
    // Keys by X keysym (the engine's key codes); modifiers are the engine's bits.
    void key(uint32_t keysym, bool pressed, uint32_t modifiers = 0);
    // Typed text, sent as the key presses that type it.
    void typeText(const std::string& utf8);

    // Runs `script` in the page's main frame; the handler gets its result as
    // text, or nothing when the script threw or the page is gone.
    void evaluateJavaScript(const std::string& script, std::function<void(std::optional<std::string>)> handler);

    // Key codes and modifiers the view sends.
    static constexpr uint32_t keyBackSpace = 0xff08;
    static constexpr uint32_t keyTab = 0xff09;
    static constexpr uint32_t keyReturn = 0xff0d;
    static constexpr uint32_t keyEscape = 0xff1b;
    static constexpr uint32_t keyHome = 0xff50;
    static constexpr uint32_t keyLeft = 0xff51;
    static constexpr uint32_t keyUp = 0xff52;
    static constexpr uint32_t keyRight = 0xff53;
    static constexpr uint32_t keyDown = 0xff54;
    static constexpr uint32_t keyPageUp = 0xff55;
    static constexpr uint32_t keyPageDown = 0xff56;
    static constexpr uint32_t keyEnd = 0xff57;
    static constexpr uint32_t keyDelete = 0xffff;
    static constexpr uint32_t modifierControl = 1 << 0;
    static constexpr uint32_t modifierShift = 1 << 1;
    static constexpr uint32_t modifierAlt = 1 << 2;
    static constexpr uint32_t modifierMeta = 1 << 3;

    struct Page;

private:
    WebEngine() = default;

    std::shared_ptr<Page> m_page;
};

}
