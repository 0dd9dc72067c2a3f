// The app's font names and the installed faces that draw them, from resources/fonts/fontmap.json.
#include "platform/gfx/FontMap.h"

#include "platform/base/Bundle.h"
#include "platform/base/Log.h"
#include "platform/gfx/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gfx {

namespace {

constexpr const char* fallbackPattern = "Roboto";

std::string familyFromName(std::string_view name)
{
    auto dash = name.find('-');
    return std::string(dash == std::string_view::npos ? name : name.substr(0, dash));
}

std::string patternString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

// The first installed face whose `object` (PostScript name or family) is
// `name`, as a pattern that selects exactly that face.
std::optional<FontMap::Entry> installedFace(const char* object, std::string_view name)
{
    std::string key(name);
    FcPattern* query = FcPatternCreate();
    FcPatternAddString(query, object, reinterpret_cast<const FcChar8*>(key.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(nullptr, query, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(query);
    if (!set)
        return std::nullopt;
    std::optional<FontMap::Entry> entry;
    // A family lookup prefers the regular face of the family.
    FcPattern* best = nullptr;
    int bestScore = 1 << 30;
    for (int i = 0; i < set->nfont; ++i) {
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
        int score = std::abs(weight - FC_WEIGHT_REGULAR) + slant;
        if (score < bestScore) {
            bestScore = score;
            best = set->fonts[i];
        }
    }
    if (best) {
        FcPattern* exact = FcPatternCreate();
        std::string family = patternString(best, FC_FAMILY);
        FcPatternAddString(exact, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        for (const char* number : { FC_WEIGHT, FC_SLANT, FC_WIDTH }) {
            int value = 0;
            if (FcPatternGetInteger(best, number, 0, &value) == FcResultMatch)
                FcPatternAddInteger(exact, number, value);
        }
        FcChar8* unparsed = FcNameUnparse(exact);
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(best, FC_SPACING, 0, &spacing);
        entry = FontMap::Entry {
            std::string(name),
            std::string(object == std::string_view(FC_FAMILY) ? name : std::string_view(family)),
            unparsed ? reinterpret_cast<const char*>(unparsed) : family,
            spacing == FC_MONO ? FontStyleClass::Monospace : FontStyleClass::Sans,
        };
        FcStrFree(unparsed);
        FcPatternDestroy(exact);
    }
    FcFontSetDestroy(set);
    return entry;
}

}

FontMap::FontMap() = default;

FontMap& FontMap::shared()
{
    static FontMap map;
    return map;
}

void FontMap::reset()
{
    auto& map = shared();
    std::lock_guard lock(map.m_mutex);
    map.m_loaded = false;
    map.m_defaultName = ".SFUI-Regular";
    map.m_entries.clear();
    map.m_faces.clear();
    map.m_fallbacks.clear();
    map.m_unknown.clear();
    map.m_reported.clear();
}

std::optional<std::filesystem::path> FontMap::locateMapFile()
{
    for (auto& folder : base::Bundle::main().resourceDirectories()) {
        auto file = folder / "fonts" / "fontmap.json";
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error))
            return file;
    }
    return std::nullopt;
}

bool FontMap::load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!in || !loadJson(text.str(), &error)) {
        base::log("Font map " + file.string() + " could not be read: " + (error.empty() ? "no such file" : error));
        return false;
    }
    addFontFilesBeside(file);
    return true;
}

bool FontMap::loadJson(std::string_view json, std::string* error)
{
    auto document = nlohmann::json::parse(json, nullptr, false);
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    if (document.is_discarded() || !document.is_object())
        return fail("not a JSON object");
    auto faces = document.find("faces");
    if (faces == document.end() || !faces->is_object())
        return fail("no \"faces\" object");
    std::map<std::string, Entry, std::less<>> entries;
    for (auto& [name, value] : faces->items()) {
        if (!value.is_object() || !value.contains("pattern") || !value["pattern"].is_string())
            return fail("face \"" + name + "\" has no pattern");
        Entry entry { name, familyFromName(name), value["pattern"].get<std::string>(), FontStyleClass::Sans };
        if (auto family = value.find("family"); family != value.end() && family->is_string())
            entry.family = family->get<std::string>();
        if (auto styleClass = value.find("class"); styleClass != value.end()) {
            auto parsed = styleClass->is_string() ? fontStyleClassFromName(styleClass->get<std::string>()) : std::nullopt;
            if (!parsed)
                return fail("face \"" + name + "\" has an unknown class");
            entry.styleClass = *parsed;
        }
        entries.emplace(name, std::move(entry));
    }
    std::lock_guard lock(m_mutex);
    m_entries = std::move(entries);
    if (auto defaultName = document.find("default"); defaultName != document.end() && defaultName->is_string())
        m_defaultName = defaultName->get<std::string>();
    m_faces.clear();
    m_fallbacks.clear();
    m_unknown.clear();
    m_loaded = true;
    return true;
}

