// The PSD writer's picture taken from a painting: its layers' straight pixels and settings.
#include "painting/model/PXPSDWriter.h"

#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"

#include <cstring>

namespace px {

namespace {

void unpremultiply(PXBytes& pixels)
{
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned alpha = pixels[i + 3];
        if (alpha == 0 || alpha == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            pixels[i + c] = uint8_t(std::min(255u, (pixels[i + c] * 255u + alpha / 2) / alpha));
    }
}

}

PXPSDWriter::PXPSDWriter(std::shared_ptr<PXPainting> painting)
    : m_painting(std::move(painting))
    , m_image(imageOfPainting(*m_painting))
{
}

PXPSDImage PXPSDWriter::imageOfPainting(PXPainting& painting)
{
    PXPSDImage image;
    image.width = uint32_t(painting.width());
    image.height = uint32_t(painting.height());
    size_t byteCount = size_t(image.width) * image.height * 4;
    for (const auto& layer : painting.layers()) {
        PXPSDLayer record;
        record.blendMode = layer->blendMode();
        record.opacity = layer->layerOpacity();
        record.visible = layer->visible();
        record.alphaLocked = layer->alphaLocked();
        // Decoded pixels of another length than the painting's would be read
        // past their end (or misplaced): such a layer is written blank.
        if (const uint8_t* bytes = layer->bytes(); bytes && layer->bytesLength() == byteCount)
            record.pixels.assign(bytes, bytes + byteCount);
        image.layers.push_back(std::move(record));
    }
    auto composite = painting.imageDataWithSize(painting.dimensions(), gfx::Color::white());
    if (composite) {
        unpremultiply(*composite);
        image.composite = std::move(*composite);
    }
    return image;
}

}
