// A hue and saturation adjustment and its coding.
#include "painting/model/PXHueSaturation.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"

#include <cstdio>

namespace px {

namespace {
// Ties the type name in coded data to this class; it has to match codingTypeName().
const PXCodingRegistration<PXHueSaturation> registration("PXHueSaturation");
}

PXHueSaturation::Ptr PXHueSaturation::hueSaturationWithHue(float hue, float saturation, float brightness)
{
    auto value = std::make_shared<PXHueSaturation>();
    value->m_hueShift = hue;
    value->m_saturationShift = saturation;
    value->m_brightnessShift = brightness;
    return value;
}

// Compares exactly, without a tolerance, so values that differ by rounding are unequal.
bool PXHueSaturation::isEqual(const PXHueSaturation& other) const
{
    return m_hueShift == other.m_hueShift && m_saturationShift == other.m_saturationShift
        && m_brightnessShift == other.m_brightnessShift;
}

// An object of another class fails the cast and is simply unequal.
bool PXHueSaturation::isEqualToObject(const PXCoding& other) const
{
    auto* value = dynamic_cast<const PXHueSaturation*>(&other);
    return value && isEqual(*value);
}

std::string PXHueSaturation::description() const
{
    char text[160];
    // snprintf ends the text within the buffer, so very large values, which %f prints with all
    // their digits, are cut short and do not overrun it.
    std::snprintf(text, sizeof text, "<PXHueSaturation: %p>: %f; %f; %f", static_cast<const void*>(this),
        m_hueShift, m_saturationShift, m_brightnessShift);
    return text;
}

// The deep flag has no effect, as three numbers hold no nested objects. The keys lack the "Shift"
// of the member names and must match encodeWithPXCoder.
void PXHueSaturation::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_hueShift = decoder.decodeFloatForKey("hue");
    m_saturationShift = decoder.decodeFloatForKey("saturation");
    m_brightnessShift = decoder.decodeFloatForKey("brightness");
}

void PXHueSaturation::encodeWithPXCoder(PXCoder& coder, bool) const
{
    coder.encodeFloat(m_hueShift, "hue");
    coder.encodeFloat(m_saturationShift, "saturation");
    coder.encodeFloat(m_brightnessShift, "brightness");
}

}
