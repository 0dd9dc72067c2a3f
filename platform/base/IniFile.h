// Desktop-style ini files ("[Group]" lines, then "Key=Value" lines), as
// desktop entries and mimeapps.list are written.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace base {

using IniGroup = std::map<std::string, std::string>;
using IniFile = std::map<std::string, IniGroup>;

// The groups of `text`. Comments ("#"), blank lines, lines before the first
// group and lines without "=" are left out; of a key given twice in a group
// the first counts. Spaces around the "=" are not part of key or value.
IniFile parseIniText(std::string_view text);

// The groups of the file at `path`; none when it is missing or no regular
// file, or when it is larger than any such file is (1 MB).
IniFile readIniFile(const std::filesystem::path& path);

}
