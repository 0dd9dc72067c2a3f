#pragma once

#include "platform/gfx/ImagePixels.h"
#include "platform/gfx/PngCompression.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// The PNG and JPEG codecs behind Image. Internal to gfx.
namespace gfx {

struct DecodedImage {
    std::shared_ptr<Image::Pixels> pixels;
    ImageOrientation orientation { ImageOrientation::Up };
    std::string error;
};

bool imageSizeIsAcceptable(int64_t width, int64_t height);

DecodedImage decodeImageData(std::span<const uint8_t>);
DecodedImage decodePng(std::span<const uint8_t>);
DecodedImage decodeJpeg(std::span<const uint8_t>);

std::vector<uint8_t> encodePng(const Image::Pixels&, PngCompression = PngCompression::Fast);
std::vector<uint8_t> encodeJpeg(const Image::Pixels&, double quality);

}
