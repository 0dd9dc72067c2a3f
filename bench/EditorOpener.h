// What the editor benchmarks open the card editor with: a headless phone
// window in a home of its own, an opener that reports a US card side
// (5950 × 3400) as the gallery does, and plain pictures to fill layers with.
#pragma once

#include "editor/QVDrawingViewControllerDelegate.h"

#include "platform/base/VirtualClock.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

using namespace ornivel;

namespace benchsupport {

class CardOpener : public QVDrawingViewControllerDelegate {
public:
    double projectWidthValue() const override { return 5950; }
    void setProjectWidthValue(double) override { }
    double projectHeightValue() const override { return 3400; }
    void setProjectHeightValue(double) override { }
    bool isProjectCustomSized() const override { return false; }
    void setIsProjectCustomSized(bool) override { }
    bool isProjectWhiteBackground() const override { return true; }
    void setIsProjectWhiteBackground(bool) override { }
    std::optional<gfx::Color> projectBackgroundColor() const override { return std::nullopt; }
    void setProjectBackgroundColor(std::optional<gfx::Color>) override { }
    void closeEditView() override { }
    void updateMockupImage() override { }
    void continueProjectCreating() override { }
    void finishProjectCreating() override { }
};

// A key window of an iPhone X's screen with a root controller, headless, on
// the virtual clock: time moves only as the benchmark advances it, so the
// editor's own animations end before what is measured. The home folder
// (`ornivel-<name>-<pid>` in the temporary folder) goes when it does.
class EditorWindow {
public:
    explicit EditorWindow(const std::string& name)
        : m_home(std::filesystem::temp_directory_path() / ("ornivel-" + name + "-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_home);
        setenv("ORNIVEL_HOME", m_home.c_str(), 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        base::VirtualClock::install();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::RenderTracker::shared().resetForTesting();
        ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-x"));
        window = ui::Window::create(ui::Screen::main().bounds());
        root = ui::ViewController::create();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    ~EditorWindow()
    {
        window->setHidden(true);
        ui::Application::shared().resetForTesting();
        base::Clock::installRealClock();
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

private:
    std::filesystem::path m_home;

public:
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> root;
};

// A square of one colour with a white disc in it.
inline gfx::Image pictureOf(gfx::Color color, double size)
{
    gfx::ImageContext context({ size, size }, false, 1);
    auto& cairo = context.context();
    cairo.setFillColor(color);
    cairo.fillRect({ 0, 0, size, size });
    cairo.setFillColor(gfx::Color::white());
    cairo.fillEllipse({ size / 4, size / 4, size / 2, size / 2 });
    return context.image();
}

}
