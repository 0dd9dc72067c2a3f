/*
 * Carries three numbers that describe a colour adjustment and applies nothing itself. Being a
 * PXCoding, it can be written under a type name, created again from that name and filled by a
 * decoder. Equality looks at the three values only, through isEqual or, for an object of unknown
 * class, through isEqualToObject.
 */
#pragma once

#include "painting/model/PXCoding.h"

#include <memory>
#include <string>

namespace px {

// A hue and saturation adjustment: the hue is shifted, saturation and
// brightness are scaled (1 leaves them as they are).
class PXHueSaturation final : public PXCoding {
public:
    using Ptr = std::shared_ptr<PXHueSaturation>;

    static Ptr hueSaturationWithHue(float hue, float saturation, float brightness);

    float hueShift() const { return m_hueShift; }
    float saturationShift() const { return m_saturationShift; }
    float brightnessShift() const { return m_brightnessShift; }
    void setHueShift(float value) { m_hueShift = value; }
    void setSaturationShift(float value) { m_saturationShift = value; }
    void setBrightnessShift(float value) { m_brightnessShift = value; }

    bool isEqual(const PXHueSaturation&) const;
    std::string description() const;

    std::string codingTypeName() const override { return "PXHueSaturation"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

private:
    float m_hueShift { 0 };
    // Zero is not the neutral value for these two scales, so a default-constructed object must be
    // filled by the factory, the setters or a decoder before use.
    float m_saturationShift { 0 };
    float m_brightnessShift { 0 };
};

}
