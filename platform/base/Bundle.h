#pragma once

#include "platform/base/Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The program's resources. A resource is looked up, in order, in
// $ORNIVEL_RESOURCE_DIR, the share/ornivel folder beside an installed program
// (<prefix>/bin/../share/ornivel, wherever it was installed), the build's
// resource folder (generated artwork), the source tree's resources/ folder and
// the share/ornivel folder of the configured install prefix; the first folder
// holding the file wins.
class Bundle {
public:
    static Bundle& main();
    // Forgets cached info and strings tables (tests change the environment).
    static void resetMain();

    // Path of "<name>.<type>" (type may be empty, or already part of the name),
    // optionally inside a subdirectory of the resource folders.
    std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type = {},
        std::string_view subdirectory = {}) const;
    std::optional<Data> dataForResource(std::string_view name, std::string_view type = {},
        std::string_view subdirectory = {}) const;
    // Every resource with the given extension in a subdirectory (or the top), by name.
    std::vector<std::filesystem::path> pathsForResources(std::string_view type, std::string_view subdirectory = {}) const;

    // The resource folders searched, in order (those that exist).
    std::vector<std::filesystem::path> resourceDirectories() const;

    // Info values: "CFBundleShortVersionString", "CFBundleVersion",
    // "CFBundleIdentifier", "CFBundleName", "CFBundleDisplayName", plus what
    // the resource "Info.plist" holds (it overrides the built-in ones).
    Value objectForInfoDictionaryKey(std::string_view key) const;
    Dictionary infoDictionary() const;
    std::string bundleIdentifier() const;
    std::string version() const;

    // The localized text for an English key from "<table>.strings" (default
    // table "Localizable"); the key itself when no table has it.
    std::string localizedString(std::string_view key, std::string_view value = {}, std::string_view table = {}) const;

private:
    Bundle() = default;
    struct Cache;
    std::shared_ptr<Cache> cache() const;

    mutable std::shared_ptr<Cache> m_cache;
};

// Localized text for English `text` from the main bundle's strings table.
std::string localized(std::string_view text, std::string_view table = {});

}
