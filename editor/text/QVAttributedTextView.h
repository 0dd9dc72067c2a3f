#pragma once

#include "platform/gfx/TextAttributes.h"
#include "platform/ui/TextView.h"

#include <optional>
#include <string>

// The editable text of a sticker label. Each typographic setting is its own
// property that keeps one entry of `textAttributes` current; most of them
// re-apply the whole dictionary to the text at once, so the text always has
// one uniform style. Rebuilding puts the caret at the end: the label view
// puts it back after typing.
namespace ornivel {

class QVAttributedTextView : public ui::TextView {
public:
    static std::shared_ptr<QVAttributedTextView> create(gfx::Rect frame = {});

    // The attributes applied to all of the text (entries appear as the
    // properties below are set; a fresh view has none).
    gfx::TextAttributes textAttributes;

    double textAlpha() const { return m_textAlpha; }
    void setTextAlpha(double);
    const std::string& fontName() const { return m_fontName; }
    void setFontName(std::string);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double);
    std::optional<gfx::Color> foregroundColor() const { return m_foregroundColor; }
    void setForegroundColor(std::optional<gfx::Color>);
    std::optional<gfx::Color> strokeColor() const { return m_strokeColor; }
    void setStrokeColor(std::optional<gfx::Color>);
    // In percent of the font size; negative fills and outlines, positive only outlines.
    double strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(double);
    gfx::UnderlineStyle underline() const { return m_underline; }
    void setUnderline(gfx::UnderlineStyle);
    std::optional<gfx::Color> textBackgroundColor() const { return m_textBackgroundColor; }
    void setTextBackgroundColor(std::optional<gfx::Color>);
    std::optional<double> textBackgroundAlpha() const { return m_textBackgroundAlpha; }
    void setTextBackgroundAlpha(std::optional<double>);
    const gfx::ParagraphStyle& paragraphStyle() const { return m_paragraphStyle; }
    // Stored, but shown only when another property rebuilds the text.
    void setParagraphStyle(gfx::ParagraphStyle);
    gfx::TextAlignment alignment() const { return m_paragraphStyle.alignment; }
    void setAlignment(gfx::TextAlignment);
    // The label has one alignment, its paragraph style's, which every
    // restyle and every typed character keep: the text view's own
    // alignment names it too.
    gfx::TextAlignment textAlignment() const { return alignment(); }
    void setTextAlignment(gfx::TextAlignment alignment) { setAlignment(alignment); }
    double lineSpacing() const { return m_paragraphStyle.lineSpacing; }
    void setLineSpacing(double);
    double paragraphSpacing() const { return m_paragraphStyle.paragraphSpacing; }
    void setParagraphSpacing(double);
    std::optional<gfx::Shadow> shadow() const { return m_shadow; }
    void setShadow(std::optional<gfx::Shadow>);
    std::optional<gfx::Size> textShadowOffset() const { return m_textShadowOffset; }
    void setTextShadowOffset(std::optional<gfx::Size>);
    std::optional<gfx::Color> textShadowColor() const { return m_textShadowColor; }
    void setTextShadowColor(std::optional<gfx::Color>);
    std::optional<double> textShadowBlur() const { return m_textShadowBlur; }
    void setTextShadowBlur(std::optional<double>);

    // Replaces the shadow and answers the view, for chained set-up.
    QVAttributedTextView& withShadow(gfx::Color, gfx::Size offset, double blurRadius);
    QVAttributedTextView& withShadow(std::optional<gfx::Shadow>);

    // As tall as the font's point size plus the depth of its descender.
    gfx::Rect caretRect(size_t index) const override;

    // How far the font's tallest glyphs (accented capitals, ascenders) rise
    // above the top of the first line, in points; 0 for a font whose ascent
    // holds them. Several of the faces the app's font names map to keep
    // that room in their line gap, which the line layout leaves out, so
    // setting a font makes this the text's top inset: the view draws only
    // inside its bounds and would otherwise cut the glyphs' tops.
    static double roomAboveFirstLine(const gfx::Font&);

    // The plain text with `textAttributes` over all of it.
    gfx::AttributedString styledText() const;
    // New words in the label's own style, as typing leaves them: the text
    // view's `setText` would take its plain base font and colour instead.
    void setStyledText(std::string_view);

protected:
    explicit QVAttributedTextView(gfx::Rect frame);

private:
    void rebuild();
    void applyFont();
    void storeShadowAndParagraph();

    double m_textAlpha { 1.0 };
    std::string m_fontName { "HelveticaNeue" };
    double m_fontSize { 20 };
    std::optional<gfx::Color> m_foregroundColor;
    std::optional<gfx::Color> m_strokeColor;
    double m_strokeWidth { 5 };
    gfx::UnderlineStyle m_underline { gfx::UnderlineStyle::None };
    std::optional<gfx::Color> m_textBackgroundColor;
    std::optional<double> m_textBackgroundAlpha;
    gfx::ParagraphStyle m_paragraphStyle;
    std::optional<gfx::Shadow> m_shadow { gfx::Shadow {} };
    std::optional<gfx::Size> m_textShadowOffset;
    std::optional<gfx::Color> m_textShadowColor;
    std::optional<double> m_textShadowBlur;
};

} // namespace ornivel
