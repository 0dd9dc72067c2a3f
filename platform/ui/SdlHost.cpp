// The desktop window: SDL events made into touches and keys, frames drawn into the window's surface.
#include "platform/ui/SdlHost.h"

#include "platform/base/AsciiText.h"
#include "platform/base/Log.h"
#include "platform/gfx/Context.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/Event.h"
#include "platform/ui/Layer.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SdlServerTime.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"
#include "platform/ui/XErrorGuard.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>

namespace ui {

namespace {

constexpr int mouseContact = 1;
constexpr int mirrorContact = 2;
constexpr int fingerContactBase = 100;

KeyCode keyCodeFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    default:
        return key >= 32 && key < 127 ? KeyCode::Character : KeyCode::Unknown;
    }
}

KeyModifier modifiersFor(Uint16 mod)
{
    auto result = KeyModifier::None;
    if (mod & KMOD_SHIFT)
        result = result | KeyModifier::Shift;
    if (mod & KMOD_CTRL)
        result = result | KeyModifier::Control;
    if (mod & KMOD_ALT)
        result = result | KeyModifier::Alternate;
    if (mod & KMOD_GUI)
        result = result | KeyModifier::Command;
    return result;
}

// The device screen fitted into the window, centred.
SDL_Rect viewportFor(int windowWidth, int windowHeight)
{
    auto size = Screen::main().bounds().size;
    double zoom = std::min(windowWidth / size.width, windowHeight / size.height);
    int width = static_cast<int>(std::lround(size.width * zoom));
    int height = static_cast<int>(std::lround(size.height * zoom));
    return { (windowWidth - width) / 2, (windowHeight - height) / 2, width, height };
}

