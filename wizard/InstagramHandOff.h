#pragma once

#include <string>
#include <string_view>

// "instagram://library?LocalIdentifier=<id>": the address that opens
// Instagram on a picture of the photo library. The identifier is
// percent-encoded where it would otherwise end the value or the address,
// so any file name stays one value; ordinary names are written as they are.
namespace ornivel {

std::string instagramLibraryURL(std::string_view localIdentifier);

} // namespace ornivel
