#pragma once

// The program as a user starts it, in a real window on a virtual display:
// the same binary `scripts/run` builds and starts, driven by real X input
// (pointer, wheel and keys through XTest), with what the window shows read
// back from the display.
#include "platform/BuildConfig.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ImageContext.h"
#include "tests/support/ProgramSpawn.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/XDisplayClient.h"
#include "wizard/WizardLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ornivel;

namespace appwindow {

namespace fs = std::filesystem;
using WindowId = testsupport::XDisplayClient::WindowId;

// The program next to the test binaries (build/tests/app_tests, build/ornivel).
inline fs::path programPath()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "ornivel";
}

inline fs::path fixtureProject()
{
    fs::path drawings = fs::path(buildconfig::kSourceResourceDir).parent_path() / "tests/fixtures/card-project/drawings";
    return fs::directory_iterator(drawings)->path();
}

inline bool near(uint32_t argb, uint32_t rgb, int tolerance = 6)
{
    for (int shift : { 0, 8, 16 })
        if (std::abs(int(argb >> shift & 0xFF) - int(rgb >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(programPath()))
            GTEST_SKIP() << "the program is not built: " << programPath();
        if (display.name().empty())
            GTEST_SKIP() << "Xvfb could not be started";
        x = testsupport::XDisplayClient::connect(display.name());
        ASSERT_TRUE(x) << "cannot drive " << display.name() << " (libX11, libXtst, XTEST)";
        home = testsupport::homeDirectory() / ("window-" + std::string(testName()));
        fs::remove_all(home);
        fs::create_directories(home / "Documents" / "drawings");
        fs::copy(fixtureProject(), home / "Documents" / "drawings" / fixtureProject().filename(),
            fs::copy_options::recursive);
        // The fixture's flat picture is 2 × 2 pixels; the gallery and the
        // mockup show a card of a card's proportions, as the editor saves it.
        writeCardPicture(home / "Documents" / "drawings" / fixtureProject().filename() / "Front" / "flat.png");
    }

    static void writeCardPicture(const fs::path& path)
    {
        gfx::ImageContext card({ 1050, 600 }, true, 1);
        card.context().setFillColor(gfx::Color::rgb(0.2, 0.4, 0.6));
        card.context().fillRect({ 0, 0, 1050, 600 });
        card.context().setFillColor(gfx::Color::rgb(0.95, 0.75, 0.3));
        card.context().fillRect({ 80, 380, 890, 60 });
        auto data = card.image().pngData();
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        expectNoFrameDifference();
    }

    // The program checks each frame it draws over what changed against the
    // same frame drawn whole; a difference ends it.
    void expectNoFrameDifference() const
    {
        for (const auto& line : testsupport::frameCheckFailures(consoleFile))
            ADD_FAILURE() << "the program drew a frame unlike the whole frame: " << line;
    }

    static const char* testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // Starts the program with the user's environment pointed at this test's
    // home and display; its console goes to an artefact file.
    void start(bool webEngine = false, const std::vector<std::string>& arguments = {})
    {
        std::map<std::string, std::string> extra {
            { "DISPLAY", display.name() },
            { "ORNIVEL_HOME", home.string() },
            { "XDG_CONFIG_HOME", (home / "config").string() },
            { "XDG_DATA_HOME", (home / "data").string() },
            { "XDG_PICTURES_DIR", (home / "Pictures").string() },
            // The gallery's web page would be fetched from the internet.
            { "ORNIVEL_WEB_ENGINE", webEngine ? "1" : "0" },
        };
        consoleFile = testsupport::artifactPath(std::string("app-window-") + testName() + "-console.txt");
        pid = testsupport::spawnProgram(programPath(), arguments, extra, consoleFile, { "SDL_VIDEODRIVER=" });
        ASSERT_NE(pid, -1) << "the program could not be started";
        auto found = x->waitForWindow(pid, 30);
        ASSERT_TRUE(found) << "no window appeared";
        window = *found;
        // As a window manager gives a new window the keyboard.
        x->focus(window);
    }

    static void sleepFor(double seconds)
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    // Polls what the window shows until `shows` holds for it (a real program
    // on a loaded machine takes its time; the limit only stops a hang).
    template<typename Check> gfx::Image waitUntilShown(Check shows, double seconds = 30)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        gfx::Image shot;
        do {
            shot = x->capture(window);
            if (!shot.isNull() && shows(shot))
                return shot;
            sleepFor(0.1);
        } while (std::chrono::steady_clock::now() < deadline);
        return shot;
    }

    static uint32_t rgb(const gfx::Image& image, double fx, double fy)
    {
        return image.pixelARGB(int(image.pixelWidth() * fx), int(image.pixelHeight() * fy)) & 0xFFFFFF;
    }

    // How far down the window the carousel's middle lies, on the default
    // device (the program's window shows an iPhone XR's screen): the
    // carousel sits on the bottom edge, below the card form.
    static double carouselMiddle()
    {
        auto [width, height] = screenPoints();
        gfx::Size screen { width, height };
        double carousel = homeCarouselHeight(DeviceClass::iPhoneXMax, screen, 44);
        return homeCarouselFrame(DeviceClass::iPhoneXMax, screen, carousel).midY() / height;
    }

    // The gallery: its own blue-grey fills the top, and the carousel card in
    // the middle has its white border.
    static bool showsGallery(const gfx::Image& image)
    {
        if (rgb(image, 0.5, 0.003) != 0x40506D)
            return false;
        int white = 0;
        int y = int(image.pixelHeight() * carouselMiddle());
        for (int column = 0; column < image.pixelWidth(); ++column)
            white += (image.pixelARGB(column, y) & 0xFFFFFF) == 0xFFFFFF;
        return white >= 2;
    }

    // The warning that an opened side left parts out: its yellow OK button
    // in the middle of the default device's screen.
    static bool showsLeftOutNotice(const gfx::Image& image)
    {
        auto ok = rgb(image, 207.0 / 414, 527.0 / 896);
        return (ok >> 16) > 0xE0 && ((ok >> 8) & 0xFF) > 0xB0 && (ok & 0xFF) < 0x60;
    }

    // The card editor: its grey canvas beside the card and its white tab bar.
    static bool showsEditor(const gfx::Image& image)
    {
        return rgb(image, 0.02, 0.2) == 0xE6E6E6 && rgb(image, 0.5, 0.97) == 0xFFFFFF;
    }

    void keep(const gfx::Image& image, const std::string& name)
    {
        auto data = image.pngData();
        std::ofstream(testsupport::artifactPath(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    }

    // User plus system CPU time the program has used, in seconds.
    double cpuSeconds() const
    {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        double ticks = 0;
        for (int index = 3; fields >> field && index <= 15; ++index)
            if (index >= 14)
                ticks += std::stod(field);
        return ticks / double(sysconf(_SC_CLK_TCK));
    }

    double cpuSecondsOver(double seconds)
    {
        double before = cpuSeconds();
        sleepFor(seconds);
        return cpuSeconds() - before;
    }

    // The exit status, or -1 when the program was killed or did not end.
    int waitForExit(double seconds = 30)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            sleepFor(0.05);
        }
        return -1;
    }

    // Waits until two looks at the window half a second apart agree.
    gfx::Image waitUntilSettled(double seconds = 30)
    {
        auto previous = x->capture(window).pngData();
        return waitUntilShown(
            [&](const gfx::Image&) {
                sleepFor(0.4);
                auto now = x->capture(window).pngData();
                return std::exchange(previous, now) == now;
            },
            seconds);
    }

    // The pixels of `area` (window pixels) in a picture, as one string to compare.
    static std::string pixelsIn(const gfx::Image& image, gfx::Rect area)
    {
        std::string out;
        for (int y = int(area.minY()); y < int(area.maxY()); ++y)
            for (int x = int(area.minX()); x < int(area.maxX()); ++x) {
                auto argb = image.pixelARGB(x, y);
                out.append(reinterpret_cast<const char*>(&argb), sizeof argb);
            }
        return out;
    }

    // Waits until the pixels of `area` (window pixels) agree on two looks
    // 0.3 s apart: the rest of the window may keep moving.
    gfx::Image waitUntilAreaSettled(gfx::Rect area, double seconds = 30)
    {
        auto cut = [&](const gfx::Image& image) { return pixelsIn(image, area); };
        auto previous = cut(x->capture(window));
        return waitUntilShown(
            [&](const gfx::Image& now) {
                sleepFor(0.3);
                auto look = cut(x->capture(window));
                return std::exchange(previous, look) == look && cut(now) == look;
            },
            seconds);
    }

    // A click at a point of the window given in the device's points; returns
    // once what the window shows has changed and come to rest.
    gfx::Image clickAt(double pointX, double pointY)
    {
        auto size = x->geometry(window);
        auto screen = screenPoints();
        auto before = x->capture(window).pngData();
        x->click(window, int(pointX * size.width / screen.first), int(pointY * size.height / screen.second));
        waitUntilShown([&](const gfx::Image& now) { return now.pngData() != before; }, 30);
        return waitUntilSettled();
    }

    // The default device's screen in points; the window shows it whole.
    static std::pair<double, double> screenPoints() { return { 414, 896 }; }

    // Where the mockup shown in `shot` has its front card's "Edit", in the
    // device's points: the first of its pink, from the top, in its column.
    static std::optional<gfx::Point> frontEditOnMockup(const gfx::Image& shot)
    {
        auto [width, height] = screenPoints();
        constexpr double column = 153;
        for (double y = 100; y < height / 2; y += 2)
            if (near(rgb(shot, column / width, y / height), 0xFF5368))
                return gfx::Point { column, y + 12 };
        return std::nullopt;
    }

    // A click on the gallery's card opens it on the mockup screen, "Edit"
    // takes it into the editor, and a design from the designs tab changes it.
    void openCardAndEdit()
    {
        openCardInEditor();
        if (::testing::Test::HasFatalFailure())
            return;
        auto designs = clickAt(108, 833);
        keep(designs, "app-window-designs.png");
        auto designed = clickAt(40, 740);
        keep(designed, "app-window-design-added.png");
        // The design lands on the card: the card, above the panels, changes.
        EXPECT_GT(changedShare(designs, designed, 0.42, 0.66), 0.1) << "the design did not change the card";
    }

    // The gallery's card opened on the mockup screen by a click, and its
    // front in the editor by "Edit".
    void openCardInEditor()
    {
        auto gallery = waitUntilShown(showsGallery);
        ASSERT_TRUE(showsGallery(gallery)) << "the gallery was not drawn";
        gallery = waitUntilSettled();
        keep(gallery, "app-window-gallery.png");
        auto size = x->geometry(window);
        x->click(window, size.width / 2, int(size.height * carouselMiddle()));
        waitUntilShown([](const gfx::Image& image) { return !showsGallery(image); });
        auto opened = waitUntilSettled();
        keep(opened, "app-window-card-opened.png");
        ASSERT_FALSE(showsGallery(opened)) << "the click opened no card";
        auto edit = frontEditOnMockup(opened);
        ASSERT_TRUE(edit) << "no Edit above the mockup's front card";
        clickAt(edit->x, edit->y);
        // The tap shows at once on the button; the editor takes its time to
        // load, with nothing moving meanwhile.
        // The fixture card holds a record of a kind this program does not
        // know: once the editor has opened it says it left it out, and the
        // person taps OK.
        auto editor = waitUntilShown(showsLeftOutNotice, 10);
        if (showsLeftOutNotice(editor)) {
            keep(editor, "app-window-left-out-notice.png");
            clickAt(207, 527);
            editor = waitUntilShown(showsEditor);
        }
        ASSERT_TRUE(showsEditor(editor)) << "the editor did not open";
        keep(waitUntilSettled(), "app-window-editor.png");
    }

    // The card in the editor, in window pixels: the widest run of pixels
    // other than the editor's grey canvas down the window's middle, and
    // across at half its height.
    static gfx::Rect cardIn(const gfx::Image& image)
    {
        auto canvas = [&](int x, int y) { return near(image.pixelARGB(x, y), 0xE6E6E6, 2); };
        int column = image.pixelWidth() / 2;
        int top = 0, height = 0;
        for (int y = int(image.pixelHeight() * 0.1), run = 0; y < int(image.pixelHeight() * 0.85); ++y) {
            run = canvas(column, y) ? 0 : run + 1;
            if (run > height) {
                height = run;
                top = y - run + 1;
            }
        }
        int row = top + height / 2;
        int left = column, right = column;
        while (left > 0 && !canvas(left - 1, row))
            --left;
        while (right + 1 < image.pixelWidth() && !canvas(right + 1, row))
            ++right;
        return { double(left), double(top), double(right - left + 1), double(height) };
    }

    // The share of pixels that differ between two captures in a band of the
    // window (fractions of its height).
    static double changedShare(const gfx::Image& before, const gfx::Image& after, double top, double bottom)
    {
        if (before.pixelWidth() != after.pixelWidth() || before.pixelHeight() != after.pixelHeight())
            return 1;
        int changed = 0, all = 0;
        for (int y = int(before.pixelHeight() * top); y < int(before.pixelHeight() * bottom); y += 2)
            for (int x = 0; x < before.pixelWidth(); x += 2, ++all)
                changed += (before.pixelARGB(x, y) & 0xFFFFFF) != (after.pixelARGB(x, y) & 0xFFFFFF);
        return all ? double(changed) / all : 0;
    }

    std::string console() const
    {
        std::ifstream file(consoleFile);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    testsupport::VirtualDisplay display;
    std::unique_ptr<testsupport::XDisplayClient> x;
    fs::path home;
    fs::path consoleFile;
    pid_t pid { -1 };
    WindowId window { 0 };
};

}
