// Tests of the XDG base directory variables.
#include "platform/base/XdgDirectories.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace xdg = base::xdg;

// Checks the base folders worked out from the XDG variables by changing the real environment of
// the process. A case names the variables it sets; this array lists what XdgEnvironment saves,
// clears and restores, so a variable missing here would leak in from the machine running the
// tests. The guard has to be made before the folders are asked for and live until the expectations
// are done.
const char* const kVariables[] = { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS",
    "XDG_CONFIG_DIRS" };

// Sets the XDG variables (and HOME) to a case's values, unsetting the rest,
// and puts back what was there.
class XdgEnvironment {
public:
    explicit XdgEnvironment(const std::map<std::string, std::string>& values)
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // The text is copied because setenv may invalidate what getenv returned. An unset
            // variable is kept apart from one set to empty, so that each can be put back as it
            // was.
            m_saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            // An empty value in a case is really set, not unset, which the cases with empty
            // variables depend on.
            if (auto found = values.find(name); found != values.end())
                setenv(name, found->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    ~XdgEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // A copy would restore the environment a second time, at a moment nobody expects.
    XdgEnvironment(const XdgEnvironment&) = delete;
    XdgEnvironment& operator=(const XdgEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> m_saved;
};

struct HomeCase {
    const char* name;
    std::map<std::string, std::string> environment;
    // No value means that no folder can be named, as happens without HOME.
    std::optional<fs::path> data, config, cache;
};

class XdgHomes : public ::testing::TestWithParam<HomeCase> { };

TEST_P(XdgHomes, FollowTheVariablesOnlyWhenAbsolute)
{
    // The guard needs a name: an unnamed temporary would restore the variables before the next
    // line runs.
    XdgEnvironment environment(GetParam().environment);
    EXPECT_EQ(xdg::dataHome(), GetParam().data);
    EXPECT_EQ(xdg::configHome(), GetParam().config);
    EXPECT_EQ(xdg::cacheHome(), GetParam().cache);
}

// Relative and empty values count as unset, so "data" gives /home/ada/.local/share. An absolute
// variable works even without HOME.
INSTANTIATE_TEST_SUITE_P(Table, XdgHomes,
    ::testing::Values(
        HomeCase { "defaultsUnderHome", { { "HOME", "/home/ada" } }, "/home/ada/.local/share", "/home/ada/.config",
            "/home/ada/.cache" },
        HomeCase { "absoluteVariables",
            { { "HOME", "/home/ada" }, { "XDG_DATA_HOME", "/srv/data" }, { "XDG_CONFIG_HOME", "/srv/config" },
                { "XDG_CACHE_HOME", "/srv/cache" } },
            "/srv/data", "/srv/config", "/srv/cache" },
        HomeCase { "relativeAndEmptyIgnored",
            { { "HOME", "/home/ada" }, { "XDG_DATA_HOME", "data" }, { "XDG_CONFIG_HOME", "" },
                { "XDG_CACHE_HOME", "./cache" } },
            "/home/ada/.local/share", "/home/ada/.config", "/home/ada/.cache" },
        HomeCase { "noHome", {}, std::nullopt, std::nullopt, std::nullopt },
        HomeCase { "noHomeButAVariable", { { "XDG_CONFIG_HOME", "/srv/config" } }, std::nullopt, "/srv/config",
            std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

struct ListCase {
    const char* name;
    std::map<std::string, std::string> environment;
    // The order matters in the comparison, since it is the order in which the folders are listed.
    std::vector<fs::path> data, config;
};

class XdgLists : public ::testing::TestWithParam<ListCase> { };

TEST_P(XdgLists, KeepOnlyAbsoluteFoldersInOrder)
{
    XdgEnvironment environment(GetParam().environment);
    EXPECT_EQ(xdg::dataDirs(), GetParam().data);
    EXPECT_EQ(xdg::configDirs(), GetParam().config);
}

// "/opt/share:share::/usr/share:" splits into five entries, one relative and two empty, which
// leaves two. A variable that is empty as a whole gives the default list instead.
INSTANTIATE_TEST_SUITE_P(Table, XdgLists,
    ::testing::Values(ListCase { "defaults", {}, { "/usr/local/share", "/usr/share" }, { "/etc/xdg" } },
        ListCase { "emptyMeansDefaults", { { "XDG_DATA_DIRS", "" }, { "XDG_CONFIG_DIRS", "" } },
            { "/usr/local/share", "/usr/share" }, { "/etc/xdg" } },
        ListCase { "relativeAndEmptyEntriesDropped",
            { { "XDG_DATA_DIRS", "/opt/share:share::/usr/share:" }, { "XDG_CONFIG_DIRS", "etc:/etc/xdg" } },
            { "/opt/share", "/usr/share" }, { "/etc/xdg" } }),
    [](const auto& info) { return std::string(info.param.name); });

}
