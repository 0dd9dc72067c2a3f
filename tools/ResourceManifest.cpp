// Reads resources/manifest.txt: each resource's kind, file and pixel size.
#include "tools/ResourceManifest.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tools {

std::vector<ResourceEntry> readResourceManifest(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read resource manifest " + path.string());
    std::vector<ResourceEntry> entries;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before the skip below, so blank and comment lines are included and the number in
        // an error matches the line in the file.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        // Four tokens are the least a line can hold: kind, one word of name, width and height. The
        // check also keeps the indexing from the end in range.
        if (tokens.size() < 4)
            throw std::runtime_error("malformed manifest line " + std::to_string(lineNumber) + ": " + line);
        ResourceEntry entry;
        // For "icon my dir/a.png 64 32" the loop below joins tokens 1 and 2 into "my dir/a.png"; a
        // run of spaces inside a name comes back as one.
        entry.kind = tokens.front();
        // The file name is everything between the kind and the size, so folder
        // names with spaces survive.
        for (size_t i = 1; i + 2 < tokens.size(); ++i)
            entry.file += (i > 1 ? " " : "") + tokens[i];
        try {
            // stoi throws for text that is no number and for a value too large for int; the catch
            // adds the line number to either.
            entry.width = std::stoi(tokens[tokens.size() - 2]);
            entry.height = std::stoi(tokens.back());
        } catch (const std::exception&) {
            throw std::runtime_error("bad size on manifest line " + std::to_string(lineNumber) + ": " + line);
        }
        if (entry.width <= 0 || entry.height <= 0)
            throw std::runtime_error("bad size on manifest line " + std::to_string(lineNumber) + ": " + line);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}
