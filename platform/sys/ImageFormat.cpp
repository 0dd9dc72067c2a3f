// What encoded image or document bytes are, by their signature: extension and MIME type.
#include "platform/sys/ImageFormat.h"

#include <algorithm>
#include <array>

namespace sys {

// Recognises PNG, JPEG and PDF by comparing the first bytes of a buffer with fixed signatures, and
// maps the resulting format to a MIME type or a file extension. The two mapping functions need
// only the DataFormat, so a caller can sniff once and reuse the value. Bytes after the signature
// are not looked at, so a match does not prove that the data decodes.
DataFormat sniffDataFormat(std::span<const uint8_t> data)
{
    auto startsWith = [&](std::span<const uint8_t> signature) {
        // The size test has to come first: std::equal reads signature.size() bytes from data, so
        // empty or shorter input must stop here and end as Unknown.
        return data.size() >= signature.size() && std::equal(signature.begin(), signature.end(), data.begin());
    };
    static constexpr std::array<uint8_t, 8> png { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };
    static constexpr std::array<uint8_t, 3> jpeg { 0xFF, 0xD8, 0xFF };
    static constexpr std::array<uint8_t, 5> pdf { '%', 'P', 'D', 'F', '-' };
    if (startsWith(png))
        return DataFormat::PNG;
    if (startsWith(jpeg))
        return DataFormat::JPEG;
    if (startsWith(pdf))
        return DataFormat::PDF;
    return DataFormat::Unknown;
}

std::string_view mimeTypeOf(DataFormat format)
{
    switch (format) {
    case DataFormat::PNG:
        return "image/png";
    case DataFormat::JPEG:
        return "image/jpeg";
    case DataFormat::PDF:
        return "application/pdf";
    case DataFormat::Unknown:
        break;
    }
    return "application/octet-stream";
}

std::string_view fileExtensionOf(DataFormat format)
{
    switch (format) {
    case DataFormat::PNG:
        return ".png";
    case DataFormat::JPEG:
        return ".jpg";
    case DataFormat::PDF:
        return ".pdf";
    case DataFormat::Unknown:
        break;
    }
    return "";
}

}
