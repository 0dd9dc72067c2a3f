/*
 * Gives a test an empty set of desktop entry folders by redirecting environment variables and
 * deleting files. The constructor saves the two system variables, wipes leftovers and sets the new
 * values; the destructor puts the old ones back and wipes again. In between, a test fills the
 * folders with write() and entry(). XDG_DATA_HOME and XDG_CONFIG_HOME are only read here, and must
 * already name test folders, because clear() deletes beneath them.
 */
#pragma once

#include "tests/support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

// The desktop's program registry, under the test's control while alive: the
// system folders ($XDG_DATA_DIRS, $XDG_CONFIG_DIRS) point into the test home,
// and the user's applications folder and mimeapps.list start empty.
class DesktopHandlerFolders {
public:
    DesktopHandlerFolders()
        : m_savedDataDirs(variable("XDG_DATA_DIRS"))
        , m_savedConfigDirs(variable("XDG_CONFIG_DIRS"))
    {
        clear();
        setenv("XDG_DATA_DIRS", (root() / "system-data").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (root() / "system-config").c_str(), 1);
    }
    ~DesktopHandlerFolders()
    {
        restore("XDG_DATA_DIRS", m_savedDataDirs);
        restore("XDG_CONFIG_DIRS", m_savedConfigDirs);
        clear();
    }
    DesktopHandlerFolders(const DesktopHandlerFolders&) = delete;
    DesktopHandlerFolders& operator=(const DesktopHandlerFolders&) = delete;

    static std::filesystem::path userApplications() { return variablePath("XDG_DATA_HOME") / "applications"; }
    static std::filesystem::path systemApplications() { return root() / "system-data" / "applications"; }
    static std::filesystem::path userAssociations() { return variablePath("XDG_CONFIG_HOME") / "mimeapps.list"; }

    // Writes `text` to `path`, making its folder.
    static void write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is flushed before
        // write() returns.
        std::ofstream(path) << text;
    }
    // A program entry that handles `mimeTypes` ("" for none).
    static std::string entry(const std::string& mimeTypes, const std::string& extra = {})
    {
        return "[Desktop Entry]\nType=Application\nName=Handler\nExec=handler %u\nMimeType=" + mimeTypes + "\n" + extra;
    }

private:
    static std::filesystem::path root() { return testsupport::homeDirectory() / "desktop-registry"; }
    static std::optional<std::string> variable(const char* name)
    {
        const char* value = std::getenv(name);
        // Copied because a later setenv may invalidate the pointer from getenv; nullopt keeps an
        // unset variable apart from an empty one, so restore() can unset it again.
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static std::filesystem::path variablePath(const char* name) { return variable(name).value_or(""); }
    static void restore(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    static void clear()
    {
        // The error_code overloads don't throw on filesystem errors, which matters because the
        // destructor calls this too.
        std::error_code ignored;
        std::filesystem::remove_all(root(), ignored);
        std::filesystem::remove_all(userApplications(), ignored);
        std::filesystem::remove(userAssociations(), ignored);
    }

    std::optional<std::string> m_savedDataDirs;
    std::optional<std::string> m_savedConfigDirs;
};