void FontMap::addFontFilesBeside(const std::filesystem::path& mapFile)
{
    std::error_code error;
    auto folder = mapFile.parent_path();
    for (auto& item : std::filesystem::directory_iterator(folder, error)) {
        auto extension = item.path().extension().string();
        if (extension == ".ttf" || extension == ".otf") {
            FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8*>(folder.c_str()));
            return;
        }
    }
}

void FontMap::loadDefaultLocked()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (auto file = locateMapFile()) {
        load(*file);
        m_loaded = true;
    } else {
        base::log("Font map \"fonts/fontmap.json\" not found; fonts resolve by installed names only");
    }
}

std::optional<FontMap::Entry> FontMap::entry(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    const_cast<FontMap*>(this)->loadDefaultLocked();
    auto found = m_entries.find(name);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

std::vector<FontMap::Entry> FontMap::entries() const
{
    std::lock_guard lock(m_mutex);
    const_cast<FontMap*>(this)->loadDefaultLocked();
    std::vector<Entry> result;
    result.reserve(m_entries.size());
    for (auto& [name, entry] : m_entries)
        result.push_back(entry);
    return result;
}

std::shared_ptr<const FontFace> FontMap::resolve(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    loadDefaultLocked();
    return resolveLocked(name);
}

std::shared_ptr<const FontFace> FontMap::resolveLocked(std::string_view name)
{
    if (auto found = m_faces.find(name); found != m_faces.end())
        return found->second;
    if (name.empty() || m_unknown.contains(name))
        return nullptr;
    std::optional<Entry> entry;
    if (auto mapped = m_entries.find(name); mapped != m_entries.end())
        entry = mapped->second;
    else if (!(entry = installedFace(FC_POSTSCRIPT_NAME, name)))
        entry = installedFace(FC_FAMILY, name);
    if (!entry) {
        m_unknown.emplace(name);
        return nullptr;
    }
    auto face = std::make_shared<const FontFace>(entry->name, entry->family, entry->styleClass, entry->pattern, true);
    if (!face->isInstalled()) {
        reportOnceLocked("face:" + entry->name,
            "Font \"" + entry->name + "\": face \"" + face->requestedFamily() + "\" is not installed; drawing it with \""
                + face->match().family + "\"");
    }
    m_faces.emplace(std::string(name), face);
    return face;
}

std::shared_ptr<const FontFace> FontMap::defaultFace()
{
    std::lock_guard lock(m_mutex);
    loadDefaultLocked();
    return defaultFaceLocked();
}

std::shared_ptr<const FontFace> FontMap::defaultFaceLocked()
{
    if (auto face = resolveLocked(m_defaultName))
        return face;
    // Without a map the default is still a known face.
    auto face = std::make_shared<const FontFace>(m_defaultName, ".SF UI Text", FontStyleClass::Sans, fallbackPattern, true);
    m_faces.emplace(m_defaultName, face);
    return face;
}

std::shared_ptr<const FontFace> FontMap::resolveOrDefault(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    loadDefaultLocked();
    if (auto face = resolveLocked(name))
        return face;
    std::string key = "fallback:" + std::string(name);
    if (auto found = m_fallbacks.find(name); found != m_fallbacks.end())
        return found->second;
    auto defaultFace = defaultFaceLocked();
    reportOnceLocked(key, "Font \"" + std::string(name) + "\" not found; using the default font \"" + m_defaultName + "\"");
    auto face = std::make_shared<const FontFace>(defaultFace->name(), defaultFace->familyName(), defaultFace->styleClass(),
        defaultFace->pattern(), false);
    m_fallbacks.emplace(std::string(name), face);
    return face;
}

void FontMap::reportOnceLocked(const std::string& key, const std::string& line)
{
    if (m_reported.insert(key).second)
        base::log(line);
}

}
