#pragma once

#include "platform/base/Coding.h"
#include "platform/gfx/Color.h"

// A colour as keyed archives hold it ("UIColor": "UIRed", "UIGreen",
// "UIBlue", "UIAlpha" or "UIWhite", "UIAlpha", with the "NSRGB"/"NSWhite"
// texts beside them that other readers take).
class ArchivedColor : public base::Coding {
public:
    static constexpr const char* kClassName = "UIColor";

    ArchivedColor() = default;
    explicit ArchivedColor(gfx::Color color)
        : color(color)
    {
    }

    gfx::Color color;

    std::string className() const override { return kClassName; }
    bool supportsSecureCoding() const override { return true; }
    void encodeWithCoder(base::KeyedArchiver&) const override;
    void initWithCoder(base::KeyedUnarchiver&) override;
};
