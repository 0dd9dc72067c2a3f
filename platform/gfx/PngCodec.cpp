// PNG decoding and encoding, refusing image data too short for the declared size.
#include "platform/gfx/ImageCodecs.h"
#include "platform/gfx/PngWriter.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace gfx {

DecodedImage decodeImageData(std::span<const uint8_t> data)
{
    static constexpr uint8_t pngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (data.size() >= 8 && std::memcmp(data.data(), pngSignature, 8) == 0)
        return decodePng(data);
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJpeg(data);
    DecodedImage result;
    result.error = data.empty() ? "no image data" : "not a PNG or JPEG image";
    return result;
}

namespace {

uint32_t bigEndian32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

// Deflate turns one byte into at most 1032 (a 258-byte match in two bits).
constexpr uint64_t kDeflateMaximumRatio = 1032;

// The fewest bytes of filtered rows a picture with this header holds (the
// interlaced layout only adds filter bytes).
uint64_t filteredImageBytes(const uint8_t* header)
{
    uint64_t width = bigEndian32(header);
    uint64_t height = bigEndian32(header + 4);
    uint64_t bitDepth = header[8];
    static constexpr uint64_t channelsOfColorType[7] = { 1, 0, 3, 1, 2, 0, 4 };
    uint64_t channels = header[9] < 7 ? channelsOfColorType[header[9]] : 0;
    return height * (1 + (width * bitDepth * channels + 7) / 8);
}

// libpng decodes a stream cut short inside or after the pixel data as a
// picture with missing rows; we want an error instead. Walks the chunks and
// answers why the stream can't hold a whole picture: a chunk cut short, no
// IEND, or less image data than even the best compression needs for the
// size the header declares (a few hundred bytes may declare a gigapixel, and
// the picture is made before libpng finds its rows missing). Empty when sound.
std::string pngIncompleteness(std::span<const uint8_t> data)
{
    size_t at = 8;
    uint64_t imageData = 0;
    uint64_t declaredBytes = 0;
    while (at + 12 <= data.size()) {
        uint32_t length = bigEndian32(data.data() + at);
        if (length > 0x7FFFFFFFu || data.size() - at - 12 < length)
            return "truncated data";
        const uint8_t* type = data.data() + at + 4;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13)
            declaredBytes = filteredImageBytes(type + 4);
        else if (std::memcmp(type, "IDAT", 4) == 0)
            imageData += length;
        else if (std::memcmp(type, "IEND", 4) == 0) {
            if (declaredBytes > kDeflateMaximumRatio * (imageData + 1))
                return "image data too short for its size";
            return {};
        }
        at += 12 + size_t(length);
    }
    return "truncated data";
}

}

DecodedImage decodePng(std::span<const uint8_t> data)
{
    DecodedImage result;
    if (auto fault = pngIncompleteness(data); !fault.empty()) {
        result.error = "PNG: " + fault;
        return result;
    }
    // libpng's simplified interface reports errors through the struct
    // instead of jumping out of our frames.
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        result.error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return result;
    }
    if (!imageSizeIsAcceptable(image.width, image.height)) {
        result.error = "PNG: image too large";
        png_image_free(&image);
        return result;
    }
    bool grey = !(image.format & PNG_FORMAT_FLAG_COLOR);
    bool alpha = image.format & PNG_FORMAT_FLAG_ALPHA;
    // Colour-mapped images may still carry transparency through tRNS.
    if (image.format & PNG_FORMAT_FLAG_COLORMAP)
        grey = false;
    auto pixels = std::make_shared<Image::Pixels>();
    pixels->width = int(image.width);
    pixels->height = int(image.height);
    if (grey && !alpha) {
        image.format = PNG_FORMAT_GRAY;
        pixels->format = PixelFormat::Grey8;
        pixels->alphaInfo = AlphaInfo::None;
        pixels->stride = image.width;
    } else {
        image.format = PNG_FORMAT_BGRA;
        pixels->format = PixelFormat::ARGB32;
        pixels->alphaInfo = alpha ? AlphaInfo::Last : AlphaInfo::NoneSkipLast;
        pixels->stride = size_t(image.width) * 4;
    }
    pixels->allocate(pixels->stride * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels->data.data(), int(pixels->stride), nullptr)) {
        result.error = std::string("PNG: ") + image.message;
        png_image_free(&image);
        return result;
    }
    if (pixels->format == PixelFormat::ARGB32) {
        // BGRA bytes are Cairo's ARGB32 words on a little-endian machine;
        // premultiply for drawing.
        for (int y = 0; y < pixels->height; ++y) {
            uint8_t* p = pixels->row(y);
            for (int x = 0; x < pixels->width; ++x, p += 4) {
                uint32_t a = p[3];
                uint32_t b = p[0], g = p[1], r = p[2];
                if (a != 255) {
                    b = (b * a + 127) / 255;
                    g = (g * a + 127) / 255;
                    r = (r * a + 127) / 255;
                }
                uint32_t word = a << 24 | r << 16 | g << 8 | b;
                std::memcpy(p, &word, 4);
            }
        }
    }
    result.pixels = std::move(pixels);
    return result;
}

