// One adjustable number of a brush or generator, announced on every change.
#include "painting/render/PXProperty.h"

#include "painting/model/PXCoder.h"
#include "painting/model/PXDecoder.h"
#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXNotifications.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace px {

namespace {

// Registered under the same name that codingTypeName() returns, so the two strings must stay
// equal.
const PXCodingRegistration<PXProperty> registration("PXProperty");

}

std::shared_ptr<PXProperty> PXProperty::property()
{
    return std::make_shared<PXProperty>();
}

void PXProperty::setValue(float value)
{
    // Not a number (from damaged stored data) leaves the value alone.
    if (std::isnan(value))
        return;
    // The minimum is applied last, so it wins if the two limits ever cross. In the range 0 to 1, a
    // request for 1.4 becomes 1.
    float clamped = std::max(std::min(value, m_maximumValue), m_minimumValue);
    // Compared after clamping, so pushing a value that already sits at its limit announces
    // nothing.
    if (clamped == m_value)
        return;
    // Stored before anyone is told, so the delegate and then the observers read the new value.
    m_value = clamped;
    if (auto delegate = m_delegate.lock())
        delegate->propertyChanged(*this);
    PXPostNotification(PXPropertyChangedNotification, this);
}

void PXProperty::increment()
{
    // Rounding first snaps an off-grid value: with factor 100, 0.234 becomes 23, then 24, and is
    // stored as 0.24.
    setValue((std::round(m_value * m_conversionFactor) + 1) / m_conversionFactor);
}

void PXProperty::decrement()
{
    setValue((std::round(m_value * m_conversionFactor) - 1) / m_conversionFactor);
}

void PXProperty::randomize()
{
    float fraction = PXRandomFraction();
    // With range 1 to 5, factor 10 and fraction 0.33, 2.32 scales to 23.2, rounds to 23 and is
    // stored as 2.3.
    setValue(std::round((fraction * (m_maximumValue - m_minimumValue) + m_minimumValue) * m_conversionFactor) / m_conversionFactor);
}

int PXProperty::displayedValue() const
{
    return static_cast<int>(std::round(m_value * m_conversionFactor));
}

std::shared_ptr<PXProperty> PXProperty::copy() const
{
    auto copy = property();
    copy->m_title = m_title;
    copy->m_percentage = m_percentage;
    copy->m_conversionFactor = m_conversionFactor;
    copy->m_minimumValue = m_minimumValue;
    copy->m_maximumValue = m_maximumValue;
    // Comes after the range, because setValue() clamps: a value of 5 from a 0 to 10 range would
    // otherwise be cut to the default maximum of 1.
    copy->setValue(m_value);
    return copy;
}

bool PXProperty::operator==(const PXProperty& other) const
{
    // Floats are compared exactly, and the delegate takes no part in equality.
    return m_conversionFactor == other.m_conversionFactor && m_percentage == other.m_percentage
        && m_minimumValue == other.m_minimumValue && m_maximumValue == other.m_maximumValue
        && m_value == other.m_value && m_title == other.m_title;
}

bool PXProperty::isEqualToObject(const PXCoding& other) const
{
    auto property = dynamic_cast<const PXProperty*>(&other);
    return property && *this == *property;
}

std::string PXProperty::description() const
{
    char text[256];
    // snprintf cuts a long title to fit the buffer and still ends the text with a zero.
    std::snprintf(text, sizeof(text), "<PXProperty: %p>: %s; value: %f; range: [%f,%f]",
        static_cast<const void*>(this), m_title.c_str(), double(m_value), double(m_minimumValue), double(m_maximumValue));
    return text;
}

void PXProperty::encodeWithPXCoder(PXCoder& coder, bool) const
{
    // These keys are the stored format; updateWithPXDecoder() reads the same ones.
    coder.encodeBoolean(m_percentage, "pct");
    coder.encodeFloat(m_conversionFactor, "conversion");
    coder.encodeString(m_title, "title");
    coder.encodeFloat(m_minimumValue, "min");
    coder.encodeFloat(m_maximumValue, "max");
    coder.encodeFloat(m_value, "value");
}

void PXProperty::updateWithPXDecoder(PXDecoder& decoder, bool)
{
    m_percentage = decoder.decodeBooleanForKey("pct");
    m_conversionFactor = decoder.decodeFloatForKey("conversion");
    m_title = decoder.decodeStringForKey("title").value_or(std::string());
    m_minimumValue = decoder.decodeFloatForKey("min");
    m_maximumValue = decoder.decodeFloatForKey("max");
    // Decoded last so that it is clamped to the range just read, not to the earlier one. The
    // delegate hears of it only if the value differs.
    setValue(decoder.decodeFloatForKey("value"));
}

}
