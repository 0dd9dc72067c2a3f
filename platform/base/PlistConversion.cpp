// Values to property-list nodes and back.
#include "platform/base/PlistConversion.h"

namespace base {

namespace {

// Words the refusal for one kind of value: passing "an object" ends the sentence as "can't hold an
// object."
Error invalid(std::string_view what)
{
    return Error::withDescription(kCocoaErrorDomain, PropertyListWriteInvalidError,
        "A property list can\u2019t hold " + std::string(what) + ".");
}

}

// Walks the value depth first. The first element that can't be converted ends the whole conversion
// and its error is passed up unchanged, so a caller gets a complete tree or none.
Result<PlistNode> plistNodeFromValue(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Null:
        return invalid("a null value");
    case Value::Kind::Object:
        return invalid("an object");
    case Value::Kind::Bool:
        return PlistNode(value.boolValue());
    case Value::Kind::Integer:
        return PlistNode(value.integerValue());
    case Value::Kind::Float:
        return PlistNode(value.floatValue());
    case Value::Kind::Double:
        return PlistNode(value.doubleValue());
    case Value::Kind::String:
        return PlistNode(*value.string());
    case Value::Kind::Data:
        return PlistNode(*value.data());
    case Value::Kind::Date:
        return PlistNode(*value.date());
    case Value::Kind::Array: {
        PlistNode::Array items;
        for (auto& item : *value.array()) {
            auto node = plistNodeFromValue(item);
            if (!node)
                return node.error();
            items.push_back(std::move(*node));
        }
        return PlistNode(std::move(items));
    }
    case Value::Kind::Dictionary: {
        // Members are appended in the order the dictionary yields them, and nothing here sorts
        // them.
        PlistNode::Dictionary members;
        for (auto& entry : *value.dictionary()) {
            auto node = plistNodeFromValue(entry.value);
            if (!node)
                return node.error();
            members.emplace_back(entry.key, std::move(*node));
        }
        return PlistNode(std::move(members));
    }
    }
    // The switch has no default label, so a compiler that checks enum switches can point out a
    // kind added later; until it gets a case, such a kind ends here as an error.
    return invalid("this value");
}

Value valueFromPlistNode(const PlistNode& node)
{
    return std::visit(
        [](auto& value) -> Value {
            using T = std::decay_t<decltype(value)>;
            // plistNodeFromValue refuses null, but a default-constructed node holds monostate and
            // reads as a null value.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return Value();
            } else if constexpr (std::is_same_v<T, PlistUid>) {
                // An index of 5 becomes {"CF$UID": 5}. Converting that back gives an ordinary
                // dictionary node, as plistNodeFromValue has no case that makes a PlistUid.
                return Dictionary { { "CF$UID", Value(static_cast<int64_t>(value.index)) } };
            } else if constexpr (std::is_same_v<T, PlistNode::Array>) {
                Array items;
                items.reserve(value.size());
                for (auto& item : value)
                    items.push_back(valueFromPlistNode(item));
                return items;
            } else if constexpr (std::is_same_v<T, PlistNode::Dictionary>) {
                std::vector<Dictionary::Entry> members;
                members.reserve(value.size());
                for (auto& [key, item] : value)
                    members.push_back({ key, valueFromPlistNode(item) });
                return Dictionary::fromEntries(std::move(members));
            } else {
                // The remaining scalar, string, data and date types arrive here with their exact
                // type, so a float and a double stay distinct.
                return Value(value);
            }
        },
        node.value);
}

}
