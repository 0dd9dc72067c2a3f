// The recorded change that fades a layer's opacity to a new value.
#include "painting/model/PXChangeOpacity.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXPainting.h"
#include "platform/base/Bundle.h"
#include "platform/base/UndoManager.h"

#include <cmath>
#include <cstdio>

namespace px {

namespace {
const PXCodingRegistration<PXChangeOpacity> registration("PXChangeOpacity");
// The largest part of the opacity range that sets the length of one step, used as the divisor in
// animationSteps.
constexpr float kOpacityPerStep = 0.03f;
}

std::shared_ptr<PXChangeOpacity> PXChangeOpacity::changeOpacity(float opacity, const PXLayer& layer)
{
    auto change = std::make_shared<PXChangeOpacity>();
    change->m_opacity = opacity;
    change->m_layerUUID = layer.uuid();
    return change;
}

int32_t PXChangeOpacity::animationSteps(PXPainting& painting)
{
    auto layer = layerNamed(painting, m_layerUUID);
    // A hidden or missing layer needs no visible fade, so it gets no steps.
    if (!layer || !layer->visible())
        return 0;
    // Fading from 1.0 to 0.5 gives 0.5 / 0.03 = 16.7, cut to 16 steps. A difference below 0.03
    // gives 0.
    return int32_t(std::fabs(m_opacity - layer->layerOpacity()) / kOpacityPerStep);
}

// Must run before the steps and the end call, which both read the start opacity stored here.
void PXChangeOpacity::beginAnimation(PXPainting& painting)
{
    if (auto layer = layerNamed(painting, m_layerUUID))
        m_startOpacity = layer->layerOpacity();
}

bool PXChangeOpacity::applyToPaintingAnimated(PXPainting& painting, int32_t step, int32_t of, bool)
{
    auto layer = layerNamed(painting, m_layerUUID);
    if (!layer)
        return false;
    // Step 4 of 16 from 1.0 to 0.5 gives a progress of 0.25 and an opacity of 0.875. A step count
    // of zero jumps straight to the target, avoiding a division by zero.
    float progress = of > 0 ? float(step) / float(of) : 1.0f;
    layer->setLayerOpacity(m_startOpacity + (m_opacity - m_startOpacity) * progress);
    return true;
}

void PXChangeOpacity::endAnimation(PXPainting& painting)
{
    if (auto layer = layerNamed(painting, m_layerUUID)) {
        // Puts back the opacity from before the fade, so the undoable setter on the next line
        // finds that value and not the last faded one.
        layer->setLayerOpacity(m_startOpacity);
        layer->setOpacity(m_opacity);
    }
    if (const auto& undoManager = painting.undoManager()) {
        char name[128];
        // Rounds to the nearest whole percent, so 0.376 is shown as 38%. A long translation is cut
        // to fit the buffer.
        std::snprintf(name, sizeof name, base::localized("Layer Opacity: %d%%").c_str(), int(std::lround(m_opacity * 100)));
        undoManager->setActionName(name);
    }
}

std::string PXChangeOpacity::description() const
{
    char opacity[32];
    std::snprintf(opacity, sizeof opacity, "%g", double(m_opacity));
    return PXSimpleDocumentChange::description() + " layer:" + m_layerUUID + " opacity:" + opacity;
}

void PXChangeOpacity::updateWithPXDecoder(PXDecoder& decoder, bool deep)
{
    PXSimpleDocumentChange::updateWithPXDecoder(decoder, deep);
    m_opacity = decoder.decodeFloatForKey("opacity");
    m_layerUUID = decoder.decodeStringForKey("layer").value_or("");
}

void PXChangeOpacity::encodeWithPXCoder(PXCoder& coder, bool deep) const
{
    // The start opacity is not written, since beginAnimation reads it from the painting at hand.
    PXSimpleDocumentChange::encodeWithPXCoder(coder, deep);
    coder.encodeFloat(m_opacity, "opacity");
    coder.encodeString(m_layerUUID, "layer");
}

}
