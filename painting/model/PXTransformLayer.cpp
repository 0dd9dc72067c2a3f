// The recorded change that transforms a layer's pixels, shown as a 20-step animation.
#include "painting/model/PXTransformLayer.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXPainting.h"
#include "platform/gfx/GeometryText.h"

#include <cmath>

namespace px {

namespace {
const PXCodingRegistration<PXTransformLayer> registration("PXTransformLayer");
}

std::shared_ptr<PXTransformLayer> PXTransformLayer::transformLayer(const PXLayer& layer, const gfx::AffineTransform& transform)
{
    auto change = std::make_shared<PXTransformLayer>();
    // Only the identifier is kept, so the layer is looked up afresh at each step.
    change->m_layerUUID = layer.uuid();
    change->m_transform = transform;
    return change;
}

gfx::AffineTransform PXTransformLayer::displayTransform(float progress, gfx::Point center) const
{
    const auto& t = m_transform;
    // Angle and scale are read from the transform's first axis alone, so the steps show one
    // uniform scale and a rotation. With a = 0 and b = 3 the angle is 90° and k is 3; at progress
    // 0.5 that shows scale 2 and 45°.
    double angle = std::atan2(t.b, t.a);
    double k = std::sqrt(t.a * t.a + t.b * t.b);
    double s = 1 + (k - 1) * progress;
    gfx::Point image = t.apply(center);
    using T = gfx::AffineTransform;
    // The centre goes to the origin first, so scaling and rotating leave it in place; it then
    // travels in a straight line towards its image under the full transform.
    T result = T::translation(-center.x, -center.y);
    result = T::concat(result, T::scale(s, s));
    result = T::concat(result, T::rotation(progress * angle));
    result = T::concat(result, T::translation(progress * (image.x - center.x), progress * (image.y - center.y)));
    return T::concat(result, T::translation(center.x, center.y));
}

bool PXTransformLayer::applyToPaintingAnimated(PXPainting& painting, int32_t step, int32_t of, bool undoable)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer)
        return false;
    // With no steps to count, progress is taken as complete, which also avoids dividing by zero.
    float progress = PXSineEase(of > 0 ? float(step) / float(of) : 1.0f);
    gfx::Point center { painting.width() / 2, painting.height() / 2 };
    layer->setClipWhenTransformed(true);
    layer->setTransform(displayTransform(progress, center));
    if (step == of) {
        // Until now only the display transform changed. It is reset before the pixels are
        // transformed, or the layer would show the change twice.
        layer->setTransform(gfx::AffineTransform::identity());
        layer->transform(m_transform, undoable);
    }
    return true;
}

void PXTransformLayer::endAnimation(PXPainting& painting)
{
    nameAction(painting, "Transform Layer");
}

// Only the translation is a length in pixels; the other four entries are ratios and hold at any
// size. A tx of 10 scaled by 2 becomes 20.
void PXTransformLayer::scale(float factor)
{
    m_transform.tx *= factor;
    m_transform.ty *= factor;
}

std::string PXTransformLayer::description() const
{
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " transform:" + gfx::stringFromAffineTransform(m_transform);
}

void PXTransformLayer::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
    m_transform = decoder.decodeTransformForKey("transform");
}

void PXTransformLayer::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeString(m_layerUUID, "layer");
    coder.encodeTransform(m_transform, "transform");
}

}
