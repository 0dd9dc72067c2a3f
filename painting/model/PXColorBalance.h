#pragma once

#include "painting/model/PXCoding.h"

#include <memory>
#include <string>

namespace px {

// A colour balance: amounts added to red, green and blue.
class PXColorBalance final : public PXCoding {
public:
    using Ptr = std::shared_ptr<PXColorBalance>;

    // Each value is halved and the mean of the halves taken off each, so
    // the three shifts add up to 0.
    static Ptr colorBalanceWithRed(float red, float green, float blue);

    float redShift() const { return m_redShift; }
    float greenShift() const { return m_greenShift; }
    float blueShift() const { return m_blueShift; }
    void setRedShift(float value) { m_redShift = value; }
    void setGreenShift(float value) { m_greenShift = value; }
    void setBlueShift(float value) { m_blueShift = value; }

    bool isEqual(const PXColorBalance&) const;
    std::string description() const;

    std::string codingTypeName() const override { return "PXColorBalance"; }
    void updateWithPXDecoder(PXDecoder&, bool deep) override;
    void encodeWithPXCoder(PXCoder&, bool deep) const override;
    bool isEqualToObject(const PXCoding& other) const override;

private:
    float m_redShift { 0 };
    float m_greenShift { 0 };
    float m_blueShift { 0 };
};

}
