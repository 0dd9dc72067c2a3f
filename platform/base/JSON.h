#pragma once

#include "platform/base/Result.h"
#include "platform/base/Value.h"

#include <string>
#include <string_view>

namespace base {

// Strict JSON (RFC 8259) to and from Values. Integers stay integers and
// numbers with a fraction or exponent become doubles. Object members keep
// their order. Trailing text, comments, duplicate keys or bad UTF-8 are errors.
struct JSONWriteOptions {
    bool prettyPrinted { false };
    bool sortedKeys { false };
};

class JSON {
public:

    static Result<Value> parse(std::string_view text);
    static Result<Value> parse(const Data&);
    // Data becomes base64 text and dates seconds since 1970; objects are an error.
    static Result<std::string> write(const Value&, JSONWriteOptions = {});
};

}
