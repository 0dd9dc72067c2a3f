// A second start of the built program over the same documents, as a person
// (or the desktop entry's action) starts it while the first window is making
// a card: it hands its action to the running program and ends, and the card
// the first one is making stays. Two real processes over a fresh home.
#include "platform/BuildConfig.h"
#include "platform/base/UserDefaults.h"
#include "platform/sys/SingleInstance.h"
#include "storage/UnfinishedProject.h"
#include "tests/support/ProgramSpawn.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


using namespace ornivel;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* kCardID = "7D2E4A1C-5B6F-4C3D-8E9A-0B1C2D3E4F5A";

fs::path programPath()
{
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "ornivel";
}

fs::path fixtureProject()
{
    fs::path drawings = fs::path(buildconfig::kSourceResourceDir).parent_path() / "tests/fixtures/card-project/drawings";
    return fs::directory_iterator(drawings)->path();
}

std::string contentsOf(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SecondStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(programPath()))
            GTEST_SKIP() << "the program is not built: " << programPath();
        // A long path, too long for a socket's address in the home: the
        // program then listens on an abstract socket named after it.
        useHome(testsupport::homeDirectory() / ("second-start-" + std::string(testName())));
    }
    void useHome(const fs::path& folder)
    {
        home = folder;
        fs::remove_all(home);
        fs::create_directories(home / "Documents" / "drawings");
    }
    void TearDown() override
    {
        for (pid_t pid : { first, later }) {
            if (pid > 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
        }
        for (const auto& console : { firstConsole, laterConsole })
            for (const auto& line : testsupport::frameCheckFailures(console))
                ADD_FAILURE() << "the program drew a frame unlike the whole frame: " << line;
    }

    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
    fs::path card() const { return home / "Documents" / "drawings" / kCardID; }
    fs::path settingsFile() const { return home / "config" / "ornivel" / "Defaults.plist"; }
    fs::path instanceFolder() const { return home / "run"; }

    // The program with its whole environment pointed at the home; its
    // console goes to `console`.
    pid_t spawn(const std::vector<std::string>& arguments, const fs::path& console)
    {
        std::map<std::string, std::string> extra {
            { "ORNIVEL_HOME", home.string() },
            { "XDG_CONFIG_HOME", (home / "config").string() },
            { "XDG_DATA_HOME", (home / "data").string() },
            { "XDG_RUNTIME_DIR", (home / "runtime").string() },
            { "ORNIVEL_WEB_ENGINE", "0" },
        };
        pid_t pid = testsupport::spawnProgram(programPath(), arguments, extra, console);
        EXPECT_NE(pid, -1) << "the program could not be started";
        return pid;
    }

    // Waits for a process to end (the limit only stops a hang): its exit
    // status, or -1 when it still runs.
    static int waitForExit(pid_t& pid, double seconds = 60)
    {
        auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        do {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < deadline);
        return -1;
    }

    static bool isRunning(pid_t pid) { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }

    static bool waitFor(const std::function<bool()>& done, double seconds = 60)
    {
        auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (Clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // The first program, running until the test ends, past its start-up.
    void startFirst()
    {
        firstConsole = testsupport::artifactPath("second-start-" + testName() + "-first.txt");
        first = spawn({ "--headless", "--seconds", "300" }, firstConsole);
        ASSERT_TRUE(waitFor([&] { return fs::exists(settingsFile()); })) << "the first program never started";
        // Its start-up jobs (listing, tidying the drawings folder) settle.
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ASSERT_TRUE(isRunning(first));
    }

    // The card a running window is making: its folder carries the wizard's
    // mark and the settings name it, as the wizard leaves them while it works.
    void makeCardInTheMaking()
    {
        fs::copy(fixtureProject(), card(), fs::copy_options::recursive);
        std::ofstream(card() / std::string(unfinishedproject::kMarkerFileName)) << "made by the wizard\n";
        fs::create_directories(settingsFile().parent_path());
        base::UserDefaults settings(settingsFile());
        settings.setString(kCardID, "projectNameString");
        ASSERT_TRUE(settings.synchronize());
    }

    // A second program started as the desktop entry's action starts it; its exit status.
    int startLater(const std::vector<std::string>& arguments)
    {
        laterConsole = testsupport::artifactPath("second-start-" + testName() + "-later.txt");
        later = spawn(arguments, laterConsole);
        return waitForExit(later);
    }

    fs::path home;
    pid_t first { 0 };
    pid_t later { 0 };
    fs::path firstConsole;
    fs::path laterConsole;
};

TEST_F(SecondStart, HandsItsActionToTheRunningProgramAndLeavesTheCardItIsMaking)
{
    startFirst();
    makeCardInTheMaking();

    EXPECT_EQ(startLater({ "--headless", "--seconds", "3", "--action", "NewProjectBox" }), 0);
    EXPECT_TRUE(fs::exists(card() / "Front" / "layers.txt")) << "the second start removed the card being made";
    EXPECT_TRUE(unfinishedproject::isMarked(card()));
    EXPECT_TRUE(isRunning(first)) << "the first program ended";
    EXPECT_NE(contentsOf(laterConsole).find("already running"), std::string::npos) << contentsOf(laterConsole);
    EXPECT_TRUE(waitFor([&] {
        return contentsOf(firstConsole).find("A second start was handed over: action NewProjectBox") != std::string::npos;
    })) << "the running program never heard the action:\n"
        << contentsOf(firstConsole);

    // A plain second start brings the window forward and ends too.
    EXPECT_EQ(startLater({ "--headless" }), 0);
    EXPECT_TRUE(waitFor([&] { return contentsOf(firstConsole).find("handed over: raise") != std::string::npos; }));
    EXPECT_TRUE(fs::exists(card() / "Front" / "layers.txt"));
}

// A program that holds the documents but does not answer (hung, or still
// starting past all patience): a later start leaves every card alone.
TEST_F(SecondStart, RefusesToTouchTheDocumentsOfALiveProgramItCannotReach)
{
    makeCardInTheMaking();
    auto outcome = sys::SingleInstance::Claim::Unavailable;
    std::string why;
    auto holder = sys::SingleInstance::claim(instanceFolder(), outcome, why);
    ASSERT_EQ(outcome, sys::SingleInstance::Claim::Holder) << why;

    EXPECT_EQ(startLater({ "--headless", "--seconds", "3" }), 1);
    EXPECT_TRUE(fs::exists(card() / "Front" / "layers.txt")) << "the card of the live program was removed";
    EXPECT_TRUE(unfinishedproject::isMarked(card()));
    EXPECT_NE(contentsOf(laterConsole).find("leaves its cards alone"), std::string::npos) << contentsOf(laterConsole);

    // Once the holder is gone, a start runs as ever and tidies what it finds.
    holder.reset();
    EXPECT_EQ(startLater({ "--headless", "--seconds", "3" }), 0);
    EXPECT_FALSE(fs::exists(card())) << "the card left unfinished by an ended program stays";
}

// What may reach the socket: only the same user can (the folder is the
// user's alone); a line too long, unterminated or not understood changes
// nothing and the program goes on answering.
TEST_F(SecondStart, TheRunningProgramIgnoresWhatItDoesNotUnderstand)
{
    // A short home: the socket is a file in it, reachable by its path.
    useHome(testsupport::homeDirectory() / "ss");
    ASSERT_LT((instanceFolder() / std::string(sys::SingleInstance::kSocketName)).string().size(), sizeof(sockaddr_un::sun_path));
    startFirst();
    struct stat folder {};
    ASSERT_EQ(::stat(instanceFolder().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 077, 0u) << "others may enter the folder of the socket";

    auto say = [&](const std::string& bytes) {
        int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        auto path = (instanceFolder() / std::string(sys::SingleInstance::kSocketName)).string();
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        std::string answer;
        if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            (void)!::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::shutdown(connection, SHUT_WR);
            char buffer[16];
            ssize_t count = 0;
            while ((count = ::read(connection, buffer, sizeof buffer)) > 0)
                answer.append(buffer, size_t(count));
        }
        ::close(connection);
        return answer;
    };
    EXPECT_EQ(say(std::string(5000, 'a') + "\n"), "") << "a long line was taken";
    EXPECT_EQ(say("raise"), "") << "a line without its end was taken";
    EXPECT_EQ(say(std::string("action \x01\x02\n")), "") << "control characters were taken";
    EXPECT_EQ(say("action DeleteEverything\n"), "ok\n");
    EXPECT_TRUE(waitFor([&] { return contentsOf(firstConsole).find("asked for something unknown") != std::string::npos; }));
    EXPECT_EQ(contentsOf(firstConsole).find("handed over"), std::string::npos) << "an unknown request was acted on";

    EXPECT_TRUE(isRunning(first));
    EXPECT_EQ(startLater({ "--headless", "--action", "FlyerPortrait" }), 0);
    EXPECT_TRUE(waitFor([&] {
        return contentsOf(firstConsole).find("handed over: action FlyerPortrait") != std::string::npos;
    }));
}

}
