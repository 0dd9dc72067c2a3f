// Attributed text set in lines with Pango: measuring, drawing and caret geometry.
#include "platform/gfx/TextLayout.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/TextLayoutPangoContext.h"
#include "platform/gfx/TextRenderer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace gfx {

namespace {

int pangoUnits(double points)
{
    // Pango counts in whole units, PANGO_SCALE (1024) to the point: 0.5 points become 512.
    // Rounding to the nearest unit keeps the error within half a unit, for negative values too.
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

double points(int units)
{
    return double(units) / PANGO_SCALE;
}

Rect rectFromPango(const PangoRectangle& rect)
{
    return { points(rect.x), points(rect.y), points(rect.width), points(rect.height) };
}

bool isTruncating(LineBreakMode mode)
{
    return mode == LineBreakMode::TruncatingHead || mode == LineBreakMode::TruncatingTail
        || mode == LineBreakMode::TruncatingMiddle;
}

// Builds the Pango attributes for all runs. The caller owns the list and must unref it. Only what
// affects measuring goes in (font, rise, letter spacing, attachment boxes); colours, stroke,
// underline and shadow are left out.
PangoAttrList* attributeList(const AttributedString& text, const TextLayoutOffsetMap& offsets)
{
    PangoAttrList* list = pango_attr_list_new();
    // Inserting hands the attribute over to the list, so it is not freed here. The indices are set
    // first because a new Pango attribute covers the whole text.
    auto insert = [&](PangoAttribute* attribute, size_t start, size_t end) {
        attribute->start_index = static_cast<guint>(start);
        attribute->end_index = static_cast<guint>(end);
        pango_attr_list_insert(list, attribute);
    };
    for (auto& run : text.runs()) {
        // Runs count UTF-16 units and Pango counts UTF-8 bytes, so both ends go through the offset
        // map.
        size_t start = offsets.byteOffset(run.range.location);
        size_t end = offsets.byteOffset(run.range.end());
        if (start >= end)
            continue;
        auto& attributes = run.attributes;
        // Set even for a run without a font, so that it gets our default and not the font of the
        // layout. The attribute copies the description, which is why it can be freed at once.
        PangoFontDescription* description = attributes.resolvedFont().createPangoDescription();
        insert(pango_attr_font_desc_new(description), start, end);
        pango_font_description_free(description);
        if (attributes.baselineOffset && *attributes.baselineOffset != 0)
            insert(pango_attr_rise_new(pangoUnits(*attributes.baselineOffset)), start, end);
        if (attributes.kern && *attributes.kern != 0)
            insert(pango_attr_letter_spacing_new(pangoUnits(*attributes.kern)), start, end);
        if (attributes.attachment) {
            // Each character of the run takes the image's box in the line.
            Rect bounds = attributes.attachment->layoutBounds();
            // Flips the bounds from y up to Pango's y down, measured from the baseline. Bounds (0,
            // -2, 20, 12) give y = -10 and height 12, so the box ends 2 below the baseline. The x
            // offset is folded into the width, which is the advance; a negative sum becomes 0.
            PangoRectangle box {
                0,
                pangoUnits(-(bounds.minY() + bounds.height())),
                std::max(0, pangoUnits(bounds.minX() + bounds.width())),
                pangoUnits(bounds.height()),
            };
            insert(pango_attr_shape_new(&box, &box), start, end);
        }
    }
    return list;
}

}

TextLayout::TextLayout(const AttributedString& text, Options options)
    : m_text(text)
    , m_offsets(text.utf16())
    , m_options(options)
{
    // Done before anything reads the width, as the steps below and `boxWidth` take a present width
    // to be positive. The negated test also drops NaN.
    if (m_options.width && !(*m_options.width > 0))
        m_options.width.reset();
    m_layout = pango_layout_new(textLayoutPangoContext());
    auto& utf8 = m_offsets.utf8();
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoAttrList* list = attributeList(text, m_offsets);
    // The layout keeps its own reference, so ours is released next.
    pango_layout_set_attributes(m_layout, list);
    pango_attr_list_unref(list);

    // Pango holds alignment, spacing and wrapping for the layout as a whole, so the first
    // character's paragraph style decides for all the text.
    TextAttributes first = text.attributesAt(0);
    // Empty text still has a caret line in the first run's font.
    PangoFontDescription* description = first.resolvedFont().createPangoDescription();
    pango_layout_set_font_description(m_layout, description);
    pango_font_description_free(description);

    ParagraphStyle paragraph = first.resolvedParagraphStyle();
    switch (paragraph.alignment) {
    case TextAlignment::Left:
    case TextAlignment::Justified:
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT);
        break;
    case TextAlignment::Center:
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_CENTER);
        break;
    case TextAlignment::Right:
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_RIGHT);
        break;
    case TextAlignment::Natural:
        // Left stands for the leading edge here: with the automatic direction turned on below,
        // Pango swaps left and right for a paragraph that runs against the context's base
        // direction.
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT);
        break;
    }
    // Only natural alignment follows the writing direction.
    pango_layout_set_auto_dir(m_layout, paragraph.alignment == TextAlignment::Natural);
    pango_layout_set_justify(m_layout, paragraph.alignment == TextAlignment::Justified);
    if (paragraph.lineSpacing > 0)
        pango_layout_set_spacing(m_layout, pangoUnits(paragraph.lineSpacing));
    // A line height multiple wins over the spacing above: Pango ignores the spacing once this
    // factor is non-zero.
    if (paragraph.lineHeightMultiple > 0)
        pango_layout_set_line_spacing(m_layout, float(paragraph.lineHeightMultiple));

    if (m_options.width) {
        // A tiny positive width would round to 0 units (0.0001 points is 0.1), so at least one is
        // kept. Word wrapping still breaks inside a word that is too long for a line by itself.
        pango_layout_set_width(m_layout, std::max(1, pangoUnits(*m_options.width)));
        pango_layout_set_wrap(m_layout, paragraph.lineBreakMode == LineBreakMode::CharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    }
    bool truncating = isTruncating(paragraph.lineBreakMode) && m_options.width;
    if (m_options.maximumNumberOfLines > 0 || truncating) {
        // The end is also the choice for a line limit with a mode that does not truncate.
        PangoEllipsizeMode mode = PANGO_ELLIPSIZE_END;
        if (paragraph.lineBreakMode == LineBreakMode::TruncatingHead)
            mode = PANGO_ELLIPSIZE_START;
        else if (paragraph.lineBreakMode == LineBreakMode::TruncatingMiddle)
            mode = PANGO_ELLIPSIZE_MIDDLE;
        if (m_options.width)
            pango_layout_set_ellipsize(m_layout, mode);
        // Negative heights are line counts to Pango, applied to each paragraph; positive ones
        // would be Pango units. Without a limit the default of -1 stays, which cuts each paragraph
        // to one line when truncating.
        if (m_options.maximumNumberOfLines > 0)
            pango_layout_set_height(m_layout, -m_options.maximumNumberOfLines);
    }
}

