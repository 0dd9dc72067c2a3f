#pragma once

#include "platform/gfx/FontStyleClass.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class FontFace;

// The app's font names and the installed faces that draw them, read from
// resources/fonts/fontmap.json:
//
//   { "default": ".SFUI-Regular",
//     "faces": { "Verdana": { "pattern": "DejaVu Sans", "class": "sans" },
//                "AvenirNext-Medium": { "pattern": "Lato:weight=medium",
//                                       "class": "sans", "family": "Avenir Next" } } }
//
// "pattern" is a fontconfig pattern; "family" is the family name the font
// picker shows (by default the name up to its first "-"). Font files (.ttf,
// .otf) kept beside the map are added to fontconfig for this process.
//
// The documented singleton `shared()` loads the map from the resource
// folders on first use; tests may `reset()` it or `load()` their own.
class FontMap {
public:
    struct Entry {
        std::string name;
        std::string family;
        std::string pattern;
        FontStyleClass styleClass { FontStyleClass::Sans };
    };

    static FontMap& shared();
    // Forgets the loaded map, the resolved faces and the names reported.
    static void reset();

    // Replaces the entries with those of a map file; false (entries kept)
    // when it cannot be read, with the reason logged.
    bool load(const std::filesystem::path&);
    bool loadJson(std::string_view json, std::string* error = nullptr);

    std::optional<Entry> entry(std::string_view name) const;
    std::vector<Entry> entries() const;
    const std::string& defaultName() const { return m_defaultName; }

    // The face for a name: the map's entry, else an installed face with that
    // PostScript name, else one with that family name; null when none.
    std::shared_ptr<const FontFace> resolve(std::string_view name);
    // Never null: the resolved face, or the default face after reporting
    // the unknown name once.
    std::shared_ptr<const FontFace> resolveOrDefault(std::string_view name);
    std::shared_ptr<const FontFace> defaultFace();

    // Where the map is looked for: the program's resource folders, in the
    // bundle's order.
    static std::optional<std::filesystem::path> locateMapFile();

private:
    FontMap();
    void loadDefaultLocked();
    std::shared_ptr<const FontFace> resolveLocked(std::string_view name);
    std::shared_ptr<const FontFace> defaultFaceLocked();
    void reportOnceLocked(const std::string& key, const std::string& line);
    void addFontFilesBeside(const std::filesystem::path& mapFile);

    mutable std::recursive_mutex m_mutex;
    bool m_loaded { false };
    std::string m_defaultName { ".SFUI-Regular" };
    std::map<std::string, Entry, std::less<>> m_entries;
    std::map<std::string, std::shared_ptr<const FontFace>, std::less<>> m_faces;
    std::map<std::string, std::shared_ptr<const FontFace>, std::less<>> m_fallbacks;
    std::set<std::string, std::less<>> m_unknown;
    std::set<std::string, std::less<>> m_reported;
};

}
