#pragma once

#include "platform/gfx/Rect.h"
#include "platform/gfx/TextAttributes.h"
#include "platform/gfx/TextRange.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {

class Context;

// Text with attributes over ranges: the platform's attributed string, and
// its mutable form (this class is both; copies are independent).
//
// Indices and ranges count UTF-16 code units, as the app's string ranges do;
// the text itself is taken and given as UTF-8 (or UTF-16). Ranges beyond the
// end are clamped to the text.
class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string_view utf8, const TextAttributes& = {});
    explicit AttributedString(std::u16string text, const TextAttributes& = {});

    // UTF-8 (an unpaired surrogate becomes U+FFFD) and UTF-16 forms.
    std::string string() const;
    const std::u16string& utf16() const { return m_text; }
    size_t length() const { return m_text.size(); }
    bool isEmpty() const { return m_text.empty(); }

    // The attributes at an index, and the whole range over which they are
    // the same (the effective range). An index at or past the end answers
    // empty attributes and an empty range at the end.
    TextAttributes attributesAt(size_t index, TextRange* effectiveRange = nullptr) const;

    struct Run {
        TextRange range;
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };
    // Maximal runs of equal attributes, in order, covering the text.
    std::vector<Run> runs() const;
    AttributedString substring(TextRange) const;

    // Edits. Replaced or inserted text takes the attributes of the first
    // replaced unit, or of the unit before the insertion point.
    void replaceCharacters(TextRange, std::u16string_view text);
    void replaceCharacters(TextRange, std::string_view utf8);
    void replaceCharacters(TextRange, const AttributedString&);
    void insert(const AttributedString&, size_t index);
    void append(const AttributedString&);
    void append(std::string_view utf8, const TextAttributes& = {});
    void deleteCharacters(TextRange);
    // Replaces all attributes over the range.
    void setAttributes(const TextAttributes&, TextRange);
    // Adds the attributes present in `attributes` over the range, keeping the others.
    void addAttributes(const TextAttributes&, TextRange);
    void removeAttribute(TextAttribute, TextRange);
    // The whole text.
    TextRange fullRange() const { return { 0, length() }; }

    // Measuring and drawing (see TextLayout for more). Sizes are in points,
    // unrounded; use ceil for view frames, as on the platform.
    //
    // The size of the text set in lines of at most `maxWidth` (unbounded when
    // not given): the widest line and the height of all lines.
    Size boundingSize(std::optional<double> maxWidth = std::nullopt) const;
    // Draws with the top left of the first line box at `point`, without a
    // width limit, in a user space with y pointing down.
    void draw(Context&, Point) const;
    // Draws wrapped to the rectangle's width, from its top, clipped to it.
    void draw(Context&, const Rect&) const;

    bool operator==(const AttributedString&) const = default;

private:
    struct Span {
        size_t length { 0 };
        TextAttributes attributes;
        bool operator==(const Span&) const = default;
    };
    // Splits a span so that a span boundary falls at `index`; returns the
    // index of the span starting there.
    size_t splitAt(size_t index);
    void coalesce();
    template<typename Edit>
    void editAttributes(TextRange, Edit);

    std::u16string m_text;
    std::vector<Span> m_spans;  // lengths sum to m_text.size(); no empty spans
};

}
