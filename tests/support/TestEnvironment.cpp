// The test home: a temporary folder per process with its XDG folders, and where artefacts go.
#include "tests/support/TestEnvironment.h"

#include "platform/BuildConfig.h"

#include <cstdlib>
#include <system_error>

namespace testsupport {

namespace {

std::filesystem::path& homeStorage()
{
    static std::filesystem::path home;
    return home;
}

// Set for the processes a test starts from this binary (death tests, killed
// children): they inherit it and make their home inside the parent's, so the
// parent's clean-up takes theirs too, even when a child is killed or exits
// without returning from main.
constexpr const char* kParentHomeVariable = "ORNIVEL_TEST_PARENT_HOME";

}

void prepareHome()
{
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::error_code error;
    if (const char* parent = std::getenv(kParentHomeVariable); parent && std::filesystem::is_directory(parent, error))
        base = parent;
    std::string pattern = (base / "ornivel-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    homeStorage() = pattern;
    setenv(kParentHomeVariable, pattern.c_str(), 1);
    auto set = [](const char* name, const std::filesystem::path& path) {
        std::filesystem::create_directories(path);
        setenv(name, path.c_str(), 1);
    };
    set("ORNIVEL_HOME", homeStorage());
    set("XDG_DATA_HOME", homeStorage() / "data");
    set("XDG_CONFIG_HOME", homeStorage() / "config");
    set("XDG_CACHE_HOME", homeStorage() / "cache");
    set("XDG_PICTURES_DIR", homeStorage() / "Pictures");
    setenv("HOME", homeStorage().c_str(), 1);
    // The template picker shows the same layouts in the same order every run.
    setenv("ORNIVEL_TEMPLATE_SEED", "1", 1);
    // Pictures a test keeps, and those of the renderer's damage check
    // (ORNIVEL_CHECK_DAMAGE=1), here and in the programs a test starts.
    setenv("ORNIVEL_TEST_ARTIFACTS", buildconfig::kTestArtifactDir, 0);
}

const std::filesystem::path& homeDirectory()
{
    return homeStorage();
}

std::filesystem::path artifactPath(const std::string& fileName)
{
    const char* dir = std::getenv("ORNIVEL_TEST_ARTIFACTS");
    std::filesystem::path folder = dir ? dir : buildconfig::kTestArtifactDir;
    std::filesystem::create_directories(folder);
    return folder / fileName;
}

}