TextLayout::~TextLayout()
{
    g_object_unref(m_layout);
}

std::vector<TextLayout::Line> TextLayout::lines() const
{
    // Even empty text has one line in Pango, so the loop runs before it tests and the result has
    // at least one entry.
    std::vector<Line> result;
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        size_t start = m_offsets.utf16Offset(size_t(line->start_index));
        size_t end = m_offsets.utf16Offset(size_t(line->start_index + line->length));
        // The line's newline belongs to it.
        auto& utf8 = m_offsets.utf8();
        // Pango leaves the line break out of a line's length. In "ab\ncd" the first line has
        // length 2 and byte 2 is the newline, so its range grows to 3 units; a line that merely
        // wrapped has no newline there and keeps its end.
        size_t byteEnd = size_t(line->start_index + line->length);
        if (byteEnd < utf8.size() && (utf8[byteEnd] == '\n' || utf8[byteEnd] == '\r'))
            end = m_offsets.utf16Offset(byteEnd + 1);
        result.push_back({ { start, end - start }, rectFromPango(logical), points(pango_layout_iter_get_baseline(iter)) });
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return result;
}

Rect TextLayout::usedRect() const
{
    // `lines` would still report the caret line here, but empty text uses no space.
    if (m_text.isEmpty())
        return {};
    auto all = lines();
    Rect used = all.front().rect;
    for (auto& line : all) {
        // Lines of 40 and 60 centred in a box of 100 span 30–70 and 20–80, which gives x 20 and
        // width 60. The top stays that of the first line, and the bottom follows the last.
        double minX = std::min(used.minX(), line.rect.minX());
        double maxX = std::max(used.maxX(), line.rect.maxX());
        used = Rect(minX, used.origin.y, maxX - minX, line.rect.maxY() - used.origin.y);
    }
    PangoRectangle logical;
    pango_layout_get_extents(m_layout, nullptr, &logical);
    // The height is never less than what the layout's own extents reach down to.
    used.size.height = std::max(used.size.height, points(logical.y + logical.height) - used.origin.y);
    return used;
}

Rect TextLayout::inkRect() const
{
    PangoRectangle ink;
    pango_layout_get_extents(m_layout, &ink, nullptr);
    return rectFromPango(ink);
}

Size TextLayout::size() const
{
    return usedRect().size;
}

double TextLayout::boxWidth() const
{
    if (m_options.width)
        return *m_options.width;
    return size().width;
}

int TextLayout::lineCount() const
{
    return pango_layout_get_line_count(m_layout);
}

double TextLayout::firstBaseline() const
{
    return points(pango_layout_get_baseline(m_layout));
}

