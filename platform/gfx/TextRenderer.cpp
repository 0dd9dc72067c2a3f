// Paints laid-out text run by run: fill and outline, shadows, underlines and run backgrounds.
#include "platform/gfx/TextRenderer.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/TextLayout.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <vector>

namespace gfx {

namespace {

// Turns a finished Pango layout into cairo drawing. The layout's glyphs are first collected into
// segments, each on one line with one font and one attribute run, already placed in user space;
// Pango's units, PANGO_SCALE to a point, become doubles on the way. Painting then goes in layers:
// all backgrounds, then glyphs with their underlines, grouped by equal shadow, then attachment
// images. Segments refer to attributes by index, so the same run list must serve from collection
// to the last layer.
double points(int units)
{
    return double(units) / PANGO_SCALE;
}

// Glyphs of one line that share a run of attributes and a font.
struct Segment {
    // Index into the run list given to collectPainting.
    size_t run { 0 };
    // Borrowed from the Pango font, with no reference taken, so the segment must not outlive the
    // layout.
    cairo_scaled_font_t* font { nullptr };
    std::vector<cairo_glyph_t> glyphs;
    // The horizontal span comes from glyph advances, not from ink, so spaces count and backgrounds
    // and underlines run through them.
    double minX { 0 };
    double maxX { 0 };
    double lineTop { 0 };
    double lineHeight { 0 };
    // Includes the Pango run's own vertical shift, so raised or lowered text carries its underline
    // with it.
    double baseline { 0 };
};

// An attachment's place: the x of its character and the line's baseline.
struct AttachmentPlace {
    size_t run { 0 };
    double x { 0 };
    double baseline { 0 };
};

struct Painting {
    std::vector<Segment> segments;
    std::vector<AttachmentPlace> attachments;
};

void setSource(cairo_t* cairo, const Color& color)
{
    if (auto rgba = color.rgba()) {
        cairo_set_source_rgba(cairo, rgba->red, rgba->green, rgba->blue, rgba->alpha);
        return;
    }
    if (const Image* image = color.patternImage()) {
        auto surface = image->cairoSurface();
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_t matrix;
        // A pattern matrix maps user space to image pixels, so the scale is not inverted: at image
        // scale 2, one user unit covers two pixels and a 20-pixel tile repeats every 10 units.
        cairo_matrix_init_scale(&matrix, image->scale(), image->scale());
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_set_source(cairo, pattern);
        // The cairo context holds its own reference to the pattern by now, so only ours is
        // dropped.
        cairo_pattern_destroy(pattern);
        return;
    }
    // A colour with neither components nor a pattern image paints nothing visible.
    cairo_set_source_rgba(cairo, 0, 0, 0, 0);
}

// Index of the attribute run holding a UTF-16 offset.
size_t runIndexAt(const std::vector<AttributedString::Run>& runs, size_t offset)
{
    // Binary search that keeps the answer in [low, high). With runs starting at 0, 5 and 9, offset
    // 7 moves low to 1, then high to 2, and gives run 1. Runs must be sorted by location; an
    // offset past the last run gives the last one, and an empty list gives 0, which the caller has
    // to rule out first.
    size_t low = 0;
    size_t high = runs.size();
    while (high - low > 1) {
        size_t middle = (low + high) / 2;
        if (runs[middle].range.location <= offset)
            low = middle;
        else
            high = middle;
    }
    return low;
}

Painting collectPainting(const TextLayout& layout, const std::vector<AttributedString::Run>& runs, Point origin)
{
    Painting painting;
    auto& segments = painting.segments;
    if (runs.empty())
        return painting;
    PangoLayoutIter* iter = pango_layout_get_iter(layout.pangoLayout());
    do {
        PangoGlyphItem* run = pango_layout_iter_get_run_readonly(iter);
        // Pango reports a null run at the end of each line. The continue still evaluates the loop
        // condition, so the iterator moves on.
        if (!run)
            continue;
        PangoRectangle lineLogical;
        pango_layout_iter_get_line_extents(iter, nullptr, &lineLogical);
        PangoRectangle runLogical;
        pango_layout_iter_get_run_extents(iter, nullptr, &runLogical);
        // Pango counts the run's shift upwards while y grows downwards here, hence the
        // subtraction.
        double baseline = origin.y + points(pango_layout_iter_get_baseline(iter)) - points(run->y_offset);
        PangoItem* item = run->item;
        PangoGlyphString* glyphs = run->glyphs;
        cairo_scaled_font_t* font = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item->analysis.font));
        double x = origin.x + points(runLogical.x);
        // Reset for each Pango run, so a segment never spans two fonts or two lines.
        Segment* current = nullptr;
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = glyphs->glyphs[i];
            // Cluster positions count bytes from the item's start; adding the item's offset gives
            // a byte in the whole UTF-8 text, which the offset map turns into the UTF-16 offset
            // that attribute runs use.
            size_t byte = size_t(item->offset + glyphs->log_clusters[i]);
            size_t runIndex = runIndexAt(runs, layout.offsets().utf16Offset(byte));
            double advance = points(info.geometry.width);
            if (!current || current->run != runIndex) {
                segments.push_back({ runIndex, font, {}, x, x, origin.y + points(lineLogical.y), points(lineLogical.height), baseline });
                // Taken again after each push_back, since growing the vector may move the
                // segments.
                current = &segments.back();
            }
            // Empty glyphs and those the font lacks are not drawn, but their advance below still
            // counts, so what follows keeps its place.
            bool drawable = info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG);
            if (runs[runIndex].attributes.attachment && glyphs->glyphs[i].attr.is_cluster_start) {
                painting.attachments.push_back({ runIndex, x, baseline });
                // The image is painted in place of this glyph, whose advance still reserves the
                // room.
                drawable = false;
            }
            if (drawable) {
                current->glyphs.push_back({ info.glyph, x + points(info.geometry.x_offset), baseline + points(info.geometry.y_offset) });
            }
            x += advance;
            current->maxX = x;
        }
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return painting;
}

