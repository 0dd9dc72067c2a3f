// The program's resources: the folders they are looked up in, their paths, info dictionary and localized strings.
#include "platform/base/Bundle.h"

#include "platform/BuildConfig.h"
#include "platform/base/FileManager.h"
#include "platform/base/PropertyList.h"
#include "platform/base/StringsTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unistd.h>

namespace base {

namespace fs = std::filesystem;

// Filled on first use, with its own mutex guarding both fields. Readers hold it through a
// shared_ptr, so resetMain() can drop it while one of them is still using it.
struct Bundle::Cache {
    std::mutex mutex;
    std::optional<Dictionary> info;
    std::map<std::string, Dictionary, std::less<>> tables;
};

namespace {

// The mutex guards the bundle pointer and also the bundle's m_cache pointer, which cache() and
// resetMain() touch under it. The contents of the cache have their own lock.
struct MainSlot {
    std::mutex mutex;
    std::unique_ptr<Bundle> bundle;
};

MainSlot& mainSlot()
{
    static MainSlot slot;
    return slot;
}

// Adds the dot and the extension only where they are missing: "Info" with "plist", "Info" with
// ".plist" and "Info.plist" with "plist" all give "Info.plist".
std::string fileName(std::string_view name, std::string_view type)
{
    std::string file(name);
    if (!type.empty()) {
        std::string suffix = type.front() == '.' ? std::string(type) : "." + std::string(type);
        if (!file.ends_with(suffix))
            file += suffix;
    }
    return file;
}

// The share/ornivel folder beside an installed program (<prefix>/bin/ornivel).
std::optional<fs::path> relocatedResourceDir()
{
    std::error_code error;
    auto program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return std::nullopt;
    // Going up twice drops the program's name and its folder: /opt/x/bin/ornivel gives
    // /opt/x/share/ornivel.
    return program.parent_path().parent_path() / "share" / "ornivel";
}

// Languages to look in, most preferred first, always ending with English.
std::vector<std::string> languages()
{
    std::vector<std::string> result;
    // The first variable that is set, not empty and neither "C" nor "POSIX" decides, and the rest
    // are not read. Its first two characters are the language, so LANG=de_DE.UTF-8 gives {"de",
    // "en"}.
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value && std::string_view(value) != "C" && std::string_view(value) != "POSIX") {
            std::string language(value, std::min<size_t>(2, std::strlen(value)));
            // English is appended below in any case, so adding it here would list it twice.
            if (language != "en")
                result.push_back(language);
            break;
        }
    }
    result.push_back("en");
    return result;
}

}

Bundle& Bundle::main()
{
    auto& slot = mainSlot();
    std::lock_guard lock(slot.mutex);
    // The constructor is private, so std::make_unique could not call it.
    if (!slot.bundle)
        slot.bundle = std::unique_ptr<Bundle>(new Bundle());
    return *slot.bundle;
}

// Drops only the cache and keeps the Bundle, so references handed out by main() stay valid. The
// next lookup builds a new cache.
void Bundle::resetMain()
{
    auto& slot = mainSlot();
    std::lock_guard lock(slot.mutex);
    if (slot.bundle)
        slot.bundle->m_cache.reset();
}

// Returns a shared owner and releases the slot lock before the caller locks the cache's own mutex,
// so the two locks are not held together here.
std::shared_ptr<Bundle::Cache> Bundle::cache() const
{
    auto& slot = mainSlot();
    std::lock_guard lock(slot.mutex);
    if (!m_cache)
        m_cache = std::make_shared<Cache>();
    return m_cache;
}

// Reads the environment and the disk on each call, so a changed override folder counts at once for
// paths, while cached info and strings tables need resetMain().
std::vector<fs::path> Bundle::resourceDirectories() const
{
    std::vector<fs::path> candidates;
    if (const char* overrideDir = std::getenv("ORNIVEL_RESOURCE_DIR"); overrideDir && *overrideDir)
        candidates.emplace_back(overrideDir);
    // An installed program reads its own installed resources, not those of
    // the tree it was built in.
    if (auto relocated = relocatedResourceDir())
        candidates.push_back(*relocated);
    candidates.emplace_back(buildconfig::kBuildResourceDir);
    candidates.emplace_back(buildconfig::kSourceResourceDir);
    candidates.emplace_back(buildconfig::kInstalledResourceDir);
    std::vector<fs::path> existing;
    std::error_code error;
    for (auto& candidate : candidates) {
        // The error_code form makes an unreadable candidate count as absent instead of throwing.
        // Duplicates are found by comparing path text, so two spellings of one folder would both
        // stay.
        if (fs::is_directory(candidate, error) && std::find(existing.begin(), existing.end(), candidate) == existing.end())
            existing.push_back(candidate);
    }
    return existing;
}

std::optional<fs::path> Bundle::pathForResource(std::string_view name, std::string_view type, std::string_view subdirectory) const
{
    if (name.empty())
        return std::nullopt;
    auto file = fileName(name, type);
    std::error_code error;
    for (auto& folder : resourceDirectories()) {
        auto path = subdirectory.empty() ? folder / file : folder / subdirectory / file;
        if (fs::is_regular_file(path, error))
            return path;
    }
    return std::nullopt;
}

