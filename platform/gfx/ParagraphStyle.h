#pragma once

namespace gfx {

// In the platform's order, so stored integers read back (0 left … 4 natural).
enum class TextAlignment {
    Left = 0,
    Center = 1,
    Right = 2,
    Justified = 3,
    Natural = 4,
};

// Stored alignment numbers to alignments; a number outside 0 … 4 (a
// damaged archive) reads as natural.
constexpr TextAlignment textAlignmentFromRawValue(long long raw)
{
    return raw >= 0 && raw <= 4 ? static_cast<TextAlignment>(raw) : TextAlignment::Natural;
}

// In the platform's order.
enum class LineBreakMode {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

// How the lines of a paragraph are set. A layout takes the style of the
// text's first character for the whole text.
struct ParagraphStyle {
    TextAlignment alignment { TextAlignment::Natural };
    LineBreakMode lineBreakMode { LineBreakMode::WordWrapping };
    double lineSpacing { 0 };       // extra space between lines, points
    // Extra space after a paragraph, in points. Kept with the style (text
    // views store and read it back); Pango has no paragraph spacing, so
    // layout does not add it yet.
    double paragraphSpacing { 0 };
    double lineHeightMultiple { 0 }; // 0: the font's own line height

    bool operator==(const ParagraphStyle&) const = default;
};

}
