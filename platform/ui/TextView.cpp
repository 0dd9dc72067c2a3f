// Editable attributed text with caret, selection, typing attributes and scrolling.
#include "platform/ui/TextView.h"

#include "platform/gfx/Context.h"
#include "platform/gfx/TextLayout.h"
#include "platform/ui/CaretMovement.h"
#include "platform/ui/EditingKeys.h"
#include "platform/ui/Touch.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Edits attributed text in a scroll view, with selection and anchor counted in UTF-16 units.
// Typing and deleting meet in replace, which asks the delegate, changes the text, moves the caret,
// measures again and scrolls the caret into view. Touches and keys set the selection directly and
// then call selectionMoved, which picks up the typing style, redraws and tells the delegate.
// Measuring, hit testing and drawing each build a new layout at the same inner width; they must
// keep using the same width, or caret and touches would no longer match the lines drawn.
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}

std::shared_ptr<TextView> TextView::create(gfx::Rect frame)
{
    struct Made : TextView {
        explicit Made(gfx::Rect f) : TextView(f) { }
    };
    auto view = std::make_shared<Made>(frame);
    // Runs after construction, when the view is complete and already owned by a shared pointer;
    // neither holds inside the constructor.
    view->assemble();
    return view;
}

TextView::TextView(gfx::Rect frame) : ScrollView(frame)
{
    setDrawsContent(true);
    setContentMode(ContentMode::Redraw);
    setBackgroundColor(gfx::Color::white());
    setShowsHorizontalScrollIndicator(false);
    m_typingAttributes = baseAttributes();
}

gfx::TextAttributes TextView::baseAttributes() const
{
    gfx::TextAttributes attributes;
    // The fallback applies until setFont gives a font; m_font itself stays empty.
    attributes.font = m_font.value_or(gfx::Font::systemFont(12));
    attributes.foregroundColor = m_textColor;
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = m_alignment;
    attributes.paragraphStyle = paragraph;
    return attributes;
}

void TextView::setText(std::string_view text)
{
    // The whole text gets the base style, so styles given to single ranges before are lost.
    setAttributedText(gfx::AttributedString(text, baseAttributes()));
}

void TextView::setAttributedText(gfx::AttributedString text)
{
    m_text = std::move(text);
    m_selection = { m_text.length(), 0 };
    m_anchor = m_text.length();
    // Needs the new text and selection in place: the typing style is read from the last character.
    // With an empty text the former typing style stays.
    selectionMoved();
    textLaidOutAgain();
}

void TextView::setFont(gfx::Font font)
{
    m_font = font;
    gfx::TextAttributes change;
    change.font = font;
    // The font is set in three places: m_font for later setText calls, the existing text, and the
    // typing style for what is inserted next.
    m_text.addAttributes(change, m_text.fullRange());
    m_typingAttributes.font = font;
    textLaidOutAgain();
}

void TextView::setTextColor(gfx::Color color)
{
    m_textColor = color;
    gfx::TextAttributes change;
    change.foregroundColor = color;
    m_text.addAttributes(change, m_text.fullRange());
    m_typingAttributes.foregroundColor = color;
    // A colour does not alter line breaks or heights, so a redraw is enough and the content size
    // stays.
    setNeedsDisplay();
}

void TextView::setTextAlignment(gfx::TextAlignment alignment)
{
    m_alignment = alignment;
    // Alignment belongs to paragraphs: restyle every run's paragraph, keeping its other settings.
    for (auto& run : m_text.runs()) {
        auto paragraph = run.attributes.paragraphStyle.value_or(gfx::ParagraphStyle {});
        paragraph.alignment = alignment;
        gfx::TextAttributes change;
        change.paragraphStyle = paragraph;
        m_text.addAttributes(change, run.range);
    }
    // The typing style is changed separately, as an empty text has no runs to carry the alignment.
    auto paragraph = m_typingAttributes.paragraphStyle.value_or(gfx::ParagraphStyle {});
    paragraph.alignment = alignment;
    m_typingAttributes.paragraphStyle = paragraph;
    textLaidOutAgain();
}

