#pragma once

#include "platform/gfx/AffineTransform.h"

#include <optional>
#include <string>
#include <string_view>

namespace gfx {

// The platform's text forms of geometry, used as archive values:
//   point "{x, y}", size "{w, h}", rect "{{x, y}, {w, h}}",
//   transform "[a, b, c, d, tx, ty]", insets "{top, left, bottom, right}".
// Numbers are written with 17 significant digits and no trailing zeros
// ("%.17g": 10 → "10", 20.5 → "20.5", 0.1 → "0.10000000000000001"), so a
// value read back is bit-for-bit the value written.
std::string stringFromPoint(Point);
std::string stringFromSize(Size);
std::string stringFromRect(const Rect&);
std::string stringFromAffineTransform(const AffineTransform&);
std::string stringFromEdgeInsets(const EdgeInsets&);

// Strict parsers: nullopt unless the text has the form above (spaces optional).
std::optional<Point> parsePoint(std::string_view);
std::optional<Size> parseSize(std::string_view);
std::optional<Rect> parseRect(std::string_view);
std::optional<AffineTransform> parseAffineTransform(std::string_view);
std::optional<EdgeInsets> parseEdgeInsets(std::string_view);

// The platform's lenient readers: malformed text gives zero (identity for a
// transform), never an error.
Point pointFromString(std::string_view);
Size sizeFromString(std::string_view);
Rect rectFromString(std::string_view);
AffineTransform affineTransformFromString(std::string_view);
EdgeInsets edgeInsetsFromString(std::string_view);

// The number format above, for other text forms.
std::string formatGeometryNumber(double);

}
