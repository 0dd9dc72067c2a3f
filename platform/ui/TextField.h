#pragma once

#include "platform/gfx/AttributedString.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/ParagraphStyle.h"
#include "platform/ui/Control.h"
#include "platform/ui/Key.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class TextField;

// Asked and told as a field is edited; every method is optional.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) { }
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) { }
    // `range` is in UTF-16 units of the current text; the replacement is UTF-8.
    virtual bool shouldChangeCharacters(TextField&, gfx::TextRange, const std::string& /*replacement*/) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
    virtual bool textFieldShouldClear(TextField&) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };
enum class ReturnKeyType { Default, Go, Next, Done, Search, Send };
enum class TextAutocapitalizationType { None, Words, Sentences, AllCharacters };

// One line of editable text with a caret and a selection: typing replaces
// the selection, the arrow, home and end keys move the caret (with shift
// they extend the selection) and the return key asks the delegate and sends
// editing-did-end-on-exit. With shrinking on, text
// too wide is drawn smaller down to the minimum font size, while font()
// keeps answering the size that was set.
class TextField : public Control, public TextInput {
public:
    static std::shared_ptr<TextField> create(gfx::Rect frame = {});

    std::string text() const { return m_text; }
    void setText(std::string);
    std::string placeholder() const { return m_placeholder ? m_placeholder->string() : std::string(); }
    void setPlaceholder(std::string);
    std::optional<gfx::AttributedString> attributedPlaceholder() const { return m_placeholder; }
    void setAttributedPlaceholder(std::optional<gfx::AttributedString> text) { m_placeholder = std::move(text); setNeedsDisplay(); }
    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font font) { m_font = std::move(font); setNeedsDisplay(); }
    gfx::Color textColor() const { return m_textColor; }
    void setTextColor(gfx::Color color) { m_textColor = color; setNeedsDisplay(); }
    gfx::TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(gfx::TextAlignment alignment) { m_alignment = alignment; setNeedsDisplay(); }
    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style) { m_borderStyle = style; setNeedsDisplay(); }
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { m_adjustsFontSize = adjusts; setNeedsDisplay(); }
    double minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(double size) { m_minimumFontSize = size; setNeedsDisplay(); }
    TextFieldViewMode clearButtonMode() const { return m_clearButtonMode; }
    void setClearButtonMode(TextFieldViewMode mode) { m_clearButtonMode = mode; setNeedsDisplay(); }
    ReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(ReturnKeyType type) { m_returnKey = type; }
    TextAutocapitalizationType autocapitalizationType() const { return m_capitalization; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { m_capitalization = type; }
    bool isEditing() const { return isFirstResponder(); }

    // In UTF-16 units; a caret is an empty range. Setting the text puts the
    // caret at its end.
    gfx::TextRange selectedRange() const { return m_selection; }
    void setSelectedRange(gfx::TextRange);
    void selectAll() { setSelectedRange({ 0, utf16Length() }); }

    // The point size the text is drawn at now.
    double displayedFontSize() const;
    // How far the text is drawn left of the text area's start: while the
    // field is edited and its text is wider than the area, the text scrolls so
    // that the caret (and so the end being typed) stays in view; otherwise 0,
    // and text too wide ends with an ellipsis.
    double textScrollOffset() const;

    void setInputView(std::shared_ptr<View> view) { m_inputView = std::move(view); reloadInputViews(); }
    std::shared_ptr<View> inputView() const override { return m_inputView; }
    void setInputAccessoryView(std::shared_ptr<View> view) { m_accessory = std::move(view); reloadInputViews(); }
    std::shared_ptr<View> inputAccessoryView() const override { return m_accessory; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { m_delegate = std::move(delegate); }

    // Empties the field, as the clear button does (if the delegate agrees).
    void clear();

    bool hasText() const override { return !m_text.empty(); }
    void insertText(const std::string&) override;
    void deleteBackward() override;
    TextInput* textInput() override { return this; }
    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void pressesBegan(const std::vector<Key>&, const Event&) override;
    void endTracking(const Touch*, const Event*) override;
    void draw(gfx::Context&, gfx::Rect) override;
    gfx::Size intrinsicContentSize() const override;

protected:
    explicit TextField(gfx::Rect frame);

private:
    gfx::Rect textArea() const;
    gfx::Rect clearButtonRect() const;
    bool showsClearButton() const;
    size_t utf16Length() const;
    void moveCaret(KeyCode, bool extend);
    // Replaces the selection, if the delegate agrees; the caret follows the new text.
    bool replaceSelection(gfx::TextRange, const std::string& replacement);

    std::string m_text;
    std::optional<gfx::AttributedString> m_placeholder;
    gfx::Font m_font;
    gfx::Color m_textColor { gfx::Color::black() };
    gfx::TextAlignment m_alignment { gfx::TextAlignment::Natural };
    TextBorderStyle m_borderStyle { TextBorderStyle::None };
    TextFieldViewMode m_clearButtonMode { TextFieldViewMode::Never };
    ReturnKeyType m_returnKey { ReturnKeyType::Default };
    TextAutocapitalizationType m_capitalization { TextAutocapitalizationType::Sentences };
    double m_minimumFontSize { 0 };
    bool m_adjustsFontSize { false };
    std::weak_ptr<TextFieldDelegate> m_delegate;
    std::shared_ptr<View> m_inputView;
    std::shared_ptr<View> m_accessory;
    gfx::TextRange m_selection;
    size_t m_anchor { 0 };
};

}
