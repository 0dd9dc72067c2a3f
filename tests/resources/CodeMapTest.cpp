// The code map stays true: ARCHITECTURE.md quotes the layering rules the script checks, and every code file opens with the line that says what it holds.
#include "platform/BuildConfig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The resource directory must be given without a trailing slash, or parent_path() would return
// that same directory instead of the one above it.
const fs::path sourceRoot = fs::path(buildconfig::kSourceResourceDir).parent_path();

struct ScriptRun {
    // Stays at -1 when the pipe cannot be opened, so a script that never ran is not taken for one
    // that succeeded.
    int status { -1 };
    std::string output;
};

ScriptRun runScript(const std::string& script, const std::string& arguments = {})
{
    // Only the script's path is quoted; the arguments stay open for the shell to split. Standard
    // error joins the output so that a failing test can print the script's own complaint.
    std::string command = "python3 '" + (sourceRoot / "scripts" / script).string() + "' " + arguments + " 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer {};
    // Reads until the script closes its output; closing the pipe earlier could cut the script off
    // while it is still writing.
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), read);
    // This is a wait status, not the plain exit code: an exit with 1 shows up as 256 on Linux.
    // Compare it only with 0.
    run.status = pclose(pipe);
    return run;
}

std::string quotedRules()
{
    std::ifstream file(sourceRoot / "ARCHITECTURE.md");
    std::stringstream text;
    text << file.rdbuf();
    std::string map = text.str();
    const std::string start = "<!-- scripts/check-layering --rules -->\n```text\n";
    const std::string end = "```\n<!-- end of scripts/check-layering --rules -->";
    auto from = map.find(start);
    auto to = map.find(end);
    // A missing or misplaced marker gives an empty string, which cannot equal the script's output
    // because the test first requires that to be non-empty.
    if (from == std::string::npos || to == std::string::npos || to < from + start.size())
        return {};
    return map.substr(from + start.size(), to - from - start.size());
}

}

TEST(CodeMap, TheMapQuotesTheLayeringRulesTheScriptChecks)
{
    auto rules = runScript("check-layering", "--rules");
    ASSERT_EQ(rules.status, 0) << rules.output;
    ASSERT_FALSE(rules.output.empty());
    EXPECT_EQ(quotedRules(), rules.output);
}

TEST(CodeMap, TheCodeKeepsTheLayeringRules)
{
    auto check = runScript("check-layering");
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(CodeMap, EveryCodeFileOpensWithTheLineThatSaysWhatItHolds)
{
    auto check = runScript("check-file-heads");
    EXPECT_EQ(check.status, 0) << check.output;
}
