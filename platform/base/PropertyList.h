#pragma once

#include "platform/base/PlistNode.h"
#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

namespace base {

// Reading and writing property lists of Values. Binary lists are coded here
// so that a real's size (4 or 8 bytes) carries the number's kind both ways;
// XML lists go through libplist. Objects can't be written to a property list.
class PropertyList {
public:
    enum class Format {
        Binary,
        XML,
    };

    static Result<Data> serialize(const Value&, Format = Format::Binary);
    // Accepts binary and XML lists; anything malformed is an error.
    static Result<Value> parse(const Data&);
    static Result<Value> parse(std::string_view text);
    // The list as the file holds it, UIDs included (for keyed archives).
    static Result<PlistNode> parseNode(const Data&);
};

}
