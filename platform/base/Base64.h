#pragma once

#include "platform/base/Value.h"

#include <optional>
#include <string>
#include <string_view>

namespace base {

std::string base64Encode(const Data&);
// Standard alphabet with padding; line breaks and spaces are ignored, any
// other stray character makes the text invalid.
std::optional<Data> base64Decode(std::string_view);

}
