#pragma once

#include "platform/base/Date.h"

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace base {

class Coding;
class Value;

using Data = std::vector<uint8_t>;
using Array = std::vector<Value>;

// String-keyed map that keeps insertion order, so property lists and JSON
// written from it come out in the order their writer set the keys.
class Dictionary {
public:
    struct Entry;

    Dictionary();
    Dictionary(std::initializer_list<Entry>);
    // Out of line: Entry holds a Value, which is not complete yet here.
    ~Dictionary();
    Dictionary(const Dictionary&);
    Dictionary(Dictionary&&) noexcept;
    Dictionary& operator=(const Dictionary&);
    Dictionary& operator=(Dictionary&&) noexcept;

    bool contains(std::string_view key) const;
    // The value under `key`, or a null value when absent.
    const Value& operator[](std::string_view key) const;
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // Replaces the value in place when the key exists, else appends it.
    void set(std::string key, Value);
    // As set() for each entry in turn, in one pass: a reader building a
    // dictionary of n keys from a file must not compare each with all before it.
    static Dictionary fromEntries(std::vector<Entry>);
    bool remove(std::string_view key);
    void clear();

    size_t size() const;
    bool empty() const;
    std::vector<std::string> keys() const;

    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

    // Equal when both hold the same keys with equal values, in any order.
    bool operator==(const Dictionary&) const;

private:
    std::vector<Entry> m_entries;
};

// One value of a property list, a keyed archive, user defaults or JSON.
// Numbers keep their kind (integer, 32-bit float, 64-bit float) so that what
// is written as a float comes back as a float.
class Value {
public:
    enum class Kind {
        Null,
        Bool,
        Integer,
        Float,
        Double,
        String,
        Data,
        Date,
        Array,
        Dictionary,
        Object,
    };

    Value() = default;
    Value(std::nullptr_t) { }
    Value(bool value)
        : m_storage(value)
    {
    }
    template<typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Value(T value)
        : m_storage(static_cast<int64_t>(value))
    {
    }
    Value(float value)
        : m_storage(value)
    {
    }
    Value(double value)
        : m_storage(value)
    {
    }
    Value(std::string value)
        : m_storage(std::move(value))
    {
    }
    Value(std::string_view value)
        : m_storage(std::string(value))
    {
    }
    Value(const char* value)
        : m_storage(std::string(value))
    {
    }
    Value(base::Data value)
        : m_storage(std::move(value))
    {
    }
    Value(base::Date value)
        : m_storage(value)
    {
    }
    Value(base::Array value)
        : m_storage(std::move(value))
    {
    }
    Value(base::Dictionary value)
        : m_storage(std::move(value))
    {
    }
    // An archivable object; a null pointer makes a null value.
    Value(std::shared_ptr<Coding> object);
    template<typename T>
        requires(std::is_base_of_v<Coding, T> && !std::is_same_v<T, Coding>)
    Value(std::shared_ptr<T> object)
        : Value(std::static_pointer_cast<Coding>(std::move(object)))
    {
    }

    Kind kind() const { return static_cast<Kind>(m_storage.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isDouble() const { return kind() == Kind::Double; }
    // Bool, integer, float or double: what an NSNumber holds.
    bool isNumber() const;
    bool isString() const { return kind() == Kind::String; }
    bool isData() const { return kind() == Kind::Data; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isObject() const { return kind() == Kind::Object; }

    // Number conversions as NSNumber does them: any number kind converts,
    // anything else gives the fallback.
    bool boolValue(bool fallback = false) const;
    int64_t integerValue(int64_t fallback = 0) const;
    float floatValue(float fallback = 0) const;
    double doubleValue(double fallback = 0) const;
    // The string, or the fallback when this is not a string.
    std::string stringValue(std::string_view fallback = {}) const;

    // Typed access: null when the value is of another kind. Not offered on
    // temporaries, whose contents would be gone before the pointer is used:
    // keep the value in a variable first.
    const std::string* string() const& { return std::get_if<std::string>(&m_storage); }
    const base::Data* data() const& { return std::get_if<base::Data>(&m_storage); }
    std::optional<base::Date> date() const;
    const base::Array* array() const& { return std::get_if<base::Array>(&m_storage); }
    base::Array* array() & { return std::get_if<base::Array>(&m_storage); }
    const base::Dictionary* dictionary() const& { return std::get_if<base::Dictionary>(&m_storage); }
    base::Dictionary* dictionary() & { return std::get_if<base::Dictionary>(&m_storage); }
    const std::string* string() const&& = delete;
    const base::Data* data() const&& = delete;
    const base::Array* array() const&& = delete;
    const base::Dictionary* dictionary() const&& = delete;
    std::shared_ptr<Coding> object() const;
    template<typename T>
    std::shared_ptr<T> objectAs() const { return std::dynamic_pointer_cast<T>(object()); }

    // Dictionary lookup; a null value when this is not a dictionary or lacks the key.
    const Value& operator[](std::string_view key) const;

    // Same kind and same contents; objects compare by identity.
    bool operator==(const Value&) const;

    static const Value& null();
    static std::string_view kindName(Kind);

private:
    std::variant<std::monostate, bool, int64_t, float, double, std::string, base::Data, base::Date, base::Array,
        base::Dictionary, std::shared_ptr<Coding>>
        m_storage;
};

struct Dictionary::Entry {
    std::string key;
    Value value;
    bool operator==(const Entry&) const = default;
};

}
