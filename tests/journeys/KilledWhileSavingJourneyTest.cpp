// The program killed (SIGKILL) at random moments while a card is edited,
// autosaved and saved, fifty times, as a real child process: this test
// binary runs itself again with only the child test selected. After every
// kill a fresh start lists every project, every side reads, and no side has
// fewer layers than its last save that returned.
#include "JourneyApp.h"
#include "JourneyProjects.h"

#include "storage/CardSideReader.h"
#include "editor/QVDrawingViewControllerDelegate.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Device.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestEnvironment.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildSeed = "ORNIVEL_JOURNEY_CHILD_SEED";
constexpr const char* kChildProgressFD = "ORNIVEL_JOURNEY_CHILD_PROGRESS_FD";
constexpr const char* kChildHome = "ORNIVEL_JOURNEY_CHILD_HOME";
const char* const kProjects[] = { "first", "second" };

fs::path journalPath()
{
    return JourneyApp::drawingsFolder().parent_path() / "saved-layer-counts.txt";
}

std::string sideKey(const std::string& project, bool front)
{
    return project + "/" + (front ? "Front" : "Back");
}

// The last returned save of each side, from the journal the child keeps.
std::map<std::string, size_t> lastSavedCounts()
{
    std::map<std::string, size_t> counts;
    std::ifstream journal(journalPath());
    std::string side;
    size_t count;
    while (journal >> side >> count)
        counts[side] = count;
    return counts;
}

class ChildProgress {
public:
    explicit ChildProgress(int fd)
        : m_fd(fd)
    {
    }
    void step(const std::string& what)
    {
        auto line = what + "\n";
        (void)!::write(m_fd, line.data(), line.size());
    }

private:
    int m_fd;
};

// The gallery's side of an opened editor: the card's size in pixels, three
// times its flat picture, as the gallery gives it.
class CardOpener : public QVDrawingViewControllerDelegate {
public:
    double width { 1050 };
    double height { 600 };
    std::optional<gfx::Color> background;
    double projectWidthValue() const override { return width; }
    void setProjectWidthValue(double value) override { width = value; }
    double projectHeightValue() const override { return height; }
    void setProjectHeightValue(double value) override { height = value; }
    bool isProjectCustomSized() const override { return false; }
    void setIsProjectCustomSized(bool) override { }
    bool isProjectWhiteBackground() const override { return true; }
    void setIsProjectWhiteBackground(bool) override { }
    std::optional<gfx::Color> projectBackgroundColor() const override { return background; }
    void setProjectBackgroundColor(std::optional<gfx::Color> color) override { background = color; }
    void closeEditView() override { }
    void updateMockupImage() override { }
    void continueProjectCreating() override { }
    void finishProjectCreating() override { }
};

void appendToJournal(const std::string& side, size_t count)
{
    int fd = ::open(journalPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    auto line = side + " " + std::to_string(count) + "\n";
    ASSERT_EQ(::write(fd, line.data(), line.size()), ssize_t(line.size()));
    ::fsync(fd);
    ::close(fd);
}

}

