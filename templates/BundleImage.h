#pragma once

#include "platform/gfx/Image.h"

#include <string_view>

namespace templates {

// The picture "<name>.<type>" of the program's resources; the null image
// when there is none or it cannot be read. Named system symbols ship as
// bundle pictures of type "png" under the symbol's name.
gfx::Image bundleImage(std::string_view name, std::string_view type = "png");

}
