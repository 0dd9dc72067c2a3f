#pragma once

#include "platform/base/Coding.h"
#include "platform/gfx/Shadow.h"

// A text shadow as keyed archives hold it ("NSShadow": "NSShadowHoriz",
// "NSShadowVert", "NSShadowBlurRadius", "NSShadowColor").
namespace ornivel {

class ArchivedShadow : public base::Coding {
public:
    static constexpr const char* kClassName = "NSShadow";

    ArchivedShadow() = default;
    explicit ArchivedShadow(gfx::Shadow shadow)
        : shadow(shadow)
    {
    }

    gfx::Shadow shadow;

    std::string className() const override { return kClassName; }
    bool supportsSecureCoding() const override { return true; }
    void encodeWithCoder(base::KeyedArchiver&) const override;
    void initWithCoder(base::KeyedUnarchiver&) override;
};

} // namespace ornivel
