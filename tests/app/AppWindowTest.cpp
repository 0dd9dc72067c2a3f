// The program as a user starts it, in a real window on a virtual display:
// the same binary `scripts/run` builds and starts, driven by real X input.
#include "tests/app/AppWindowFixture.h"

#include "app/DesktopEntry.h"
#include "platform/base/UserDefaults.h"

#include <chrono>
#include <cmath>

namespace {

namespace fs = std::filesystem;
using appwindow::AppWindow;

TEST_F(AppWindow, ShowsTheGalleryOpensACardOnAClickAndEndsCleanlyWhenClosed)
{
    start();
    openCardAndEdit();
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
    EXPECT_EQ(console().find("Sanitizer"), std::string::npos) << console();
    EXPECT_TRUE(fs::exists(home / "Documents/drawings/backup/autosaveInfo.plist")) << "no autosave on closing";
}

// A dock matches a window to the launcher it was started from by the
// window's class: the class is the desktop entry's StartupWMClass, and the
// window shows the program's icon, not a generic one.
TEST_F(AppWindow, TheWindowCarriesTheLaunchersClassAndIcon)
{
    start();
    auto entry = desktopentry::text(appwindow::programPath());
    auto line = entry.find("\nStartupWMClass=");
    ASSERT_NE(line, std::string::npos) << entry;
    auto from = line + std::string("\nStartupWMClass=").size();
    auto startupClass = entry.substr(from, entry.find('\n', from) - from);
    EXPECT_EQ(startupClass, desktopentry::applicationId);
    // WM_CLASS holds the instance name, then the class, each ended by a nul.
    auto wmClass = x->textProperty(window, "WM_CLASS");
    auto instanceEnd = wmClass.find('\0');
    ASSERT_NE(instanceEnd, std::string::npos) << "the window has no WM_CLASS";
    EXPECT_EQ(wmClass.substr(instanceEnd + 1, wmClass.find('\0', instanceEnd + 1) - instanceEnd - 1), startupClass);
    // _NET_WM_ICON: width, height, then that many ARGB pixels, not all clear.
    // The icon is set once the window exists, so it may follow the window's
    // first showing by a moment on a busy machine.
    auto icon = x->numberProperty(window, "_NET_WM_ICON");
    for (int tries = 0; icon.size() < 2 && tries < 100; ++tries) {
        sleepFor(0.05);
        icon = x->numberProperty(window, "_NET_WM_ICON");
    }
    ASSERT_GE(icon.size(), 2u) << "the window sets no icon";
    EXPECT_GE(icon[0], 16u);
    ASSERT_EQ(icon.size(), 2 + icon[0] * icon[1]);
    auto opaque = std::count_if(icon.begin() + 2, icon.end(), [](unsigned long pixel) { return (pixel >> 24 & 0xFF) == 0xFF; });
    EXPECT_GT(opaque, long(icon.size() / 2)) << "the icon is empty";
}

// A phone's screens are laid out upright only: a phone's editor window made
// wider than tall takes the phone's upright shape again, the editor whole
// in it (a tablet turns; its window tests cover that).
TEST_F(AppWindow, APhonesEditorWindowMadeWiderThanTallStaysUpright)
{
    start();
    openCardInEditor();
    auto portrait = x->geometry(window);
    ASSERT_LT(portrait.width, portrait.height);
    x->resize(window, portrait.height, portrait.width);
    // The window may show the wide size for a moment: wait for its shape to settle.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto size = x->geometry(window);
    for (; std::chrono::steady_clock::now() < deadline; size = x->geometry(window)) {
        sleepFor(0.5);
        if (size.width < size.height && x->geometry(window).width == size.width)
            break;
    }
    EXPECT_LT(size.width, size.height) << "the phone's window was left wider than tall";
    EXPECT_NEAR(double(size.width) / size.height, double(portrait.width) / portrait.height, 0.01)
        << "the window is not the phone's shape";
    auto shown = waitUntilSettled();
    keep(shown, "app-window-editor-kept-upright.png");
    EXPECT_TRUE(showsEditor(shown)) << "the editor is not shown whole after the turn";
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

// Ctrl with the wheel over the card, above and left of its middle, zooms the
// card about the pointer: the card grows, the point under the pointer stays
// under it, and the card, grown about a point inside it, still covers all
// it covered before. The wheel alone then moves the card without zooming.
TEST_F(AppWindow, CtrlWheelZoomsTheCardAboutThePointerAndTheWheelMovesIt)
{
    start();
    openCardInEditor();
    if (HasFatalFailure())
        return;
    auto fitted = cardIn(x->capture(window));
    ASSERT_GT(fitted.width(), 100) << "no card in the editor";
    double share = 0.3;
    int pointerX = int(fitted.minX() + fitted.width() * share);
    int pointerY = int(fitted.minY() + fitted.height() * share);
    x->scroll(window, pointerX, pointerY, -1, 0, true);
    auto zoomed = waitUntilSettled();
    keep(zoomed, "app-window-ctrl-wheel-zoomed.png");
    auto grown = cardIn(zoomed);
    EXPECT_GT(grown.height(), fitted.height() * 1.15) << "the card did not grow";
    EXPECT_NEAR(grown.minY() + grown.height() * share, pointerY, 4) << "the card's point left the pointer";
    int uncovered = 0;
    for (int y = int(fitted.minY()) + 2; y < int(fitted.maxY()) - 2; y += 2)
        for (int column = int(fitted.minX()) + 2; column < int(fitted.maxX()) - 2; column += 2)
            uncovered += appwindow::near(zoomed.pixelARGB(column, y), 0xE6E6E6, 2);
    EXPECT_EQ(uncovered, 0) << "the editor's canvas shows where the card was";

    // Turned away from the user, the wheel brings what lies above into sight.
    x->scroll(window, pointerX, pointerY, -1, 0, false);
    auto moved = cardIn(waitUntilSettled());
    EXPECT_GT(moved.minY(), grown.minY() + 10) << "the wheel did not move the card";
    EXPECT_NEAR(moved.height(), grown.height(), 2) << "the wheel zoomed";
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

// The bars the window shows beside the device's screen when its shape differs.
constexpr uint32_t kBesideScreen = 0x1E1E1E;

// Columns of `image` (all rows sampled) that are one colour from top to bottom
// in `colour`: a band nothing was drawn into, or a bar beside the screen.
int columnsAllOf(const gfx::Image& image, uint32_t colour)
{
    int found = 0;
    for (int column = 0; column < image.pixelWidth(); ++column) {
        bool all = true;
        for (int y = 0; y < image.pixelHeight() && all; y += 4)
            all = (image.pixelARGB(column, y) & 0xFFFFFF) == colour;
        found += all;
    }
    return found;
}

int rowsAllOf(const gfx::Image& image, uint32_t colour)
{
    int found = 0;
    for (int y = 0; y < image.pixelHeight(); ++y) {
        bool all = true;
        for (int column = 0; column < image.pixelWidth() && all; column += 4)
            all = (image.pixelARGB(column, y) & 0xFFFFFF) == colour;
        found += all;
    }
    return found;
}

// The card form's last field stands out from the screen's ground beside it
// (the form fades in a moment after the gallery). `screenShare` is the share
// of the window's width the device's screen takes, in the middle.
bool showsForm(const gfx::Image& image, double screenShare)
{
    double left = (1 - screenShare) / 2;
    auto at = [&](double fx) {
        return image.pixelARGB(int(image.pixelWidth() * (left + fx * screenShare)), int(image.pixelHeight() * 0.696)) & 0xFFFFFF;
    };
    return at(0.21) != at(0.03);
}

// Dragging the window's corner: the gallery is drawn again at the new size
// and fills the window (nothing left of the old frame, no band drawn by
// nobody); a window of another shape shows the screen whole in its middle.
TEST_F(AppWindow, TheGalleryFollowsTheWindowsNewSize)
{
    start();
    auto first = x->geometry(window);
    auto readied = [](const gfx::Image& image) { return showsGallery(image) && showsForm(image, 1); };
    ASSERT_TRUE(readied(waitUntilShown(readied))) << "the gallery was not drawn";
    waitUntilAreaSettled({ 0, first.height * 0.15, double(first.width), first.height * 0.5 });
    struct Shape {
        const char* name;
        int width, height;
    };
    const Shape shapes[] = {
        { "smaller", first.width * 3 / 4, first.height * 3 / 4 },
        { "larger", first.width * 11 / 10, first.height * 11 / 10 },
        { "wider", first.width + 240, first.height },
        { "as-first", first.width, first.height },
    };
    for (auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        ASSERT_TRUE(x->resize(window, shape.width, shape.height)) << "the window did not take the new size";
        int screenWidth = int(std::lround(shape.height * double(first.width) / first.height));
        double screenShare = double(screenWidth) / shape.width;
        auto ofNewSize = [&](const gfx::Image& image) {
            return image.pixelWidth() == shape.width && image.pixelHeight() == shape.height && showsGallery(image)
                && showsForm(image, screenShare);
        };
        ASSERT_TRUE(ofNewSize(waitUntilShown(ofNewSize))) << "no gallery drawn at " << shape.width << " × " << shape.height;
        // The gallery's top animation and its bottom picture's pulse never
        // rest: the window has taken its new size once the form between them has.
        auto shown = waitUntilAreaSettled({ 0, shape.height * 0.15, double(shape.width), shape.height * 0.5 });
        keep(shown, std::string("app-window-gallery-") + shape.name + ".png");
        ASSERT_EQ(shown.pixelWidth(), shape.width);
        ASSERT_EQ(shown.pixelHeight(), shape.height);
        // No band of the window is left undrawn, below or beside the screen.
        EXPECT_EQ(rowsAllOf(shown, 0x000000), 0) << "a blank band across the window";
        EXPECT_EQ(columnsAllOf(shown, 0x000000), 0) << "a blank band down the window";
        EXPECT_TRUE(showsGallery(shown)) << "the gallery is not where the new size puts it";
        EXPECT_TRUE(showsForm(shown, screenShare)) << "the card form is not where the new size puts it";
        // The screen keeps its shape: as wide as the window's height allows,
        // in the middle, the bars beside it alike.
        int besideEach = (shape.width - screenWidth) / 2;
        int bars = columnsAllOf(shown, kBesideScreen);
        EXPECT_NEAR(bars, 2 * besideEach, 4) << "the screen does not fill the window's height in its middle";
        if (besideEach > 2) {
            EXPECT_EQ(rgb(shown, 0.003, 0.5), kBesideScreen);
            EXPECT_EQ(rgb(shown, 0.997, 0.5), kBesideScreen);
        }
        // The screen's own top, edge to edge of where it stands.
        for (int column : { besideEach + 2, shape.width / 2, shape.width - besideEach - 3 })
            EXPECT_EQ(shown.pixelARGB(column, 1) & 0xFFFFFF, 0x40506Du) << "at column " << column;
    }
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

// The browser engine's own processes, started by the program for its web page.
int engineProcessesOf(pid_t parent)
{
    int count = 0;
    for (auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (name) state ppid ...
        auto close = line.rfind(')');
        auto open = line.find('(');
        if (close == std::string::npos || open == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && line.substr(open + 1, close - open - 1).starts_with("WPE"))
            ++count;
    }
    return count;
}

TEST_F(AppWindow, TheWebEngineStartsOnlyOnceThePageIsShownAndTheWindowStillEnds)
{
    // The page from a file here, so nothing is fetched from the internet.
    fs::path page = home / "page.html";
    std::ofstream(page) << "<!doctype html><html><body style=\"background:#1e90ff\">Cards</body></html>";
    {
        base::UserDefaults defaults(home / "config" / "ornivel" / "Defaults.plist");
        defaults.setString("file://" + page.string(), "homePageAddress");
        ASSERT_TRUE(defaults.synchronize());
    }
    start(true);
    auto gallery = waitUntilShown(showsGallery);
    ASSERT_TRUE(showsGallery(gallery)) << "the gallery was not drawn";
    waitUntilSettled();
    EXPECT_EQ(engineProcessesOf(pid), 0) << "the engine started for a page nobody looks at";

    // The home screen's "Web" button, at the top left.
    clickAt(48, 72);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engineProcessesOf(pid) == 0 && std::chrono::steady_clock::now() < deadline)
        sleepFor(0.1);
    EXPECT_GT(engineProcessesOf(pid), 0) << "showing the page did not start the engine";
    auto showsPage = [](const gfx::Image& image) {
        return (image.pixelARGB(image.pixelWidth() / 2, image.pixelHeight() / 2) & 0xFFFFFF) == 0x1E90FFu;
    };
    auto shown = waitUntilShown(showsPage);
    keep(shown, "app-window-web-page.png");
    EXPECT_TRUE(showsPage(shown)) << "the page's own colour is not in the window";

    // The program ends cleanly with the engine running, though the engine
    // may wake the window's loop from its own thread as the window closes.
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << "the program did not end cleanly\n" << console();
}

TEST_F(AppWindow, EndsCleanlyOnSigterm)
{
    start();
    openCardAndEdit();
    kill(pid, SIGTERM);
    EXPECT_EQ(waitForExit(), 0) << console();
    EXPECT_EQ(console().find("Sanitizer"), std::string::npos) << console();
    EXPECT_TRUE(fs::exists(home / "Documents/drawings/backup/autosaveInfo.plist")) << "no autosave on SIGTERM";
}

TEST_F(AppWindow, AnIdleWindowUsesNoCpu)
{
    start();
    ASSERT_TRUE(showsGallery(waitUntilShown(showsGallery)));
    waitUntilSettled();
    x->focus(window);
    // The home screen's intro has played by now; its pulse and top
    // animation keep running.
    sleepFor(4);
    double seen = cpuSecondsOver(2);
    x->takeFocusAway();
    sleepFor(0.5);
    double unfocused = cpuSecondsOver(3);
    x->hide(window, true);
    sleepFor(0.5);
    double minimised = cpuSecondsOver(3);
    x->map(window);
    x->focus(window);
    sleepFor(0.5);
    double seenAgain = cpuSecondsOver(2);
    std::printf("CPU seconds per second: seen %.2f, unfocused %.2f, minimised %.2f, seen again %.2f\n", seen / 2,
        unfocused / 3, minimised / 3, seenAgain / 2);
    // Generous bounds: an idle process sleeps in its event wait.
    EXPECT_LT(unfocused, 0.3) << "an unfocused window keeps drawing";
    EXPECT_LT(minimised, 0.3) << "a minimised window keeps drawing";
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

TEST_F(AppWindow, AnIdleEditorOverTheGalleryUsesNoCpu)
{
    start();
    openCardAndEdit();
    sleepFor(1);
    double idle = cpuSecondsOver(3);
    std::printf("CPU seconds per second, idle editor: %.2f\n", idle / 3);
    // The gallery's animations run beneath the editor, out of sight, and
    // nothing in the editor changes: the window draws no frames.
    EXPECT_LT(idle, 0.3) << "an idle editor keeps drawing";
    x->requestClose(window);
    EXPECT_EQ(waitForExit(), 0) << console();
}

}
