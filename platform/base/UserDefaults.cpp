// The user's settings in one binary property list, with typed getters and saving.
#include "platform/base/UserDefaults.h"

#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/PropertyList.h"

#include <cerrno>
#include <system_error>

#include <unistd.h>

namespace base {

namespace {

// Whether a read failed only because the file's mode does not let this user
// read it: the file is whole, just closed to us.
bool isPermissionDenied(const Error& error)
{
    auto* underlying = error.userInfo().find("NSUnderlyingError");
    auto* cause = underlying ? underlying->dictionary() : nullptr;
    auto* code = cause ? cause->find("code") : nullptr;
    return code && (code->integerValue() == EACCES || code->integerValue() == EPERM);
}

// Where the settings are written: through a link to the file it points to,
// so that the link (kept, say, with the user's other dotfiles) stays.
std::filesystem::path writeTarget(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_symlink(file, error))
        return file;
    auto target = std::filesystem::weakly_canonical(file, error);
    return error ? file : target;
}

// A file that exists but cannot be read is not replaced: it may hold the
// user's settings, which only its mode keeps from us.
bool existsButIsUnreadable(const std::filesystem::path& file)
{
    return ::access(file.c_str(), F_OK) == 0 && ::access(file.c_str(), R_OK) != 0;
}

struct StandardSlot {
    std::mutex mutex;
    std::unique_ptr<UserDefaults> defaults;
};

StandardSlot& standardSlot()
{
    static StandardSlot slot;
    return slot;
}

}

UserDefaults& UserDefaults::standard()
{
    auto& slot = standardSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.defaults)
        slot.defaults = std::make_unique<UserDefaults>(standardFile());
    return *slot.defaults;
}

void UserDefaults::resetStandard()
{
    auto& slot = standardSlot();
    std::lock_guard lock(slot.mutex);
    slot.defaults.reset();
}

std::filesystem::path UserDefaults::standardFile()
{
    return FileManager::defaultManager().configDirectory() / "Defaults.plist";
}

UserDefaults::UserDefaults(std::filesystem::path file)
    : m_file(std::move(file))
{
    std::lock_guard lock(m_mutex);
    loadLocked();
}

void UserDefaults::loadLocked()
{
    auto& files = FileManager::defaultManager();
    if (!files.fileExists(m_file))
        return;
    // A settings file is small; anything larger, or not a regular file (a
    // FIFO, a device), is as unreadable as a damaged one.
    auto data = files.contentsOfFile(m_file, FileReadLimits::record());
    if (!data)
        base::log("UserDefaults: can't read " + m_file.string() + ": " + data.error().localizedDescription());
    if (!data && isPermissionDenied(data.error())) {
        // Not damaged: it stays where it is, and is not written over.
        base::log("UserDefaults: keeping " + m_file.filename().string() + " as it is; settings changed now are not saved");
        return;
    }
    auto parsed = data ? PropertyList::parse(*data) : Result<Value>(data.error());
    if (parsed && parsed->isDictionary()) {
        m_values = std::move(*parsed->dictionary());
        return;
    }
    // Keep the unreadable file for inspection and start empty, so one bad
    // write never keeps the program from starting or saving again.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        auto aside = m_file;
        aside += ".corrupt-" + std::to_string(attempt);
        if (files.fileExists(aside))
            continue;
        auto moved = files.moveItem(m_file, aside);
        base::log("UserDefaults: " + m_file.filename().string() + " is unreadable; "
            + (moved ? "moved aside to " + aside.filename().string() : "left in place") + " and starting empty");
        break;
    }
}

bool UserDefaults::saveLocked()
{
    auto data = PropertyList::serialize(Value(m_values), PropertyList::Format::Binary);
    auto target = writeTarget(m_file);
    std::string failure;
    if (!data) {
        failure = data.error().localizedDescription();
    } else if (existsButIsUnreadable(target)) {
        failure = "it cannot be read, and writing would replace it";
    } else {
        auto& files = FileManager::defaultManager();
        if (target.has_parent_path())
            (void)files.createDirectory(target.parent_path());
        if (auto written = files.writeData(*data, target, true); !written)
            failure = written.error().localizedDescription();
    }
    // Said once when saving starts failing (a read-only folder, a full
    // disk), not at every change.
    if (!failure.empty() && !m_lastWriteFailed)
        base::log("UserDefaults: can't save the settings to " + target.string() + ": " + failure);
    m_lastWriteFailed = !failure.empty();
    return failure.empty();
}

Value UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    if (auto* value = m_values.find(key))
        return *value;
    if (auto* value = m_registered.find(key))
        return *value;
    return {};
}

bool UserDefaults::boolForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    if (auto* text = value.string())
        return *text == "YES" || *text == "true" || *text == "1";
    return value.boolValue();
}

int64_t UserDefaults::integerForKey(std::string_view key) const
{
    return objectForKey(key).integerValue();
}

float UserDefaults::floatForKey(std::string_view key) const
{
    return objectForKey(key).floatValue();
}

double UserDefaults::doubleForKey(std::string_view key) const
{
    return objectForKey(key).doubleValue();
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    if (auto* text = value.string())
        return *text;
    if (value.isInteger())
        return std::to_string(value.integerValue());
    return std::nullopt;
}

std::optional<Data> UserDefaults::dataForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    if (auto* data = value.data())
        return *data;
    return std::nullopt;
}

std::optional<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    if (auto* map = value.dictionary())
        return *map;
    return std::nullopt;
}

std::optional<Array> UserDefaults::arrayForKey(std::string_view key) const
{
    auto value = objectForKey(key);
    if (auto* items = value.array())
        return *items;
    return std::nullopt;
}

void UserDefaults::setBool(bool value, std::string_view key)
{
    setObject(value, key);
}

void UserDefaults::setInteger(int64_t value, std::string_view key)
{
    setObject(value, key);
}

void UserDefaults::setFloat(float value, std::string_view key)
{
    setObject(value, key);
}

void UserDefaults::setDouble(double value, std::string_view key)
{
    setObject(value, key);
}

void UserDefaults::setString(std::string value, std::string_view key)
{
    setObject(std::move(value), key);
}

bool UserDefaults::saveAndUnlock(std::unique_lock<std::mutex>& lock)
{
    bool failedBefore = m_lastWriteFailed;
    bool saved = saveLocked();
    auto handler = !saved && !failedBefore ? m_writeFailureHandler : nullptr;
    lock.unlock();
    if (handler)
        handler();
    return saved;
}

void UserDefaults::setWriteFailureHandler(std::function<void()> handler)
{
    std::lock_guard lock(m_mutex);
    m_writeFailureHandler = std::move(handler);
}

void UserDefaults::setObject(Value value, std::string_view key)
{
    std::unique_lock lock(m_mutex);
    // A value a property list can't hold would make the whole file unwritable.
    if (value.isNull() || !PropertyList::serialize(value).ok())
        m_values.remove(key);
    else
        m_values.set(std::string(key), std::move(value));
    saveAndUnlock(lock);
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    std::unique_lock lock(m_mutex);
    if (m_values.remove(key))
        saveAndUnlock(lock);
}

void UserDefaults::registerDefaults(const Dictionary& defaults)
{
    std::lock_guard lock(m_mutex);
    for (auto& entry : defaults)
        m_registered.set(entry.key, entry.value);
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(m_mutex);
    if (m_lastWriteFailed)
        return saveLocked();
    return true;
}

}
