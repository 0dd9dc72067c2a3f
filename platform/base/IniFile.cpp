// Desktop-style ini files, as desktop entries and mimeapps.list are written.
#include "platform/base/IniFile.h"

#include "platform/base/FileManager.h"

namespace base {

namespace {

constexpr uint64_t kMaximumIniFileSize = 1024 * 1024;

}

IniFile parseIniText(std::string_view text)
{
    IniFile groups;
    std::string current;
    // Each pass cuts one line off the front of `text`. A last line without a newline gives npos,
    // which takes the rest and ends the loop.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // With CRLF line ends the "\r" has to go first, or "[Group]\r" would not end in "]".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            current = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        // Only the first "=" splits, so "Exec=a=b" gives the key "Exec" and the value "a=b".
        size_t equals = line.find('=');
        if (equals == std::string_view::npos || current.empty())
            continue;
        std::string_view key = line.substr(0, equals), value = line.substr(equals + 1);
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        // emplace keeps the entry already there. The group itself is created here, so one without
        // any entry is absent from the result, and one opened twice is merged.
        groups[current].emplace(key, value);
    }
    return groups;
}

IniFile readIniFile(const std::filesystem::path& path)
{
    auto data = FileManager::defaultManager().contentsOfFile(path, { kMaximumIniFileSize, true });
    if (!data)
        return {};
    return parseIniText(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

}