// The desktop's clipboard, shared with other programs.
class DesktopClipboard : public Clipboard {
public:
    std::string text() const override
    {
        if (!SDL_HasClipboardText())
            return {};
        char* text = SDL_GetClipboardText();
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    void setText(const std::string& text) override
    {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            base::log(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
    }
};

SDL_Surface* surfaceFor(const gfx::Image& image)
{
    auto pixels = image.normalized();
    auto* surface = SDL_CreateRGBSurfaceWithFormat(0, pixels.pixelWidth(), pixels.pixelHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    auto held = pixels.cairoSurface();
    auto* source = held.get();
    auto format = source ? cairo_image_surface_get_format(source) : CAIRO_FORMAT_INVALID;
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    cairo_surface_flush(source);
    const auto* from = cairo_image_surface_get_data(source);
    int stride = cairo_image_surface_get_stride(source);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch);
        const auto* in = reinterpret_cast<const std::uint32_t*>(from + y * stride);
        for (int x = 0; x < surface->w; ++x) {
            // Cairo's pixels are premultiplied; SDL's are not.
            std::uint32_t p = in[x], a = format == CAIRO_FORMAT_RGB24 ? 255 : p >> 24;
            auto channel = [&](int shift) { return a ? std::min<std::uint32_t>(255, ((p >> shift & 0xFF) * 255 + a / 2) / a) : 0; };
            row[x] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
    return surface;
}

}

std::shared_ptr<SdlHost> SdlHost::create(const Options& options)
{
    auto host = std::shared_ptr<SdlHost>(new SdlHost(options));
    if (!host->open())
        return nullptr;
    return host;
}

SdlHost::SdlHost(const Options& options)
    : m_options(options)
{
}

SdlHost::~SdlHost()
{
    closeWakes();
    if (m_window)
        Application::shared().setIdleTimerObserver(nullptr);
    if (m_staging)
        SDL_FreeSurface(m_staging);
    if (m_keptPixels)
        cairo_surface_destroy(m_keptPixels);
    if (m_window) {
        Clipboard::install(nullptr);
        SDL_DestroyWindow(m_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

bool SdlHost::open()
{
    // Mouse and touch stay apart: the host makes its own touches from each.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL inhibits the screensaver on its own by default; the app decides
    // instead, through its idle timer setting (applied once the window is up).
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Frames are drawn in software straight into the window's pixels:
    // presenting them through an OpenGL texture would load the whole GL
    // driver (with Mesa, LLVM: about 90 MB resident) before the painting
    // engine ever needs it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Before SDL opens its display, so that SDL hands on to it the errors
    // it does not handle itself.
    ignoreEventsSentToClosedWindows();
    // SDL names the window's class when it opens the display, from these
    // (a class already set in the environment is kept).
    if (!m_options.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", m_options.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", m_options.windowClass.c_str(), 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        base::log(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    auto size = Screen::main().bounds().size;
    // Fit the device into most of the desktop at whole-point steps.
    SDL_Rect usable { 0, 0, 1280, 800 };
    SDL_GetDisplayUsableBounds(0, &usable);
    double zoom = std::min({ 1.0, usable.w * 0.9 / size.width, usable.h * 0.9 / size.height });
    int width = std::max(1, static_cast<int>(size.width * zoom));
    int height = std::max(1, static_cast<int>(size.height * zoom));
    m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        base::log(std::string("Cannot open a window: ") + SDL_GetError());
        return false;
    }
    if (!SDL_GetWindowSurface(m_window)) {
        base::log(std::string("Cannot draw in the window: ") + SDL_GetError());
        return false;
    }
    if (!m_options.icon.isNull())
        if (auto* icon = surfaceFor(m_options.icon)) {
            SDL_SetWindowIcon(m_window, icon);
            SDL_FreeSurface(icon);
        }
    Clipboard::install(std::make_shared<DesktopClipboard>());
    // The X server's own stamps of pointer events come with them.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    m_wakeEvent = SDL_RegisterEvents(1);
    SDL_StartTextInput();
    // Typing goes through the desktop's own keyboard: no on-screen keyboard
    // covers the window.
    Application::shared().setHasOnScreenKeyboard(false);
    Application::shared().setIdleTimerObserver([](bool disabled) {
        if (disabled)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    return true;
}

int SdlHost::run()
{
    auto& loop = base::RunLoop::main();
    loop.setEventSource(shared_from_this());
    loop.run();
    loop.setEventSource(nullptr);
    closeWakes();
    return 0;
}

void SdlHost::closeWakes()
{
    // Waits for a wake under way on another thread (a web page posting a
    // frame): pushing an event at a window being destroyed is an X error,
    // which ends the program.
    std::lock_guard lock(m_wakeMutex);
    m_wakesClosed = true;
}

void SdlHost::wake()
{
    std::lock_guard lock(m_wakeMutex);
    if (m_wakesClosed || !m_window)
        return;
    SDL_Event event {};
    event.type = m_wakeEvent;
    SDL_PushEvent(&event);
}

bool SdlHost::isSeen() const
{
    return m_shown && !m_minimised && m_focused;
}

void SdlHost::waitAndDispatch(base::TimeInterval timeout)
{
    renderIfNeeded();
    // While something seen animates, wake for the next frame (and when a
    // frame asked for the one after it, as a shadow drawn roughly while its
    // layers moved does, to be drawn sharp). Otherwise sleep until an event
    // or the run loop's next timer.
    if (isSeen() && (RenderTracker::shared().generation() != m_drawnGeneration || m_animating))
        timeout = timeout < 0 ? 1.0 / 60 : std::min(timeout, 1.0 / 60);
    SDL_Event event;
    int got = timeout < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, static_cast<int>(timeout * 1000));
    if (got) {
        handle(event);
        while (SDL_PollEvent(&event))
            handle(event);
    }
    renderIfNeeded();
}

void SdlHost::dispatchPendingInput()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

gfx::Point SdlHost::toScreen(double windowX, double windowY) const
{
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    auto viewport = viewportFor(width, height);
    auto size = Screen::main().bounds().size;
    return { (windowX - viewport.x) * size.width / std::max(1, viewport.w),
        (windowY - viewport.y) * size.height / std::max(1, viewport.h) };
}

void SdlHost::pointerDown(gfx::Point point, bool pinch, base::TimeInterval time)
{
    m_mouseDown = true;
    m_pinching = pinch;
    std::vector<TouchInput::Contact> contacts { { mouseContact, point } };
    if (pinch) {
        auto center = Screen::main().bounds().center();
        contacts.push_back({ mirrorContact, center * 2 - point });
    }
    for (auto& contact : contacts)
        contact.timestamp = time;
    m_touches.begin(contacts);
}

void SdlHost::pointerMove(gfx::Point point, base::TimeInterval time)
{
    if (!m_mouseDown)
        return;
    std::vector<TouchInput::Contact> contacts { { mouseContact, point } };
    if (m_pinching) {
        auto center = Screen::main().bounds().center();
        contacts.push_back({ mirrorContact, center * 2 - point });
    }
    for (auto& contact : contacts)
        contact.timestamp = time;
    m_touches.move(contacts);
}

void SdlHost::pointerUp(gfx::Point point, base::TimeInterval time)
{
    if (!m_mouseDown)
        return;
    m_mouseDown = false;
    std::vector<TouchInput::Contact> contacts { { mouseContact, point } };
    if (m_pinching) {
        auto center = Screen::main().bounds().center();
        contacts.push_back({ mirrorContact, center * 2 - point });
    }
    for (auto& contact : contacts)
        contact.timestamp = time;
    m_pinching = false;
    m_touches.end(contacts);
}

base::TimeInterval SdlHost::inputTime(std::uint32_t sdlTicks)
{
    auto now = base::Clock::current().now();
    if (auto server = std::exchange(m_serverTime, std::nullopt))
        return m_serverTimeline.timeOf(*server, now);
    // SDL stamps an event when it takes it from the system, which is as
    // late as the loop fetched it, yet never later than now.
    return now - std::max(0.0, (SDL_GetTicks() - sdlTicks) / 1000.0);
}

gfx::Point SdlHost::pointerLocation() const
{
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    return toScreen(x, y);
}

void SdlHost::followWindowShape(int width, int height)
{
    auto& device = Device::current();
    auto shape = width > height ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
    if (shape == DeviceOrientation::LandscapeLeft && Screen::main().profile().idiom != UserInterfaceIdiom::Pad) {
        // A phone's screens are laid out upright only: the window takes the
        // phone's shape again at the height it was given (a window manager
        // that keeps it wide gets the upright screen fitted, centred).
        auto upright = Screen::main().bounds().size;
        int uprightWidth = std::max(1, static_cast<int>(std::lround(height * std::min(upright.width, upright.height)
            / std::max(upright.width, upright.height))));
        if (m_window)
            SDL_SetWindowSize(m_window, uprightWidth, height);
        m_viewportChanged = true;
        return;
    }
    auto turn = device.turnForWindowShape(width, height);
    if (!turn)
        return;
    // The touches under way belong to the old layout.
    m_touches.cancelAll();
    m_mouseDown = false;
    m_pinching = false;
    device.setOrientation(*turn);
}

void SdlHost::handle(const SDL_Event& event)
{
    auto& app = Application::shared();
    switch (event.type) {
    case SDL_QUIT:
        // The window manager's close and SIGTERM or SIGINT (SDL turns those
        // into this event) end the program the same way, delegate first.
        app.terminate();
        base::RunLoop::main().stop();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            m_viewportChanged = true;
            followWindowShape(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            m_viewportChanged = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            m_shown = true;
            m_viewportChanged = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            m_shown = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_focused = false;
            app.resignActive();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_focused = true;
            m_viewportChanged = true;
            app.becomeActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            m_minimised = true;
            m_touches.cancelAll();
            app.enterBackground();
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            if (std::exchange(m_minimised, false)) {
                m_viewportChanged = true;
                app.enterForeground();
            }
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            pointerDown(toScreen(event.button.x, event.button.y), (SDL_GetModState() & KMOD_CTRL) != 0,
                inputTime(event.button.timestamp));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            pointerMove(toScreen(event.motion.x, event.motion.y), inputTime(event.motion.timestamp));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            pointerUp(toScreen(event.button.x, event.button.y), inputTime(event.button.timestamp));
        break;
    case SDL_MOUSEWHEEL: {
        if (m_mouseDown)
            break;
        double right = event.wheel.preciseX;
        double away = event.wheel.preciseY;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            right = -right;
            away = -away;
        }
        // Shift turns an upright wheel sideways, as desktops do.
        if ((SDL_GetModState() & KMOD_SHIFT) && right == 0)
            std::swap(right, away);
        m_gestures.wheel(toScreen(event.wheel.mouseX, event.wheel.mouseY), right, away,
            (SDL_GetModState() & KMOD_CTRL) != 0);
        break;
    }
    case SDL_MULTIGESTURE:
        // A trackpad's pinch (its fingers are not places on the screen: the
        // pointer is). A touch screen's fingers arrive one by one below.
        if (SDL_GetTouchDeviceType(event.mgesture.touchId) != SDL_TOUCH_DEVICE_DIRECT && event.mgesture.dDist != 0)
            m_gestures.pinch(pointerLocation(), 1 + 2 * event.mgesture.dDist);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT)
            break;
        int width = 0, height = 0;
        SDL_GetWindowSize(m_window, &width, &height);
        auto point = toScreen(event.tfinger.x * width, event.tfinger.y * height);
        std::string name;
        for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
            if (SDL_GetTouchDevice(i) == event.tfinger.touchId)
                if (const char* device = SDL_GetTouchName(i))
                    name = device;
        name = base::asciiLowercase(name);
        bool pen = name.find("pen") != std::string::npos || name.find("stylus") != std::string::npos;
        TouchInput::Contact contact;
        contact.id = fingerContactBase + static_cast<int>(event.tfinger.fingerId);
        contact.location = point;
        contact.timestamp = inputTime(event.tfinger.timestamp);
        contact.type = pen ? TouchType::Pencil : TouchType::Direct;
        double maximum = pen ? 4.166666 : 6.666666;
        contact.force = std::clamp(static_cast<double>(event.tfinger.pressure), 0.0, 1.0) * maximum;
        if (pen)
            contact.altitudeAngle = 1.2;
        if (event.type == SDL_FINGERDOWN)
            m_touches.begin({ contact });
        else if (event.type == SDL_FINGERMOTION)
            m_touches.move({ contact });
        else
            m_touches.end({ contact });
        break;
    }
    case SDL_SYSWMEVENT:
        // Comes just before the event SDL makes of the same X event.
        m_serverTime = pointerServerTime(event);
        break;
    case SDL_TEXTINPUT:
        app.insertText(event.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key;
        key.code = keyCodeFor(event.key.keysym.sym);
        key.modifiers = modifiersFor(event.key.keysym.mod);
        if (key.code == KeyCode::Character)
            key.characters = std::string(1, static_cast<char>(event.key.keysym.sym));
        Event keyEvent(EventType::Presses, base::Clock::current().now());
        keyEvent.setKeys({ key });
        bool down = event.type == SDL_KEYDOWN;
        app.sendKeys(keyEvent, down);
        if (down) {
            if (auto window = app.keyWindow())
                if (auto responder = window->firstResponder())
                    if (auto* input = responder->textInput()) {
                        if (key.code == KeyCode::Backspace)
                            input->deleteBackward();
                        else if (key.code == KeyCode::Return)
                            input->insertText("\n");
                    }
        }
        break;
    }
    default:
        break;
    }
}

gfx::Image SdlHost::capture() const
{
    SDL_Surface* window = m_window ? SDL_GetWindowSurface(m_window) : nullptr;
    SDL_Surface* pixels = window ? SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (!pixels)
        return {};
    // The window's pixels are opaque whatever their fourth byte holds.
    for (int y = 0; y < pixels->h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x)
            row[x] |= 0xFF000000u;
    }
    auto image = gfx::Image::fromARGB32(pixels->w, pixels->h, static_cast<const std::uint8_t*>(pixels->pixels),
        static_cast<size_t>(pixels->pitch));
    SDL_FreeSurface(pixels);
    return image;
}

void SdlHost::writeScreenshot()
{
    m_screenshotTaken = true;
    auto data = capture().pngData();
    std::ofstream file(*m_options.screenshot, std::ios::binary);
    if (!data.empty() && file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size())))
        base::log("Wrote " + m_options.screenshot->string());
    if (m_options.quitAfterScreenshot)
        base::RunLoop::main().post([] { base::RunLoop::main().stop(); });
}

gfx::AffineTransform SdlHost::screenToWindow(int surfaceWidth, int surfaceHeight) const
{
    auto viewport = viewportFor(surfaceWidth, surfaceHeight);
    double zoom = viewport.w / std::max(1.0, Screen::main().bounds().size.width);
    return gfx::AffineTransform::concat(gfx::AffineTransform::scale(zoom, zoom),
        gfx::AffineTransform::translation(viewport.x, viewport.y));
}

cairo_surface_t* SdlHost::pixelsFor(SDL_Surface* target)
{
    if (m_keptPixels
        && (cairo_image_surface_get_data(m_keptPixels) != target->pixels
            || cairo_image_surface_get_width(m_keptPixels) != target->w
            || cairo_image_surface_get_height(m_keptPixels) != target->h
            || cairo_image_surface_get_stride(m_keptPixels) != target->pitch)) {
        cairo_surface_destroy(m_keptPixels);
        m_keptPixels = nullptr;
    }
    if (m_keptPixels)
        return cairo_surface_reference(m_keptPixels);
    m_keptPixels = cairo_image_surface_create_for_data(static_cast<unsigned char*>(target->pixels),
        CAIRO_FORMAT_RGB24, target->w, target->h, target->pitch);
    return cairo_surface_reference(m_keptPixels);
}

void SdlHost::renderIfNeeded()
{
    auto& tracker = RenderTracker::shared();
    tracker.setDrawsLiveFrames(true);
    ScreenRenderer::layoutWindows();
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return;
    // A new surface (after a resize) holds nothing yet.
    bool surfaceChanged = surface != m_drawnSurface;
    // A window out of sight or in the background keeps its last frame (put
    // back when the desktop asks to repaint it); what changed meanwhile is
    // drawn once it is seen again.
    if (!isSeen()) {
        m_animating = false;
        if (std::exchange(m_viewportChanged, false) && m_shown && !m_minimised) {
            if (surfaceChanged && draw({}, true))
                m_drawnLooks = {};
            else
                SDL_UpdateWindowSurface(m_window);
        }
        return;
    }
    auto looks = tracker.isAnimating() ? SdlHostDamage::sample(screenToWindow(surface->w, surface->h)) : SdlHostDamage {};
    looks.reachAhead(m_drawnLooks);
    m_animating = looks.animates();
    std::vector<gfx::Rect> areas;
    bool whole = surfaceChanged || m_viewportChanged || tracker.generation() != m_drawnGeneration;
    if (!whole) {
        // Only animations moved: a frame is due once one of them shows a
        // visible difference, and covers only what it moved over.
        areas = looks.areasChangedSince(m_drawnLooks);
        if (areas.empty())
            return;
    }
    bool showAll = surfaceChanged || m_viewportChanged;
    m_viewportChanged = false;
    if (!whole)
        looks.keepUndrawnLooks(m_drawnLooks);
    if (draw(areas, showAll))
        m_drawnLooks = std::move(looks);
}

// Draws the screen into the window surface (within `areas`, or where it
// changed, or all of it) and shows those pixels.
bool SdlHost::draw(const std::vector<gfx::Rect>& areas, bool showAll)
{
    SDL_Surface* window = SDL_GetWindowSurface(m_window);
    if (!window)
        return false;
    // Cairo draws straight into 32-bit pixels with red in the third byte.
    bool direct = window->format->format == SDL_PIXELFORMAT_RGB888 || window->format->format == SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* target = window;
    if (!direct) {
        if (!m_staging || m_staging->w != window->w || m_staging->h != window->h) {
            if (m_staging)
                SDL_FreeSurface(m_staging);
            m_staging = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, SDL_PIXELFORMAT_RGB888);
            if (!m_staging)
                return false;
        }
        target = m_staging;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0)
        return false;
    // Taken before drawing: a change made while drawing asks for another frame.
    auto generation = RenderTracker::shared().generation();
    std::vector<SDL_Rect> rects;
    for (auto& area : areas) {
        auto clipped = area.intersection({ 0, 0, double(window->w), double(window->h) }).integral();
        if (!clipped.isEmpty())
            rects.push_back({ int(clipped.minX()), int(clipped.minY()), int(clipped.width()), int(clipped.height()) });
    }
    auto toWindow = screenToWindow(window->w, window->h);
    auto onWindow = toWindow.apply(Screen::main().bounds());
    if (showAll && m_keptPixels) {
        // Pixels without notes of a last frame are drawn whole.
        cairo_surface_destroy(m_keptPixels);
        m_keptPixels = nullptr;
    }
    cairo_surface_t* pixels = pixelsFor(target);
    // The window's pixels wholly inside the screen's picture; those round
    // them that its edge only partly covers are blended over the bars on
    // every frame, never over the last frame's.
    double insideX = std::ceil(onWindow.minX()), insideY = std::ceil(onWindow.minY());
    gfx::Rect inside { insideX, insideY, std::floor(onWindow.maxX()) - insideX, std::floor(onWindow.maxY()) - insideY };
    auto outside = onWindow.integral();
    std::vector<gfx::Rect> edges { { outside.minX(), outside.minY(), outside.width(), inside.minY() - outside.minY() },
        { outside.minX(), inside.maxY(), outside.width(), outside.maxY() - inside.maxY() },
        { outside.minX(), inside.minY(), inside.minX() - outside.minX(), inside.height() },
        { inside.maxX(), inside.minY(), outside.maxX() - inside.maxX(), inside.height() } };
    std::erase_if(edges, [](const gfx::Rect& edge) { return edge.isEmpty(); });
    std::vector<gfx::Rect> repainted;
    {
        gfx::Context context(pixels, toWindow);
        cairo_t* cr = context.cairo();
        cairo_save(cr);
        cairo_identity_matrix(cr);
        if (areas.empty()) {
            // The bars beside the device's screen when the window's aspect
            // differs, around what the screen's picture keeps.
            cairo_set_source_rgb(cr, 30 / 255.0, 30 / 255.0, 30 / 255.0);
            cairo_rectangle(cr, 0, 0, window->w, window->h);
            cairo_rectangle(cr, inside.minX(), inside.minY(), inside.width(), inside.height());
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        } else {
            for (auto& rect : rects)
                cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
        }
        cairo_restore(cr);
        if (!areas.empty())
            cairo_clip(cr);
        repainted = ScreenRenderer::render(context, edges);
        context.flush();
    }
    cairo_surface_flush(pixels);
    cairo_surface_destroy(pixels);
    if (SDL_MUSTLOCK(target))
        SDL_UnlockSurface(target);
    // Shown: the whole window, the animations' areas, or what the frame
    // repainted over the one kept in the window's pixels.
    gfx::Rect whole { 0, 0, double(window->w), double(window->h) };
    bool shownWhole = areas.empty() && repainted.size() == 1 && repainted[0] == whole;
    if (areas.empty() && !shownWhole) {
        for (auto& area : repainted) {
            auto clipped = area.intersection(whole).integral();
            if (!clipped.isNull() && !clipped.isEmpty())
                rects.push_back({ int(clipped.minX()), int(clipped.minY()), int(clipped.width()), int(clipped.height()) });
        }
    }
    if (!direct) {
        if (shownWhole) {
            SDL_BlitSurface(m_staging, nullptr, window, nullptr);
        } else {
            for (auto rect : rects) {
                SDL_Rect destination = rect;
                SDL_BlitSurface(m_staging, &rect, window, &destination);
            }
        }
    }
    m_drawnGeneration = generation;
    m_drawnSurface = window;
    ++m_framesDrawn;
    m_lastDrawnAreas.clear();
    if (shownWhole) {
        m_lastDrawnAreas.push_back(whole);
        if (m_options.screenshot && !m_screenshotTaken)
            writeScreenshot();
        SDL_UpdateWindowSurface(m_window);
    } else {
        for (auto& rect : rects)
            m_lastDrawnAreas.push_back({ double(rect.x), double(rect.y), double(rect.w), double(rect.h) });
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(m_window, rects.data(), int(rects.size()));
    }
    return true;
}

void SdlHost::raise()
{
    if (!m_window)
        return;
    if (m_minimised)
        SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
}

}
