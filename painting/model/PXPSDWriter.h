#pragma once

#include "painting/model/Forward.h"
#include "painting/model/PXBlendMode.h"
#include "platform/base/Forward.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace px {

class PXPainting;
class PXLayer;

// One layer as the PSD writer takes it: straight RGBA pixels covering the
// whole picture, row 0 first, and the layer's settings.
struct PXPSDLayer {
    PXBytes pixels;
    PXBlendMode blendMode { kPXBlendModeNormal };
    float opacity { 1 };
    bool visible { true };
    bool alphaLocked { false };
};

// A picture as the PSD writer takes it: the layers bottom first and the
// flattened composite (straight RGBA on white, row 0 first).
struct PXPSDImage {
    uint32_t width { 0 };
    uint32_t height { 0 };
    std::vector<PXPSDLayer> layers;
    PXBytes composite;
};

// The named error "Invalid PSD" raised by validatePSD; the reason names the
// first fault found.
class PXPSDException : public std::runtime_error {
public:
    explicit PXPSDException(const std::string& reason)
        : std::runtime_error(reason)
    {
    }
    static constexpr const char* kName = "Invalid PSD";
    const char* name() const { return kName; }
    std::string reason() const { return what(); }
};

// Writes a painting as a layered Photoshop document (version 1, 8-bit RGB,
// four channels): one record per layer, every channel run-length encoded,
// and a flattened composite. The layer records carry the channel lengths, so
// each layer's channels are encoded in memory before the records are written.
class PXPSDWriter {
public:
    // Reads the painting's layers and renders its composite, so it needs the
    // painting's GL context.
    explicit PXPSDWriter(std::shared_ptr<PXPainting>);
    explicit PXPSDWriter(PXPSDImage);

    void writePSD(base::OutputStream&) const;

    void writeFileHeader(base::OutputStream&) const;
    void writeColorModeData(base::OutputStream&) const;
    void writeImageResources(base::OutputStream&) const;
    void writeLayerAndMaskInfo(base::OutputStream&) const;
    void writeImageData(const PXBytes& composite, base::OutputStream&) const;
    PXBytes layerInfo() const;
    PXBytes globalLayerMaskInfo() const;

    // Splits straight RGBA pixels into planes and writes the four layer
    // channel blocks; returns their lengths (red, green, blue, alpha).
    std::array<uint32_t, 4> writeChannelImageData(const PXBytes& pixels, PXBytes& to) const;
    // One plane. A layer channel (`layerChannel`) starts with the compression
    // and pads odd rows to even length; a composite plane does neither.
    static uint32_t writeChannel(const uint8_t* plane, uint32_t width, uint32_t height, PXBytes& to, bool layerChannel);
    void writeLayerRecord(const PXPSDLayer&, PXBytes& to, const std::array<uint32_t, 4>& channelSizes) const;

    // Checks a whole PSD in memory; raises PXPSDException at the first fault.
    static void validatePSD(const PXBytes&);

    // The PSD blend key of a layer blend mode; "????" for a mode it lacks.
    static std::array<char, 4> blendKey(PXBlendMode);

    // The picture as the writer sees it. A writer made over a painting takes
    // its layers and composite when it is made.
    const PXPSDImage& image() const { return m_image; }
    static PXPSDImage imageOfPainting(PXPainting&);

private:
    std::shared_ptr<PXPainting> m_painting;
    PXPSDImage m_image;
};

// PackBits: encodes one row of `length` bytes into `out`, which must hold
// 2 × length bytes; returns the encoded length.
uint16_t PXPackBitsEncode(const uint8_t* row, size_t length, uint8_t* out);
// The inverse, for readers and tests; nullopt when the input is malformed
// or does not give exactly `expectedLength` bytes.
std::optional<PXBytes> PXPackBitsDecode(const uint8_t* encoded, size_t length, size_t expectedLength);

}
