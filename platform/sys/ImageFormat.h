#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace sys {

// What encoded image or document bytes are, by their signature.
enum class DataFormat { Unknown, PNG, JPEG, PDF };

DataFormat sniffDataFormat(std::span<const uint8_t>);
std::string_view mimeTypeOf(DataFormat);
// The file name extension, with the dot (".png"); empty for Unknown.
std::string_view fileExtensionOf(DataFormat);

}
