#pragma once

#include <optional>

namespace kit {

// Which corners of a shape are rounded (the shield shapes); the others stay square.
struct QRCornerFlags {
    bool topLeft { true };
    bool topRight { true };
    bool bottomLeft { true };
    bool bottomRight { true };
};

// The shape each dark data module is drawn with.
struct QRModuleShape {
    enum class Kind { Square, Circle, CurvedPixel, RoundedEndIndent };
    Kind kind { Kind::Square };
    double cornerRadiusFraction { 0 }; // CurvedPixel, RoundedEndIndent: of half a module, clamped to 0…1
    double insetFraction { 0 };        // Circle: of a module, on every side
    bool randomInset { false };        // Circle: a varying inset of up to insetFraction
    bool innerCorners { false };       // RoundedEndIndent: round the inner corners too

    static QRModuleShape square() { return {}; }
    static QRModuleShape curvedPixel(double cornerRadiusFraction) { return { Kind::CurvedPixel, cornerRadiusFraction }; }
    static QRModuleShape circle(double insetFraction, bool randomInset = false)
    {
        return { Kind::Circle, 0, insetFraction, randomInset };
    }
    static QRModuleShape roundedEndIndent(double cornerRadiusFraction, bool innerCorners)
    {
        return { Kind::RoundedEndIndent, cornerRadiusFraction, 0, false, innerCorners };
    }
};

// The 3 × 3 centre of each finder pattern.
struct QRPupilShape {
    enum class Kind { Square, VerticalBars, Pixels, RoundedRect, Shield };
    Kind kind { Kind::Square };
    double cornerRadiusFraction { 0 }; // Pixels, clamped to 0…1
    QRCornerFlags corners {};          // Shield

    static QRPupilShape pixels(double cornerRadiusFraction) { return { Kind::Pixels, cornerRadiusFraction }; }
    static QRPupilShape shield(QRCornerFlags corners = {}) { return { Kind::Shield, 0, corners }; }
};

// The 7 × 7 ring of each finder pattern.
struct QREyeShape {
    enum class Kind { Square, RoundedPointingIn, HorizontalBars, RoundedRect, Shield };
    Kind kind { Kind::Square };
    QRCornerFlags corners {}; // Shield

    static QREyeShape shield(QRCornerFlags corners = {}) { return { Kind::Shield, corners }; }

    // The pupil drawn with this eye when no pupil shape is set.
    QRPupilShape ownPupil() const
    {
        switch (kind) {
        case Kind::RoundedPointingIn:
        case Kind::RoundedRect: return { QRPupilShape::Kind::RoundedRect };
        case Kind::Shield: return QRPupilShape::shield(corners);
        case Kind::Square:
        case Kind::HorizontalBars: break;
        }
        return {};
    }
};

}
