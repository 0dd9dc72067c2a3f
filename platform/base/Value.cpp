// One value of a property list, keyed archive, user defaults or JSON, and the ordered dictionary.
#include "platform/base/Value.h"

#include "platform/base/Coding.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace base {

Dictionary::Dictionary() = default;
Dictionary::~Dictionary() = default;
Dictionary::Dictionary(const Dictionary&) = default;
Dictionary::Dictionary(Dictionary&&) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary&) = default;
Dictionary& Dictionary::operator=(Dictionary&&) noexcept = default;

Dictionary::Dictionary(std::initializer_list<Entry> entries)
{
    // Goes through set(), so a repeated key keeps its first position and takes its last value.
    for (auto& entry : entries)
        set(entry.key, entry.value);
}

// Gives the same result as calling set() for each entry, but finds repeats through a hash index
// instead of scanning the entries each time.
Dictionary Dictionary::fromEntries(std::vector<Entry> entries)
{
    Dictionary result;
    result.m_entries.reserve(entries.size());
    // Views into the result's keys, which stay put: the room is reserved.
    std::unordered_map<std::string_view, size_t> positions;
    positions.reserve(entries.size());
    for (auto& entry : entries) {
        if (auto known = positions.find(entry.key); known != positions.end()) {
            // The later value wins in the earlier place: a=1, b=2, a=3 becomes a=3, b=2.
            result.m_entries[known->second].value = std::move(entry.value);
            continue;
        }
        result.m_entries.push_back(std::move(entry));
        // The view must be of the stored key, since `entry` has just been moved from.
        positions.emplace(result.m_entries.back().key, result.m_entries.size() - 1);
    }
    return result;
}

const Value* Dictionary::find(std::string_view key) const
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.key == key; });
    // The pointer leads into the entry vector, so adding or removing entries can leave it
    // dangling.
    return it == m_entries.end() ? nullptr : &it->value;
}

Value* Dictionary::find(std::string_view key)
{
    return const_cast<Value*>(std::as_const(*this).find(key));
}

bool Dictionary::contains(std::string_view key) const
{
    return find(key) != nullptr;
}

const Value& Dictionary::operator[](std::string_view key) const
{
    auto* value = find(key);
    // A missing key gives the shared null value, so the reference is valid either way.
    return value ? *value : Value::null();
}

void Dictionary::set(std::string key, Value value)
{
    // An existing key is overwritten where it stands, which keeps keys unique and their order
    // unchanged.
    if (auto* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.push_back({ std::move(key), std::move(value) });
}

bool Dictionary::remove(std::string_view key)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.key == key; });
    if (it == m_entries.end())
        return false;
    // Later entries move down one place, so the order of the rest is kept.
    m_entries.erase(it);
    return true;
}

void Dictionary::clear()
{
    m_entries.clear();
}

size_t Dictionary::size() const
{
    return m_entries.size();
}

bool Dictionary::empty() const
{
    return m_entries.empty();
}

std::vector<std::string> Dictionary::keys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (auto& entry : m_entries)
        keys.push_back(entry.key);
    return keys;
}

std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const
{
    return m_entries.begin();
}

std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const
{
    return m_entries.end();
}

bool Dictionary::operator==(const Dictionary& other) const
{
    // Order doesn't count. As keys are unique, equal sizes and a match for each entry here leave
    // no room for extra keys in the other.
    if (size() != other.size())
        return false;
    for (auto& entry : m_entries) {
        auto* value = other.find(entry.key);
        if (!value || !(*value == entry.value))
            return false;
    }
    return true;
}

Value::Value(std::shared_ptr<Coding> object)
{
    // A null pointer leaves the storage at its default instead of making an Object value with
    // nothing in it.
    if (object)
        m_storage = std::move(object);
}

// Bool counts as a number here, in line with integerValue() and doubleValue(), which read it as 1
// or 0.
bool Value::isNumber() const
{
    switch (kind()) {
    case Kind::Bool:
    case Kind::Integer:
    case Kind::Float:
    case Kind::Double:
        return true;
    default:
        return false;
    }
}

bool Value::boolValue(bool fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_storage);
    case Kind::Integer:
        return std::get<int64_t>(m_storage) != 0;
    case Kind::Float:
        return std::get<float>(m_storage) != 0;
    case Kind::Double:
        return std::get<double>(m_storage) != 0;
    default:
        // Strings are not parsed and also end here; UserDefaults::boolForKey checks for text such
        // as "YES" itself.
        return fallback;
    }
}

namespace {

// A real converted to an integer the way a checked cast does: NaN gives 0,
// out-of-range values saturate instead of being undefined behaviour.
int64_t saturatingInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // The literal rounds to 2^63 as a double, the first value too large for int64_t, so the
    // comparison has to include equality.
    if (value >= 9223372036854775807.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    // The cast drops the fraction toward zero: -2.7 gives -2.
    return static_cast<int64_t>(value);
}

}

int64_t Value::integerValue(int64_t fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_storage) ? 1 : 0;
    case Kind::Integer:
        return std::get<int64_t>(m_storage);
    case Kind::Float:
        return saturatingInteger(std::get<float>(m_storage));
    case Kind::Double:
        return saturatingInteger(std::get<double>(m_storage));
    default:
        return fallback;
    }
}

float Value::floatValue(float fallback) const
{
    // Shares the conversions of doubleValue(); the fallback passes through double and back
    // unchanged.
    return static_cast<float>(doubleValue(fallback));
}

double Value::doubleValue(double fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_storage) ? 1 : 0;
    case Kind::Integer:
        // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        return static_cast<double>(std::get<int64_t>(m_storage));
    case Kind::Float:
        return std::get<float>(m_storage);
    case Kind::Double:
        return std::get<double>(m_storage);
    default:
        return fallback;
    }
}

std::string Value::stringValue(std::string_view fallback) const
{
    // Numbers are not turned into text: any kind but String gives the fallback.
    if (auto* text = string())
        return *text;
    return std::string(fallback);
}

std::optional<Date> Value::date() const
{
    if (auto* date = std::get_if<Date>(&m_storage))
        return *date;
    return std::nullopt;
}

std::shared_ptr<Coding> Value::object() const
{
    // The caller gets a share in the object's ownership, or a null pointer for any other kind.
    if (auto* object = std::get_if<std::shared_ptr<Coding>>(&m_storage))
        return *object;
    return nullptr;
}

const Value& Value::operator[](std::string_view key) const
{
    // Lookups can be chained without checks: a missing key or a value that isn't a dictionary
    // gives null, which can be indexed again.
    if (auto* map = dictionary())
        return (*map)[key];
    return null();
}

bool Value::operator==(const Value& other) const
{
    // The kinds must match as well as the contents, so integer 1 differs from double 1.0. Objects
    // are equal only when they are the same instance, and a NaN is not equal even to itself.
    return m_storage == other.m_storage;
}

const Value& Value::null()
{
    // One instance lasts for the program, so lookups can return a reference to it for a missing
    // value.
    static const Value value;
    return value;
}

std::string_view Value::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Null:
        return "null";
    case Kind::Bool:
        return "bool";
    case Kind::Integer:
        return "integer";
    case Kind::Float:
        return "float";
    case Kind::Double:
        return "double";
    case Kind::String:
        return "string";
    case Kind::Data:
        return "data";
    case Kind::Date:
        return "date";
    case Kind::Array:
        return "array";
    case Kind::Dictionary:
        return "dictionary";
    case Kind::Object:
        return "object";
    }
    // Reached only by a number outside the enum; without a default case, compilers can warn about
    // a Kind that has no name here.
    return "unknown";
}

}