size_t TextLayout::indexAtPoint(Point point) const
{
    int index = 0;
    int trailing = 0;
    // The return value, which tells whether the point was inside, is not needed: outside it Pango
    // still gives the nearest position.
    pango_layout_xy_to_index(m_layout, pangoUnits(point.x), pangoUnits(point.y), &index, &trailing);
    auto& utf8 = m_offsets.utf8();
    const char* position = utf8.c_str() + index;
    // `trailing` is 0 or the number of characters in the cluster hit, so the caret never lands
    // inside one. On the right half of "e" plus a combining accent it is 2: the walk goes from
    // byte 0 to 3, which is UTF-16 index 2. The terminator stops it at the end of the text.
    for (; trailing > 0 && *position; --trailing)
        position = g_utf8_next_char(position);
    return m_offsets.utf16Offset(size_t(position - utf8.c_str()));
}

Rect TextLayout::caretRect(size_t index) const
{
    PangoRectangle strong;
    // Where writing directions meet there are two carets; the strong one, for text in the base
    // direction, is used.
    pango_layout_get_cursor_pos(m_layout, static_cast<int>(m_offsets.byteOffset(index)), &strong, nullptr);
    return rectFromPango(strong);
}

std::vector<Rect> TextLayout::selectionRects(TextRange range) const
{
    std::vector<Rect> rects;
    range = range.clampedTo(m_text.length());
    if (range.length == 0)
        return rects;
    int start = static_cast<int>(m_offsets.byteOffset(range.location));
    int end = static_cast<int>(m_offsets.byteOffset(range.end()));
    PangoLayoutIter* iter = pango_layout_get_iter(m_layout);
    do {
        PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
        // Skips lines wholly outside the range. `continue` in a do-while goes to the condition, so
        // the iterator still advances.
        if (line->start_index + line->length < start || line->start_index > end)
            continue;
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        int* ranges = nullptr;
        int count = 0;
        // Fills an array of `count` start and end pairs that we must free. Text of mixed direction
        // can give several pairs on one line; those without width are dropped.
        pango_layout_line_get_x_ranges(line, start, end, &ranges, &count);
        // x ranges are relative to the layout, with the line's alignment.
        for (int i = 0; i < count; ++i) {
            double x0 = points(ranges[2 * i]);
            double x1 = points(ranges[2 * i + 1]);
            if (x1 > x0)
                rects.emplace_back(x0, points(logical.y), x1 - x0, points(logical.height));
        }
        g_free(ranges);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return rects;
}

void TextLayout::draw(Context& context, Point origin) const
{
    TextRenderer(*this).draw(context, origin);
}

AttributedString TextLayout::scaled(const AttributedString& text, double factor)
{
    AttributedString result = text;
    // Walks the runs of `text`, as those of `result` are being changed. Taking the resolved font
    // gives a run without one an explicit size: 12 points at factor 0.5 become 6. Kern and
    // baseline offset keep their values.
    for (auto& run : text.runs()) {
        Font font = run.attributes.resolvedFont();
        TextAttributes change;
        change.font = font.withSize(font.pointSize() * factor);
        result.addAttributes(change, run.range);
    }
    return result;
}

double TextLayout::fittingScaleFactor(const AttributedString& text, double width, double minimumScaleFactor)
{
    minimumScaleFactor = std::clamp(minimumScaleFactor, 0.0, 1.0);
    // Measured without a width, so only newlines break lines and this is the widest of them.
    double natural = TextLayout(text).size().width;
    if (natural <= width)
        return 1;
    // Keeps zero and negative values out of the division below.
    if (natural <= 0 || width <= 0)
        return minimumScaleFactor;
    // Widths grow almost linearly with the font size; check the estimate and
    // step down while kerning or rounding keeps the text too wide.
    double factor = std::clamp(width / natural, minimumScaleFactor, 1.0);
    // A text 200 wide for a width of 100 starts at 0.5, then tries 0.495 and so on. Each try sets
    // the whole text again, so the steps are capped: 50 of them go down to about 0.6 of the
    // estimate, after which the minimum is the answer.
    for (int step = 0; step < 50 && factor > minimumScaleFactor; ++step) {
        if (TextLayout(scaled(text, factor)).size().width <= width)
            return factor;
        factor = std::max(minimumScaleFactor, factor * 0.99);
    }
    return minimumScaleFactor;
}

double TextLayout::fittingFontSize(const AttributedString& text, double width, double minimumSize)
{
    double size = text.attributesAt(0).resolvedFont().pointSize();
    if (size <= 0)
        return size;
    // At size 20 with a minimum of 10 the factor may fall to 0.5; a factor of 0.75 gives 15
    // points. A minimum above the font's size is capped to a factor of 1, so text is never
    // enlarged.
    return size * fittingScaleFactor(text, width, std::min(1.0, minimumSize / size));
}

Size AttributedString::boundingSize(std::optional<double> maxWidth) const
{
    return TextLayout(*this, { maxWidth, 0 }).size();
}

void AttributedString::draw(Context& context, Point point) const
{
    TextLayout(*this).draw(context, point);
}

void AttributedString::draw(Context& context, const Rect& rect) const
{
    // The clip cuts lines that run below the rectangle, and the save and restore keep it from
    // later drawing.
    context.save();
    context.clipToRect(rect);
    TextLayout(*this, { rect.width(), 0 }).draw(context, rect.origin);
    context.restore();
}

}