// Runs only inside the child: opens one side of a card in the editor and
// edits, autosaves and saves it until it is killed.
TEST(KilledWhileSavingChild, EditsAndSavesUntilKilled)
{
    const char* seedText = std::getenv(kChildSeed);
    const char* fdText = std::getenv(kChildProgressFD);
    const char* homeText = std::getenv(kChildHome);
    if (!seedText || !fdText || !homeText)
        GTEST_SKIP() << "runs only as the child of KilledWhileSaving";
    // The parent's home, not the one this process was given: the parent
    // starts the app on it after the kill.
    std::error_code ignored;
    fs::remove_all(testsupport::homeDirectory(), ignored);
    fs::path home = homeText;
    setenv("ORNIVEL_HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_PICTURES_DIR", (home / "Pictures").c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    ChildProgress progress(std::atoi(fdText));
    std::mt19937 random(unsigned(std::atoi(seedText)));
    std::string project = kProjects[random() % 2];
    bool front = random() % 2 == 0;

    ui::HeadlessHost host;
    JourneyApp::resetSingletons();
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("iphone-x"));
    auto window = ui::Window::create(ui::Screen::main().bounds());
    auto root = ui::ViewController::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    // The gallery's hand-off, as it opens a saved side.
    auto opener = std::make_shared<CardOpener>();
    auto editor = QVDrawingViewController::create();
    editor->sideState().drawingID = project;
    editor->sideState().isNewProject = false;
    editor->sideState().isFrontCardProject = front;
    // Opened without its chrome, as the wizard opens sides it fills: the
    // same loading and saving, in a fraction of the time, for fifty starts.
    editor->isBackgroundProjSetup = true;
    editor->delegate = opener;
    editor->becomeFirstResponder();
    editor->view()->setFrame(root->view()->bounds());
    root->view()->addSubview(editor->view());
    host.advance(3.5);
    ASSERT_TRUE(editor->isFinishedLoading);
    progress.step("opened " + sideKey(project, front) + " " + std::to_string(editor->layerStack().layers.size()));

    // Layers are added until the side has a dozen (so that fifty runs keep
    // each side small and quick to open), then shown and hidden in turn.
    auto edit = [&] {
        if (editor->layerStack().layers.size() < 12)
            editor->insertNewLayerAtTop();
        else
            editor->toggleLayerVisibility(0);
        editor->sideState().didUserMakeChanges = true;
        host.advance(0.1);
        progress.step("edited");
    };
    for (;;) {
        edit();
        // The autosave writes on its own queue while the main thread goes on.
        editor->autosave().performAutosave();
        progress.step("autosaving");
        edit();
        (void)editor->saveDrawing(true);
        // What the save that returned left on disk.
        auto saved = layerCount(editor->cardSideFolderURL());
        appendToJournal(sideKey(project, front), saved);
        progress.step("saved " + std::to_string(saved));
        // Leaving the editor drops the copy; opening the side again names the project.
        editor->autosave().removeAutosaveBackup();
        base::UserDefaults::standard().setString(project, "autosaveNameString");
        base::UserDefaults::standard().synchronize();
        progress.step("copy removed");
    }
}