// The bands an underline of the attributes' style lays below a segment.
std::vector<Rect> underlineBands(const Segment& segment, const TextAttributes& attributes)
{
    auto style = attributes.underlineStyle.value_or(UnderlineStyle::None);
    if (style == UnderlineStyle::None || segment.maxX <= segment.minX)
        return {};
    Font font = attributes.resolvedFont();
    // The font's own thickness, but at least a twentieth of its size: 20-point text gets a line at
    // least 1 unit thick.
    double thickness = std::max(font.underlineThickness(), font.pointSize() / 20);
    // With y growing downwards, a negative underline position lands below the baseline.
    double top = segment.baseline - font.underlinePosition();
    double width = segment.maxX - segment.minX;
    switch (style) {
    case UnderlineStyle::Single:
        return { Rect { segment.minX, top, width, thickness } };
    case UnderlineStyle::Thick:
        return { Rect { segment.minX, top, width, thickness * 2 } };
    case UnderlineStyle::Double:
        // The gap equals one thickness: with thickness 1 the bands cover 0 to 1 and 2 to 3 below
        // the top.
        return { Rect { segment.minX, top, width, thickness }, Rect { segment.minX, top + thickness * 2, width, thickness } };
    case UnderlineStyle::None:
        break;
    }
    return {};
}

void drawUnderline(cairo_t* cairo, const Segment& segment, const TextAttributes& attributes)
{
    auto bands = underlineBands(segment, attributes);
    if (bands.empty())
        return;
    setSource(cairo, attributes.underlineColor ? *attributes.underlineColor : attributes.resolvedForegroundColor());
    for (const auto& band : bands)
        cairo_rectangle(cairo, band.minX(), band.minY(), band.width(), band.height());
    cairo_fill(cairo);
}

// Makes the segment's glyph outlines the path, in its font.
void appendGlyphPath(cairo_t* cairo, const Segment& segment)
{
    cairo_set_scaled_font(cairo, segment.font);
    cairo_new_path(cairo);
    cairo_glyph_path(cairo, segment.glyphs.data(), static_cast<int>(segment.glyphs.size()));
}

// The width, join and cap that text outlines are stroked with.
void setOutlineStyle(cairo_t* cairo, const TextAttributes& attributes)
{
    cairo_set_line_width(cairo, std::abs(attributes.strokeWidth.value_or(0)) / 100 * attributes.resolvedFont().pointSize());
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
}

// Whether the font draws its glyphs in their own colours (colour emoji):
// those are painted as they are, not filled as outlines in the text colour.
bool hasColourGlyphs(cairo_scaled_font_t* font)
{
    if (!font || cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT)
        return false;
    // The face may be used only between lock and unlock, so the flag is copied out before
    // unlocking.
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    if (!face)
        return false;
    bool colour = FT_HAS_COLOR(face);
    cairo_ft_scaled_font_unlock_face(font);
    return colour;
}

void drawSegment(cairo_t* cairo, const Segment& segment, const TextAttributes& attributes)
{
    double strokeWidth = attributes.strokeWidth.value_or(0);
    if (!segment.glyphs.empty()) {
        cairo_save(cairo);
        if (hasColourGlyphs(segment.font)) {
            // Glyphs in their own colours (emoji) are shown as they are in
            // either outline mode: their outlines are traced pixels, and
            // stroking them would cover them with a blob of the outline's colour.
            cairo_set_scaled_font(cairo, segment.font);
            setSource(cairo, attributes.resolvedForegroundColor());
            cairo_show_glyphs(cairo, segment.glyphs.data(), static_cast<int>(segment.glyphs.size()));
        } else {
            appendGlyphPath(cairo, segment);
            // A positive width outlines without filling, a negative one fills, then outlines.
            if (strokeWidth <= 0) {
                setSource(cairo, attributes.resolvedForegroundColor());
                // Keeps the path, which the stroke below may still need.
                cairo_fill_preserve(cairo);
            }
            if (strokeWidth != 0) {
                setOutlineStyle(cairo, attributes);
                setSource(cairo, attributes.resolvedStrokeColor());
                cairo_stroke_preserve(cairo);
            }
            // Cairo's save and restore do not cover the path. Left in place, the glyph outlines
            // would be filled again, in the underline's colour, by drawUnderline.
            cairo_new_path(cairo);
        }
        cairo_restore(cairo);
    }
    drawUnderline(cairo, segment, attributes);
}

