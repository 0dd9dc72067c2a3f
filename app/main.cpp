#include "app/Version.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Arguments {
    bool version { false };
    bool help { false };
    bool headless { false };
    std::string device;
    std::optional<std::string> screenshot;
    double seconds { 0.5 };
    std::string error;
};

Arguments parse(int argc, char** argv)
{
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 < argc)
                return std::string(argv[++i]);
            arguments.error = std::string(argument) + " needs a value";
            return std::nullopt;
        };
        if (argument == "--version") {
            arguments.version = true;
        } else if (argument == "--help" || argument == "-h") {
            arguments.help = true;
        } else if (argument == "--headless") {
            arguments.headless = true;
        } else if (argument == "--device") {
            if (auto name = value())
                arguments.device = *name;
        } else if (argument == "--screenshot") {
            arguments.screenshot = value();
        } else if (argument == "--seconds") {
            if (auto text = value())
                arguments.seconds = std::atof(text->c_str());
        } else {
            arguments.error = "Unknown option " + std::string(argument);
        }
    }
    return arguments;
}

void printUsage()
{
    std::printf("Usage: ornivel [--device NAME] [--headless [--seconds S]] [--screenshot FILE.png] [--version]\n"
                "  --device NAME      device profile (also ORNIVEL_DEVICE):");
    for (auto& profile : ui::DeviceProfile::all())
        std::printf(" %.*s", static_cast<int>(profile.name.size()), profile.name.data());
    std::printf("\n"
                "  --headless         no window: run the app for S seconds (default 0.5), then exit\n"
                "  --screenshot FILE  write the first frame shown (with --headless: the last) as PNG, then exit\n");
}

// The app's first screen until the gallery takes its place: an empty root.
std::shared_ptr<ui::Window> makeRootWindow()
{
    auto window = ui::Window::create();
    auto root = ui::ViewController::create();
    root->view()->setBackgroundColor(gfx::Color::white());
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}

}

int main(int argc, char** argv)
{
    auto arguments = parse(argc, argv);
    if (!arguments.error.empty()) {
        std::fprintf(stderr, "%s\n", arguments.error.c_str());
        printUsage();
        return 2;
    }
    if (arguments.help) {
        printUsage();
        return 0;
    }
    if (arguments.version) {
        std::printf("%s\n", app::versionString().c_str());
        return 0;
    }

    ui::Screen::main().useProfile(ui::Screen::profileFromEnvironment(arguments.device));
    auto& application = ui::Application::shared();
    auto window = makeRootWindow();
    application.launch();

    if (arguments.headless) {
        // Runs the real clock for the given time so start-up work settles, then exits.
        ui::HeadlessHost host;
        base::RunLoop::main().perform(&host, "stop", arguments.seconds, [] { base::RunLoop::main().stop(); });
        base::RunLoop::main().run();
        host.runUntilIdle();
        if (arguments.screenshot && !host.writeScreen(*arguments.screenshot)) {
            std::fprintf(stderr, "Cannot write %s\n", arguments.screenshot->c_str());
            return 1;
        }
        application.terminate();
        return 0;
    }

    ui::SdlHost::Options options;
    options.screenshot = arguments.screenshot;
    options.quitAfterScreenshot = arguments.screenshot.has_value();
    auto host = ui::SdlHost::create(options);
    if (!host) {
        std::fprintf(stderr, "No display to open a window on; use --headless to run without one.\n");
        return 1;
    }
    return host->run();
}
