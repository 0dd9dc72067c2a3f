// Whether the desktop names a program for a URL scheme, as xdg-open would find it.
#include "platform/ui/URLSchemeHandlers.h"

#include "platform/base/AsciiText.h"
#include "platform/base/IniFile.h"
#include "platform/base/XdgDirectories.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ui {

namespace fs = std::filesystem;

namespace {

// The applications folders, most important first.
std::vector<fs::path> applicationFolders()
{
    std::vector<fs::path> folders;
    if (auto data = base::xdg::dataHome())
        folders.push_back(*data / "applications");
    for (auto& data : base::xdg::dataDirs())
        folders.push_back(data / "applications");
    return folders;
}

// The mimeapps.list files, most important first.
std::vector<fs::path> associationLists()
{
    std::vector<fs::path> lists;
    if (auto config = base::xdg::configHome())
        lists.push_back(*config / "mimeapps.list");
    for (auto& config : base::xdg::configDirs())
        lists.push_back(config / "mimeapps.list");
    for (auto& applications : applicationFolders())
        lists.push_back(applications / "mimeapps.list");
    return lists;
}

using base::readIniFile;

// Installed desktop entries by their id (the path under an applications
// folder with "/" read as "-"); the first folder that has an id wins.
std::map<std::string, fs::path> installedEntries()
{
    std::map<std::string, fs::path> entries;
    for (auto& folder : applicationFolders()) {
        // With an error code, a missing or unreadable folder ends its own walk instead of
        // throwing, and the next folder is still searched.
        std::error_code error;
        for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            if (it->path().extension() != ".desktop" || !it->is_regular_file(error))
                continue;
            // For example, tools/viewer.desktop under the folder gets the id tools-viewer.desktop.
            auto id = it->path().lexically_relative(folder).string();
            std::replace(id.begin(), id.end(), '/', '-');
            // emplace leaves an existing key alone, so a user's entry shadows a system entry with
            // the same id, even when the user's one is marked Hidden.
            entries.emplace(id, it->path());
        }
    }
    return entries;
}

// The parts of a desktop entry that the search needs; usable stays false when the file has no
// Desktop Entry group.
struct Entry {
    bool usable { false };
    std::vector<std::string> mimeTypes;
};

Entry readEntry(const fs::path& path)
{
    auto groups = readIniFile(path);
    auto found = groups.find("Desktop Entry");
    if (found == groups.end())
        return {};
    auto& group = found->second;
    auto value = [&](const char* key) { return group.contains(key) ? group.at(key) : std::string(); };
    Entry entry;
    entry.usable = value("Type") == "Application" && value("Hidden") != "true";
    auto types = value("MimeType");
    // Lowercased to match the wanted type, which is lowercase too; empty pieces, as after a
    // closing semicolon, are dropped.
    for (auto type : base::nonEmptyPieces(types, ';'))
        entry.mimeTypes.push_back(base::asciiLowercase(type));
    return entry;
}

}

// Searches in two stages. The association lists come first, and a default or added program that is
// installed and usable settles the answer. After that the installed entries' own MimeType values
// are searched, without the ids that a list has removed. The files are read again on each call, so
// newly installed programs are noticed, at the cost of disk access.
bool desktopHasURLSchemeHandler(std::string_view scheme)
{
    if (!base::isURLScheme(scheme))
        return false;
    // The scheme Mailto gives x-scheme-handler/mailto.
    auto type = "x-scheme-handler/" + base::asciiLowercase(scheme);
    auto entries = installedEntries();
    // A list can name a program that is no longer installed or is hidden; such an id is passed
    // over and the search goes on.
    auto usable = [&](const std::string& id) {
        auto found = entries.find(id);
        return found != entries.end() && readEntry(found->second).usable;
    };

    // Filled from all the lists before the second stage starts, since an id removed in one of them
    // is skipped there.
    std::set<std::string> removed;
    for (auto& list : associationLists()) {
        auto groups = readIniFile(list);
        for (const char* group : { "Default Applications", "Added Associations" }) {
            if (!groups.contains(group))
                continue;
            for (auto& [key, ids] : groups.at(group))
                if (base::asciiLowercase(key) == type)
                    for (auto id : base::nonEmptyPieces(ids, ';'))
                        if (usable(std::string(id)))
                            return true;
        }
        if (groups.contains("Removed Associations"))
            for (auto& [key, ids] : groups.at("Removed Associations"))
                if (base::asciiLowercase(key) == type)
                    for (auto id : base::nonEmptyPieces(ids, ';'))
                        removed.emplace(id);
    }

    for (auto& [id, path] : entries) {
        // Tested before readEntry, which spares opening a file whose types would not count.
        if (removed.contains(id))
            continue;
        auto entry = readEntry(path);
        if (entry.usable && std::find(entry.mimeTypes.begin(), entry.mimeTypes.end(), type) != entry.mimeTypes.end())
            return true;
    }
    return false;
}

}