void TextView::setSelectedRange(gfx::TextRange range)
{
    m_selection = range.clampedTo(m_text.length());
    // The anchor is the end that stays put when touchesMoved extends the selection.
    m_anchor = m_selection.location;
    selectionMoved();
}

void TextView::selectAll()
{
    setSelectedRange(m_text.fullRange());
}

void TextView::selectionMoved()
{
    // Typing continues the style of the character before the caret.
    if (!m_text.isEmpty()) {
        // A caret at 5 takes the style of character 4; at 0 there is none before it, so the first
        // character's style serves.
        size_t from = m_selection.location > 0 ? m_selection.location - 1 : 0;
        m_typingAttributes = m_text.attributesAt(from);
    }
    setNeedsDisplay();
    if (auto delegate = m_textDelegate.lock())
        delegate->textViewDidChangeSelection(*this);
}

void TextView::setEditable(bool editable)
{
    if (editable == m_editable)
        return;
    m_editable = editable;
    // The caret shows only while the text can be edited.
    setNeedsDisplay();
    if (!isFirstResponder())
        return;
    // Nothing left to select or type: the focus has nothing to hold on to.
    if (!canBecomeFirstResponder())
        resignFirstResponder();
    else
        reloadInputViews();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate)
{
    // The same object is registered twice: here for text events, and with ScrollView for scrolling
    // events.
    m_textDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

gfx::Size TextView::textSize() const
{
    double width = std::max(1.0, bounds().width() - m_containerInset.left - m_containerInset.right);
    // An empty text is measured as one space in the typing style, so the view keeps the height of
    // a line and the caret has a size.
    auto text = m_text.isEmpty() ? gfx::AttributedString(" ", m_typingAttributes) : m_text;
    gfx::TextLayout layout(text, { width, 0 });
    // A layout 40.2 high with insets of 8 above and below gives 41 + 16 = 57.
    return { bounds().width(), std::ceil(layout.size().height) + m_containerInset.top + m_containerInset.bottom };
}

void TextView::textLaidOutAgain()
{
    setContentSize(textSize());
    setNeedsDisplay();
}

gfx::Rect TextView::caretRect(size_t index) const
{
    double width = std::max(1.0, bounds().width() - m_containerInset.left - m_containerInset.right);
    gfx::Rect caret;
    if (m_text.isEmpty()) {
        gfx::TextLayout layout(gfx::AttributedString(" ", m_typingAttributes), { width, 0 });
        caret = layout.caretRect(0);
    } else {
        gfx::TextLayout layout(m_text, { width, 0 });
        caret = layout.caretRect(index);
    }
    // Moves the layout's rectangle by the insets into the view's content and gives the caret a
    // fixed width of 2.
    return { caret.minX() + m_containerInset.left, caret.minY() + m_containerInset.top, 2, caret.height() };
}

size_t TextView::indexAt(gfx::Point point) const
{
    double width = std::max(1.0, bounds().width() - m_containerInset.left - m_containerInset.right);
    gfx::TextLayout layout(m_text, { width, 0 });
    // The reverse of caretRect's shift: the insets come off before the layout is asked, and the
    // result never exceeds the text's length.
    return std::min(layout.indexAtPoint({ point.x - m_containerInset.left, point.y - m_containerInset.top }), m_text.length());
}

void TextView::replace(gfx::TextRange range, const std::string& replacement)
{
    range = range.clampedTo(m_text.length());
    // The delegate sees the range already clamped to the text; if it refuses, nothing changes.
    if (auto delegate = m_textDelegate.lock(); delegate && !delegate->shouldChangeText(*this, range, replacement))
        return;
    gfx::AttributedString inserted(replacement, m_typingAttributes);
    // Copied first, because selectionMoved overwrites the typing style with that of the character
    // before the caret.
    auto typing = m_typingAttributes;
    m_text.replaceCharacters(range, inserted);
    m_selection = { range.location + inserted.length(), 0 };
    m_anchor = m_selection.location;
    // Keep typing in the same style even after deleting the styled character before the caret.
    selectionMoved();
    if (m_selection.location == 0 || inserted.isEmpty())
        m_typingAttributes = typing;
    textLaidOutAgain();
    // Comes after the new content size is set, so that a line just added at the end can be
    // scrolled to.
    scrollRectToVisible(caretRect(m_selection.location), false);
    if (auto delegate = m_textDelegate.lock())
        delegate->textViewDidChange(*this);
}

void TextView::insertText(const std::string& text)
{
    // A view that is not editable ignores typed text without asking the delegate.
    if (m_editable)
        replace(m_selection, text);
}

void TextView::deleteBackward()
{
    if (!m_editable)
        return;
    if (m_selection.length > 0) {
        replace(m_selection, "");
        return;
    }
    size_t end = m_selection.location;
    if (end == 0)
        return;
    size_t start = end - 1;
    // A character outside the basic plane is two units; delete both.
    if (start > 0 && isLowSurrogate(m_text.utf16()[start]))
        --start;
    replace({ start, end - start }, "");
}

bool TextView::becomeFirstResponder()
{
    // Already focused, so the delegate is neither asked nor told again.
    if (isFirstResponder())
        return true;
    if (auto delegate = m_textDelegate.lock(); delegate && !delegate->textViewShouldBeginEditing(*this))
        return false;
    if (!ScrollView::becomeFirstResponder())
        return false;
    setNeedsDisplay();
    if (auto delegate = m_textDelegate.lock())
        delegate->textViewDidBeginEditing(*this);
    return true;
}

bool TextView::resignFirstResponder()
{
    if (!isFirstResponder())
        return true;
    // Also asked when setEditable or the done action ends editing, so the delegate can keep the
    // focus in both cases.
    if (auto delegate = m_textDelegate.lock(); delegate && !delegate->textViewShouldEndEditing(*this))
        return false;
    if (!ScrollView::resignFirstResponder())
        return false;
    setNeedsDisplay();
    if (auto delegate = m_textDelegate.lock())
        delegate->textViewDidEndEditing(*this);
    return true;
}

bool TextView::canPerformAction(std::string_view action, const std::shared_ptr<Responder>& sender) const
{
    // These names must match the ones performAction handles itself.
    if (action == "selectAll" || action == "done")
        return true;
    return ScrollView::canPerformAction(action, sender);
}

bool TextView::performAction(std::string_view action, const std::shared_ptr<Responder>& sender)
{
    if (action == "selectAll") {
        selectAll();
        return true;
    }
    // The keyboard's Done: editing ends.
    if (action == "done")
        return resignFirstResponder();
    return ScrollView::performAction(action, sender);
}

void TextView::touchesBegan(const TouchSet& touches, const Event&)
{
    if (touches.empty() || !m_selectable)
        return;
    // Focus may be refused; the caret is still placed, though draw shows it only with focus.
    if (!isFirstResponder())
        becomeFirstResponder();
    auto index = indexAt(touches.front()->locationIn(this));
    m_anchor = index;
    m_selection = { index, 0 };
    selectionMoved();
}

void TextView::touchesMoved(const TouchSet& touches, const Event&)
{
    if (touches.empty() || !m_selectable)
        return;
    auto index = indexAt(touches.front()->locationIn(this));
    // The anchor may be either end. With the anchor at 8, a finger at 3 gives location 3 and
    // length 5, and a finger at 12 gives location 8 and length 4.
    m_selection = { std::min(index, m_anchor), std::max(index, m_anchor) - std::min(index, m_anchor) };
    selectionMoved();
}

// Nothing is left to do, as each move has already updated the selection.
void TextView::touchesEnded(const TouchSet&, const Event&) { }

void TextView::moveCaret(KeyCode code, bool extend)
{
    const size_t length = m_text.length();
    // Steps over a surrogate pair as one character: with a low surrogate at 4, the caret goes from
    // 5 to 3, and next takes it from 3 to 5. It must not be called with the caret at 0.
    auto previous = [&](size_t caret) { return caret - (caret > 1 && isLowSurrogate(m_text.utf16()[caret - 1]) ? 2 : 1); };
    // The length check keeps the look at the following unit inside the text.
    auto next = [&](size_t caret) { return caret + (caret + 1 < length && isLowSurrogate(m_text.utf16()[caret + 1]) ? 2 : 1); };
    CaretState state { m_selection, m_anchor };
    if (!ui::moveCaret(state, code, extend, length, previous, next))
        return;
    m_selection = state.selection;
    m_anchor = state.anchor;
    selectionMoved();
}

void TextView::pressesBegan(const std::vector<Key>& keys, const Event& event)
{
    bool handled = false;
    // Keys are handled whether or not the view has focus, and one handled key is enough to keep
    // the whole set from ScrollView.
    for (auto& key : keys) {
        bool extend = hasModifier(key.modifiers, KeyModifier::Shift);
        switch (key.code) {
        case KeyCode::LeftArrow:
        case KeyCode::RightArrow:
        case KeyCode::UpArrow:
        case KeyCode::DownArrow:
        case KeyCode::Home:
        case KeyCode::End:
            moveCaret(key.code, extend);
            handled = true;
            break;
        case KeyCode::Character: {
            EditableSelection selection;
            selection.selectedText = [this] { return m_text.substring(m_selection.clampedTo(m_text.length())).string(); };
            // For a read-only view the function stays empty, so an edit command is given no way to
            // change the text, while reading and selecting still work.
            if (m_editable)
                selection.replaceSelection = [this](const std::string& text) { replace(m_selection, text); };
            selection.selectAll = [this] { selectAll(); };
            if (performEditCommand(editCommandFor(key), selection))
                handled = true;
            break;
        }
        default:
            break;
        }
    }
    if (!handled)
        ScrollView::pressesBegan(keys, event);
}

void TextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    // The height depends on the width through line wrapping, so it is measured again on each
    // layout; the size is set only when it differs.
    auto size = textSize();
    if (size != contentSize())
        setContentSize(size);
    // Text that got shorter (or a view that got wider) is not left scrolled
    // past its end, out of sight.
    if (isDragging() || isDecelerating())
        return;
    auto offset = contentOffset(), maximum = maximumContentOffset();
    // If the maximum drops from 300 to 150, a view scrolled to 300 comes back within the new
    // limit.
    if (offset.x > maximum.x || offset.y > maximum.y)
        setContentOffset(clamped(offset));
}

void TextView::draw(gfx::Context& context, gfx::Rect)
{
    double width = std::max(1.0, bounds().width() - m_containerInset.left - m_containerInset.right);
    gfx::TextLayout layout(m_text, { width, 0 });
    gfx::Point origin { m_containerInset.left, m_containerInset.top };
    bool marks = m_drawsEditingMarks && isFirstResponder();
    // Painted before the text so that the glyphs lie on top of the tint. Unlike the caret, it also
    // shows in a view that is not editable.
    if (marks && m_selection.length > 0) {
        context.setFillColor(tintColor().withAlpha(0.25));
        for (auto& rect : layout.selectionRects(m_selection))
            context.fillRect(rect.offsetBy(origin.x, origin.y));
    }
    layout.draw(context, origin);
    if (marks && m_editable && m_selection.length == 0) {
        context.setFillColor(tintColor());
        // caretRect builds its own layout, which also gives a caret for an empty text.
        context.fillRect(caretRect(m_selection.location));
    }
}

}
