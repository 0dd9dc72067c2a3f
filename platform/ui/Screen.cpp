// The device's screen: size for the interface orientation, scale and safe areas; a documented singleton.
#include "platform/ui/Screen.h"

#include "platform/base/Log.h"
#include "platform/base/NotificationCenter.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cstdlib>

namespace ui {

// Works out the screen's size, insets and keyboard height from a device profile and the interface
// orientation, and turns the interface when the device turns. Screen holds the profile and the
// interface orientation and tells the windows through safeAreaChanged when either is set. Device
// holds the physical orientation: setOrientation runs rotateInterface, which asks the top view
// controller, updates Screen and resizes full-screen windows, and then posts the notification.
// Both are shared instances built on first use.
Screen::Screen()
    : m_profile(DeviceProfile::defaultProfile())
{
}

Screen& Screen::main()
{
    static Screen screen;
    return screen;
}

bool Screen::isLandscape() const
{
    return m_interfaceOrientation == InterfaceOrientation::LandscapeLeft
        || m_interfaceOrientation == InterfaceOrientation::LandscapeRight;
}

gfx::Rect Screen::bounds() const
{
    // Profiles store the portrait size, so landscape swaps the sides: 390 by 844 becomes 844 by
    // 390.
    auto size = m_profile.portraitSize;
    if (isLandscape())
        return { 0, 0, size.height, size.width };
    return { 0, 0, size.width, size.height };
}

void Screen::useProfile(const DeviceProfile& profile)
{
    m_profile = profile;
    gfx::ImageContext::setScreenScale(profile.scale);
    safeAreaChanged();
}

void Screen::safeAreaChanged()
{
    for (auto& window : Application::shared().windows())
        window->screenSafeAreaChanged();
}

DeviceProfile Screen::profileFromEnvironment(std::string_view name)
{
    std::string wanted(name);
    if (wanted.empty())
        if (const char* fromEnvironment = std::getenv("ORNIVEL_DEVICE"))
            wanted = fromEnvironment;
    // An empty variable counts as unset, so the default is used with no message in the log.
    if (wanted.empty())
        return DeviceProfile::defaultProfile();
    if (auto profile = DeviceProfile::named(wanted))
        return *profile;
    std::string known;
    for (auto& profile : DeviceProfile::all())
        known += (known.empty() ? "" : ", ") + std::string(profile.name);
    base::log("Unknown device \"" + wanted + "\"; using " + std::string(DeviceProfile::defaultProfile().name)
        + " (known: " + known + ")");
    return DeviceProfile::defaultProfile();
}

void Screen::setInterfaceOrientation(InterfaceOrientation orientation)
{
    m_interfaceOrientation = orientation;
    safeAreaChanged();
}

gfx::EdgeInsets Screen::safeAreaInsets() const
{
    auto insets = m_profile.portraitSafeArea;
    switch (m_interfaceOrientation) {
    case InterfaceOrientation::Portrait:
        return insets;
    case InterfaceOrientation::PortraitUpsideDown:
        // Turned half round, each inset moves to the opposite edge: top 47 and bottom 34 become
        // top 34 and bottom 47.
        return { insets.bottom, insets.right, insets.top, insets.left };
    case InterfaceOrientation::LandscapeLeft:
    case InterfaceOrientation::LandscapeRight:
        // Notched phones keep the sensor housing on a side and drop the status bar.
        if (insets.top > 20 && m_profile.idiom == UserInterfaceIdiom::Phone)
            return { 0, insets.top, 21, insets.top };
        // The rest have no side insets in landscape. A Pad keeps its top inset, so top 24 and
        // bottom 20 stay as they are, while a phone's top goes to 0.
        return { m_profile.idiom == UserInterfaceIdiom::Pad ? insets.top : 0, 0, insets.bottom, 0 };
    }
    return insets;
}

double Screen::keyboardHeight() const
{
    return isLandscape() ? m_profile.landscapeKeyboardHeight : m_profile.keyboardHeight;
}

void Screen::resetForTesting()
{
    useProfile(DeviceProfile::defaultProfile());
    m_interfaceOrientation = InterfaceOrientation::Portrait;
    // useProfile has told the windows already, but with the old orientation still set; they must
    // hear again now that portrait holds.
    safeAreaChanged();
    m_style = UserInterfaceStyle::Light;
}

Device& Device::current()
{
    static Device device;
    return device;
}

std::string Device::model() const
{
    return Screen::main().profile().idiom == UserInterfaceIdiom::Pad ? "iPad" : "iPhone";
}

void Device::setOrientation(DeviceOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // The interface turns first, so that observers lay out for the screen
    // as it now is.
    rotateInterface();
    // Posted even when rotateInterface left the interface as it was.
    base::NotificationCenter::defaultCenter().post(std::string(orientationDidChangeNotification), this);
}

std::optional<DeviceOrientation> Device::turnForWindowShape(double width, double height) const
{
    if (width == height)
        return std::nullopt;
    bool wide = width > height;
    // Only a Pad turns for a wide window; a phone gets an answer only to go back from landscape to
    // portrait.
    if (wide && Screen::main().profile().idiom != UserInterfaceIdiom::Pad)
        return std::nullopt;
    bool landscape = m_orientation == DeviceOrientation::LandscapeLeft || m_orientation == DeviceOrientation::LandscapeRight;
    if (wide == landscape)
        return std::nullopt;
    return wide ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
}

void Device::rotateInterface()
{
    // The interface turns the other way from the device in landscape.
    std::optional<InterfaceOrientation> wanted;
    std::optional<InterfaceOrientationMask> bit;
    switch (m_orientation) {
    case DeviceOrientation::Portrait:
        wanted = InterfaceOrientation::Portrait;
        bit = InterfaceOrientationMask::Portrait;
        break;
    case DeviceOrientation::PortraitUpsideDown:
        wanted = InterfaceOrientation::PortraitUpsideDown;
        bit = InterfaceOrientationMask::PortraitUpsideDown;
        break;
    case DeviceOrientation::LandscapeLeft:
        wanted = InterfaceOrientation::LandscapeRight;
        bit = InterfaceOrientationMask::LandscapeRight;
        break;
    case DeviceOrientation::LandscapeRight:
        wanted = InterfaceOrientation::LandscapeLeft;
        bit = InterfaceOrientationMask::LandscapeLeft;
        break;
    // Lying flat or unknown does not say which way is up, so the interface stays.
    default:
        return;
    }
    auto& screen = Screen::main();
    if (*wanted == screen.interfaceOrientation())
        return;
    // The topmost controller of the key window decides; with no key window or no root controller
    // the turn goes ahead. The mask is tested by bit: AllButUpsideDown is 26 and
    // PortraitUpsideDown is 4, and 26 & 4 is 0, so that turn is refused.
    if (auto window = Application::shared().keyWindow()) {
        if (auto root = window->rootViewController()) {
            auto top = root->topmostViewController();
            auto allowed = static_cast<unsigned>(top->supportedInterfaceOrientations());
            if (!top->shouldAutorotate() || (allowed & static_cast<unsigned>(*bit)) == 0)
                return;
        }
    }
    // Read before the orientation changes, because the loop below compares window frames with it
    // to find those that filled the screen. Windows of another size keep their frame.
    auto oldBounds = screen.bounds();
    screen.setInterfaceOrientation(*wanted);
    auto newBounds = screen.bounds();
    for (auto& window : Application::shared().windows()) {
        if (window->frame() != oldBounds)
            continue;
        if (auto root = window->rootViewController())
            root->viewWillTransitionToSize(newBounds.size);
        window->setFrame(newBounds);
    }
}

void Device::resetForTesting()
{
    // Sets the field directly, so nothing rotates and nothing is posted; the interface orientation
    // is reset by Screen::resetForTesting.
    m_orientation = DeviceOrientation::Portrait;
    m_generating = 0;
}

}