namespace {

bool hasAlphaChannel(const PixelRows& pixels)
{
    return !(pixels.alphaInfo == AlphaInfo::None || pixels.alphaInfo == AlphaInfo::NoneSkipFirst
        || pixels.alphaInfo == AlphaInfo::NoneSkipLast);
}

// A picture whose every pixel is opaque is written as RGB: a quarter smaller
// before compression, and it reads back the same.
bool everyPixelOpaque(const PixelRows& pixels)
{
    for (int y = 0; y < pixels.height; ++y) {
        auto* words = reinterpret_cast<const uint32_t*>(pixels.row(y));
        for (int x = 0; x < pixels.width; ++x) {
            if ((words[x] >> 24) != 0xFF)
                return false;
        }
    }
    return true;
}

}

std::vector<uint8_t> encodePng(const PixelRows& pixels, PngCompression compression)
{
    PngRows rows;
    rows.width = pixels.width;
    rows.height = pixels.height;
    if (pixels.format == PixelFormat::Grey8) {
        rows.channels = 1;
        rows.row = [&pixels](int y, uint8_t* out) { std::memcpy(out, pixels.row(y), size_t(pixels.width)); };
    } else if (pixels.format == PixelFormat::Mask8) {
        // A mask is coverage; as a picture it reads black where it covers.
        rows.channels = 1;
        rows.row = [&pixels](int y, uint8_t* out) {
            const uint8_t* in = pixels.row(y);
            for (int x = 0; x < pixels.width; ++x)
                out[x] = uint8_t(255 - in[x]);
        };
    } else {
        bool alpha = hasAlphaChannel(pixels) && !everyPixelOpaque(pixels);
        rows.channels = alpha ? 4 : 3;
        if (alpha) {
            rows.row = [&pixels](int y, uint8_t* out) {
                auto* in = reinterpret_cast<const uint32_t*>(pixels.row(y));
                for (int x = 0; x < pixels.width; ++x) {
                    uint32_t v = in[x];
                    uint32_t a = v >> 24, r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
                    if (a != 255 && a != 0) {
                        r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                        g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                        b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
                    }
                    *out++ = uint8_t(r);
                    *out++ = uint8_t(g);
                    *out++ = uint8_t(b);
                    *out++ = uint8_t(a);
                }
            };
        } else {
            rows.row = [&pixels](int y, uint8_t* out) {
                auto* in = reinterpret_cast<const uint32_t*>(pixels.row(y));
                for (int x = 0; x < pixels.width; ++x, out += 3) {
                    uint32_t v = in[x];
                    out[0] = uint8_t(v >> 16);
                    out[1] = uint8_t(v >> 8);
                    out[2] = uint8_t(v);
                }
            };
        }
    }
    return writePng(rows, -1, 0, compression);
}

std::vector<uint8_t> encodePng(const Image::Pixels& pixels, PngCompression compression)
{
    return encodePng(PixelRows { pixels.width, pixels.height, pixels.stride, pixels.format, pixels.alphaInfo, pixels.data.data() },
        compression);
}

}
