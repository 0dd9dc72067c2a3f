// A program that ends while a web page is open, loading or just closed must
// end: the engine's thread and its processes may never hold the exit. Each
// case runs in child processes of this test binary, which the parent waits
// for with a generous bound (a fault check, not a speed measure).
#include "platform/base/RunLoop.h"
#include "platform/kit/WebEngine.h"
#include "tests/support/ProgramSpawn.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr const char* kChildMode = "ORNIVEL_WEB_ENGINE_EXIT_CHILD";
constexpr const char* kChildDelay = "ORNIVEL_WEB_ENGINE_EXIT_DELAY";
// The child's exit status when this machine has no engine to start.
constexpr int kNoEngine = 77;
// Far beyond a healthy exit; only a hang gets near it.
constexpr auto kExitBound = std::chrono::seconds(60);

// A page that repaints without end, so frames and messages keep flowing.
std::string repaintingPage()
{
    std::string page = "data:text/html,<body style='margin:0'>";
    for (int i = 0; i < 200; ++i)
        page += "<p style='font-size:" + std::to_string(10 + i % 30) + "px'>Card line " + std::to_string(i) + "</p>";
    page += "<script>function paint(time) { document.body.style.background = 'hsl(' + Math.floor(time / 10) % 360 "
            "+ ',50%,50%)'; requestAnimationFrame(paint); } requestAnimationFrame(paint);</script>";
    return page + "</body>";
}

// Serves the main run loop until `done` holds or `seconds` pass.
template<typename Done>
bool serveUntil(Done done, double seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        base::RunLoop::main().runUntilIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Where the child's page is when the program ends.
enum class Moment {
    // Its host is still being looked up (a name that never resolves), with
    // the page open or just closed: closing it tears down the engine's
    // process pool while the network process still works for it.
    OpenWhileResolvingTheHost,
    ClosedWhileResolvingTheHost,
    // Just closed while showing frames of a page that repaints without end.
    ClosedWhileRepainting,
};

struct ExitCase {
    const char* name;
    Moment moment;
};

TEST(WebEngineExitChild, EndsTheProgram)
{
    const char* mode = std::getenv(kChildMode);
    const char* delay = std::getenv(kChildDelay);
    if (!mode || !delay)
        GTEST_SKIP() << "runs only as the child of WebEngineExit";
    auto moment = static_cast<Moment>(std::atoi(mode));
    kit::WebEngine::setEnabled(true);
    bool framed = false;
    kit::WebEngine::Settings settings;
    settings.size = { 320, 480 };
    settings.scale = 2;
    kit::WebEngine::Client client;
    client.frameReady = [&](const gfx::Image&) { framed = true; };
    auto engine = kit::WebEngine::create(settings, std::move(client));
    if (!engine)
        std::_Exit(kNoEngine);
    bool resolving = moment == Moment::OpenWhileResolvingTheHost || moment == Moment::ClosedWhileResolvingTheHost;
    engine->load(resolving ? "https://cards.ornivel.invalid/home" : repaintingPage(), 30);
    if (!resolving && !serveUntil([&] { return framed; }, 30))
        std::_Exit(3);
    serveUntil([] { return false; }, std::atof(delay));
    if (moment == Moment::ClosedWhileResolvingTheHost || moment == Moment::ClosedWhileRepainting)
        engine.reset();
    // Ends as main's return does: the exit handlers and static destructors run.
    std::exit(0);
}

class WebEngineExit : public testing::TestWithParam<ExitCase> { };

TEST_P(WebEngineExit, TheProgramEndsWithinTheBound)
{
    auto program = std::filesystem::read_symlink("/proc/self/exe");
    auto console = testsupport::homeDirectory() / "web-engine-exit-child.txt";

    // The fault this guards against shows in some exits only, depending on
    // where the engine's processes are: several runs, ending at spread times.
    for (int run = 0; run < 8; ++run) {
        pid_t child = testsupport::spawnProgram(program, { "--gtest_filter=WebEngineExitChild.*" },
            { { kChildMode, std::to_string(static_cast<int>(GetParam().moment)) },
                { kChildDelay, std::to_string(0.25 + 0.05 * run) } },
            console);
        ASSERT_GT(child, 0) << program;

        int status = 0;
        bool ended = false;
        auto deadline = std::chrono::steady_clock::now() + kExitBound;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(child, &status, WNOHANG) == child) {
                ended = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
        }
        ASSERT_TRUE(ended) << "run " << run << ": the program did not end";
        ASSERT_TRUE(WIFEXITED(status)) << "run " << run << ": the program ended by signal " << WTERMSIG(status);
        if (WEXITSTATUS(status) == kNoEngine)
            GTEST_SKIP() << "no web engine can start here";
        ASSERT_EQ(WEXITSTATUS(status), 0) << "run " << run;
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, WebEngineExit,
    testing::Values(ExitCase { "OpenWhileResolvingTheHost", Moment::OpenWhileResolvingTheHost },
        ExitCase { "ClosedWhileResolvingTheHost", Moment::ClosedWhileResolvingTheHost },
        ExitCase { "ClosedWhileRepainting", Moment::ClosedWhileRepainting }),
    [](const testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}