namespace {

class KilledWhileSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
        for (auto name : kProjects)
            journeyprojects::copyFixture(name);
    }

    struct Run {
        std::vector<std::string> lines;
        bool killed { false };
        bool stuck { false };
    };

    // Starts the child on this home folder and kills it after `lines`
    // progress lines and `delayMicroseconds` more.
    Run runChild(unsigned seed, int lines, int delayMicroseconds)
    {
        Run run;
        int pipe[2];
        EXPECT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        if (pipe[1] == 3) {
            int moved = ::fcntl(pipe[1], F_DUPFD_CLOEXEC, 10);
            ::close(pipe[1]);
            pipe[1] = moved;
        }
        // Everything the child needs is made before it starts: the parent has
        // threads, so the child runs nothing of its own before exec.
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        environment.push_back(std::string(kChildSeed) + "=" + std::to_string(seed));
        environment.push_back(std::string(kChildProgressFD) + "=3");
        environment.push_back(std::string(kChildHome) + "=" + testsupport::homeDirectory().string());
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string program = fs::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=KilledWhileSavingChild.*";
        char* argv[] = { program.data(), filter.data(), nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
        // The child's own console lines are not wanted here.
        posix_spawn_file_actions_addopen(&actions, 1, (testsupport::homeDirectory() / "child-console.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0) << program;
        if (spawned != 0 || child <= 0) {
            ::close(pipe[0]);
            ::close(pipe[1]);
            return run;
        }
        ::close(pipe[1]);
        // Lines are read as they come; a child that stops talking for long
        // is stuck, and is killed all the same.
        std::string pending;
        while (int(run.lines.size()) < lines) {
            pollfd ready { pipe[0], POLLIN, 0 };
            if (::poll(&ready, 1, 20000) <= 0) {
                run.stuck = true;
                break;
            }
            char buffer[256];
            auto count = ::read(pipe[0], buffer, sizeof buffer);
            if (count <= 0)
                break;
            pending.append(buffer, size_t(count));
            for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
                run.lines.push_back(pending.substr(0, end));
                pending.erase(0, end + 1);
            }
        }
        if (delayMicroseconds > 0) {
            timespec pause { 0, long(delayMicroseconds) * 1000 };
            ::nanosleep(&pause, nullptr);
        }
        run.killed = ::kill(child, SIGKILL) == 0;
        int status = 0;
        ::waitpid(child, &status, 0);
        run.killed = run.killed && WIFSIGNALED(status);
        ::close(pipe[0]);
        return run;
    }

    // A fresh start: the gallery's start-up jobs, the listing, then every side read.
    void checkAfterKill(int runNumber, const Run& run)
    {
        std::string context = "after kill " + std::to_string(runNumber) + " (last line: " + (run.lines.empty() ? "none" : run.lines.back()) + ")";
        JourneyApp app(host);
        app.launch("iphone-x", 0.5);
        auto listed = app.listedProjects();
        std::sort(listed.begin(), listed.end());
        ASSERT_EQ(listed, (std::vector<std::string> { "first", "second" })) << context;
        auto saved = lastSavedCounts();
        for (auto name : kProjects) {
            auto project = JourneyApp::drawingsFolder() / name;
            EXPECT_FALSE(gfx::Image::fromFile(project / "Front" / "flat.png").isNull()) << name << " " << context;
            for (bool front : { true, false }) {
                auto side = cardside::read(project / (front ? "Front" : "Back"));
                EXPECT_FALSE(side.recoveredFromLayerFiles) << sideKey(name, front) << " " << context;
                // A layer's file cut short would show as a skipped part of a layer.
                for (auto& skipped : side.skipped)
                    EXPECT_EQ(skipped.rfind("Skipped the", 0), std::string::npos) << sideKey(name, front) << " " << context << ": " << skipped;
                EXPECT_GE(side.layers.size(), saved[sideKey(name, front)]) << sideKey(name, front) << " " << context;
            }
        }
        app.quit();
    }

    // Fifty starts count towards the rating prompt; this test does not answer it.
    static void notYetAskedForARating()
    {
        base::UserDefaults::resetStandard();
        base::UserDefaults::standard().setInteger(0, "rateValueCounter");
        base::UserDefaults::standard().synchronize();
    }

    static std::string readConsole()
    {
        std::ifstream file(testsupport::homeDirectory() / "child-console.txt");
        std::string text((std::istreambuf_iterator<char>(file)), {});
        return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
    }

    ui::HeadlessHost host;
};

TEST_F(KilledWhileSaving, FiftyKillsLoseNoSavedLayerAndNoProject)
{
    std::mt19937 random(20261214);
    int killedInside = 0;
    for (int run = 0; run < 50; ++run) {
        unsigned seed = random();
        int lines = 1 + int(random() % 9);
        int delay = int(random() % 15000);
        auto result = runChild(seed, lines, delay);
        ASSERT_GE(result.lines.size(), 1u) << "the child did not start (run " << run << ")";
        ASSERT_FALSE(result.stuck) << "the child stopped reporting (run " << run << "): "
                                   << readConsole() << (result.lines.empty() ? "" : result.lines.back());
        ASSERT_TRUE(result.killed) << "the child ended by itself (run " << run << "): " << readConsole();
        killedInside += result.lines.size() > 1;
        checkAfterKill(run, result);
        if (HasFatalFailure() || HasFailure())
            break;
    }
    EXPECT_GT(killedInside, 25) << "most kills should land during editing and saving";
    EXPECT_FALSE(lastSavedCounts().empty()) << "no save ever returned before a kill";

    // In the end every card opens through the gallery with what its last save held.
    auto saved = lastSavedCounts();
    for (auto name : kProjects) {
        notYetAskedForARating();
        JourneyApp app(host);
        app.launch();
        auto editor = app.openFromGallery(name, true);
        ASSERT_TRUE(editor) << name;
        EXPECT_GE(editor->layerStack().layers.size(), saved[sideKey(name, true)]) << name;
        app.saveAndLeaveEditor();
        app.quit();
    }
    for (auto name : kProjects)
        journeyprojects::keepProject(JourneyApp::drawingsFolder() / name, std::string("journey-killed-") + name);
}

}
