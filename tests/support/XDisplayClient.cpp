// Drives another program's window on an X display: clicks, keys, resizing, focus and capture.
#include "tests/support/XDisplayClient.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

// Xlib keeps one error handler per process: the one it had before ours, and
// the connections ours speaks for (other connections of the process, the
// program's own among them, keep the handler they had).
XErrorHandler earlierErrorHandler = nullptr;
// Guards clientDisplays. The error handler runs on whichever thread is using the connection at
// fault, so it can look the list up while another thread connects or drops a client.
std::mutex clientDisplaysMutex;
std::vector<Display*> clientDisplays;

bool isClientDisplay(Display* display)
{
    std::lock_guard lock(clientDisplaysMutex);
    return std::find(clientDisplays.begin(), clientDisplays.end(), display) != clientDisplays.end();
}

// The program under test makes and destroys windows while a test looks at the
// display, so a window XQueryTree listed can be gone by the next request.
// Xlib's default handler ends the whole test process on that; asking about a
// vanished window answers "nothing" instead, as each call here already handles.
int toleratingVanishedWindows(Display* display, XErrorEvent* error)
{
    // Both conditions are needed. An error on another connection, or any other error on ours such
    // as BadMatch, goes on to the earlier handler. Returning from here lets the Xlib call that was
    // waiting for a reply come back with its failure value, which the callers test.
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) && isClientDisplay(display))
        return 0;
    return earlierErrorHandler ? earlierErrorHandler(display, error) : 0;
}

}

// The calls used, looked up in libX11 and libXtst when connecting.
struct XDisplayClient::Library {
    // Both handles stay null until load() opens them, so the destructor closes just what was
    // opened, also after a load that failed half way.
    void* x11 { nullptr };
    void* xtst { nullptr };
    Display* display { nullptr };

    // decltype takes each type from the Xlib header without referring to the function itself, so
    // the calls go through these pointers alone. DefaultRootWindow and DefaultScreen, used further
    // down, are macros that read the Display structure and need no pointer.
    decltype(&XOpenDisplay) openDisplay {};
    decltype(&XCloseDisplay) closeDisplay {};
    decltype(&XSync) sync {};
    decltype(&XInternAtom) internAtom {};
    decltype(&XQueryTree) queryTree {};
    decltype(&XFree) free {};
    decltype(&XGetWindowProperty) getWindowProperty {};
    decltype(&XGetWindowAttributes) getWindowAttributes {};
    decltype(&XTranslateCoordinates) translateCoordinates {};
    decltype(&XSendEvent) sendEvent {};
    decltype(&XSetInputFocus) setInputFocus {};
    decltype(&XUnmapWindow) unmapWindow {};
    decltype(&XMapWindow) mapWindow {};
    decltype(&XChangeProperty) changeProperty {};
    decltype(&XGetImage) getImage {};
    decltype(&XResizeWindow) resizeWindow {};
    decltype(&XMoveResizeWindow) moveResizeWindow {};
    decltype(&XStringToKeysym) stringToKeysym {};
    decltype(&XDisplayKeycodes) displayKeycodes {};
    decltype(&XGetKeyboardMapping) getKeyboardMapping {};
    decltype(&XChangeKeyboardMapping) changeKeyboardMapping {};
    decltype(&XSetErrorHandler) setErrorHandler {};
    // The XTest header is not included here, so these four signatures are written out by hand and
    // must match libXtst's. The last argument of the fake calls is a delay in milliseconds; the
    // CurrentTime passed for it is 0, meaning at once.
    Bool (*queryExtension)(Display*, int*, int*, int*, int*) {};
    int (*fakeMotion)(Display*, int, int, int, unsigned long) {};
    int (*fakeButton)(Display*, unsigned int, Bool, unsigned long) {};
    int (*fakeKey)(Display*, unsigned int, Bool, unsigned long) {};

    // The order matters: closeDisplay points into libX11, so the connection goes before the
    // libraries do. The display leaves the list only after closing, because closing still
    // exchanges requests with the server, and a late error about a vanished window must find the
    // connection listed.
    ~Library()
    {
        if (display) {
            closeDisplay(display);
            std::lock_guard lock(clientDisplaysMutex);
            std::erase(clientDisplays, display);
        }
        if (xtst)
            dlclose(xtst);
        if (x11)
            dlclose(x11);
    }

