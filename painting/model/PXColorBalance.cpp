// A colour balance adjustment (amounts added to red, green and blue) and its coding.
#include "painting/model/PXColorBalance.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"

#include <cstdio>

namespace px {

namespace {
// Holds three channel shifts, makes them from requested amounts, and compares, prints and codes
// them. Only colorBalanceWithRed centres the shifts on 0; the setters and the decoder store what
// they are given.
const PXCodingRegistration<PXColorBalance> registration("PXColorBalance");
}

PXColorBalance::Ptr PXColorBalance::colorBalanceWithRed(float red, float green, float blue)
{
    float r = red / 2, g = green / 2, b = blue / 2;
    // Taking off the mean removes the part common to all channels: 1, 0, 0 gives halves 0.5, 0, 0
    // with mean 1/6, so shifts of about 0.333, -0.167 and -0.167. Three equal amounts cancel to 0.
    float mean = (r + g + b) / 3;
    auto value = std::make_shared<PXColorBalance>();
    value->m_redShift = r - mean;
    value->m_greenShift = g - mean;
    value->m_blueShift = b - mean;
    return value;
}

bool PXColorBalance::isEqual(const PXColorBalance& other) const
{
    // Exact float comparison, with no tolerance.
    return m_redShift == other.m_redShift && m_greenShift == other.m_greenShift && m_blueShift == other.m_blueShift;
}

bool PXColorBalance::isEqualToObject(const PXCoding& other) const
{
    auto* value = dynamic_cast<const PXColorBalance*>(&other);
    return value && isEqual(*value);
}

std::string PXColorBalance::description() const
{
    // Red, blue, green: the order the engine has always printed them in.
    char text[160];
    std::snprintf(text, sizeof text, "<PXColorBalance: %p>: %f; %f; %f", static_cast<const void*>(this),
        m_redShift, m_blueShift, m_greenShift);
    return text;
}

void PXColorBalance::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_redShift = decoder.decodeFloatForKey("red");
    m_greenShift = decoder.decodeFloatForKey("green");
    m_blueShift = decoder.decodeFloatForKey("blue");
}

void PXColorBalance::encodeWithPXCoder(PXCoder& coder, bool) const
{
    // The keys must match those read in updateWithPXDecoder.
    coder.encodeFloat(m_redShift, "red");
    coder.encodeFloat(m_greenShift, "green");
    coder.encodeFloat(m_blueShift, "blue");
}

}
