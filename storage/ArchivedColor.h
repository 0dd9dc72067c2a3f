#pragma once

#include "platform/base/Coding.h"
#include "platform/gfx/Color.h"

// A colour as keyed archives hold it. This archiver writes "UIColor" with
// "UIRed", "UIGreen", "UIBlue", "UIAlpha" or "UIWhite", "UIAlpha". Other
// writers' colours ("UIColor" or "NSColor") may hold only the members of
// their "NSColorSpace": inline ASCII bytes "NSRGB" (1, 2), "NSWhite" (3, 4),
// "NSCMYK" (5) or "NSComponents" (10), or a catalog colour's fallback
// "NSColor" (6); all of these are read.
namespace ornivel {

class ArchivedColor : public base::Coding {
public:
    static constexpr const char* kClassName = "UIColor";
    static constexpr const char* kOtherWritersClassName = "NSColor";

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

} // namespace ornivel