    bool load()
    {
        x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xtst)
            return false;
        bool found = true;
        // Fills one pointer and remembers failure: once a name is missing, found stays false
        // whatever the later lookups give. A name added to the fields needs its line here too, or
        // it stays null and load() still reports success.
        auto find = [&](void* library, auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            found = found && function;
        };
        find(x11, openDisplay, "XOpenDisplay");
        find(x11, closeDisplay, "XCloseDisplay");
        find(x11, sync, "XSync");
        find(x11, internAtom, "XInternAtom");
        find(x11, queryTree, "XQueryTree");
        find(x11, free, "XFree");
        find(x11, getWindowProperty, "XGetWindowProperty");
        find(x11, getWindowAttributes, "XGetWindowAttributes");
        find(x11, translateCoordinates, "XTranslateCoordinates");
        find(x11, sendEvent, "XSendEvent");
        find(x11, setInputFocus, "XSetInputFocus");
        find(x11, unmapWindow, "XUnmapWindow");
        find(x11, mapWindow, "XMapWindow");
        find(x11, changeProperty, "XChangeProperty");
        find(x11, getImage, "XGetImage");
        find(x11, resizeWindow, "XResizeWindow");
        find(x11, moveResizeWindow, "XMoveResizeWindow");
        find(x11, stringToKeysym, "XStringToKeysym");
        find(x11, displayKeycodes, "XDisplayKeycodes");
        find(x11, getKeyboardMapping, "XGetKeyboardMapping");
        find(x11, changeKeyboardMapping, "XChangeKeyboardMapping");
        find(x11, setErrorHandler, "XSetErrorHandler");
        find(xtst, queryExtension, "XTestQueryExtension");
        find(xtst, fakeMotion, "XTestFakeMotionEvent");
        find(xtst, fakeButton, "XTestFakeButtonEvent");
        find(xtst, fakeKey, "XTestFakeKeyEvent");
        return found;
    }

    // Asks the server for the atom of a name, creating it if it does not exist yet (the False).
    // Each call is a round trip, so loops should look an atom up once beforehand, as waitForWindow
    // does.
    Atom atom(const char* name) { return internAtom(display, name, False); }

    // The keyboard map: for each key code its keysyms (plain, shifted, ...).
    struct KeyMap {
        // The keysyms lie in one flat row, perCode of them for each key code, starting at first.
        // With first 8 and perCode 7, the shifted keysym (column 1) of code 38 is at (38 - 8) * 7
        // + 1 = 211. A column the map does not have reads as NoSymbol; the code itself must lie
        // between first and last.
        int first { 0 }, last { 0 }, perCode { 0 };
        std::vector<KeySym> keysyms;
        KeySym at(int code, int column) const
        {
            return column < perCode ? keysyms[size_t(code - first) * perCode + column] : NoSymbol;
        }
    };

    // Reads the map afresh from the server on each call, since type() may have changed it. The
    // copy does not follow later changes. Both ends of the code range are included, hence the + 1
    // in the counts.
    KeyMap keyMap()
    {
        KeyMap map;
        displayKeycodes(display, &map.first, &map.last);
        KeySym* symbols = getKeyboardMapping(display, KeyCode(map.first), map.last - map.first + 1, &map.perCode);
        if (symbols) {
            map.keysyms.assign(symbols, symbols + size_t(map.last - map.first + 1) * map.perCode);
            free(symbols);
        }
        return map;
    }

    // Reads a property that holds a single number. A window that is gone, a missing property, one
    // of another type and one with no item all answer nullopt.
    std::optional<unsigned long> cardinal(Window window, Atom property)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (getWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                != Success
            || !data)
            return std::nullopt;
        std::optional<unsigned long> value;
        // Xlib stores each 32-bit item in an unsigned long, eight bytes wide on 64-bit Linux, so
        // the data must be read as a long and not as a uint32_t.
        if (format == 32 && count == 1)
            value = *reinterpret_cast<unsigned long*>(data);
        free(data);
        return value;
    }
};

