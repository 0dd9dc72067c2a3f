#pragma once

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/TextLayoutOffsetMap.h"

#include <memory>
#include <optional>
#include <vector>

typedef struct _PangoLayout PangoLayout;

namespace gfx {

class Context;

struct TextLayoutOptions {
    // Lines wrap at this width; none, or 0 or less (as the platform's
    // measuring takes a zero width): lines break only at newlines.
    std::optional<double> width;
    // 0: no limit. With a limit, or with a truncating line break mode and
    // a width, the last line shown is cut with an ellipsis.
    int maximumNumberOfLines { 0 };
};

// Attributed text set in lines with Pango: the measuring, drawing and
// caret geometry behind labels and text views.
//
// Coordinates are in points in a space with y pointing down, with (0, 0) at
// the top left of the layout box: the box is `width` wide when a width is
// given, else as wide as the widest line. Lines are aligned in the box by
// the paragraph style of the first character. Layout is resolution
// independent (no hinting), so a layout measures the same at any scale and
// draws where it measured.
class TextLayout {
public:
    using Options = TextLayoutOptions;

    explicit TextLayout(const AttributedString&, Options = {});
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    const AttributedString& text() const { return m_text; }

    // The size the text uses: the widest line's width (not the box width)
    // and the height of all lines.
    Size size() const;
    // The rectangle the lines' boxes cover, in layout coordinates (its x is
    // not 0 for centred or right-aligned text in a wider box).
    Rect usedRect() const;
    // The glyphs' outlines (without stroke, shadow or underline).
    Rect inkRect() const;
    // The box's width: the option's width, or the widest line's.
    double boxWidth() const;
    int lineCount() const;
    // Distance from the top of the layout to the first baseline.
    double firstBaseline() const;

    struct Line {
        TextRange range;     // UTF-16 units, the line's newline included
        Rect rect;           // the line's box
        double baseline { 0 };  // y of the baseline
    };
    std::vector<Line> lines() const;

    // Caret and selection geometry for text views. `indexAtPoint` answers the
    // caret index (0 … length) nearest to the point; a point past the middle
    // of a character gives the index after it.
    size_t indexAtPoint(Point) const;
    // A caret-shaped rectangle (zero width) at a caret index (clamped).
    Rect caretRect(size_t index) const;
    // The rectangles covering a range, one per line touched.
    std::vector<Rect> selectionRects(TextRange) const;

    // Draws with the layout's top left at `origin` in the context's user
    // space (y down). Stroke, shadow, underline and background attributes
    // are drawn here; the context's alpha, blend mode and clip apply.
    void draw(Context&, Point origin) const;

    // The Pango layout behind this one, for drawing code that needs it.
    PangoLayout* pangoLayout() const { return m_layout; }
    const TextLayoutOffsetMap& offsets() const { return m_offsets; }

    // Fitting, as labels shrink text to fit their width: the largest factor
    // in [minimumScaleFactor, 1] by which every font of the text may be
    // scaled so that its widest line fits in `width` (the minimum when even
    // that does not fit).
    static double fittingScaleFactor(const AttributedString&, double width, double minimumScaleFactor);
    // The largest point size in [minimumSize, font size] at which a one-line
    // string in `font` fits in `width` (the platform text field's
    // adjustsFontSizeToFitWidth with a minimum font size).
    static double fittingFontSize(const AttributedString&, double width, double minimumSize);
    // The text with every font scaled by `factor`.
    static AttributedString scaled(const AttributedString&, double factor);

private:
    AttributedString m_text;
    TextLayoutOffsetMap m_offsets;
    Options m_options;
    PangoLayout* m_layout { nullptr };
};

}
