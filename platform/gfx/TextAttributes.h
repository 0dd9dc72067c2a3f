#pragma once

#include "platform/gfx/Color.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/ParagraphStyle.h"
#include "platform/gfx/Shadow.h"

#include <optional>

namespace gfx {

// The platform's underline style numbers, so stored integers read back.
enum class UnderlineStyle {
    None = 0,
    Single = 1,
    Thick = 2,
    Double = 9,
};

// Stored underline numbers to styles: the low byte names the line (1
// single, 2 thick, 9 double; the pattern and by-word bits above it are not
// drawn); any other non-zero line draws as single.
UnderlineStyle underlineStyleFromRawValue(long long);

// An image set in the text in place of its character (the object
// replacement character U+FFFC, by convention). `bounds` is relative to the
// baseline with y up, so (0, -2, w, h) puts the image's bottom 2 points
// below the baseline; its width (plus x) is the advance. Empty bounds take
// the image's size.
struct TextAttachment {
    Image image;
    Rect bounds;

    // The bounds used: `bounds`, or the image's size at the baseline.
    Rect layoutBounds() const;

    bool operator==(const TextAttachment&) const = default;
};

// Names of the attributes, for removing one over a range.
enum class TextAttribute {
    Font,
    ForegroundColor,
    BackgroundColor,
    StrokeColor,
    StrokeWidth,
    UnderlineStyle,
    UnderlineColor,
    Shadow,
    ParagraphStyle,
    BaselineOffset,
    Kern,
    Attachment,
};

// The attributes of a run of text; an absent attribute takes the default
// noted beside it when the text is drawn.
struct TextAttributes {
    std::optional<Font> font;                  // Helvetica Neue 12 (Font::named("HelveticaNeue", 12))
    std::optional<Color> foregroundColor;      // black; alpha is honoured
    std::optional<Color> backgroundColor;      // none: a fill behind the run's line box
    std::optional<Color> strokeColor;          // the foreground colour
    // In percent of the font size. 0: fill only; positive: outline only (no
    // fill); negative: fill, then outline of width |strokeWidth|.
    std::optional<double> strokeWidth;
    std::optional<UnderlineStyle> underlineStyle;  // none
    std::optional<Color> underlineColor;       // the foreground colour
    std::optional<Shadow> shadow;              // none
    std::optional<ParagraphStyle> paragraphStyle;  // ParagraphStyle{}
    std::optional<double> baselineOffset;      // points, positive raises
    std::optional<double> kern;                // points added after each character
    std::optional<TextAttachment> attachment;  // none

    // Sets every attribute present in `other` over this one.
    void merge(const TextAttributes& other);
    void remove(TextAttribute);
    bool isEmpty() const { return *this == TextAttributes {}; }

    // Resolved values, with the defaults above.
    Font resolvedFont() const;
    Color resolvedForegroundColor() const;
    Color resolvedStrokeColor() const;
    ParagraphStyle resolvedParagraphStyle() const;

    bool operator==(const TextAttributes&) const = default;
};

// The font used where a run names none.
Font defaultTextFont();

}
