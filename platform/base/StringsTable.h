#pragma once

#include "platform/base/Value.h"

#include <optional>
#include <string_view>

namespace base {

// Parses a ".strings" table: `"key" = "value";` pairs with C escapes, /* */
// and // comments. A property-list dictionary of strings is accepted too.
// None when the text is malformed.
std::optional<Dictionary> parseStringsTable(const Data&);

}
