#pragma once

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
    double cornerRadiusFraction { 0 }; // CurvedPixel, RoundedEndIndent: of half a module
    double insetFraction { 0 };        // Circle: of a module, on every side
    bool randomInset { false };        // Circle: a varying inset of up to insetFraction
    bool innerCorners { false };       // RoundedEndIndent: round the inner corners too
};

// The 7 × 7 ring of each finder pattern.
struct QREyeShape {
    enum class Kind { Square, RoundedPointingIn, HorizontalBars, RoundedRect, Shield };
    Kind kind { Kind::Square };
    QRCornerFlags corners {}; // Shield
};

// The 3 × 3 centre of each finder pattern.
struct QRPupilShape {
    enum class Kind { Square, VerticalBars, Pixels, RoundedRect, Shield };
    Kind kind { Kind::Square };
    double cornerRadiusFraction { 0 }; // Pixels
    QRCornerFlags corners {};          // Shield
};

}
