// The host without a display: windows rendered to images, touches, keys and time injected.
#include "platform/ui/HeadlessHost.h"

#include "platform/base/Clock.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/LargeBitmaps.h"
#include "platform/ui/Application.h"
#include "platform/ui/DamageCheck.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Device.h"
#include "platform/ui/Event.h"
#include "platform/ui/ScreenRenderer.h"
#include "platform/ui/SdlHostDamage.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace ui {

namespace {

// The last window frame headless hosts drew, as the SDL window holds its
// last: with the renderer's damage check on, or when a test asks, every
// settled step is also drawn as a window frame over the last one.
struct WindowFrame {
    std::shared_ptr<cairo_surface_t> pixels;
    // What it showed: the tracker's generation when it began, what the
    // running animations showed, and the windows it drew.
    std::uint64_t generation { 0 };
    SdlHostDamage animations;
    std::vector<std::weak_ptr<Window>> windows;
};

WindowFrame& lastWindowFrame()
{
    static WindowFrame frame;
    return frame;
}

std::vector<std::weak_ptr<Window>> visibleWindows()
{
    std::vector<std::weak_ptr<Window>> visible;
    for (auto& window : Application::shared().windows())
        if (!window->isHidden())
            visible.push_back(window);
    return visible;
}

bool sameWindows(const std::vector<std::weak_ptr<Window>>& a, const std::vector<std::weak_ptr<Window>>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return !x.expired() && !x.owner_before(y) && !y.owner_before(x);
    });
}

std::vector<gfx::Rect> drawWindowFrame()
{
    if (Application::shared().windows().empty())
        return {};
    // At one pixel a point: what a frame repaints does not depend on the
    // scale, and the check draws every frame twice.
    auto size = Screen::main().bounds().size;
    int width = static_cast<int>(std::ceil(size.width));
    int height = static_cast<int>(std::ceil(size.height));
    if (width <= 0 || height <= 0)
        return {};
    auto& frame = lastWindowFrame();
    auto& tracker = RenderTracker::shared();
    auto animations = SdlHostDamage::sample(gfx::AffineTransform::identity());
    auto windows = visibleWindows();
    bool samePixels = frame.pixels && cairo_image_surface_get_width(frame.pixels.get()) == width
        && cairo_image_surface_get_height(frame.pixels.get()) == height;
    // The SDL window draws no frame while the last one still shows the
    // screen as it is: no layer changed and no frame asked for the next (the
    // tracker's generation is the one the last frame began at), the same
    // windows show, and no animation in sight moved or faded anything a
    // viewer could tell apart (a pulse beneath a full screen, or one that
    // moved by less than half a pixel).
    if (samePixels && frame.generation == tracker.generation() && sameWindows(frame.windows, windows)
        && animations.areasChangedSince(frame.animations).empty())
        return {};
    if (!samePixels)
        frame.pixels = { gfx::createImageSurface(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy };
    bool live = tracker.drawsLiveFrames();
    tracker.setDrawsLiveFrames(true);
    // Taken before drawing: a change made while drawing asks for another frame.
    frame.generation = tracker.generation();
    frame.animations = std::move(animations);
    frame.windows = std::move(windows);
    std::vector<gfx::Rect> repainted;
    {
        gfx::Context context(frame.pixels.get());
        repainted = ScreenRenderer::render(context);
        context.flush();
    }
    tracker.setDrawsLiveFrames(live);
    return repainted;
}

}

HeadlessHost::HeadlessHost() = default;

void HeadlessHost::settle()
{
    base::RunLoop::main().runUntilIdle();
    ScreenRenderer::layoutWindows();
    if (m_drawsWindowFrames || DamageCheck::enabled())
        m_lastRepainted = drawWindowFrame();
}

void HeadlessHost::touchDown(int id, gfx::Point point, TouchType type, double force)
{
    m_touches.begin({ { id, point, type, force } });
    settle();
}

void HeadlessHost::touchMove(int id, gfx::Point point, double force)
{
    auto touch = m_touches.touch(id);
    m_touches.move({ { id, point, touch ? touch->type() : TouchType::Direct, force } });
    settle();
}

void HeadlessHost::touchUp(int id, gfx::Point point)
{
    auto touch = m_touches.touch(id);
    m_touches.end({ { id, point, touch ? touch->type() : TouchType::Direct } });
    settle();
}

void HeadlessHost::touchesDown(const std::vector<TouchInput::Contact>& contacts)
{
    m_touches.begin(contacts);
    settle();
}

void HeadlessHost::touchesMove(const std::vector<TouchInput::Contact>& contacts)
{
    m_touches.move(contacts);
    settle();
}

void HeadlessHost::touchesUp(const std::vector<TouchInput::Contact>& contacts)
{
    m_touches.end(contacts);
    settle();
}

void HeadlessHost::tap(gfx::Point point, int taps)
{
    for (int i = 0; i < taps; ++i) {
        touchDown(900, point);
        advance(0.05);
        touchUp(900, point);
        if (i + 1 < taps)
            advance(0.05);
    }
}

void HeadlessHost::drag(gfx::Point from, gfx::Point to, int steps, double duration)
{
    steps = std::max(1, steps);
    touchDown(901, from);
    for (int i = 1; i <= steps; ++i) {
        advance(duration / steps);
        double t = static_cast<double>(i) / steps;
        touchMove(901, { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
    }
    touchUp(901, to);
}

void HeadlessHost::pressKey(const Key& key)
{
    Event event(EventType::Presses, base::Clock::current().now());
    event.setKeys({ key });
    auto& app = Application::shared();
    app.sendKeys(event, true);
    // Editing keys reach the text the first responder holds.
    if (auto window = app.keyWindow())
        if (auto responder = window->firstResponder())
            if (auto* input = responder->textInput()) {
                if (key.code == KeyCode::Backspace)
                    input->deleteBackward();
                else if (key.code == KeyCode::Return)
                    input->insertText("\n");
            }
    app.sendKeys(event, false);
    settle();
}

void HeadlessHost::typeText(const std::string& text)
{
    Application::shared().insertText(text);
    settle();
}

void HeadlessHost::setOrientation(DeviceOrientation orientation)
{
    Device::current().setOrientation(orientation);
    settle();
}

void HeadlessHost::resizeWindow(double width, double height)
{
    if (auto turn = Device::current().turnForWindowShape(width, height)) {
        m_touches.cancelAll();
        Device::current().setOrientation(*turn);
    }
    settle();
}

void HeadlessHost::advance(double seconds)
{
    if (base::Clock::current().isVirtual())
        base::RunLoop::main().advance(seconds);
    settle();
}

void HeadlessHost::runUntilIdle()
{
    settle();
}

gfx::Image HeadlessHost::renderScreen(double scale)
{
    return ScreenRenderer::image(scale);
}

gfx::Image HeadlessHost::windowFrame() const
{
    auto& pixels = lastWindowFrame().pixels;
    return pixels ? gfx::Image::fromCairoSurface(pixels.get(), gfx::AlphaInfo::PremultipliedFirst) : gfx::Image {};
}

bool HeadlessHost::writeScreen(const std::filesystem::path& path, double scale)
{
    auto data = renderScreen(scale).pngData();
    if (data.empty())
        return false;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(file);
}

}
