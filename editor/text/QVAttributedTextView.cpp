// A sticker label's editable text, each typographic setting kept in one entry of its textAttributes.
#include "editor/text/QVAttributedTextView.h"

#include "platform/gfx/Font.h"
#include "platform/gfx/TextLayout.h"

#include <cmath>

namespace ornivel {

// Holds each text setting twice, in a member that its getter answers and in textAttributes, and
// draws the words from textAttributes alone. Most setters store the value, update the one entry
// that depends on it and call rebuild, which lays the whole set over the current words again. Font
// name and size meet in applyFont, which also sets the top inset, and the shadow setters meet in
// storeShadowAndParagraph. The text background is the exception: it goes to the view's layer and
// needs no rebuild.
std::shared_ptr<QVAttributedTextView> QVAttributedTextView::create(gfx::Rect frame)
{
    // The constructor is protected, which std::make_shared cannot call; this local subclass gives
    // it a public one.
    struct Made : QVAttributedTextView {
        explicit Made(gfx::Rect f) : QVAttributedTextView(f) { }
    };
    return std::make_shared<Made>(frame);
}

QVAttributedTextView::QVAttributedTextView(gfx::Rect frame)
    : ui::TextView(frame)
{
}

gfx::AttributedString QVAttributedTextView::styledText() const
{
    return gfx::AttributedString(text(), textAttributes);
}

void QVAttributedTextView::setStyledText(std::string_view words)
{
    setAttributedText(gfx::AttributedString(words, textAttributes));
}

// Reads the words back out of the view and styles them anew, so a setter has to update
// textAttributes before it calls this.
void QVAttributedTextView::rebuild()
{
    setAttributedText(styledText());
}

// The alpha is laid over the stored colour, not over the entry shown last, so repeated calls do
// not multiply: 0.5 and then 0.8 shows 0.8. With no colour set the alpha is kept, but the entry
// stays empty.
void QVAttributedTextView::setTextAlpha(double alpha)
{
    m_textAlpha = alpha;
    if (m_foregroundColor)
        textAttributes.foregroundColor = m_foregroundColor->withAlpha(alpha);
    else
        textAttributes.foregroundColor.reset();
    rebuild();
}

double QVAttributedTextView::roomAboveFirstLine(const gfx::Font& font)
{
    gfx::TextAttributes attributes;
    // Measures a line of tall glyphs, with the line's top at 0 and ink above it negative. Ink from
    // -3.2 gives 1 + 3.2 = 4.2, rounded up to 5; ink that starts at 1 or lower gives 0.
    attributes.font = font;
    gfx::TextLayout layout(gfx::AttributedString("\u00C1\u00C5\u00C9\u00CE\u00D5\u00D8bdfhkl", attributes));
    // A point more keeps the antialiased edge of the top row.
    return std::ceil(std::max(0.0, 1 - layout.inkRect().minY()));
}

// Looks the font up from the stored name and size together, so either may be set first.
void QVAttributedTextView::applyFont()
{
    auto font = gfx::Font::withName(m_fontName, m_fontSize);
    textAttributes.font = font;
    rebuild();
    // A name that names no font leaves the view on the platform's default.
    if (font) {
        setFont(*font);
        // Only the top inset changes; the side insets belong to the width fit and are kept.
        auto inset = textContainerInset();
        inset.top = roomAboveFirstLine(*font);
        setTextContainerInset(inset);
    }
}

void QVAttributedTextView::setFontName(std::string name)
{
    m_fontName = std::move(name);
    applyFont();
}

void QVAttributedTextView::setFontSize(double size)
{
    m_fontSize = size;
    applyFont();
}

void QVAttributedTextView::setForegroundColor(std::optional<gfx::Color> color)
{
    // The colour goes in without the text alpha: a caller sets the alpha after it.
    m_foregroundColor = color;
    textAttributes.foregroundColor = color;
    rebuild();
}

void QVAttributedTextView::setStrokeColor(std::optional<gfx::Color> color)
{
    m_strokeColor = color;
    textAttributes.strokeColor = color;
    rebuild();
}

void QVAttributedTextView::setStrokeWidth(double width)
{
    m_strokeWidth = width;
    textAttributes.strokeWidth = width;
    rebuild();
}

void QVAttributedTextView::setUnderline(gfx::UnderlineStyle style)
{
    m_underline = style;
    textAttributes.underlineStyle = style;
    rebuild();
}

// Shows the colour with its own alpha, leaving a stored background alpha unused until
// setTextBackgroundAlpha is called again, so set the colour first.
void QVAttributedTextView::setTextBackgroundColor(std::optional<gfx::Color> color)
{
    m_textBackgroundColor = color;
    layer()->setBackgroundColor(color);
}

// An absent alpha shows the background colour with its own alpha; without a colour the layer is
// cleared whatever the alpha.
void QVAttributedTextView::setTextBackgroundAlpha(std::optional<double> alpha)
{
    m_textBackgroundAlpha = alpha;
    if (!m_textBackgroundColor)
        layer()->setBackgroundColor(std::nullopt);
    else if (alpha)
        layer()->setBackgroundColor(m_textBackgroundColor->withAlpha(*alpha));
    else
        layer()->setBackgroundColor(m_textBackgroundColor);
}

void QVAttributedTextView::setParagraphStyle(gfx::ParagraphStyle style)
{
    m_paragraphStyle = style;
    textAttributes.paragraphStyle = style;
}

void QVAttributedTextView::setAlignment(gfx::TextAlignment alignment)
{
    m_paragraphStyle.alignment = alignment;
    textAttributes.paragraphStyle = m_paragraphStyle;
    rebuild();
    // Typing attributes and plain text set later follow it too.
    ui::TextView::setTextAlignment(alignment);
}

void QVAttributedTextView::setLineSpacing(double spacing)
{
    m_paragraphStyle.lineSpacing = spacing;
    textAttributes.paragraphStyle = m_paragraphStyle;
    rebuild();
}

void QVAttributedTextView::setParagraphSpacing(double spacing)
{
    m_paragraphStyle.paragraphSpacing = spacing;
    textAttributes.paragraphStyle = m_paragraphStyle;
    rebuild();
}

// Writes both entries from their members, so a paragraph style that setParagraphStyle only stored
// becomes visible here too.
void QVAttributedTextView::storeShadowAndParagraph()
{
    textAttributes.shadow = m_shadow;
    textAttributes.paragraphStyle = m_paragraphStyle;
    rebuild();
}

void QVAttributedTextView::setShadow(std::optional<gfx::Shadow> shadow)
{
    m_shadow = shadow;
    storeShadowAndParagraph();
}

void QVAttributedTextView::setTextShadowOffset(std::optional<gfx::Size> offset)
{
    // An absent offset keeps the shadow's own.
    m_textShadowOffset = offset;
    if (m_shadow && offset)
        m_shadow->offset = *offset;
    storeShadowAndParagraph();
}

// Unlike offset and blur, an absent colour does change the shadow: it turns clear, while the
// shadow itself, its offset and its blur remain. Without a shadow the value is only remembered.
void QVAttributedTextView::setTextShadowColor(std::optional<gfx::Color> color)
{
    m_textShadowColor = color;
    if (m_shadow)
        m_shadow->color = color.value_or(gfx::Color::clear());
    storeShadowAndParagraph();
}

void QVAttributedTextView::setTextShadowBlur(std::optional<double> blur)
{
    m_textShadowBlur = blur;
    if (m_shadow && blur)
        m_shadow->blur = *blur;
    storeShadowAndParagraph();
}

QVAttributedTextView& QVAttributedTextView::withShadow(gfx::Color color, gfx::Size offset, double blurRadius)
{
    setShadow(gfx::Shadow { offset, blurRadius, color });
    return *this;
}

QVAttributedTextView& QVAttributedTextView::withShadow(std::optional<gfx::Shadow> shadow)
{
    setShadow(shadow);
    return *this;
}

gfx::Rect QVAttributedTextView::caretRect(size_t index) const
{
    auto rect = ui::TextView::caretRect(index);
    // Without a font of its own the platform's caret stands.
    if (auto viewFont = font())
        rect.size.height = viewFont->pointSize() - viewFont->descender();
    return rect;
}

} // namespace ornivel
