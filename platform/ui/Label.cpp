// Read-only text: plain or attributed, wrapping, truncating and shrinking to fit.
#include "platform/ui/Label.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace ui {

// Holds text and styling apart and joins them on demand: attributedText lays the label's styling
// under the text's own attributes, displayedText shrinks that to fit if asked, and drawing lays
// the result out centred in the bounds. Measuring uses the unshrunk text. Setters that can change
// the measured size go through textChanged; the others only ask for a redraw.
std::shared_ptr<Label> Label::create(gfx::Rect frame)
{
    struct Made : Label {
        explicit Made(gfx::Rect f) : Label(f) { }
    };
    return std::make_shared<Made>(frame);
}

Label::Label(gfx::Rect frame) : View(frame), m_font(gfx::Font::systemFont(17))
{
    setDrawsContent(true);
    setUserInteractionEnabled(false);
    // The text is centred and wrapped for the current bounds, so a resize must draw it afresh
    // rather than stretch the old pixels.
    setContentMode(ContentMode::Redraw);
}

void Label::setText(std::string_view text)
{
    // Plain text replaces the whole string, so attributes set earlier go with it.
    m_text = gfx::AttributedString(text);
    textChanged();
}

void Label::setAttributedText(gfx::AttributedString text)
{
    m_text = std::move(text);
    textChanged();
}

gfx::AttributedString Label::attributedText() const
{
    gfx::AttributedString styled(m_text.utf16());
    gfx::TextAttributes base;
    base.font = m_font;
    // The highlighted colour applies only if one is set; being disabled then fades whichever
    // colour was chosen, so alpha 1 becomes 0.45.
    base.foregroundColor = m_highlighted && m_highlightedTextColor ? *m_highlightedTextColor : m_textColor;
    if (!m_enabled)
        base.foregroundColor = base.foregroundColor->withAlpha(base.foregroundColor->alpha() * 0.45);
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = m_alignment;
    // With no limit on lines there is no last line to cut: the text wraps
    // (a truncating mode would set it in one ellipsized line).
    const bool truncating = m_lineBreakMode == gfx::LineBreakMode::TruncatingHead
        || m_lineBreakMode == gfx::LineBreakMode::TruncatingTail || m_lineBreakMode == gfx::LineBreakMode::TruncatingMiddle;
    paragraph.lineBreakMode = m_numberOfLines == 0 && truncating ? gfx::LineBreakMode::WordWrapping : m_lineBreakMode;
    base.paragraphStyle = paragraph;
    if (m_shadowColor)
        base.shadow = gfx::Shadow { m_shadowOffset, 0, *m_shadowColor };
    styled.setAttributes(base, styled.fullRange());
    // Added after the base so that the text's own attributes win where both set one.
    for (auto& run : m_text.runs())
        styled.addAttributes(run.attributes, run.range);
    return styled;
}

void Label::setFont(gfx::Font font)
{
    m_font = std::move(font);
    textChanged();
}

void Label::setTextColor(gfx::Color color)
{
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(gfx::TextAlignment alignment)
{
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setLineBreakMode(gfx::LineBreakMode mode)
{
    m_lineBreakMode = mode;
    textChanged();
}

void Label::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which means no limit.
    m_numberOfLines = std::max(lines, 0);
    textChanged();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor)
{
    m_minimumScaleFactor = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

void Label::textChanged()
{
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

double Label::actualScaleFactor() const
{
    // Shrinking applies to one-line labels, as the platform's does.
    if (!m_adjustsFontSize || m_numberOfLines != 1 || m_text.isEmpty() || bounds().width() <= 0)
        return 1;
    return gfx::TextLayout::fittingScaleFactor(attributedText(), bounds().width(), m_minimumScaleFactor);
}

gfx::AttributedString Label::displayedText() const
{
    double factor = actualScaleFactor();
    auto text = attributedText();
    return factor < 1 ? gfx::TextLayout::scaled(text, factor) : text;
}

gfx::Rect Label::textRect(gfx::Rect bounds, int lines) const
{
    gfx::TextLayout layout(displayedText(), { bounds.width() > 0 ? std::optional(bounds.width()) : std::nullopt, lines });
    auto size = layout.size();
    // Rounded up but held to the bounds: text 20.3 high in bounds 40 high takes 21 and starts 9.5
    // down.
    double height = std::min(std::ceil(size.height), bounds.height());
    return { bounds.minX(), bounds.minY() + (bounds.height() - height) / 2, bounds.width(), height };
}

void Label::drawText(gfx::Context& context, gfx::Rect rect)
{
    if (m_text.isEmpty())
        return;
    gfx::TextLayout layout(displayedText(), { rect.width() > 0 ? std::optional(rect.width()) : std::nullopt, m_numberOfLines });
    // Unlike in textRect, the height is not held to the rect, so taller text overflows equally
    // above and below and the clip cuts it at the label's bounds.
    double height = layout.size().height;
    context.save();
    context.clipToRect(bounds());
    layout.draw(context, { rect.minX(), rect.minY() + (rect.height() - height) / 2 });
    context.restore();
}

void Label::draw(gfx::Context& context, gfx::Rect)
{
    drawText(context, bounds());
}

gfx::Size Label::sizeThatFits(gfx::Size size) const
{
    if (m_text.isEmpty())
        return { 0, 0 };
    std::optional<double> width;
    // One-line text is measured without a width limit, so the answer can be wider than the size
    // offered.
    if (m_numberOfLines != 1 && size.width > 0)
        width = size.width;
    gfx::TextLayout layout(attributedText(), { width, m_numberOfLines });
    auto used = layout.size();
    return { std::ceil(used.width), std::ceil(used.height) };
}

gfx::Size Label::intrinsicContentSize() const
{
    // Wrapped text is measured at the label's current width; while that is 0 there is no limit to
    // wrap at.
    double width = m_numberOfLines == 1 ? 0 : bounds().width();
    return sizeThatFits({ width, 0 });
}

}
