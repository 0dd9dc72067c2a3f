#pragma once

#include "platform/base/Coding.h"

#include <string>

// A font as keyed archives hold it ("UIFont": "UIFontName",
// "UIFontPointSize"; "NSName"/"NSSize" are read too). Only the name and the
// size travel: the face is looked up again when the font is used.
namespace ornivel {

class ArchivedFont : public base::Coding {
public:
    static constexpr const char* kClassName = "UIFont";

    ArchivedFont() = default;
    ArchivedFont(std::string fontName, double pointSize)
        : fontName(std::move(fontName))
        , pointSize(pointSize)
    {
    }

    std::string fontName;
    double pointSize { 0 };

    std::string className() const override { return kClassName; }
    bool supportsSecureCoding() const override { return true; }
    void encodeWithCoder(base::KeyedArchiver&) const override;
    void initWithCoder(base::KeyedUnarchiver&) override;
};

} // namespace ornivel