// Where the segments paint, in user space: their glyph outlines filled and
// stroked as drawSegment draws them, and their underlines. None when a font
// paints its glyphs as pictures (colour emoji), whose outlines do not bound them.
std::optional<Rect> inkBounds(cairo_t* cairo, const std::vector<Segment>& segments, size_t first, size_t last,
    const std::vector<AttributedString::Run>& runs)
{
    // Also stays unset when no segment has any ink, so an unset result does not by itself mean
    // colour glyphs.
    std::optional<Rect> bounds;
    auto add = [&bounds](const Rect& rect) {
        if (rect.isEmpty())
            return;
        bounds = bounds ? bounds->unionWith(rect) : rect;
    };
    for (size_t i = first; i < last; ++i) {
        const auto& segment = segments[i];
        const auto& attributes = runs[segment.run].attributes;
        if (!segment.glyphs.empty()) {
            if (hasColourGlyphs(segment.font))
                return std::nullopt;
            cairo_save(cairo);
            appendGlyphPath(cairo, segment);
            double x0, y0, x1, y1;
            cairo_fill_extents(cairo, &x0, &y0, &x1, &y1);
            add(Rect::fromEdges(x0, y0, x1, y1));
            if (attributes.strokeWidth.value_or(0) != 0) {
                // The same style as in drawSegment must be set before measuring, because the
                // stroke's extents depend on width, joins and caps.
                setOutlineStyle(cairo, attributes);
                cairo_stroke_extents(cairo, &x0, &y0, &x1, &y1);
                add(Rect::fromEdges(x0, y0, x1, y1));
            }
            // Drops the outlines so that they do not linger on the caller's cairo context and join
            // the next path painted there.
            cairo_new_path(cairo);
            cairo_restore(cairo);
        }
        for (const auto& band : underlineBands(segment, attributes))
            add(band);
    }
    return bounds;
}

}

void TextRenderer::draw(Context& context, Point origin) const
{
    auto runs = m_layout.text().runs();
    auto painting = collectPainting(m_layout, runs, origin);
    auto& segments = painting.segments;
    // Attachments need no check of their own: each is recorded only after a segment for its glyph
    // exists.
    if (segments.empty())
        return;

    bool anyBackground = false;
    for (auto& segment : segments)
        anyBackground = anyBackground || runs[segment.run].attributes.backgroundColor.has_value();
    // Backgrounds go down in a pass of their own, so none covers a neighbouring segment's glyphs
    // or shadow.
    if (anyBackground) {
        context.drawWithEffects([&](cairo_t* cairo) {
            for (auto& segment : segments) {
                if (auto& background = runs[segment.run].attributes.backgroundColor) {
                    setSource(cairo, *background);
                    cairo_rectangle(cairo, segment.minX, segment.lineTop, segment.maxX - segment.minX, segment.lineHeight);
                    cairo_fill(cairo);
                }
            }
        });
    }

    // Neighbouring segments with the same shadow are drawn as one, so a
    // shadow falls behind all the glyphs that cast it.
    for (size_t first = 0; first < segments.size();) {
        const auto& shadow = runs[segments[first].run].attributes.shadow;
        // Groups are half-open ranges: shadows A, A, none, B give [0, 2), [2, 3) and [3, 4).
        // Segments without a shadow group together too.
        size_t last = first + 1;
        while (last < segments.size() && runs[segments[last].run].attributes.shadow == shadow)
            ++last;
        auto paint = [&](cairo_t* cairo) {
            for (size_t i = first; i < last; ++i)
                drawSegment(cairo, segments[i], runs[segments[i].run].attributes);
        };
        if (shadow) {
            auto ink = inkBounds(context.cairo(), segments, first, last, runs);
            // The save and restore confine the shadow to this group.
            context.save();
            context.setShadow(*shadow);
            context.drawWithEffects(paint, ink);
            context.restore();
        } else {
            context.drawWithEffects(paint);
        }
        first = last;
    }

    for (auto& place : painting.attachments) {
        auto& attachment = *runs[place.run].attributes.attachment;
        Rect bounds = attachment.layoutBounds();
        // Attachment bounds are relative to the baseline with y upwards, so they are flipped: with
        // minY -4, height 20 and the baseline at 100, the image spans 84 to 104, reaching 4 below
        // the baseline.
        Rect rect { place.x + bounds.minX(), place.baseline - bounds.minY() - bounds.height(), bounds.width(), bounds.height() };
        if (!attachment.image.isNull())
            context.drawImage(attachment.image, rect);
    }
}

}
