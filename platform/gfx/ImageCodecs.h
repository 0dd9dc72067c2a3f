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

// Pixels read where they lie, as an export reads an image's own bitmap.
struct PixelRows {
    int width { 0 };
    int height { 0 };
    size_t stride { 0 };
    PixelFormat format { PixelFormat::ARGB32 };
    AlphaInfo alphaInfo { AlphaInfo::PremultipliedFirst };
    const uint8_t* data { nullptr };

    const uint8_t* row(int y) const { return data + static_cast<size_t>(y) * stride; }
};

std::vector<uint8_t> encodePng(const PixelRows&, PngCompression = PngCompression::Fast);
std::vector<uint8_t> encodePng(const Image::Pixels&, PngCompression = PngCompression::Fast);
std::vector<uint8_t> encodeJpeg(const Image::Pixels&, double quality);

}
