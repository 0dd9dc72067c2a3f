// Text attributes resolved to their defaults, and stored underline numbers read back.
#include "platform/gfx/TextAttributes.h"

namespace gfx {

namespace {

// An absent source leaves the target as it was, so merging can add or replace a value but not
// clear one; `remove` does that.
template<typename T>
void take(std::optional<T>& into, const std::optional<T>& from)
{
    if (from)
        into = from;
}

}

// Each value present in `other` replaces its counterpart whole: a shadow brings its own offset,
// blur and colour. The fields are listed by hand, so a new attribute needs a line here and a case
// in `remove`.
void TextAttributes::merge(const TextAttributes& other)
{
    take(font, other.font);
    take(foregroundColor, other.foregroundColor);
    take(backgroundColor, other.backgroundColor);
    take(strokeColor, other.strokeColor);
    take(strokeWidth, other.strokeWidth);
    take(underlineStyle, other.underlineStyle);
    take(underlineColor, other.underlineColor);
    take(shadow, other.shadow);
    take(paragraphStyle, other.paragraphStyle);
    take(baselineOffset, other.baselineOffset);
    take(kern, other.kern);
    take(attachment, other.attachment);
}

void TextAttributes::remove(TextAttribute attribute)
{
    switch (attribute) {
    case TextAttribute::Font: font.reset(); break;
    case TextAttribute::ForegroundColor: foregroundColor.reset(); break;
    case TextAttribute::BackgroundColor: backgroundColor.reset(); break;
    case TextAttribute::StrokeColor: strokeColor.reset(); break;
    case TextAttribute::StrokeWidth: strokeWidth.reset(); break;
    case TextAttribute::UnderlineStyle: underlineStyle.reset(); break;
    case TextAttribute::UnderlineColor: underlineColor.reset(); break;
    case TextAttribute::Shadow: shadow.reset(); break;
    case TextAttribute::ParagraphStyle: paragraphStyle.reset(); break;
    case TextAttribute::BaselineOffset: baselineOffset.reset(); break;
    case TextAttribute::Kern: kern.reset(); break;
    case TextAttribute::Attachment: attachment.reset(); break;
    }
}

Font TextAttributes::resolvedFont() const
{
    return font ? *font : defaultTextFont();
}

Color TextAttributes::resolvedForegroundColor() const
{
    return foregroundColor ? *foregroundColor : Color::black();
}

Color TextAttributes::resolvedStrokeColor() const
{
    // Going through the resolved foreground ends at black when neither colour is set.
    return strokeColor ? *strokeColor : resolvedForegroundColor();
}

ParagraphStyle TextAttributes::resolvedParagraphStyle() const
{
    return paragraphStyle ? *paragraphStyle : ParagraphStyle {};
}

UnderlineStyle underlineStyleFromRawValue(long long raw)
{
    // The mask drops the higher bits first: 0x0102 gives 2, thick, while 0x0100 gives 0, no line.
    switch (raw & 0xFF) {
    case 0: return UnderlineStyle::None;
    case 2: return UnderlineStyle::Thick;
    case 9: return UnderlineStyle::Double;
    default: return UnderlineStyle::Single;
    }
}

Rect TextAttachment::layoutBounds() const
{
    // One positive side is enough to keep `bounds`, so width 0 with height 10 stays as set. When
    // neither is positive the origin goes too: (0, -2, 0, 0) gives the image's size at (0, 0).
    if (bounds.size.width > 0 || bounds.size.height > 0)
        return bounds;
    return { { 0, 0 }, image.size() };
}

Font defaultTextFont()
{
    return Font::named("HelveticaNeue", 12);
}

}
