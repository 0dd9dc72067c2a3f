#pragma once

#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "platform/base/RunLoop.h"
#include "platform/base/UndoManager.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace pxtest {

struct RGBA {
    uint8_t r { 0 }, g { 0 }, b { 0 }, a { 0 };
    bool operator==(const RGBA&) const = default;
};

inline void PrintTo(const RGBA& c, std::ostream* out)
{
    *out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// Ends the run-loop turn, and with it the undo group of the event.
inline void endEvent()
{
    base::RunLoop::main().runOnce();
}

// A painting of the size with `layers` empty layers; the top one is active.
// Making it leaves nothing to undo.
inline px::PXPainting::Ptr makePainting(int width, int height, int layers)
{
    auto painting = px::PXPainting::initWithSize({ static_cast<double>(width), static_cast<double>(height) });
    for (int i = 0; i < layers; ++i) {
        auto layer = px::PXLayer::layer();
        layer->setPainting(painting);
        painting->insertLayer(layer, painting->layers().size());
        painting->setActiveLayer(layer);
    }
    endEvent();
    painting->undoManager()->removeAllActions();
    return painting;
}

inline px::PXBytes solid(int width, int height, RGBA colour)
{
    px::PXBytes bytes;
    bytes.reserve(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), { colour.r, colour.g, colour.b, colour.a });
    return bytes;
}

// Distinct straight pixels, every one partly opaque, so row and column
// mix-ups and premultiplication losses show.
inline px::PXBytes pattern(int width, int height)
{
    px::PXBytes bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bytes.push_back(static_cast<uint8_t>(x * 37 + y * 11));
            bytes.push_back(static_cast<uint8_t>(y * 29 + 3));
            bytes.push_back(static_cast<uint8_t>((x ^ y) * 17));
            bytes.push_back(static_cast<uint8_t>(255 - (x + y) % 4));
        }
    }
    return bytes;
}

inline RGBA pixelAt(const px::PXBytes& bytes, int width, int x, int y)
{
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return { bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3] };
}

inline bool near(RGBA actual, RGBA expected, int tolerance = 1)
{
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance
        && std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
}

}
