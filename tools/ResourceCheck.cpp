// Finds manifest files the resource folder lacks and resource names in the code that no file answers.
#include "tools/ResourceCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace tools {

namespace fs = std::filesystem;

// Tests each entry's path under the folder as a regular file, so a directory of the same name
// still counts as missing. The error_code overload doesn't throw: a path that can't be examined is
// reported as missing too.
std::vector<std::string> missingResources(const std::vector<ResourceEntry>& entries, const fs::path& folder)
{
    std::vector<std::string> missing;
    for (const auto& entry : entries) {
        std::error_code error;
        if (!fs::is_regular_file(folder / entry.file, error))
            missing.push_back(entry.file);
    }
    return missing;
}

namespace {

// A lookup call whose first argument is a whole string literal, optionally
// followed by a literal type: the literal must end the argument.
const std::regex& lookupCall()
{
    // Compiled once, on the first call. Group 1 is the name and group 2 the optional type; the
    // closing [,)] rejects "front" + number, because a plus follows the literal. When the second
    // argument is not a literal, group 2 stays empty and the name is kept alone.
    static const std::regex pattern(
        R"re(\b(?:pathForResource|dataForResource|imageNamed|relevantImageNamed|animationNamed|Image::named|Animation::named)\s*\(\s*"([^"\\]+)"\s*(?:,\s*"([^"\\]*)"\s*)?[,)])re");
    return pattern;
}

// ("Shaders", "json") gives "Shaders.json", while ("trash.png", "png") stays as it is rather than
// gaining a second ".png".
std::string withType(const std::string& name, const std::string& type)
{
    if (type.empty() || name.ends_with("." + type))
        return name;
    return name + "." + type;
}

void scanFile(const fs::path& file, std::vector<ResourceReference>& references)
{
    // The file is matched as one string, since a call may break across lines. A file that can't be
    // opened reads as empty and adds no references.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), lookupCall()), end; it != end; ++it) {
        const auto& match = *it;
        const auto offset = size_t(match.position(0));
        // Lines count from 1: the newlines before the match, plus one.
        const int line = 1 + int(std::count(source.begin(), source.begin() + std::ptrdiff_t(offset), '\n'));
        references.push_back({ file, line, withType(match[1].str(), match[2].str()) });
    }
}

}

std::vector<ResourceReference> resourceReferences(const std::vector<fs::path>& folders)
{
    std::vector<ResourceReference> references;
    for (const auto& folder : folders) {
        std::error_code error;
        if (!fs::is_directory(folder, error))
            continue;
        std::vector<fs::path> files;
        for (const auto& item : fs::recursive_directory_iterator(folder, error)) {
            const auto extension = item.path().extension();
            if (item.is_regular_file() && (extension == ".cpp" || extension == ".h"))
                files.push_back(item.path());
        }
        // Directory iteration has no fixed order; sorting keeps the report the same from run to
        // run within each folder.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            scanFile(file, references);
    }
    return references;
}

std::set<std::string> knownResourceNames(const std::vector<ResourceEntry>& entries, const fs::path& sourceFolder)
{
    std::set<std::string> names;
    // "icons/trash.png" adds itself, "trash.png" and "trash". Only the last extension is dropped,
    // and generic_string keeps forward slashes on every platform.
    auto add = [&](const fs::path& relative) {
        names.insert(relative.generic_string());
        names.insert(relative.filename().string());
        names.insert(relative.stem().string());
    };
    for (const auto& entry : entries)
        add(entry.file);
    std::error_code error;
    if (fs::is_directory(sourceFolder, error))
        for (const auto& item : fs::recursive_directory_iterator(sourceFolder, error))
            if (item.is_regular_file())
                add(fs::relative(item.path(), sourceFolder));
    return names;
}

// Names are compared exactly, case included; order and repeats are kept, so every place that uses
// a name is listed.
std::vector<ResourceReference> unresolvedReferences(const std::vector<ResourceReference>& references, const std::set<std::string>& known)
{
    std::vector<ResourceReference> unresolved;
    for (const auto& reference : references)
        if (!known.contains(reference.name))
            unresolved.push_back(reference);
    return unresolved;
}

}
