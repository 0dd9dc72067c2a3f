#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// Starts `program` (looked up on PATH when it is a bare name) with
// `arguments` in the test's own environment, where the names in `overrides`
// take the values given and names starting with one of `dropped` are left
// out; its standard output and error go to `console`, and it runs in
// `folder` when one is given. The process id, or -1 when it could not be started.
inline pid_t spawnProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& overrides, const std::filesystem::path& console,
    const std::vector<std::string>& dropped = {}, const std::filesystem::path& folder = {})
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        std::string text = *entry;
        bool leftOut = overrides.contains(text.substr(0, text.find('=')));
        for (const auto& prefix : dropped)
            leftOut = leftOut || text.starts_with(prefix);
        if (!leftOut)
            environment.push_back(text);
    }
    for (const auto& [key, value] : overrides)
        environment.push_back(key + "=" + value);
    std::vector<std::string> words { program.string() };
    words.insert(words.end(), arguments.begin(), arguments.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (auto& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    auto envp = pointers(environment);
    auto argv = pointers(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The lines in which a started program's damage check (on in the tests'
// environment) reported a frame drawn over what changed that differs from
// the same frame drawn whole, read from its console; each ended the program.
inline std::vector<std::string> frameCheckFailures(const std::filesystem::path& console)
{
    std::vector<std::string> failures;
    std::ifstream file(console);
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("ORNIVEL_CHECK_DAMAGE:"))
            failures.push_back(line);
    return failures;
}

} // namespace testsupport
