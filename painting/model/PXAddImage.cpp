// The recorded change that places a picture through a transform on a new or existing layer.
#include "painting/model/PXAddImage.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDataAdditions.h"
#include "painting/model/PXDataProvider.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXPainting.h"
#include "platform/gfx/GeometryText.h"

#include <algorithm>

namespace px {

namespace {
// Must be the same string that codingTypeName returns.
const PXCodingRegistration<PXAddImage> registration("PXAddImage");
constexpr int32_t kFadeSteps = 30;
}

std::shared_ptr<PXAddImage> PXAddImage::addImage(const gfx::Image& image, uint64_t index, bool mergeDown,
    const gfx::AffineTransform& transform)
{
    auto change = std::make_shared<PXAddImage>();
    // JPEG cannot store transparency, so pictures with an alpha channel are kept as PNG.
    bool alpha = image.hasAlpha();
    change->m_mediaType = alpha ? "image/png" : "image/jpeg";
    change->m_imageData = alpha ? image.pngData() : image.jpegData(0.9);
    // The hash covers the encoded bytes, not the pixels, and is the key under which beginAnimation
    // files them in the painting.
    change->m_imageHash = hexadecimalString(PXHashData(*change->m_imageData));
    change->m_layerUUID = PXMakeShortUUID();
    change->m_layerIndex = index;
    change->m_mergeDown = mergeDown;
    change->m_transform = transform;
    return change;
}

// Placing into an existing layer takes one step when the painting has at most one layer; other
// placements fade over 30.
int32_t PXAddImage::animationSteps(PXPainting& painting)
{
    if (m_layerIndex == kNoLayerIndex && painting.layers().size() <= 1)
        return 1;
    return kFadeSteps;
}

// Prepares the fade: inserts the layer if one is wanted, gets hold of the picture's bytes, then
// draws them into the still invisible layer. The insertion must come first, because the lookup by
// UUID further down has to find the new layer.
void PXAddImage::beginAnimation(PXPainting& painting)
{
    if (m_layerIndex != kNoLayerIndex) {
        auto layer = PXLayer::layerWithUUID(m_layerUUID);
        layer->setPainting(painting.shared_from_this());
        // The index may be larger than the current layer count; 7 in a painting of three layers
        // becomes 3, the end of the list.
        size_t at = std::min<uint64_t>(m_layerIndex, painting.layers().size());
        painting.insertLayer(layer, at);
        painting.activateLayerAtIndex(at);
    }
    // A freshly made change brings its bytes and stores them in the painting. A decoded one knows
    // only the hash and fetches the bytes from there.
    if (m_imageData) {
        painting.imageData()[m_imageHash] = PXTypedData::data(PXProvidedData::of(*m_imageData), m_mediaType, false, m_imageHash, PXMustBeSaved);
    } else if (auto found = painting.imageData().find(m_imageHash); found != painting.imageData().end() && found->second) {
        auto provided = found->second->data();
        if (provided.hasBytes()) {
            m_imageData = std::move(provided.bytes);
            m_mediaType = found->second->mediaType().value_or("");
        }
    }
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer || !m_imageData)
        return;
    layer->setLayerOpacity(0);
    if (auto image = gfx::Image::decode(*m_imageData))
        layer->renderImage(image, m_transform);
}

bool PXAddImage::applyToPaintingAnimated(PXPainting& painting, int32_t step, int32_t of, bool)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer)
        return false;
    // Step 15 of 30 passes 0.5 to the easing. A step count of zero is treated as finished, which
    // avoids a division by zero.
    layer->setLayerOpacity(PXSineEase(of > 0 ? float(step) / float(of) : 1.0f));
    return true;
}

void PXAddImage::endAnimation(PXPainting& painting)
{
    // Merging waits until the fade is over, as the steps look the layer up by its UUID.
    if (m_mergeDown)
        painting.mergeDown();
    nameAction(painting, "Place Image");
}

// Scales the offset as well as the matrix, so the picture's position and size change together.
void PXAddImage::scale(float factor)
{
    m_transform.tx *= factor;
    m_transform.ty *= factor;
    m_transform = m_transform.scaled(factor, factor);
}

std::string PXAddImage::description() const
{
    return PXSimpleDocumentChange::description() + " addedto:" + m_layerUUID + " hash:" + m_imageHash
        + " transform:" + gfx::stringFromAffineTransform(m_transform);
}

// The picture's bytes are not read here; beginAnimation looks them up by hash.
void PXAddImage::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_mergeDown = decoder.decodeBooleanForKey("mergeDown");
    m_imageHash = decoder.decodeStringForKey("imageHash").value_or("");
    // A missing index reads as -1, which converts to the largest 64-bit value, exactly
    // kNoLayerIndex. Encoding does the reverse and writes that value as -1.
    m_layerIndex = uint64_t(int64_t(decoder.decodeIntegerForKey("index", -1)));
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
    m_transform = decoder.decodeTransformForKey("transform");
}

void PXAddImage::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeBoolean(m_mergeDown, "mergeDown");
    coder.encodeString(m_imageHash, "imageHash");
    coder.encodeInteger(int32_t(int64_t(m_layerIndex)), "index");
    coder.encodeString(m_layerUUID, "layer");
    coder.encodeTransform(m_transform, "transform");
}

}
