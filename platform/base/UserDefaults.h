#pragma once

#include "platform/base/Value.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The user's settings, kept as one binary property list
// ($XDG_CONFIG_HOME/ornivel/Defaults.plist). Values read through the typed
// getters convert as NSUserDefaults converts them; a missing key gives the
// registered default, else zero / false / empty. Safe to use from any thread.
//
// The file is read on first use. A file that can't be parsed, or whose root is
// not a dictionary, is renamed aside ("Defaults.plist.corrupt-<n>") and the
// defaults start empty. Every change is written back atomically at once.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Drops the shared instance; the next standard() reads the file again.
    // Tests use it to stand for a restart.
    static void resetStandard();

    // An instance over its own file, for tests and tools.
    explicit UserDefaults(std::filesystem::path file);

    bool boolForKey(std::string_view key) const;
    int64_t integerForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    // The string, or empty when missing or not a string (a number is converted).
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<Data> dataForKey(std::string_view key) const;
    std::optional<Dictionary> dictionaryForKey(std::string_view key) const;
    std::optional<Array> arrayForKey(std::string_view key) const;
    // The stored value, else the registered default, else null.
    Value objectForKey(std::string_view key) const;
    bool hasKey(std::string_view key) const { return !objectForKey(key).isNull(); }

    void setBool(bool, std::string_view key);
    void setInteger(int64_t, std::string_view key);
    void setFloat(float, std::string_view key);
    void setDouble(double, std::string_view key);
    void setString(std::string, std::string_view key);
    // Setting null (or an object, which a property list can't hold) removes the key.
    void setObject(Value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Values answered for keys that have none stored; never written to the file.
    void registerDefaults(const Dictionary&);

    // Writes the file; changes are already written as they are made, so this
    // only reports whether the last write worked.
    bool synchronize();

    // Called when saving starts failing (a folder turned read-only, a full
    // disk), not at every later failure; on the thread that made the change,
    // with the settings unlocked. The program says so in its window.
    void setWriteFailureHandler(std::function<void()>);

    const std::filesystem::path& file() const { return m_file; }
    // Where standard() keeps its file.
    static std::filesystem::path standardFile();

private:
    void loadLocked();
    bool saveLocked();
    // Saves, unlocks, and tells the handler when saving has just started failing.
    bool saveAndUnlock(std::unique_lock<std::mutex>&);

    mutable std::mutex m_mutex;
    std::filesystem::path m_file;
    Dictionary m_values;
    Dictionary m_registered;
    bool m_lastWriteFailed { false };
    std::function<void()> m_writeFailureHandler;
};

}
