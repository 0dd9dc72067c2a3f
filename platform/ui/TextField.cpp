#include "platform/ui/TextField.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double clearButtonSide = 19;

// The UTF-8 byte length of the last character.
size_t lastCharacterBytes(const std::string& text)
{
    size_t start = text.size();
    while (start > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            break;
    }
    return text.size() - start;
}

size_t utf16Length(const std::string& text)
{
    return gfx::AttributedString(text).length();
}

}

std::shared_ptr<TextField> TextField::create(gfx::Rect frame)
{
    struct Made : TextField {
        explicit Made(gfx::Rect f) : TextField(f) { }
    };
    return std::make_shared<Made>(frame);
}

TextField::TextField(gfx::Rect frame) : Control(frame), m_font(gfx::Font::systemFont(17))
{
    setDrawsContent(true);
    setContentMode(ContentMode::Redraw);
}

void TextField::setText(std::string text)
{
    m_text = std::move(text);
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder)
{
    m_placeholder = gfx::AttributedString(placeholder);
    setNeedsDisplay();
}

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (auto delegate = m_delegate.lock(); delegate && !delegate->textFieldShouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    setNeedsDisplay();
    if (auto delegate = m_delegate.lock())
        delegate->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    if (auto delegate = m_delegate.lock(); delegate && !delegate->textFieldShouldEndEditing(*this))
        return false;
    if (!Control::resignFirstResponder())
        return false;
    setNeedsDisplay();
    if (auto delegate = m_delegate.lock())
        delegate->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    return true;
}

void TextField::insertText(const std::string& typed)
{
    if (typed == "\n" || typed == "\r") {
        auto delegate = m_delegate.lock();
        bool proceed = !delegate || delegate->textFieldShouldReturn(*this);
        if (proceed) {
            bool endsOnExit = hasActions(ControlEvent::EditingDidEndOnExit);
            sendActions(ControlEvent::EditingDidEndOnExit);
            if (endsOnExit)
                resignFirstResponder();
        }
        return;
    }
    // One line: line breaks inside pasted text become spaces.
    std::string text = typed;
    std::ranges::replace(text, '\n', ' ');
    if (auto delegate = m_delegate.lock(); delegate && !delegate->shouldChangeCharacters(*this, { utf16Length(m_text), 0 }, text))
        return;
    m_text += text;
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
}

void TextField::deleteBackward()
{
    if (m_text.empty())
        return;
    size_t bytes = lastCharacterBytes(m_text);
    auto removed = m_text.substr(m_text.size() - bytes);
    size_t length = utf16Length(m_text), removedLength = utf16Length(removed);
    if (auto delegate = m_delegate.lock(); delegate && !delegate->shouldChangeCharacters(*this, { length - removedLength, removedLength }, ""))
        return;
    m_text.resize(m_text.size() - bytes);
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
}

void TextField::clear()
{
    if (auto delegate = m_delegate.lock(); delegate && !delegate->textFieldShouldClear(*this))
        return;
    m_text.clear();
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
}

bool TextField::showsClearButton() const
{
    if (m_text.empty())
        return false;
    switch (m_clearButtonMode) {
    case TextFieldViewMode::Always: return true;
    case TextFieldViewMode::WhileEditing: return isFirstResponder();
    case TextFieldViewMode::UnlessEditing: return !isFirstResponder();
    case TextFieldViewMode::Never: break;
    }
    return false;
}

gfx::Rect TextField::clearButtonRect() const
{
    auto area = bounds();
    return { area.maxX() - clearButtonSide - 6, area.midY() - clearButtonSide / 2, clearButtonSide, clearButtonSide };
}

gfx::Rect TextField::textArea() const
{
    auto area = bounds();
    double inset = m_borderStyle == TextBorderStyle::None ? 0 : 7;
    double trailing = showsClearButton() ? clearButtonSide + 12 : inset;
    return { area.minX() + inset, area.minY(), std::max(0.0, area.width() - inset - trailing), area.height() };
}

void TextField::endTracking(const Touch* touch, const Event*)
{
    if (!touch || !isTouchInside())
        return;
    if (showsClearButton() && clearButtonRect().insetBy(-6, -6).contains(touch->locationIn(this))) {
        clear();
        return;
    }
    becomeFirstResponder();
}

double TextField::displayedFontSize() const
{
    if (!m_adjustsFontSize || m_text.empty())
        return m_font.pointSize();
    gfx::AttributedString text(m_text, { .font = m_font });
    return gfx::TextLayout::fittingFontSize(text, textArea().width(), m_minimumFontSize);
}

gfx::Size TextField::intrinsicContentSize() const
{
    return { noIntrinsicMetric, std::ceil(m_font.lineHeight()) + (m_borderStyle == TextBorderStyle::None ? 0 : 14) };
}

void TextField::draw(gfx::Context& context, gfx::Rect)
{
    auto area = bounds();
    if (m_borderStyle == TextBorderStyle::RoundedRect) {
        context.setFillColor(gfx::Color::white());
        context.fill(gfx::Path::roundedRect(area.insetBy(0.5, 0.5), 5));
        context.setStrokeColor(gfx::Color::grey(0.8));
        context.setLineWidth(1);
        context.stroke(gfx::Path::roundedRect(area.insetBy(0.5, 0.5), 5));
    } else if (m_borderStyle == TextBorderStyle::Line || m_borderStyle == TextBorderStyle::Bezel) {
        context.setStrokeColor(gfx::Color::grey(0.3));
        context.setLineWidth(1);
        context.strokeRect(area.insetBy(0.5, 0.5));
    }
    auto box = textArea();
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = m_alignment;
    paragraph.lineBreakMode = gfx::LineBreakMode::Clipping;
    gfx::AttributedString shown;
    if (m_text.empty() && m_placeholder) {
        shown = gfx::AttributedString(m_placeholder->utf16(), { .font = m_font, .foregroundColor = gfx::Color::grey(0.7), .paragraphStyle = paragraph });
        for (auto& run : m_placeholder->runs())
            shown.addAttributes(run.attributes, run.range);
    } else
        shown = gfx::AttributedString(m_text, { .font = m_font.withSize(displayedFontSize()), .foregroundColor = m_textColor, .paragraphStyle = paragraph });
    gfx::TextLayout layout(shown, { box.width(), 1 });
    double height = layout.size().height;
    context.save();
    context.clipToRect(box);
    layout.draw(context, { box.minX(), box.midY() - height / 2 });
    context.restore();
    if (isFirstResponder()) {
        double end = m_text.empty() ? 0 : layout.caretRect(shown.length()).minX();
        context.setFillColor(tintColor());
        context.fillRect({ box.minX() + end, box.midY() - height / 2, 2, height });
    }
    if (showsClearButton()) {
        context.setFillColor(gfx::Color::grey(0.75));
        context.fillEllipse(clearButtonRect());
    }
}

}
