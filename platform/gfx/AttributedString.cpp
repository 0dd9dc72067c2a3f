// Text with attributes over ranges, editable.
#include "platform/gfx/AttributedString.h"

#include "platform/gfx/TextLayoutOffsetMap.h"

namespace gfx {

// Stores UTF-16 text beside a list of spans, each a length with its attributes; starts are not
// stored but summed while walking the list. Between calls the span lengths add up to the text
// length, no span is empty and neighbours differ in attributes. An edit splits spans at both ends
// of its range, changes or replaces those between, then coalesces to restore these rules.
// Inserting, appending and deleting all go through replaceCharacters.
AttributedString::AttributedString(std::string_view utf8, const TextAttributes& attributes)
    : AttributedString(utf16FromUtf8(utf8), attributes)
{
}

AttributedString::AttributedString(std::u16string text, const TextAttributes& attributes)
    : m_text(std::move(text))
{
    // Empty text gets no span, so the attributes passed with it are not kept.
    if (!m_text.empty())
        m_spans.push_back({ m_text.size(), attributes });
}

std::string AttributedString::string() const
{
    return utf8FromUtf16(m_text);
}

TextAttributes AttributedString::attributesAt(size_t index, TextRange* effectiveRange) const
{
    size_t start = 0;
    for (auto& span : m_spans) {
        // An index on a border belongs to the span starting there: with spans of 3 and 2, index 3
        // reports the range {3, 2}, and index 5 falls through to the end case.
        if (index < start + span.length) {
            if (effectiveRange)
                *effectiveRange = { start, span.length };
            return span.attributes;
        }
        start += span.length;
    }
    // At or past the end, the answer is default attributes with an empty range at the end of the
    // text.
    if (effectiveRange)
        *effectiveRange = { length(), 0 };
    return {};
}

std::vector<AttributedString::Run> AttributedString::runs() const
{
    std::vector<Run> result;
    result.reserve(m_spans.size());
    size_t start = 0;
    for (auto& span : m_spans) {
        result.push_back({ { start, span.length }, span.attributes });
        start += span.length;
    }
    return result;
}

AttributedString AttributedString::substring(TextRange range) const
{
    range = range.clampedTo(length());
    AttributedString result;
    result.m_text = m_text.substr(range.location, range.length);
    size_t start = 0;
    for (auto& span : m_spans) {
        // Keeps the part of each span inside the range: spans of 3 and 4 cut to {2, 3} leave
        // lengths 1 and 2.
        size_t from = std::max(start, range.location);
        size_t to = std::min(start + span.length, range.end());
        if (from < to)
            result.m_spans.push_back({ to - from, span.attributes });
        start += span.length;
    }
    return result;
}

// Makes a span border at `index` and returns the position of the span that starts there, or the
// span count at the end of the text. Spans 3 and 4 split at 5 become 3, 2, 2 and the result is 2.
// The halves have equal attributes, so callers must coalesce afterwards.
size_t AttributedString::splitAt(size_t index)
{
    size_t start = 0;
    for (size_t i = 0; i < m_spans.size(); ++i) {
        if (index == start)
            return i;
        size_t spanEnd = start + m_spans[i].length;
        if (index < spanEnd) {
            Span tail { spanEnd - index, m_spans[i].attributes };
            m_spans[i].length = index - start;
            m_spans.insert(m_spans.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start = spanEnd;
    }
    return m_spans.size();
}

void AttributedString::coalesce()
{
    std::vector<Span> merged;
    merged.reserve(m_spans.size());
    for (auto& span : m_spans) {
        // Empty spans are dropped before the comparison, so equal spans on either side of one
        // still join.
        if (span.length == 0)
            continue;
        if (!merged.empty() && merged.back().attributes == span.attributes)
            merged.back().length += span.length;
        else
            merged.push_back(std::move(span));
    }
    m_spans = std::move(merged);
}

template<typename Edit>
void AttributedString::editAttributes(TextRange range, Edit edit)
{
    range = range.clampedTo(length());
    if (range.length == 0)
        return;
    // The start is split first, because a later split at the end leaves `first` valid, while the
    // reverse order could shift `last`. One span of 10 with range {2, 3} becomes 2, 3, 5, with
    // first = 1 and last = 2.
    size_t first = splitAt(range.location);
    size_t last = splitAt(range.end());
    for (size_t i = first; i < last; ++i)
        edit(m_spans[i].attributes);
    coalesce();
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range)
{
    editAttributes(range, [&](TextAttributes& target) { target = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range)
{
    editAttributes(range, [&](TextAttributes& target) { target.merge(attributes); });
}

void AttributedString::removeAttribute(TextAttribute attribute, TextRange range)
{
    editAttributes(range, [&](TextAttributes& target) { target.remove(attribute); });
}

void AttributedString::replaceCharacters(TextRange range, const AttributedString& replacement)
{
    range = range.clampedTo(length());
    size_t first = splitAt(range.location);
    // For an empty range both splits return the same position, so nothing is erased and the call
    // is a plain insertion.
    size_t last = splitAt(range.end());
    m_spans.erase(m_spans.begin() + static_cast<std::ptrdiff_t>(first), m_spans.begin() + static_cast<std::ptrdiff_t>(last));
    m_spans.insert(m_spans.begin() + static_cast<std::ptrdiff_t>(first), replacement.m_spans.begin(), replacement.m_spans.end());
    // Text and spans must change by the same amounts, or later lookups would give attributes to
    // the wrong characters.
    m_text.replace(range.location, range.length, replacement.m_text);
    coalesce();
}

void AttributedString::replaceCharacters(TextRange range, std::u16string_view text)
{
    range = range.clampedTo(length());
    // New text takes the attributes of the first character replaced. A pure insertion takes those
    // of the character before it, so inserting at 3 reads index 2; at 0 it reads the character
    // that follows, or gets defaults when the string is empty.
    size_t source = range.length > 0 || range.location == 0 ? range.location : range.location - 1;
    replaceCharacters(range, AttributedString(std::u16string(text), attributesAt(source)));
}

void AttributedString::replaceCharacters(TextRange range, std::string_view utf8)
{
    // The converted text is a temporary that lasts until this statement ends; a view of it kept in
    // a variable would dangle.
    replaceCharacters(range, std::u16string_view(utf16FromUtf8(utf8)));
}

void AttributedString::insert(const AttributedString& text, size_t index)
{
    replaceCharacters(TextRange { index, 0 }, text);
}

void AttributedString::append(const AttributedString& text)
{
    insert(text, length());
}

void AttributedString::append(std::string_view utf8, const TextAttributes& attributes)
{
    // Uses the given attributes rather than the neighbour's; if they equal those of the last span,
    // coalescing joins the two.
    append(AttributedString(utf8, attributes));
}

void AttributedString::deleteCharacters(TextRange range)
{
    // An empty replacement brings neither text nor spans, so only the removal is left.
    replaceCharacters(range, AttributedString());
}

}
