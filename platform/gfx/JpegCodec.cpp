// JPEG decoding and encoding through libjpeg, errors kept from unwinding C++ frames.
#include "platform/gfx/ImageCodecs.h"

#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>

namespace gfx {

namespace {

// libjpeg reports fatal errors by calling error_exit, which must not return;
// we jump back to the setjmp in the C-only frames below. No C++ object with a
// destructor lives in those frames across the jump.
struct JpegError {
    jpeg_error_mgr manager;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void onJpegMessage(j_common_ptr info, int level)
{
    // A file that ends early decodes "successfully" with grey filler in
    // libjpeg; we treat it as the corrupt file it is.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        onJpegError(info);
}

ImageOrientation orientationFromExif(const jpeg_saved_marker_ptr markers)
{
    for (jpeg_saved_marker_ptr m = markers; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1 || m->data_length < 14 || std::memcmp(m->data, "Exif\0\0", 6) != 0)
            continue;
        const uint8_t* tiff = m->data + 6;
        size_t length = m->data_length - 6;
        bool little = tiff[0] == 'I';
        auto read16 = [&](size_t at) -> uint32_t {
            if (at + 2 > length)
                return 0;
            return little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1];
        };
        auto read32 = [&](size_t at) -> uint32_t {
            if (at + 4 > length)
                return 0;
            return little ? uint32_t(read16(at)) | read16(at + 2) << 16 : read16(at) << 16 | read16(at + 2);
        };
        size_t ifd = read32(4);
        uint32_t count = read16(ifd);
        for (uint32_t i = 0; i < count; ++i) {
            size_t entry = ifd + 2 + size_t(i) * 12;
            if (entry + 12 > length)
                break;
            if (read16(entry) == 0x0112) {
                static constexpr ImageOrientation byExif[9] = { ImageOrientation::Up, ImageOrientation::Up,
                    ImageOrientation::UpMirrored, ImageOrientation::Down, ImageOrientation::DownMirrored,
                    ImageOrientation::LeftMirrored, ImageOrientation::Right, ImageOrientation::RightMirrored,
                    ImageOrientation::Left };
                uint32_t value = read16(entry + 8);
                return value <= 8 ? byExif[value] : ImageOrientation::Up;
            }
        }
    }
    return ImageOrientation::Up;
}

struct DecodeJob {
    const uint8_t* data;
    size_t size;
    Image::Pixels* pixels;
    ImageOrientation orientation;
    std::vector<uint8_t>* cmykRow;
    char message[JMSG_LENGTH_MAX];
};

bool runDecode(DecodeJob& job)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    error.manager.emit_message = onJpegMessage;
    error.message[0] = 0;
    if (setjmp(error.jump)) {
        std::snprintf(job.message, sizeof job.message, "%s", error.message);
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, job.data, static_cast<unsigned long>(job.size));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (!imageSizeIsAcceptable(info.image_width, info.image_height)) {
        std::snprintf(job.message, sizeof job.message, "image too large");
        jpeg_destroy_decompress(&info);
        return false;
    }
    job.orientation = orientationFromExif(info.marker_list);
    Image::Pixels& p = *job.pixels;
    bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    bool cmyk = info.num_components == 4;
    if (grey) {
        info.out_color_space = JCS_GRAYSCALE;
        p.format = PixelFormat::Grey8;
        p.alphaInfo = AlphaInfo::None;
        p.stride = info.image_width;
    } else {
        info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
        p.format = PixelFormat::ARGB32;
        p.alphaInfo = AlphaInfo::NoneSkipLast;
        p.stride = size_t(info.image_width) * 4;
    }
    p.width = int(info.image_width);
    p.height = int(info.image_height);
    // The picture's memory is taken at once but cleared row by row as rows
    // are decoded: a file of a few hundred bytes may declare 64 megapixels
    // and end after its first rows, and clearing all of them first would
    // cost a quarter of a gigabyte of writes for nothing.
    p.reserve(p.stride * info.image_height);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        p.data.resize(p.stride * (info.output_scanline + 1));
        JSAMPROW row = p.row(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        // Adobe's CMYK JPEGs store inverted ink values.
        for (int y = 0; y < p.height; ++y) {
            uint8_t* q = p.row(y);
            for (int x = 0; x < p.width; ++x, q += 4) {
                uint32_t c = q[0], m = q[1], ye = q[2], k = q[3];
                uint32_t r = c * k / 255, g = m * k / 255, b = ye * k / 255;
                uint32_t word = 0xFF000000u | r << 16 | g << 8 | b;
                std::memcpy(q, &word, 4);
            }
        }
    }
    return true;
}

struct EncodeJob {
    const Image::Pixels* pixels;
    int quality;
    unsigned char* output;
    unsigned long outputSize;
};

bool runEncode(EncodeJob& job)
{
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onJpegError;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job.output, &job.outputSize);
    const Image::Pixels& p = *job.pixels;
    info.image_width = JDIMENSION(p.width);
    info.image_height = JDIMENSION(p.height);
    if (p.format == PixelFormat::Grey8) {
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
    } else {
        // Premultiplied words: a transparent pixel is written black, as a
        // format without alpha must show it.
        info.input_components = 4;
        info.in_color_space = JCS_EXT_BGRX;
    }
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(p.row(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}

DecodedImage decodeJpeg(std::span<const uint8_t> data)
{
    DecodedImage result;
    auto pixels = std::make_shared<Image::Pixels>();
    DecodeJob job { data.data(), data.size(), pixels.get(), ImageOrientation::Up, nullptr, {} };
    if (!runDecode(job)) {
        result.error = std::string("JPEG: ") + job.message;
        return result;
    }
    result.pixels = std::move(pixels);
    result.orientation = job.orientation;
    return result;
}

std::vector<uint8_t> encodeJpeg(const Image::Pixels& pixels, double quality)
{
    if (pixels.format == PixelFormat::Mask8) {
        Image::Pixels grey = pixels;
        grey.format = PixelFormat::Grey8;
        for (auto& v : grey.data)
            v = uint8_t(255 - v);
        return encodeJpeg(grey, quality);
    }
    // Quality 0…1 maps onto libjpeg's 1…100 scale.
    int q = std::clamp(int(std::lround(std::clamp(quality, 0.0, 1.0) * 100)), 1, 100);
    EncodeJob job { &pixels, q, nullptr, 0 };
    bool ok = runEncode(job);
    std::vector<uint8_t> encoded;
    if (ok && job.output)
        encoded.assign(job.output, job.output + job.outputSize);
    std::free(job.output);
    return encoded;
}

}
