#pragma once

#include "painting/model/PXCoding.h"

#include <memory>
#include <string>

namespace px {

inline constexpr const char* PXPropertyChangedNotification = "PXPropertyChangedNotification";

class PXProperty;

class PXPropertyDelegate {
public:
    virtual ~PXPropertyDelegate() = default;
    virtual void propertyChanged(PXProperty&) = 0;
};

// One adjustable number of a brush or generator: a value kept in a range,
// with a title and a factor from the stored value to the displayed number.
// Every change tells the delegate and posts PXPropertyChangedNotification.
class PXProperty final : public PXCoding, public std::enable_shared_from_this<PXProperty> {
public:
    static std::shared_ptr<PXProperty> property();

    // Clamps to the range; an unchanged value announces nothing.
    void setValue(float);
    float value() const { return m_value; }

    bool canIncrement() const { return m_value < m_maximumValue; }
    bool canDecrement() const { return m_value > m_minimumValue; }
    // One unit of the displayed number.
    void increment();
    void decrement();
    // A random value on the display grid, from the C library generator.
    void randomize();
    // The displayed number, rounded.
    int displayedValue() const;

    bool percentage() const { return m_percentage; }
    void setPercentage(bool percentage) { m_percentage = percentage; }
    float conversionFactor() const { return m_conversionFactor; }
    void setConversionFactor(float factor) { m_conversionFactor = factor; }
    float minimumValue() const { return m_minimumValue; }
    void setMinimumValue(float minimum) { m_minimumValue = minimum; }
    float maximumValue() const { return m_maximumValue; }
    void setMaximumValue(float maximum) { m_maximumValue = maximum; }
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    std::shared_ptr<PXPropertyDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PXPropertyDelegate> delegate) { m_delegate = std::move(delegate); }

    // A new property with this one's settings and value; no delegate.
    std::shared_ptr<PXProperty> copy() const;
    bool operator==(const PXProperty&) const;
    std::string description() const;

    std::string codingTypeName() const override { return "PXProperty"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

private:
    bool m_percentage { false };
    float m_conversionFactor { 100 };
    float m_minimumValue { 0 };
    float m_maximumValue { 1 };
    float m_value { 0 };
    std::string m_title;
    std::weak_ptr<PXPropertyDelegate> m_delegate;
};

}
