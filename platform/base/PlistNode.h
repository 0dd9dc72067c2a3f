#pragma once

#include "platform/base/Date.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace base {

// A reference from one object of a keyed archive to another ("CF$UID").
struct PlistUid {
    uint64_t index { 0 };
    bool operator==(const PlistUid&) const = default;
};

// One node of a property list as the file holds it: the Value kinds that a
// property list can carry plus UIDs. Dictionaries keep their file order.
struct PlistNode {
    using Array = std::vector<PlistNode>;
    using Dictionary = std::vector<std::pair<std::string, PlistNode>>;

    std::variant<std::monostate, bool, int64_t, float, double, std::string, Data, Date, Array, Dictionary, PlistUid>
        value;

    PlistNode() = default;
    template<typename T>
        requires(!std::is_same_v<std::decay_t<T>, PlistNode>)
    PlistNode(T&& v)
        : value(std::forward<T>(v))
    {
    }

    template<typename T>
    const T* get() const { return std::get_if<T>(&value); }
    template<typename T>
    T* get() { return std::get_if<T>(&value); }
    // The member under `key` when this is a dictionary.
    const PlistNode* member(std::string_view key) const;
    bool operator==(const PlistNode&) const = default;
};

}