// Answers null when a library or function is missing, the display cannot be opened or the server
// lacks the XTEST extension. On each of these paths the Library's destructor undoes what was done
// so far, including the entry in clientDisplays.
std::unique_ptr<XDisplayClient> XDisplayClient::connect(const std::string& displayName)
{
    auto library = std::make_unique<Library>();
    if (!library->load())
        return nullptr;
    library->display = library->openDisplay(displayName.c_str());
    if (!library->display)
        return nullptr;
    {
        std::lock_guard lock(clientDisplaysMutex);
        clientDisplays.push_back(library->display);
        // From the second client on, the handler found in place is already ours. Storing it as the
        // earlier one would make it call itself without end on the first error it passes on.
        if (XErrorHandler earlier = library->setErrorHandler(toleratingVanishedWindows); earlier != toleratingVanishedWindows)
            earlierErrorHandler = earlier;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!library->queryExtension(library->display, &event, &error, &major, &minor))
        return nullptr;
    return std::unique_ptr<XDisplayClient>(new XDisplayClient(std::move(library)));
}

XDisplayClient::XDisplayClient(std::unique_ptr<Library> library)
    : m_x(std::move(library))
{
}

// Defined here because Library is complete only in this source file, and the unique_ptr needs the
// complete type to delete it.
XDisplayClient::~XDisplayClient() = default;

// Answers an empty text alike for a vanished window, a missing property and one not made of bytes.
// The length is asked for in 32-bit units, so at most 4096 * 4 = 16384 bytes come back and the
// rest is left out.
std::string XDisplayClient::textProperty(WindowId window, const std::string& name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (m_x->getWindowProperty(m_x->display, window, m_x->atom(name.c_str()), 0, 4096, False, AnyPropertyType, &type,
            &format, &count, &after, &data) == Success && data) {
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(data), count);
        m_x->free(data);
    }
    return text;
}

// Takes any property type as long as its items are 32 bits wide, so atom lists, window ids and
// cardinals can all be read this way. Other widths give an empty list, as does a missing property.
std::vector<unsigned long> XDisplayClient::numberProperty(WindowId window, const std::string& name)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (m_x->getWindowProperty(m_x->display, window, m_x->atom(name.c_str()), 0, 1 << 20, False, AnyPropertyType, &type,
            &format, &count, &after, &data) == Success && data) {
        // Xlib hands 32-bit items over as longs.
        if (format == 32)
            items.assign(reinterpret_cast<const unsigned long*>(data), reinterpret_cast<const unsigned long*>(data) + count);
        m_x->free(data);
    }
    return items;
}

// Sends the event straight to the window with XSendEvent: the pointer does not move, and it does
// not matter what lies over the window. The server marks such events as synthetic. Use drag() or
// click() for input that passes through the server as a real device's does. The caller picks the
// time the event carries.
void XDisplayClient::sendPointer(WindowId window, Pointer kind, int x, int y, unsigned long serverTime)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    auto origin = geometry(window);
    Window root = DefaultRootWindow(m_x->display);
    if (kind == Pointer::Move) {
        event.xmotion = { MotionNotify, 0, True, m_x->display, window, root, 0, serverTime, x, y, origin.x + x,
            origin.y + y, Button1Mask, NotifyNormal, True };
    } else {
        // An X event's state tells which buttons were down just before it: none for the press,
        // button 1 for the release. The moves above carry button 1 as well, so they read as a
        // drag.
        event.xbutton = { kind == Pointer::Press ? ButtonPress : ButtonRelease, 0, True, m_x->display, window, root, 0,
            serverTime, x, y, origin.x + x, origin.y + y, kind == Pointer::Press ? 0u : unsigned(Button1Mask), Button1, True };
    }
    long mask = kind == Pointer::Move ? PointerMotionMask | ButtonMotionMask
        : kind == Pointer::Press ? ButtonPressMask : ButtonReleaseMask;
    m_x->sendEvent(m_x->display, window, False, mask, &event);
    flush();
}

// XSync does more than empty the output buffer: it waits until the server has handled every
// request, so errors reach the handler before this returns. False keeps events already queued.
void XDisplayClient::flush()
{
    m_x->sync(m_x->display, False);
}

