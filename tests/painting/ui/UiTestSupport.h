#pragma once

#include "platform/gfx/ImageContext.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <string_view>

namespace pxtest {

// Pretends to be the named device for the life of the scope.
class DeviceScope {
public:
    explicit DeviceScope(std::string_view name)
    {
        ui::Screen::main().useProfile(*ui::DeviceProfile::named(name));
        gfx::ImageContext::setScreenScale(1);
    }
    ~DeviceScope()
    {
        ui::Screen::main().resetForTesting();
        gfx::ImageContext::setScreenScale(1);
    }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;
};

inline gfx::Image render(ui::View& view, double scale = 1)
{
    view.layoutIfNeeded();
    gfx::ImageContext context(view.bounds().size, false, scale);
    view.layer()->renderInContext(context.context());
    return context.image();
}

struct Argb {
    int a, r, g, b;
};

inline Argb pixel(const gfx::Image& image, int x, int y)
{
    uint32_t value = image.pixelARGB(x, y);
    return { int(value >> 24), int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff) };
}

}

#include "platform/ui/Application.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Window.h"

namespace pxtest {

// A key window of the screen's size with a headless host to touch it.
struct WindowFixture {
    WindowFixture(gfx::Rect frame = { 0, 0, 400, 600 })
    {
        ui::Application::shared().resetForTesting();
        window = ui::Window::create(frame);
        window->makeKeyAndVisible();
    }
    ~WindowFixture()
    {
        window->setHidden(true);
        ui::Application::shared().resetForTesting();
    }
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
};

}

#include "tests/support/TestEnvironment.h"

#include <fstream>

namespace pxtest {

// Keeps the picture as a test artefact; false when it could not be written.
inline bool keepScreenshot(const gfx::Image& image, const std::string& name)
{
    auto data = image.pngData();
    std::ofstream file(testsupport::artifactPath(name), std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    return !data.empty() && bool(file);
}

}

#include <set>

namespace pxtest {

// How many different opaque colours a picture shows, counted up to `limit`:
// a screen that drew nothing, or only its background, shows one or two.
inline size_t distinctColours(const gfx::Image& image, size_t limit = 64)
{
    std::set<uint32_t> seen;
    for (int y = 0; y < image.pixelHeight() && seen.size() < limit; y += 2)
        for (int x = 0; x < image.pixelWidth() && seen.size() < limit; x += 2)
            seen.insert(image.pixelARGB(x, y));
    return seen.size();
}

// A rendered screen that shows controls, texts or pictures: at least a
// dozen colours (a blank or single-colour render has one or two).
inline bool showsAScreen(const gfx::Image& image) { return !image.isNull() && distinctColours(image) >= 12; }

}
