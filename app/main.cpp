// The program's entry: arguments, the second-start check, the window or headless host, and the run loop.
#include "app/AppStoryboards.h"
#include "app/DesktopEntry.h"
#include "app/GalleryPicturesAhead.h"
#include "app/KeyWindow.h"
#include "app/QVAppDelegate.h"
#include "app/SecondStart.h"
#include "app/Version.h"
#include "platform/base/Bundle.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayoutWarmUp.h"
#include "platform/kit/WebEngine.h"
#include "platform/sys/SingleInstance.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SdlHost.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ornivel {
namespace {

struct Arguments {
    bool version { false };
    bool help { false };
    bool headless { false };
    bool installDesktopEntry { false };
    std::optional<std::string> desktopEntryFor;
    std::optional<std::string> action;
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
        } else if (argument == "--install-desktop-entry") {
            arguments.installDesktopEntry = true;
        } else if (argument == "--desktop-entry") {
            arguments.desktopEntryFor = value();
        } else if (argument == "--action") {
            arguments.action = value();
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
    std::printf("Usage: ornivel [--device NAME] [--headless [--seconds S]] [--screenshot FILE.png] [--action NAME]\n"
                "               [--install-desktop-entry] [--desktop-entry PROGRAM] [--version]\n"
                "  --device NAME      device profile (also ORNIVEL_DEVICE):");
    for (auto& profile : ui::DeviceProfile::all())
        std::printf(" %.*s", static_cast<int>(profile.name.size()), profile.name.data());
    std::printf("\n"
                "  --headless         no window: run the app for S seconds (default 0.5), then exit\n"
                "  --screenshot FILE  write the first frame shown (with --headless: the last) as PNG, then exit\n"
                "  --action NAME      start with a quick action: FlyerPortrait, FlyerLandscape or NewProjectBox\n"
                "  --install-desktop-entry  add Ornivel and its quick actions to the desktop's applications\n"
                "  --desktop-entry PROGRAM  print the desktop entry that starts Ornivel installed as PROGRAM\n"
                "Environment: ORNIVEL_WEB_ENGINE=0 shows the web page's address instead of starting the browser engine.\n");
}

// The window the main storyboard's first screen lives in: the home gallery.
std::shared_ptr<ui::Window> makeMainWindow()
{
    registerAppStoryboards();
    auto window = ui::Window::create();
    window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
    return window;
}

// The gallery's first frame sets its text in the system font at the sizes of
// labels (17) and of system buttons' titles (15), and offline it shows the
// launch's "No Internet Connection" alert over it (a bold 17 title, a 13
// message). Sorting the installed fonts for each face and size is the slow
// part of the first text layout: a worker does it while the gallery is built
// and the window opens.
void warmUpGalleryText()
{
    gfx::warmUpTextLayout([] {
        return std::vector { gfx::Font::systemFont(17), gfx::Font::systemFont(15), gfx::Font::boldSystemFont(17),
            gfx::Font::systemFont(13) };
    });
}

// The windows go before the application object, which they tell when they close.
void releaseApplication(QVAppDelegate& delegate)
{
    delegate.setWindow(nullptr);
    ui::Application::shared().setDelegate(nullptr);
}

}

// The whole program, so that main stays the one name outside the app's namespace.
int run(int argc, char** argv)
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
    if (arguments.desktopEntryFor) {
        std::fputs(desktopentry::text(*arguments.desktopEntryFor).c_str(), stdout);
        return 0;
    }
    if (arguments.installDesktopEntry) {
        auto file = desktopentry::install(std::filesystem::canonical("/proc/self/exe"));
        if (!file) {
            std::fprintf(stderr, "Cannot write the desktop entry\n");
            return 1;
        }
        std::printf("%s\n", file->c_str());
        return 0;
    }
    std::optional<std::string> quickAction;
    if (arguments.action) {
        quickAction = desktopentry::quickActionType(*arguments.action);
        if (!quickAction) {
            std::fprintf(stderr, "Unknown action %s\n", arguments.action->c_str());
            return 2;
        }
    }

    // One program per home: a second start hands its action to the first
    // before it reads or changes any card.
    auto start = secondstart::claimOrHandOver(arguments.action, arguments.screenshot.has_value());
    if (start.exitCode)
        return *start.exitCode;
    auto raiseWindow = std::make_shared<std::function<void()>>();
    if (start.instance)
        secondstart::listen(*start.instance, raiseWindow);

    ui::Screen::main().useProfile(ui::Screen::profileFromEnvironment(arguments.device));
    // The pictures decode while the fonts load.
    prefetchGalleryPictures();
    warmUpGalleryText();
    // A window shows the web page through the browser engine; a headless run
    // (a batch job or a screenshot) and ORNIVEL_WEB_ENGINE=0 keep it off, so
    // they start no engine processes and reach no network.
    const char* engineSetting = std::getenv("ORNIVEL_WEB_ENGINE");
    kit::WebEngine::setEnabled(!arguments.headless && !(engineSetting && std::string_view(engineSetting) == "0"));
    auto& application = ui::Application::shared();
    auto window = makeMainWindow();
    auto delegate = QVAppDelegate::create();
    delegate->setWindow(window);
    application.setDelegate(delegate);
    application.setShortcutItems(QVAppDelegate::shortcutItems());
    application.launch();
    if (!window->isKeyWindow())
        showAsKeyWindow(window);
    if (quickAction) {
        base::DispatchQueue::main().async([type = *quickAction] {
            ui::Application::shared().performShortcutItem(type);
        });
    }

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
        releaseApplication(*delegate);
        return 0;
    }

    ui::SdlHost::Options options;
    options.screenshot = arguments.screenshot;
    options.quitAfterScreenshot = arguments.screenshot.has_value();
    // The window is matched to the launcher by its class, and shows the launcher's icon.
    options.windowClass = desktopentry::applicationId;
    if (auto icon = base::Bundle::main().pathForResource(desktopentry::applicationId, "png", "appicon/64x64"))
        options.icon = gfx::Image::fromFile(*icon);
    auto host = ui::SdlHost::create(options);
    if (!host) {
        std::fprintf(stderr, "No display to open a window on; use --headless to run without one.\n");
        return 1;
    }
    *raiseWindow = [weak = std::weak_ptr(host)] {
        if (auto window = weak.lock())
            window->raise();
    };
    int code = host->run();
    releaseApplication(*delegate);
    return code;
}

} // namespace ornivel

int main(int argc, char** argv)
{
    return ornivel::run(argc, argv);
}