// Looks at the root's direct children only, so a window that a window manager has put inside a
// frame of its own is not found. The window must carry the process id and be viewable; one that is
// created but not yet mapped is waited for. The loop looks once even when seconds is 0.
std::optional<XDisplayClient::WindowId> XDisplayClient::waitForWindow(pid_t pid, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    Atom pidAtom = m_x->atom("_NET_WM_PID");
    do {
        Window root = DefaultRootWindow(m_x->display), parent = 0, *children = nullptr;
        unsigned int count = 0;
        std::optional<WindowId> found;
        if (m_x->queryTree(m_x->display, root, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes;
                // A window without the property gives nullopt, which never equals a number, so it
                // is passed over. The attributes are asked for only once the process matches.
                if (m_x->cardinal(children[i], pidAtom) == static_cast<unsigned long>(pid)
                    && m_x->getWindowAttributes(m_x->display, children[i], &attributes)
                    && attributes.map_state == IsViewable)
                    found = children[i];
            }
            if (children)
                m_x->free(children);
        }
        if (found)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// The position is that of the window's top left corner on the root, found by translating its point
// 0, 0; the attributes' own x and y are relative to the parent. A window that is gone gives a
// default Geometry.
XDisplayClient::Geometry XDisplayClient::geometry(WindowId window)
{
    XWindowAttributes attributes;
    if (!m_x->getWindowAttributes(m_x->display, window, &attributes))
        return {};
    int rootX = 0, rootY = 0;
    Window child = 0;
    m_x->translateCoordinates(m_x->display, window, DefaultRootWindow(m_x->display), 0, 0, &rootX, &rootY, &child);
    return { rootX, rootY, attributes.width, attributes.height };
}

// With no steps the drag is a move to the point, a press and a release there.
void XDisplayClient::click(WindowId window, int x, int y)
{
    drag(window, x, y, x, y, 0);
}

// Plays the gesture through XTest, so the server delivers it to whatever lies under the pointer.
// The window's place is read once at the start: if it moves meanwhile, the remaining points still
// count from the old place.
void XDisplayClient::drag(WindowId window, int fromX, int fromY, int toX, int toY, int steps)
{
    auto origin = geometry(window);
    int screen = DefaultScreen(m_x->display);
    auto moveTo = [&](int x, int y) {
        m_x->fakeMotion(m_x->display, screen, origin.x + x, origin.y + y, CurrentTime);
        flush();
    };
    // Each step is its own turn for the program, as a hand's movements are.
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    moveTo(fromX, fromY);
    pause();
    m_x->fakeButton(m_x->display, Button1, True, CurrentTime);
    flush();
    pause();
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing keeps the whole-number steps even and puts the last one
        // exactly on the target: from 10 to 110 in 4 steps goes 35, 60, 85, 110.
        moveTo(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
        pause();
    }
    m_x->fakeButton(m_x->display, Button1, False, CurrentTime);
    flush();
}

namespace {

// The keysym of a Unicode character: Latin-1 keysyms are the code points,
// the rest are 0x01000000 plus the code point.
KeySym keysymOf(char32_t character)
{
    if ((character >= 0x20 && character < 0x7F) || (character >= 0xA0 && character <= 0xFF))
        return KeySym(character);
    if (character == '\n')
        return XK_Return;
    // Code points stay far below 0x01000000, so the "or" acts as an addition: the euro sign,
    // U+20AC, becomes 0x010020AC.
    return KeySym(0x01000000u | character);
}

// Decodes UTF-8 and expects valid input, since stray bytes are not rejected. A sequence cut off at
// the end of the text gives a value from the bytes that are there.
std::u32string codePoints(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9, the letter é.
        char32_t value = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += value;
        i += length;
    }
    return out;
}

}

void XDisplayClient::scroll(WindowId window, int x, int y, int stepsDown, int stepsRight, bool control)
{
    auto origin = geometry(window);
    int screen = DefaultScreen(m_x->display);
    m_x->fakeMotion(m_x->display, screen, origin.x + x, origin.y + y, CurrentTime);
    flush();
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    pause();
    unsigned int controlKey = 0;
    if (control) {
        auto map = m_x->keyMap();
        for (int code = map.first; code <= map.last && !controlKey; ++code)
            if (map.at(code, 0) == XK_Control_L)
                controlKey = unsigned(code);
        m_x->fakeKey(m_x->display, controlKey, True, CurrentTime);
        flush();
        pause();
    }
    auto turn = [&](unsigned int button, int count) {
        for (int step = 0; step < count; ++step) {
            m_x->fakeButton(m_x->display, button, True, CurrentTime);
            m_x->fakeButton(m_x->display, button, False, CurrentTime);
            flush();
            pause();
        }
    };
    // X reports the wheel as buttons: 4 up, 5 down, 6 left, 7 right, with one press and release
    // for each notch. A stepsDown of -3 is three clicks of button 4; a count of 0 sends nothing.
    turn(stepsDown < 0 ? 4 : 5, std::abs(stepsDown));
    turn(stepsRight < 0 ? 6 : 7, std::abs(stepsRight));
    // The server keeps a faked key down until it is released, so without this every later click
    // and key would arrive with Control held.
    if (controlKey) {
        m_x->fakeKey(m_x->display, controlKey, False, CurrentTime);
        flush();
    }
}

// Works in three passes: choose a key for each character, put the missing keysyms on the map, then
// press the keys. The keys go to the window that has the focus. Keysyms added here stay on the
// display's map afterwards, where a later call finds them like any other key.
void XDisplayClient::type(const std::string& text)
{
    auto map = m_x->keyMap();
    struct Stroke {
        int code;
        bool shift;
    };
    // Keys the map lacks go on key codes that carry no keysym, all before
    // the first press: the program reads the map when it handles a key.
    std::vector<Stroke> strokes;
    std::vector<std::pair<int, KeySym>> added;
    int shiftCode = 0;
    for (int code = map.first; code <= map.last; ++code)
        if (map.at(code, 0) == XK_Shift_L)
            shiftCode = code;
    int spare = map.last;
    for (char32_t character : codePoints(text)) {
        KeySym wanted = keysymOf(character);
        std::optional<Stroke> stroke;
        for (int code = map.first; code <= map.last && !stroke; ++code) {
            if (map.at(code, 0) == wanted)
                stroke = Stroke { code, false };
            else if (map.at(code, 1) == wanted && shiftCode)
                stroke = Stroke { code, true };
        }
        // The map was read before anything was added, so a repeated character is looked up here as
        // well; two euro signs then take one spare key code rather than two.
        for (auto& [code, keysym] : added)
            if (!stroke && keysym == wanted)
                stroke = Stroke { code, false };
        if (!stroke) {
            // Spare codes are taken from the top of the range downwards, and a code counts as free
            // when its first column is empty. Once none is left, a character that needs one is
            // skipped and the rest of the text is still typed.
            while (spare >= map.first && map.at(spare, 0) != NoSymbol)
                --spare;
            if (spare < map.first)
                continue;
            added.push_back({ spare, wanted });
            stroke = Stroke { spare, false };
            --spare;
        }
        strokes.push_back(*stroke);
    }
    for (auto& [code, keysym] : added) {
        // The keysym fills both the plain and the shifted column, so the key gives the same
        // character with or without Shift.
        KeySym pair[2] = { keysym, keysym };
        m_x->changeKeyboardMapping(m_x->display, code, 2, pair, 1);
    }
    flush();
    auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    // Gives the program time to receive the notice of the changed map before the first key that
    // depends on it.
    if (!added.empty())
        pause();
    for (auto& stroke : strokes) {
        if (stroke.shift)
            m_x->fakeKey(m_x->display, unsigned(shiftCode), True, CurrentTime);
        m_x->fakeKey(m_x->display, unsigned(stroke.code), True, CurrentTime);
        m_x->fakeKey(m_x->display, unsigned(stroke.code), False, CurrentTime);
        if (stroke.shift)
            m_x->fakeKey(m_x->display, unsigned(shiftCode), False, CurrentTime);
        flush();
        pause();
    }
}

// Takes a name as XStringToKeysym knows it, such as "Return", without the XK_ prefix. Only the
// unshifted column is searched: a keysym that a key gives just with Shift is not found, and
// nothing is pressed.
void XDisplayClient::pressKey(const std::string& keysymName)
{
    KeySym wanted = m_x->stringToKeysym(keysymName.c_str());
    auto map = m_x->keyMap();
    for (int code = map.first; code <= map.last; ++code) {
        if (map.at(code, 0) != wanted)
            continue;
        m_x->fakeKey(m_x->display, unsigned(code), True, CurrentTime);
        m_x->fakeKey(m_x->display, unsigned(code), False, CurrentTime);
        flush();
        return;
    }
}

bool XDisplayClient::resize(WindowId window, int width, int height, double seconds)
{
    // The window stays on the screen, moved up and left as far as its new
    // size needs (what is off the screen cannot be read back).
    auto place = geometry(window);
    XWindowAttributes screen;
    if (m_x->getWindowAttributes(m_x->display, DefaultRootWindow(m_x->display), &screen)
        && (place.x + width > screen.width || place.y + height > screen.height)) {
        // On a screen 1280 wide, a window at x 400 that is to be 1000 wide would end at 1400, so
        // it moves to min(400, 1280 - 1000) = 280. A window wider than the screen would get a
        // negative place, which max turns into 0.
        int x = std::max(0, std::min(place.x, screen.width - width));
        int y = std::max(0, std::min(place.y, screen.height - height));
        m_x->moveResizeWindow(m_x->display, window, x, y, unsigned(width), unsigned(height));
    } else {
        m_x->resizeWindow(m_x->display, window, unsigned(width), unsigned(height));
    }
    flush();
    // The server having handled the request does not mean the size was granted, as a window
    // manager may delay or alter it. So the real size is polled, and false means it did not match
    // in time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        auto now = geometry(window);
        if (now.width == width && now.height == height)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// Asks the program to close the window, as a window manager's close button does; the program
// decides what follows, and nothing here waits for it. With an empty event mask the message goes
// to the client that created the window.
void XDisplayClient::requestClose(WindowId window)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_x->atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_x->atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    m_x->sendEvent(m_x->display, window, False, NoEventMask, &event);
    flush();
}

// The window must be viewable: otherwise the server answers BadMatch, which the error handler here
// does not absorb.
void XDisplayClient::focus(WindowId window)
{
    m_x->setInputFocus(m_x->display, window, RevertToNone, CurrentTime);
    flush();
}

// With the focus on None the server drops keyboard input until a focus is set again, so type() and
// pressKey() reach no window after this.
void XDisplayClient::takeFocusAway()
{
    m_x->setInputFocus(m_x->display, None, RevertToNone, CurrentTime);
    flush();
}

void XDisplayClient::hide(WindowId window, bool minimise)
{
    // The state is written before the unmapping, so a program that looks at it when told of the
    // unmapping can tell being minimised from being merely hidden. Format 32 data is passed as
    // longs, whatever their width.
    if (minimise) {
        long hidden = static_cast<long>(m_x->atom("_NET_WM_STATE_HIDDEN"));
        m_x->changeProperty(m_x->display, window, m_x->atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
            reinterpret_cast<unsigned char*>(&hidden), 1);
    }
    m_x->unmapWindow(m_x->display, window);
    flush();
}

void XDisplayClient::map(WindowId window)
{
    // Writing no items empties the state list, which takes away the hidden mark hide() may have
    // left, before the window shows again.
    m_x->changeProperty(m_x->display, window, m_x->atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace, nullptr, 0);
    m_x->mapWindow(m_x->display, window);
    flush();
}

// Gives an empty image when the window is gone, has no size or has pixels that are not 32 bits
// wide. The window must be viewable and wholly on the screen, which resize() sees to when it makes
// a window larger.
gfx::Image XDisplayClient::capture(WindowId window)
{
    auto size = geometry(window);
    if (size.width <= 0 || size.height <= 0)
        return {};
    XImage* image = m_x->getImage(m_x->display, window, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
    if (!image)
        return {};
    gfx::Image result;
    if (image->bits_per_pixel == 32) {
        // A 24-bit visual's pixels are 0x00RRGGBB words: opaque ARGB32 once
        // the unused byte is set.
        std::vector<uint8_t> pixels(size_t(size.width) * size.height * 4);
        for (int y = 0; y < size.height; ++y) {
            // Rows are found through bytes_per_line, as the server may pad them; the output rows
            // are packed at four bytes a pixel.
            auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * image->bytes_per_line);
            auto* out = reinterpret_cast<uint32_t*>(pixels.data() + size_t(y) * size.width * 4);
            for (int x = 0; x < size.width; ++x)
                out[x] = row[x] | 0xFF000000u;
        }
        result = gfx::Image::fromARGB32(size.width, size.height, pixels.data(), size_t(size.width) * 4);
    }
    // This is what the XDestroyImage macro calls: it frees the pixel data together with the
    // structure, so no function has to be looked up for it.
    image->f.destroy_image(image);
    return result;
}

}
