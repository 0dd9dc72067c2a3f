#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace wizardtest {

// One picture embedded in a PDF file, with its soft mask as alpha.
struct PdfImage {
    int width { 0 };
    int height { 0 };
    std::vector<uint8_t> rgb;   // 3 bytes a pixel
    std::vector<uint8_t> alpha; // 1 byte a pixel; empty when the picture has no mask

    uint32_t rgbAt(int x, int y) const
    {
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
    }
    int alphaAt(int x, int y) const { return alpha.empty() ? 255 : alpha[static_cast<size_t>(y) * width + x]; }
};

inline std::vector<uint8_t> inflatePdfStream(const std::string& pdf, size_t from)
{
    std::vector<uint8_t> out;
    z_stream zs {};
    if (inflateInit(&zs) != Z_OK)
        return out;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + from));
    zs.avail_in = static_cast<uInt>(pdf.size() - from);
    uint8_t buffer[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
        zs.next_out = buffer;
        zs.avail_out = sizeof buffer;
        status = inflate(&zs, Z_NO_FLUSH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - zs.avail_out));
    }
    inflateEnd(&zs);
    return status == Z_STREAM_END ? out : std::vector<uint8_t> {};
}

// The pictures of a PDF written by Cairo (Flate-compressed 8-bit RGB or grey
// image objects), in the order of their objects, each with its soft mask.
inline std::vector<PdfImage> pdfImages(const std::string& pdf)
{
    struct Object {
        std::string dictionary;
        size_t streamStart { 0 };
    };
    std::map<int, Object> objects;
    static const std::regex header(R"((\d+) 0 obj\s*<<)");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), header); it != std::sregex_iterator(); ++it) {
        size_t start = static_cast<size_t>(it->position(0) + it->length(0));
        // The dictionary ends at the ">>" before "stream" (image dictionaries are flat).
        size_t stream = pdf.find("stream", start);
        size_t next = pdf.find(" obj", start);
        if (stream == std::string::npos || (next != std::string::npos && next < stream))
            continue;
        Object object;
        object.dictionary = pdf.substr(start, stream - start);
        size_t data = stream + 6;
        if (pdf[data] == '\r')
            ++data;
        if (pdf[data] == '\n')
            ++data;
        object.streamStart = data;
        objects[std::stoi((*it)[1])] = object;
    }
    auto number = [](const std::string& dictionary, const std::string& key) {
        std::smatch match;
        std::regex pattern("/" + key + R"(\s+(\d+))");
        return std::regex_search(dictionary, match, pattern) ? std::stoi(match[1]) : -1;
    };
    std::vector<PdfImage> images;
    for (const auto& [id, object] : objects) {
        const auto& dictionary = object.dictionary;
        bool rgb = dictionary.find("/DeviceRGB") != std::string::npos;
        bool grey = dictionary.find("/DeviceGray") != std::string::npos;
        // A soft mask is a grey picture too: only pictures that are not some other's mask count.
        bool isMask = std::any_of(objects.begin(), objects.end(), [&](const auto& other) {
            return number(other.second.dictionary, "SMask") == id;
        });
        if (dictionary.find("/Subtype /Image") == std::string::npos || !(rgb || grey) || isMask)
            continue;
        PdfImage image;
        image.width = number(dictionary, "Width");
        image.height = number(dictionary, "Height");
        auto pixels = static_cast<size_t>(image.width) * image.height;
        image.rgb = inflatePdfStream(pdf, object.streamStart);
        if (grey && image.rgb.size() == pixels) {
            // Cairo writes a picture without colour as grey: spread it to RGB.
            std::vector<uint8_t> spread(pixels * 3);
            for (size_t i = 0; i < pixels; ++i)
                spread[i * 3] = spread[i * 3 + 1] = spread[i * 3 + 2] = image.rgb[i];
            image.rgb = std::move(spread);
        }
        if (image.rgb.size() != pixels * 3)
            continue;
        if (int mask = number(dictionary, "SMask"); mask >= 0 && objects.count(mask))
            image.alpha = inflatePdfStream(pdf, objects[mask].streamStart);
        if (!image.alpha.empty() && image.alpha.size() != static_cast<size_t>(image.width) * image.height)
            image.alpha.clear();
        images.push_back(std::move(image));
    }
    return images;
}

}
