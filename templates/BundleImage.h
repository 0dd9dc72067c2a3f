#pragma once

#include "platform/gfx/Image.h"

#include <string_view>

namespace ornivel {
namespace templates {

// The picture "<name>.<type>" of the program's resources; the null image
// when there is none or it cannot be read. Named system symbols ship as
// bundle pictures of type "png" under the symbol's name.
//
// A picture decoded ahead (prefetchBundleImage) is taken, once, from there:
// the call waits for the worker if it is still decoding.
gfx::Image bundleImage(std::string_view name, std::string_view type = "png");

// Decodes a bundle picture on a worker while the caller goes on, for the
// next bundleImage call of the same picture: a screen's large picture
// decoded while the program starts. A picture already waiting is not
// decoded again.
void prefetchBundleImage(std::string_view name, std::string_view type = "png");

}

} // namespace ornivel
