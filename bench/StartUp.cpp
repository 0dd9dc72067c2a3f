// Start-up to the first drawn gallery frame with 50 card projects, against
// an SDL window that draws one Cairo frame and nothing else; and the resident
// memory of the idle gallery window. Both programs run as real child
// processes on a display: the session's own, else an Xvfb started here.
#include "tests/support/ProgramSpawn.h"
#include "tests/support/VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process with extra environment; killed if still running when dropped.
class Child {
public:
    Child(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& extra)
        : m_pid(testsupport::spawnProgram(arguments.front(), { arguments.begin() + 1, arguments.end() }, extra, "/dev/null"))
    {
    }
    ~Child()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            wait();
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return m_pid; }
    // The exit status, or -1.
    int wait()
    {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid)
            return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid { -1 };
};

// The display both programs open their windows on: the session's own, else
// an Xvfb of the benchmark's.
class Display {
public:
    Display()
    {
        if (const char* display = std::getenv("DISPLAY"); display && *display) {
            m_name = display;
            return;
        }
        m_server.emplace();
        m_name = m_server->name();
    }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::optional<testsupport::VirtualDisplay> m_server;
};

// A home folder with 50 copies of the card project fixture.
class ProjectsHome {
public:
    ProjectsHome()
    {
        m_root = fs::temp_directory_path() / ("ornivel-startup-" + std::to_string(getpid()));
        fs::path drawings = m_root / "Documents" / "drawings";
        fs::create_directories(drawings);
        fs::path fixture = fs::path(ORNIVEL_SOURCE_DIR) / "tests/fixtures/card-project/drawings";
        fs::path project = fs::directory_iterator(fixture)->path();
        for (int i = 0; i < 50; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "5F1C2B8E-3A4D-4E6F-9A1B-%012d", i);
            fs::copy(project, drawings / name, fs::copy_options::recursive);
        }
    }
    ~ProjectsHome()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    const fs::path& root() const { return m_root; }

private:
    fs::path m_root;
};

double runToExit(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment, bool& failed)
{
    auto start = Clock::now();
    Child child(arguments, environment);
    failed = child.wait() != 0 || failed;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_StartUpAgainstSdlCairoWindow(benchmark::State& state)
{
    Display display;
    if (display.name().empty()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    ProjectsHome home;
    std::map<std::string, std::string> environment { { "DISPLAY", display.name() },
        { "ORNIVEL_HOME", home.root().string() }, { "ORNIVEL_DEVICE", "iphone-x" } };
    fs::path appPng = home.root() / "app.png", peerPng = home.root() / "peer.png";
    double app = 0, peer = 0;
    bool failed = false;
    for (auto _ : state) {
        app += runToExit({ ORNIVEL_APP_PATH, "--screenshot", appPng.string() }, environment, failed);
        peer += runToExit({ ORNIVEL_PEER_PATH, "375", "812", peerPng.string() }, environment, failed);
    }
    if (failed || !fs::exists(appPng) || !fs::exists(peerPng)) {
        state.SkipWithError("a program did not draw its first frame");
        return;
    }
    double runs = double(state.iterations());
    state.counters["app_first_frame_ms"] = app / runs;
    state.counters["sdl_cairo_frame_ms"] = peer / runs;
    state.counters["ratio"] = app / peer;
}
BENCHMARK(BM_StartUpAgainstSdlCairoWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// What a mapping holds, for the breakdown of the resident memory: the GL
// driver (Mesa's driver, its shared buffers and the LLVM it JIT-compiles
// with), the browser engine's side in this process (its libraries, mapped
// and relocated at start even while no page has started the engine), fonts
// (font files and fontconfig's caches), the malloc heap, the program's own
// image, or nothing told apart.
std::string shareOf(const std::string& mapping)
{
    if (mapping == "[heap]")
        return "heap_mb";
    if (mapping == ORNIVEL_APP_PATH)
        return "program_mb";
    for (const char* gl : { "libLLVM", "_dri.so", "libgallium", "memfd:mesa" })
        if (mapping.find(gl) != std::string::npos)
            return "gl_driver_mb";
    for (const char* web : { "libWPE", "libwpe", "libjavascriptcore", "libsoup", "libgst" })
        if (mapping.find(web) != std::string::npos)
            return "web_engine_mb";
    if (mapping.starts_with("/usr/share/fonts/") || mapping.find("/fontconfig/") != std::string::npos)
        return "fonts_mb";
    return {};
}

// Resident memory by kind from /proc/<pid>/smaps: anonymous, files, and the
// shares that shareOf tells apart.
std::map<std::string, double> residentMegabytes(pid_t pid)
{
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
    std::map<std::string, double> sizes;
    std::string line, mapping;
    while (std::getline(smaps, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "Rss:") {
            double kilobytes = 0;
            words >> kilobytes;
            double megabytes = kilobytes / 1024;
            sizes["rss_mb"] += megabytes;
            bool file = mapping.starts_with("/");
            sizes[file ? "file_mb" : "anon_mb"] += megabytes;
            if (auto share = shareOf(mapping); !share.empty())
                sizes[share] += megabytes;
        } else if (first.find('-') != std::string::npos && first.back() != ':') {
            // A mapping's header: address range, permissions, offset, device, inode, path.
            std::string skip;
            words >> skip >> skip >> skip >> skip;
            std::getline(words >> std::ws, mapping);
        }
    }
    return sizes;
}

void BM_IdleGalleryMemory(benchmark::State& state)
{
    Display display;
    if (display.name().empty()) {
        state.SkipWithError("no display and no Xvfb");
        return;
    }
    ProjectsHome home;
    std::map<std::string, double> sizes;
    for (auto _ : state) {
        Child app({ ORNIVEL_APP_PATH },
            { { "DISPLAY", display.name() }, { "ORNIVEL_HOME", home.root().string() }, { "ORNIVEL_DEVICE", "iphone-x" } });
        // Start-up and the gallery's opening animations are over well within this.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        sizes = residentMegabytes(app.pid());
    }
    if (sizes.empty()) {
        state.SkipWithError("the app did not stay up");
        return;
    }
    for (const auto& [name, megabytes] : sizes)
        state.counters[name] = megabytes;
}
BENCHMARK(BM_IdleGalleryMemory)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}