std::optional<Data> Bundle::dataForResource(std::string_view name, std::string_view type, std::string_view subdirectory) const
{
    auto path = pathForResource(name, type, subdirectory);
    if (!path)
        return std::nullopt;
    // The path is already settled here, so a file that can't be read gives nothing, even if a
    // later folder holds one of the same name.
    auto data = FileManager::defaultManager().contentsOfFile(*path);
    if (!data)
        return std::nullopt;
    return std::move(*data);
}

std::vector<fs::path> Bundle::pathsForResources(std::string_view type, std::string_view subdirectory) const
{
    // The dot keeps "strings" from matching a file called "mystrings". An empty type gives an
    // empty suffix, which matches every regular file.
    std::string suffix = type.empty() || type.front() == '.' ? std::string(type) : "." + std::string(type);
    // Keyed by file name for two reasons: emplace keeps the entry already there, so an earlier
    // folder's "a.png" hides a later one's, and the result comes out sorted by name.
    std::map<std::string, fs::path> byName;
    std::error_code error;
    for (auto& folder : resourceDirectories()) {
        auto dir = subdirectory.empty() ? folder : folder / subdirectory;
        // A folder without the subdirectory sets error, which ends this loop before its first step
        // and leaves the other folders to be read.
        for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
            auto name = it->path().filename().string();
            if (it->is_regular_file(error) && name.ends_with(suffix))
                byName.emplace(name, it->path());
        }
        error.clear();
    }
    std::vector<fs::path> paths;
    for (auto& [name, path] : byName)
        paths.push_back(path);
    return paths;
}

// Returns a copy, so the caller can use it after the lock is gone.
Dictionary Bundle::infoDictionary() const
{
    auto state = cache();
    // Held while the dictionary is built, so threads arriving together load it once. The mutex
    // isn't recursive: nothing called below may come back to infoDictionary() or
    // localizedString().
    std::lock_guard lock(state->mutex);
    if (!state->info) {
        Dictionary info {
            { "CFBundleIdentifier", "org.ornivel.Ornivel" },
            { "CFBundleName", "Ornivel" },
            { "CFBundleDisplayName", "Ornivel" },
            { "CFBundleShortVersionString", buildconfig::kVersion },
            { "CFBundleVersion", buildconfig::kVersion },
        };
        // Applied after the built-in values so that its entries replace them. A missing, malformed
        // or non-dictionary plist leaves the built-ins as they are.
        if (auto data = dataForResource("Info", "plist")) {
            if (auto parsed = PropertyList::parse(*data); parsed && parsed->isDictionary()) {
                for (auto& entry : *parsed->dictionary())
                    info.set(entry.key, entry.value);
            }
        }
        state->info = std::move(info);
    }
    return *state->info;
}

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const
{
    return infoDictionary()[key];
}

std::string Bundle::bundleIdentifier() const
{
    return objectForInfoDictionaryKey("CFBundleIdentifier").stringValue();
}

std::string Bundle::version() const
{
    return objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
}

// The first lookup in a table merges its files for all languages and caches the result, even an
// empty one, so a table that doesn't exist isn't searched for again until resetMain().
std::string Bundle::localizedString(std::string_view key, std::string_view value, std::string_view table) const
{
    std::string tableName = table.empty() ? "Localizable" : std::string(table);
    auto state = cache();
    std::lock_guard lock(state->mutex);
    auto it = state->tables.find(tableName);
    if (it == state->tables.end()) {
        Dictionary merged;
        // Less preferred languages first, so preferred entries overwrite them.
        auto order = languages();
        // For {"de", "en"} the order is the top-level file, en.lproj, then de.lproj, so a key
        // missing in German keeps its English text.
        for (auto language = order.rbegin(); language != order.rend(); ++language) {
            for (auto subdirectory : { std::string(), *language + ".lproj" }) {
                // The top-level file is read only on the English pass, which comes first; reading
                // it again on a later pass would put its text back over that of en.lproj.
                if (!subdirectory.empty() || *language == "en") {
                    // This takes the file from the first folder that has it, so a table in the
                    // override folder replaces the same file elsewhere instead of merging with it.
                    if (auto data = dataForResource(tableName, "strings", subdirectory)) {
                        if (auto parsed = parseStringsTable(*data)) {
                            for (auto& entry : *parsed)
                                merged.set(entry.key, entry.value);
                        }
                    }
                }
            }
        }
        it = state->tables.emplace(tableName, std::move(merged)).first;
    }
    // An entry that isn't a string is treated like a missing one.
    if (auto* text = it->second[key].string())
        return *text;
    return value.empty() ? std::string(key) : std::string(value);
}

// Passes no fallback value, so text without a translation comes back unchanged.
std::string localized(std::string_view text, std::string_view table)
{
    return Bundle::main().localizedString(text, {}, table);
}

}
