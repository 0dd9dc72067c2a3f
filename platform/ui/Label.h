#pragma once

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ParagraphStyle.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {

// Read-only text: plain text styled by the label's font, colour and
// alignment, or attributed text whose own attributes win. Lines wrap and
// truncate by the line break mode; one-line text may shrink to fit.
class Label : public View {
public:
    static std::shared_ptr<Label> create(gfx::Rect frame = {});

    std::string text() const { return m_text.string(); }
    void setText(std::string_view);
    // The text with the label's styling under its own attributes.
    gfx::AttributedString attributedText() const;
    void setAttributedText(gfx::AttributedString);

    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font);
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color);
    std::optional<gfx::Color> highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(std::optional<gfx::Color> color) { m_highlightedTextColor = color; setNeedsDisplay(); }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; setNeedsDisplay(); }
    gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(gfx::TextAlignment);
    gfx::LineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(gfx::LineBreakMode);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double);
    std::optional<gfx::Color> shadowColor() const { return m_shadowColor; }
    void setShadowColor(std::optional<gfx::Color> color) { m_shadowColor = color; setNeedsDisplay(); }
    gfx::Size shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(gfx::Size offset) { m_shadowOffset = offset; setNeedsDisplay(); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; setNeedsDisplay(); }

    // The factor the text is drawn at in the current bounds (1 unless shrinking).
    double actualScaleFactor() const;

    // The text as drawn: styled, and shrunk when asked to fit.
    gfx::AttributedString displayedText() const;
    // Where the text goes for a bounds, at most `lines` lines (0: any).
    virtual gfx::Rect textRect(gfx::Rect bounds, int lines) const;
    // The override point: draws the text in `rect` (vertically centred).
    virtual void drawText(gfx::Context&, gfx::Rect rect);

    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit Label(gfx::Rect frame = {});

private:
    void textChanged();

    gfx::AttributedString m_text;
    gfx::Font m_font;
    gfx::Color m_textColor { gfx::Color::black() };
    std::optional<gfx::Color> m_highlightedTextColor;
    std::optional<gfx::Color> m_shadowColor;
    gfx::Size m_shadowOffset { 0, -1 };
    gfx::TextAlignment m_alignment { gfx::TextAlignment::Natural };
    gfx::LineBreakMode m_lineBreakMode { gfx::LineBreakMode::TruncatingTail };
    int m_numberOfLines { 1 };
    double m_minimumScaleFactor { 0 };
    bool m_adjustsFontSize { false };
    bool m_highlighted { false };
    bool m_enabled { true };
};

}
