// One line of editable text with caret, selection and clear button.
#include "platform/ui/TextField.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/CaretMovement.h"
#include "platform/ui/EditingKeys.h"
#include "platform/ui/FocusOrder.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Edits and draws one line whose text is stored as UTF-8 while selection and anchor count UTF-16
// units, so byteOffset translates an index before the string is cut. Typing, deleting and pasting
// pass through replaceSelection, which asks the delegate, edits the string, puts the caret after
// the new text and sends EditingChanged. Focus changes ask the delegate first and report
// afterwards. For drawing, the clear button's visibility sets the text area, the area limits the
// font size, and both decide how far the text scrolls.
constexpr double clearButtonSide = 19;

size_t utf16Length(const std::string& text)
{
    return gfx::AttributedString(text).length();
}

bool isContinuationByte(char byte)
{
    // Continuation bytes have the form 10xxxxxx, so the top two bits tell them from the first byte
    // of a character.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The UTF-16 units of the character whose UTF-8 sequence starts with `lead`.
size_t unitsOf(char lead)
{
    // Four-byte sequences start with 11110xxx and encode characters outside the basic plane, which
    // take a surrogate pair in UTF-16; shorter ones take one unit.
    return (static_cast<unsigned char>(lead) & 0xF8) == 0xF0 ? 2 : 1;
}

// The byte offset of a UTF-16 index (a character boundary at or before it).
size_t byteOffset(const std::string& text, size_t utf16Index)
{
    // Walks whole characters, counting both encodings. For the letter a followed by a four-byte
    // emoji, index 3 gives byte 5; index 2 falls inside the pair, as 1 + 2 exceeds 2, so the walk
    // stops at byte 1. An index past the end gives the size of the text.
    size_t units = 0, byte = 0;
    while (byte < text.size()) {
        size_t next = units + unitsOf(text[byte]);
        if (next > utf16Index)
            break;
        units = next;
        do
            ++byte;
        while (byte < text.size() && isContinuationByte(text[byte]));
    }
    return byte;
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

// A change from code: unlike replaceSelection and clear, it neither asks the delegate nor sends
// EditingChanged.
void TextField::setText(std::string text)
{
    m_text = std::move(text);
    m_anchor = utf16Length();
    m_selection = { m_anchor, 0 };
    setNeedsDisplay();
}

size_t TextField::utf16Length() const
{
    return ui::utf16Length(m_text);
}

void TextField::setSelectedRange(gfx::TextRange range)
{
    range = range.clampedTo(utf16Length());
    // Never inside a character: both ends snap back to a boundary.
    auto snap = [&](size_t index) { return ui::utf16Length(m_text.substr(0, byteOffset(m_text, index))); };
    // With an emoji at units 0 and 1, a range from 1 to 2 becomes 0 to 2, so the whole character
    // is selected.
    const size_t start = snap(range.location), end = snap(range.end());
    m_selection = { start, end - start };
    m_anchor = start;
    setNeedsDisplay();
}

void TextField::moveCaret(KeyCode code, bool extend)
{
    auto previous = [this](size_t caret) {
        // Steps back over continuation bytes to the character's first byte, which tells whether
        // the caret moves by one unit or two. The caret must be above 0 here.
        size_t byte = byteOffset(m_text, caret);
        do
            --byte;
        while (byte > 0 && isContinuationByte(m_text[byte]));
        return caret - unitsOf(m_text[byte]);
    };
    auto next = [this](size_t caret) { return caret + unitsOf(m_text[byteOffset(m_text, caret)]); };
    CaretState state { m_selection, m_anchor };
    // The shared helper works on a copy of the selection and anchor and steps by the two
    // functions, so it needs no knowledge of the encoding. When it returns false the field stays
    // as it was.
    if (!ui::moveCaret(state, code, extend, utf16Length(), previous, next))
        return;
    m_selection = state.selection;
    m_anchor = state.anchor;
    setNeedsDisplay();
}

void TextField::pressesBegan(const std::vector<Key>& keys, const Event& event)
{
    bool handled = false;
    // Without focus no key is looked at, and they all go on to Control.
    if (isFirstResponder())
        for (const auto& key : keys) {
            switch (key.code) {
            case KeyCode::LeftArrow:
            case KeyCode::RightArrow:
            case KeyCode::UpArrow:
            case KeyCode::DownArrow:
            case KeyCode::Home:
            case KeyCode::End:
                moveCaret(key.code, hasModifier(key.modifiers, KeyModifier::Shift));
                handled = true;
                break;
            case KeyCode::Delete:
                // Forward delete: the selection, or the character after the caret.
                if (m_selection.length == 0 && m_selection.location < utf16Length())
                    replaceSelection({ m_selection.location, unitsOf(m_text[byteOffset(m_text, m_selection.location)]) }, "");
                else if (m_selection.length > 0)
                    replaceSelection(m_selection, "");
                handled = true;
                break;
            case KeyCode::Character: {
                // The edit command reaches the field only through these functions: read the
                // selection, replace it, select all. Replacing goes through replaceSelection, so
                // the delegate can still refuse a paste.
                EditableSelection selection {
                    [this] {
                        const size_t start = byteOffset(m_text, m_selection.location);
                        return m_text.substr(start, byteOffset(m_text, m_selection.end()) - start);
                    },
                    [this](const std::string& replacement) {
                        // One line: pasted line breaks become spaces.
                        std::string line = replacement;
                        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
                        replaceSelection(m_selection, line);
                    },
                    [this] { selectAll(); },
                };
                handled = performEditCommand(editCommandFor(key), selection);
                break;
            }
            case KeyCode::Tab:
                // Editing moves on to the next field of the window, or back with Shift.
                if (auto next = focusNeighbour(*this, !hasModifier(key.modifiers, KeyModifier::Shift)))
                    handled = next->becomeFirstResponder();
                break;
            default:
                break;
            }
        }
    if (!handled)
        Control::pressesBegan(keys, event);
}

bool TextField::replaceSelection(gfx::TextRange range, const std::string& replacement)
{
    // A refusal leaves text and caret untouched and sends no event.
    if (auto delegate = m_delegate.lock(); delegate && !delegate->shouldChangeCharacters(*this, range, replacement))
        return false;
    // Both offsets are taken before the text changes. Replacing units 1 to 3 of a, emoji, b with
    // xy removes the four bytes from 1 to 5, leaving axyb with the caret at 1 + 2 = 3.
    const size_t start = byteOffset(m_text, range.location);
    const size_t end = byteOffset(m_text, range.end());
    m_text.replace(start, end - start, replacement);
    m_anchor = range.location + ui::utf16Length(replacement);
    m_selection = { m_anchor, 0 };
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
    return true;
}

void TextField::setPlaceholder(std::string placeholder)
{
    m_placeholder = gfx::AttributedString(placeholder);
    setNeedsDisplay();
}

bool TextField::becomeFirstResponder()
{
    // Returning early keeps the begin notifications to one for each gain of focus.
    if (isFirstResponder())
        return true;
    if (auto delegate = m_delegate.lock(); delegate && !delegate->textFieldShouldBeginEditing(*this))
        return false;
    if (!Control::becomeFirstResponder())
        return false;
    setNeedsDisplay();
    // Locked afresh, because the delegate is held weakly and may have gone during the calls above.
    if (auto delegate = m_delegate.lock())
        delegate->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    // The delegate can keep the field in editing, also when the Return key asked for the end.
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
    // Text that is exactly one line break is the Return key: it is never inserted, and the
    // delegate decides whether it has any effect.
    if (typed == "\n" || typed == "\r") {
        auto delegate = m_delegate.lock();
        bool proceed = !delegate || delegate->textFieldShouldReturn(*this);
        if (proceed) {
            // Read before sending, since an action may itself change what is registered. Without
            // an action for this event, Return leaves the field focused.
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
    replaceSelection(m_selection, text);
}

void TextField::deleteBackward()
{
    if (m_selection.length > 0) {
        replaceSelection(m_selection, "");
        return;
    }
    if (m_selection.location == 0)
        return;
    size_t byte = byteOffset(m_text, m_selection.location);
    // The caret is above 0 here, so there is a byte to step back to. For a four-byte character
    // ending at byte 5 the loop stops at byte 1, and two units are removed.
    do
        --byte;
    while (byte > 0 && isContinuationByte(m_text[byte]));
    const size_t units = unitsOf(m_text[byte]);
    replaceSelection({ m_selection.location - units, units }, "");
}

void TextField::clear()
{
    // Clearing has its own question to the delegate and does not pass through replaceSelection, so
    // shouldChangeCharacters is not asked.
    if (auto delegate = m_delegate.lock(); delegate && !delegate->textFieldShouldClear(*this))
        return;
    m_text.clear();
    m_selection = {};
    m_anchor = 0;
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
}

bool TextField::showsClearButton() const
{
    // An empty field hides the button even in the Always mode.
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
    // In a field 200 wide and 30 high, the left edge is at 200 - 19 - 6 = 175 and the top at 15 -
    // 9.5 = 5.5.
    return { area.maxX() - clearButtonSide - 6, area.midY() - clearButtonSide / 2, clearButtonSide, clearButtonSide };
}

gfx::Rect TextField::textArea() const
{
    auto area = bounds();
    double inset = m_borderStyle == TextBorderStyle::None ? 0 : 7;
    // The button takes its side plus 6 on either side. With a border and the button, a width of
    // 200 leaves 200 - 7 - 31 = 162 for the text; the maximum below keeps a narrow field from
    // getting a negative width.
    double trailing = showsClearButton() ? clearButtonSide + 12 : inset;
    return { area.minX() + inset, area.minY(), std::max(0.0, area.width() - inset - trailing), area.height() };
}

void TextField::endTracking(const Touch* touch, const Event*)
{
    if (!touch || !isTouchInside())
        return;
    // Touches count up to 6 beyond the drawn button. It is tested before focus is taken, so
    // clearing an unfocused field does not start editing.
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
    // The area shrinks when the clear button shows, so the same text may change size as focus
    // comes or goes.
    return gfx::TextLayout::fittingFontSize(text, textArea().width(), m_minimumFontSize);
}

namespace {

// The field's own text as it draws it, on one line without an ellipsis.
gfx::TextLayout unwrappedLine(const std::string& text, const gfx::Font& font)
{
    return gfx::TextLayout(gfx::AttributedString(text, { .font = font }), {});
}

}

double TextField::textScrollOffset() const
{
    if (!isFirstResponder() || m_text.empty())
        return 0;
    // Measured at the displayed size and unwrapped, as draw lays the text out when scrolled, so
    // that both agree on the caret's place.
    auto line = unwrappedLine(m_text, m_font.withSize(displayedFontSize()));
    double width = textArea().width();
    // The caret and its width stay inside the area's right edge (also when
    // the text just fits and the caret at its end would not).
    double caret = line.caretRect(m_selection.location + m_selection.length).minX();
    // With the caret at 205 in an area 200 wide the offset is 205 + 2 - 200 = 7, which puts the
    // caret at 198 to 200.
    return std::max(0.0, caret + 2 - width);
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
        // A stroke is centred on its path, so insetting by half the line width keeps the border
        // inside the bounds.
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
        // Grey and the field's font are the base; the placeholder's own attributes are added on
        // top afterwards.
        shown = gfx::AttributedString(m_placeholder->utf16(), { .font = m_font, .foregroundColor = gfx::Color::grey(0.7), .paragraphStyle = paragraph });
        for (auto& run : m_placeholder->runs())
            shown.addAttributes(run.attributes, run.range);
    } else
        shown = gfx::AttributedString(m_text, { .font = m_font.withSize(displayedFontSize()), .foregroundColor = m_textColor, .paragraphStyle = paragraph });
    // Scrolled while edited: one unwrapped line moved left; else fitted to the area.
    double scroll = textScrollOffset();
    gfx::TextLayout layout = scroll > 0 ? gfx::TextLayout(shown, {}) : gfx::TextLayout(shown, { box.width(), 1 });
    double height = layout.size().height;
    double left = box.minX() - scroll;
    context.save();
    // Keeps scrolled text from running over the border and the clear button.
    context.clipToRect(box);
    layout.draw(context, { left, box.midY() - height / 2 });
    context.restore();
    if (isFirstResponder()) {
        const bool showsText = !m_text.empty();
        if (showsText && m_selection.length > 0) {
            context.setFillColor(tintColor().withAlpha(0.25));
            // The clip has been restored by now, so each rectangle is cut to the text area here.
            for (auto& rect : layout.selectionRects(m_selection))
                context.fillRect(rect.offsetBy(left, box.midY() - height / 2).intersection(box));
        } else {
            // With no text the layout holds the placeholder or nothing, so the caret is put at the
            // area's start instead of being measured.
            double at = showsText ? layout.caretRect(m_selection.location).minX() : 0;
            context.setFillColor(tintColor());
            context.fillRect({ left + at, box.midY() - height / 2, 2, height });
        }
    }
    if (showsClearButton()) {
        context.setFillColor(gfx::Color::grey(0.75));
        context.fillEllipse(clearButtonRect());
    }
}

}
