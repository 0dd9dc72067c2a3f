/*
 * Walks the bytes of a file once from front to back and fills plain structs from them. readPSD
 * moves a Cursor through the sections in file order: first the layer records with their channel
 * lengths, then the layers' packed rows, then the composite, with unpackRow expanding each row.
 * The cursor's position is the only link between these steps, so a read that is added, dropped or
 * moved shifts whatever follows. Declared lengths are compared with where the cursor really stops,
 * and a mismatch throws std::runtime_error.
 */
#pragma once

// An independent reader of layered PSD files for the engine's tests.

#include "painting/model/Forward.h"

#include <array>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace psdtest {

using px::PXBytes;

// An independent reader of the parts of a layered PSD this engine writes,
// following the published file layout: header, colour mode data, image
// resources, layer and mask information, composite image data. It decodes
// PackBits itself so a fault in the writer's encoder cannot hide.
struct ReadLayer {
    // Right and bottom are exclusive: the plane size is right - left by bottom - top.
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    std::string blendKey;
    uint8_t opacity = 0, clipping = 0, flags = 0;
    std::string name;
    // Planes by channel id: 0 red, 1 green, 2 blue, -1 alpha.
    std::map<int, PXBytes> planes;
};

struct ReadPSD {
    uint32_t width = 0, height = 0;
    uint16_t channels = 0, depth = 0, mode = 0;
    std::vector<ReadLayer> layers;
    // Planes in the file's channel order, each built from height rows of width bytes joined
    // without gaps.
    std::array<PXBytes, 4> composite;
};

// Reads big-endian values and advances past them. It keeps a reference, so the buffer must outlive
// the cursor.
class Cursor {
public:
    explicit Cursor(const PXBytes& data) : m_data(data) { }
    bool has(size_t n) const { return m_at + n <= m_data.size(); }
    uint8_t u8() { check(1); return m_data[m_at++]; }
    // The high byte is read in its own statement because C++ does not fix the order in which the
    // operands of | are evaluated. Bytes 12 34 give 0x1234.
    uint16_t u16() { uint16_t high = u8(); return uint16_t((high << 8) | u8()); }
    uint32_t u32() { uint32_t high = u16(); return (high << 16) | u16(); }
    std::string text(size_t n) { check(n); std::string s(m_data.begin() + m_at, m_data.begin() + m_at + n); m_at += n; return s; }
    // The pointer aims into the buffer itself. Callers also use this to skip bytes by ignoring the
    // result.
    const uint8_t* take(size_t n) { check(n); auto p = m_data.data() + m_at; m_at += n; return p; }
    size_t at() const { return m_at; }
    void seek(size_t at) { m_at = at; }

private:
    void check(size_t n) const { if (!has(n)) throw std::runtime_error("short PSD"); }
    const PXBytes& m_data;
    size_t m_at = 0;
};

// A control byte n from 0 to 127 copies the next n + 1 bytes, -1 to -127 repeats the next byte 1 -
// n times, and -128 does nothing. For example FE AA 01 10 20 gives AA AA AA 10 20.
inline PXBytes unpackRow(const uint8_t* in, size_t length, size_t width)
{
    PXBytes out;
    size_t i = 0;
    while (i < length && out.size() < width) {
        int8_t n = int8_t(in[i++]);
        if (n >= 0) {
            out.insert(out.end(), in + i, in + i + n + 1);
            i += size_t(n) + 1;
        } else if (n != -128) {
            out.insert(out.end(), size_t(1 - n), in[i++]);
        }
    }
    // The loop looks at the size only between packets, so the last packet can overshoot the width
    // as well as fall short of it.
    if (out.size() != width)
        throw std::runtime_error("row does not unpack to its width");
    return out;
}

