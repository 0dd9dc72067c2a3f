// The text forms of points, sizes, rectangles, transforms and insets used as archive values.
#include "platform/gfx/GeometryText.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gfx {

std::string formatGeometryNumber(double value)
{
    if (value == 0)
        value = 0;  // "-0" reads back as 0 anyway; keep texts tidy
    // The longest "%.17g" text of a finite double is 24 characters (sign, 17 digits, point and an
    // exponent such as e-308), so 40 leaves room for the terminator.
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

namespace {

// Points and sizes share this form, just as parsePoint and parseSize share pairPattern.
std::string pair(double first, double second)
{
    return "{" + formatGeometryNumber(first) + ", " + formatGeometryNumber(second) + "}";
}

// Reads the text against a pattern in which '#' stands for a number and
// every other character must appear as written; spaces are optional
// everywhere. Returns the numbers, or nothing on any mismatch.
std::optional<std::vector<double>> scan(std::string_view text, std::string_view pattern)
{
    // For "{1, 2.5}" against "{#,#}", the brace matches, strtod reads 1, the comma matches, the
    // space is skipped and 2.5 is read, giving 1 and 2.5. A successful scan holds exactly one
    // number per '#', so the parsers index the result without checking its size.
    std::vector<double> numbers;
    size_t i = 0;
    auto skipSpaces = [&] {
        // The cast matters because isspace is undefined for the negative values a plain char can
        // hold.
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
    };
    for (char expected : pattern) {
        if (expected == ' ')
            continue;
        skipSpaces();
        if (expected == '#') {
            // strtod needs a terminated string; numbers are short.
            std::string rest(text.substr(i, 64));
            char* end = nullptr;
            double value = std::strtod(rest.c_str(), &end);
            // strtod leaves end at the start when it finds no number. That also covers text that
            // has run out, since rest is then empty.
            if (end == rest.c_str())
                return std::nullopt;
            numbers.push_back(value);
            // Only the characters strtod used are passed over, exponent included, so "1e+20, 3"
            // continues at the comma.
            i += static_cast<size_t>(end - rest.c_str());
            continue;
        }
        if (i >= text.size() || text[i] != expected)
            return std::nullopt;
        ++i;
    }
    skipSpaces();
    // Anything left after the pattern is an error, so "{1,2}x" is refused, while trailing spaces
    // are accepted.
    if (i != text.size())
        return std::nullopt;
    return numbers;
}

// The count of '#' in each pattern fixes how many numbers its parser may index, so a pattern and
// its parser must change together.
constexpr std::string_view pairPattern = "{#,#}";
constexpr std::string_view rectPattern = "{{#,#},{#,#}}";
constexpr std::string_view transformPattern = "[#,#,#,#,#,#]";
constexpr std::string_view insetsPattern = "{#,#,#,#}";

}

std::string stringFromPoint(Point p) { return pair(p.x, p.y); }
std::string stringFromSize(Size s) { return pair(s.width, s.height); }

std::string stringFromRect(const Rect& r)
{
    // Nesting the two pair forms gives the double braces rectPattern expects: origin 1, 2 with
    // size 3, 4 becomes "{{1, 2}, {3, 4}}".
    return "{" + stringFromPoint(r.origin) + ", " + stringFromSize(r.size) + "}";
}

std::string stringFromAffineTransform(const AffineTransform& t)
{
    return "[" + formatGeometryNumber(t.a) + ", " + formatGeometryNumber(t.b) + ", " + formatGeometryNumber(t.c) + ", "
        + formatGeometryNumber(t.d) + ", " + formatGeometryNumber(t.tx) + ", " + formatGeometryNumber(t.ty) + "]";
}

std::string stringFromEdgeInsets(const EdgeInsets& e)
{
    return "{" + formatGeometryNumber(e.top) + ", " + formatGeometryNumber(e.left) + ", "
        + formatGeometryNumber(e.bottom) + ", " + formatGeometryNumber(e.right) + "}";
}

std::optional<Point> parsePoint(std::string_view text)
{
    auto n = scan(text, pairPattern);
    if (!n)
        return std::nullopt;
    return Point { (*n)[0], (*n)[1] };
}

std::optional<Size> parseSize(std::string_view text)
{
    auto n = scan(text, pairPattern);
    if (!n)
        return std::nullopt;
    return Size { (*n)[0], (*n)[1] };
}

std::optional<Rect> parseRect(std::string_view text)
{
    auto n = scan(text, rectPattern);
    if (!n)
        return std::nullopt;
    return Rect { (*n)[0], (*n)[1], (*n)[2], (*n)[3] };
}

std::optional<AffineTransform> parseAffineTransform(std::string_view text)
{
    auto n = scan(text, transformPattern);
    if (!n)
        return std::nullopt;
    const auto& v = *n;
    return AffineTransform { v[0], v[1], v[2], v[3], v[4], v[5] };
}

std::optional<EdgeInsets> parseEdgeInsets(std::string_view text)
{
    auto n = scan(text, insetsPattern);
    if (!n)
        return std::nullopt;
    const auto& v = *n;
    // The numbers are passed on in the order stringFromEdgeInsets writes them: top, left, bottom,
    // right.
    return EdgeInsets { v[0], v[1], v[2], v[3] };
}

// A caller of these readers cannot tell malformed text from a genuine default value such as "{0,
// 0}"; use the parse functions where that difference matters.
Point pointFromString(std::string_view text) { return parsePoint(text).value_or(Point {}); }
Size sizeFromString(std::string_view text) { return parseSize(text).value_or(Size {}); }
Rect rectFromString(std::string_view text) { return parseRect(text).value_or(Rect {}); }
AffineTransform affineTransformFromString(std::string_view text) { return parseAffineTransform(text).value_or(AffineTransform {}); }
EdgeInsets edgeInsetsFromString(std::string_view text) { return parseEdgeInsets(text).value_or(EdgeInsets {}); }

}
