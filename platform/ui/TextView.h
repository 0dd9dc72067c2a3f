#pragma once

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/TextRange.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TextView;

// Asked and told as a text view is edited; every method is optional.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) { }
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) { }
    // `range` is in UTF-16 units; the replacement is UTF-8.
    virtual bool shouldChangeText(TextView&, gfx::TextRange, const std::string& /*replacement*/) { return true; }
    virtual void textViewDidChange(TextView&) { }
    virtual void textViewDidChangeSelection(TextView&) { }
};

// Editable attributed text with a caret and a selection. Typed text takes
// the typing attributes, which follow the character before the caret as the
// selection moves; deleting keeps the attributes of what remains.
class TextView : public ScrollView, public TextInput {
public:
    static std::shared_ptr<TextView> create(gfx::Rect frame = {});

    std::string text() const { return m_text.string(); }
    // Plain text in the view's font, colour and alignment.
    void setText(std::string_view);
    const gfx::AttributedString& attributedText() const { return m_text; }
    void setAttributedText(gfx::AttributedString);

    std::optional<gfx::Font> font() const { return m_font; }
    void setFont(gfx::Font);
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color);
    gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(gfx::TextAlignment);
    const gfx::TextAttributes& typingAttributes() const { return m_typingAttributes; }
    void setTypingAttributes(gfx::TextAttributes attributes) { m_typingAttributes = std::move(attributes); }

    // In UTF-16 units; clamped to the text.
    gfx::TextRange selectedRange() const { return m_selection; }
    void setSelectedRange(gfx::TextRange);
    void selectAll();

    bool isEditable() const { return m_editable; }
    void setEditable(bool);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable) { m_selectable = selectable; }
    // The caret and the selection are drawn while the view is first responder;
    // a picture of the content alone (a card's capture) turns them off.
    bool drawsEditingMarks() const { return m_drawsEditingMarks; }
    void setDrawsEditingMarks(bool draws) { m_drawsEditingMarks = draws; }
    gfx::EdgeInsets textContainerInset() const { return m_containerInset; }
    void setTextContainerInset(gfx::EdgeInsets insets) { m_containerInset = insets; textLaidOutAgain(); }

    void setInputAccessoryView(std::shared_ptr<View> view) { m_accessory = std::move(view); reloadInputViews(); }
    std::shared_ptr<View> inputAccessoryView() const override { return m_accessory; }
    void setInputView(std::shared_ptr<View> view) { m_inputView = std::move(view); reloadInputViews(); }
    std::shared_ptr<View> inputView() const override { return m_inputView; }

    std::shared_ptr<TextViewDelegate> textViewDelegate() const { return m_textDelegate.lock(); }
    // Also the scroll delegate.
    void setDelegate(std::weak_ptr<TextViewDelegate>);

    // Caret geometry in the view's content space; subclasses may reshape the caret.
    virtual gfx::Rect caretRect(size_t index) const;
    // The caret index nearest a point of the content.
    size_t indexAt(gfx::Point) const;
    // The size the text needs at the current width (with the container inset).
    gfx::Size textSize() const;

    // Editing.
    void replace(gfx::TextRange, const std::string&);
    bool hasText() const override { return !m_text.isEmpty(); }
    void insertText(const std::string&) override;
    void deleteBackward() override;
    TextInput* textInput() override { return m_editable ? this : nullptr; }

    bool canBecomeFirstResponder() const override { return m_editable || m_selectable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool canPerformAction(std::string_view, const std::shared_ptr<Responder>&) const override;
    bool performAction(std::string_view, const std::shared_ptr<Responder>&) override;

    void touchesBegan(const TouchSet&, const Event&) override;
    void touchesMoved(const TouchSet&, const Event&) override;
    void touchesEnded(const TouchSet&, const Event&) override;
    void pressesBegan(const std::vector<Key>&, const Event&) override;
    void draw(gfx::Context&, gfx::Rect) override;
    void layoutSubviews() override;

protected:
    explicit TextView(gfx::Rect frame = {});

private:
    gfx::TextAttributes baseAttributes() const;
    void textLaidOutAgain();
    void selectionMoved();
    void moveCaret(KeyCode, bool extend);

    gfx::AttributedString m_text;
    std::optional<gfx::Font> m_font;
    gfx::Color m_textColor { gfx::Color::black() };
    gfx::TextAlignment m_alignment { gfx::TextAlignment::Natural };
    gfx::TextAttributes m_typingAttributes;
    gfx::TextRange m_selection;
    size_t m_anchor { 0 };
    gfx::EdgeInsets m_containerInset { 8, 0, 8, 0 };
    std::weak_ptr<TextViewDelegate> m_textDelegate;
    std::shared_ptr<View> m_accessory;
    std::shared_ptr<View> m_inputView;
    bool m_editable { true };
    bool m_selectable { true };
    bool m_drawsEditingMarks { true };
};

}