inline ReadPSD readPSD(const PXBytes& data)
{
    ReadPSD psd;
    Cursor c(data);
    if (c.text(4) != "8BPS" || c.u16() != 1)
        throw std::runtime_error("not a version 1 PSD");
    c.take(6);
    psd.channels = c.u16();
    psd.height = c.u32();
    psd.width = c.u32();
    psd.depth = c.u16();
    psd.mode = c.u16();
    // The length is an argument, so it is read before take() runs and the skip starts right after
    // it.
    c.take(c.u32());
    c.take(c.u32());
    uint32_t sectionLength = c.u32();
    size_t sectionEnd = c.at() + sectionLength;
    uint32_t layerInfoLength = c.u32();
    size_t layerInfoEnd = c.at() + layerInfoLength;
    // The format allows a negative count as a flag about the composite's alpha; its magnitude is
    // still the number of layers. 0xFFFE reads as -2, so two layers.
    int count = std::abs(int16_t(c.u16()));
    // All layer records come before any pixel data, so the channel ids and lengths are kept here
    // for the second loop.
    std::vector<std::vector<std::pair<int, uint32_t>>> channelInfo;
    for (int i = 0; i < count; ++i) {
        ReadLayer layer;
        layer.top = int32_t(c.u32());
        layer.left = int32_t(c.u32());
        layer.bottom = int32_t(c.u32());
        layer.right = int32_t(c.u32());
        std::vector<std::pair<int, uint32_t>> channels;
        for (int n = c.u16(); n > 0; --n) {
            // The id is signed: 0xFFFF becomes -1, the key for alpha.
            int id = int16_t(c.u16());
            channels.push_back({ id, c.u32() });
        }
        channelInfo.push_back(channels);
        if (c.text(4) != "8BIM")
            throw std::runtime_error("bad blend signature");
        layer.blendKey = c.text(4);
        layer.opacity = c.u8();
        layer.clipping = c.u8();
        layer.flags = c.u8();
        c.u8();
        uint32_t extra = c.u32();
        size_t extraEnd = c.at() + extra;
        c.take(c.u32());
        c.take(c.u32());
        uint8_t nameLength = c.u8();
        layer.name = c.text(nameLength);
        // Jumps over the name's padding and any further blocks without parsing them.
        c.seek(extraEnd);
        psd.layers.push_back(layer);
    }
    for (int i = 0; i < count; ++i) {
        auto& layer = psd.layers[size_t(i)];
        size_t w = size_t(layer.right - layer.left), h = size_t(layer.bottom - layer.top);
        for (auto [id, length] : channelInfo[size_t(i)]) {
            // The length covers the compression code and the row table too, so the end is worked
            // out before either is read.
            size_t end = c.at() + length;
            if (c.u16() != 1)
                throw std::runtime_error("layer channel not RLE");
            std::vector<uint16_t> counts(h);
            for (auto& rowCount : counts)
                rowCount = c.u16();
            PXBytes plane;
            for (auto rowCount : counts) {
                auto row = unpackRow(c.take(rowCount), rowCount, w);
                plane.insert(plane.end(), row.begin(), row.end());
            }
            if (c.at() != end)
                throw std::runtime_error("channel length mismatch");
            layer.planes[id] = plane;
        }
    }
    if (c.at() != layerInfoEnd)
        throw std::runtime_error("layer info length mismatch");
    c.take(c.u32());
    if (c.at() != sectionEnd)
        throw std::runtime_error("layer section length mismatch");
    if (c.u16() != 1)
        throw std::runtime_error("composite not RLE");
    // One table serves all channels, with every row of channel 0 first. With three rows per
    // channel, row 1 of channel 2 is entry 7, which is why row runs on across channels.
    std::vector<uint16_t> counts(size_t(psd.channels) * psd.height);
    for (auto& rowCount : counts)
        rowCount = c.u16();
    size_t row = 0;
    for (size_t channel = 0; channel < psd.channels; ++channel) {
        for (uint32_t y = 0; y < psd.height; ++y, ++row) {
            auto bytes = unpackRow(c.take(counts[row]), counts[row], psd.width);
            psd.composite[channel].insert(psd.composite[channel].end(), bytes.begin(), bytes.end());
        }
    }
    return psd;
}

}
