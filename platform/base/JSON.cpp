// Strict JSON to and from Values, members kept in order.
#include "platform/base/JSON.h"

#include "platform/base/Base64.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace base {

namespace {

// Bounds the open containers while parsing and the recursion of toJson while writing, so deep
// nesting ends in an error instead of exhausting the stack.
constexpr size_t kMaximumDepth = 512;

Error jsonError(std::string detail)
{
    return Error::withDescription(kCocoaErrorDomain, PropertyListReadCorruptError,
        "The data couldn\u2019t be read because it isn\u2019t in the correct format. (" + detail + ")");
}

// Builds Values straight from the parser's events, which keeps member order,
// tells integers from reals and sees duplicate keys that a DOM would merge.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return add(Value()); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(static_cast<int64_t>(value)); }
    // The parser reports non-negative integers here and negative ones to number_integer. Those
    // above INT64_MAX become the nearest double: 18446744073709551615 turns into
    // 18446744073709551616.
    bool number_unsigned(number_unsigned_t value) override
    {
        if (value <= static_cast<uint64_t>(INT64_MAX))
            return add(static_cast<int64_t>(value));
        return add(static_cast<double>(value));
    }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return open(Value(Dictionary())); }
    // The name waits in the innermost open object until add() receives its value. Earlier members
    // are already in the map by then, so {"a":1,"a":2} fails at the second "a".
    bool key(string_t& name) override
    {
        auto* map = m_stack.back().value.dictionary();
        if (map->contains(name))
            return fail("duplicate key \"" + name + "\"");
        m_stack.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value(Array())); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override
    {
        return fail("at byte " + std::to_string(position) + ": " + error.what());
    }

    std::optional<Value> result;
    std::optional<Error> error;

private:
    // A container still being filled. `key` is the name of the member whose value comes next; it
    // stays unused for arrays.
    struct Open {
        Value value;
        std::string key;
    };

    // Returning false makes the parser stop. The first error is kept, as it is the one nearest the
    // cause.
    bool fail(std::string detail)
    {
        if (!error)
            error = jsonError(std::move(detail));
        return false;
    }

    // Takes a finished value: with nothing open it is the root, otherwise it goes into the
    // innermost container, under the pending key if that is an object.
    bool add(Value value)
    {
        if (m_stack.empty()) {
            result = std::move(value);
            return true;
        }
        auto& top = m_stack.back();
        if (auto* items = top.value.array())
            items->push_back(std::move(value));
        else
            top.value.dictionary()->set(std::move(top.key), std::move(value));
        return true;
    }

    // A container lives on the stack until it is closed and joins its parent only then. For
    // {"a":[1]} the object is pushed and notes "a", the array is pushed and takes 1, then close()
    // moves the array into the object under "a", and the next close() makes the object the result.
    bool open(Value container)
    {
        if (m_stack.size() >= kMaximumDepth)
            return fail("nested too deeply");
        m_stack.push_back({ std::move(container), {} });
        return true;
    }

    bool close()
    {
        // Moved out before the pop, which destroys the entry; after the pop, add() sees the parent
        // as the innermost container.
        auto finished = std::move(m_stack.back().value);
        m_stack.pop_back();
        return add(std::move(finished));
    }

    std::vector<Open> m_stack;
};

using Ordered = nlohmann::ordered_json;

// Converts recursively, with `depth` 0 at the root. On nullopt `error` holds the reason, and each
// level passes the failure straight up, so no partial document comes out.
std::optional<Ordered> toJson(const Value& value, const JSONWriteOptions& options, Error& error, size_t depth)
{
    if (depth > kMaximumDepth) {
        error = jsonError("nested too deeply");
        return std::nullopt;
    }
    // JSON has no notation for NaN or infinity, and the library would write them as null without
    // complaint, so they are refused here.
    auto finite = [&](double number) -> std::optional<Ordered> {
        if (!std::isfinite(number)) {
            error = Error::withDescription(kCocoaErrorDomain, PropertyListWriteInvalidError, "Invalid number value (NaN or infinity) in JSON write");
            return std::nullopt;
        }
        return Ordered(number);
    };
    switch (value.kind()) {
    case Value::Kind::Null:
        return Ordered(nullptr);
    case Value::Kind::Bool:
        return Ordered(value.boolValue());
    case Value::Kind::Integer:
        return Ordered(value.integerValue());
    case Value::Kind::Float: {
        // The float's shortest text, read back as a double: 0.3f writes "0.3".
        float number = value.floatValue();
        if (!std::isfinite(number))
            return finite(number);
        // Widening 0.3f directly would write 0.30000001192092896. to_chars adds no terminating
        // zero, so the text is copied into a string before strtod reads it.
        char text[32];
        auto end = std::to_chars(text, text + sizeof text, number).ptr;
        return Ordered(std::strtod(std::string(text, end).c_str(), nullptr));
    }
    case Value::Kind::Double:
        return finite(value.doubleValue());
    case Value::Kind::String:
        return Ordered(*value.string());
    case Value::Kind::Data:
        return Ordered(base64Encode(*value.data()));
    case Value::Kind::Date:
        return Ordered(value.date()->timeIntervalSince1970());
    case Value::Kind::Array: {
        Ordered items = Ordered::array();
        for (auto& item : *value.array()) {
            auto converted = toJson(item, options, error, depth + 1);
            if (!converted)
                return std::nullopt;
            items.push_back(std::move(*converted));
        }
        return items;
    }
    case Value::Kind::Dictionary: {
        Ordered members = Ordered::object();
        // Sorting pointers leaves the dictionary's own order untouched and copies no values.
        std::vector<const Dictionary::Entry*> entries;
        for (auto& entry : *value.dictionary())
            entries.push_back(&entry);
        // Keys compare by bytes, not by language rules: "Z" comes before "a".
        if (options.sortedKeys)
            std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->key < b->key; });
        for (auto* entry : entries) {
            auto converted = toJson(entry->value, options, error, depth + 1);
            if (!converted)
                return std::nullopt;
            members[entry->key] = std::move(*converted);
        }
        return members;
    }
    case Value::Kind::Object:
        error = Error::withDescription(kCocoaErrorDomain, PropertyListWriteInvalidError, "Invalid type in JSON write (object)");
        return std::nullopt;
    }
    return std::nullopt;
}

}

Result<Value> JSON::parse(std::string_view text)
{
    ValueBuilder builder;
    bool ok = false;
    try {
        // The last two arguments demand that the whole text is consumed and refuse comments. The
        // result is false as soon as one of the builder's events returns false.
        ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    } catch (const std::exception& exception) {
        return jsonError(exception.what());
    }
    // The builder's own error is preferred, since it says what went wrong and, for syntax errors,
    // at which byte.
    if (!ok || !builder.result)
        return builder.error.value_or(jsonError("not JSON"));
    return std::move(*builder.result);
}

Result<Value> JSON::parse(const Data& data)
{
    return parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

Result<std::string> JSON::write(const Value& value, JSONWriteOptions options)
{
    Error error;
    auto json = toJson(value, options, error, 0);
    if (!json)
        return error;
    try {
        return json->dump(options.prettyPrinted ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const std::exception& exception) {
        return Error::withDescription(kCocoaErrorDomain, PropertyListWriteInvalidError, exception.what());
    }
}

}
