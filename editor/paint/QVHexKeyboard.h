#pragma once

#include "platform/gfx/Color.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class TextField;
}

// What the hexadecimal keyboard tells the screen whose field it edits.
namespace ornivel {

class HexKeyboardDelegate {
public:
    virtual ~HexKeyboardDelegate() = default;
    // "Done" was released.
    virtual void hideKeyBoard() = 0;
    // A digit completed the sixth digit.
    virtual void updatePreviewColor() = 0;
};

// The keyboard of the colour picker's hexadecimal field: six rows of three
// keys (1–9, A–F, "Done", 0 and delete). It keeps the field's text to "#"
// and at most six digits; the first digit or delete clears the old value.
class QVHexKeyboard : public ui::View {
public:
    static std::shared_ptr<QVHexKeyboard> create(const std::shared_ptr<ui::TextField>& field);

    // One key press on a text; the rules of the keyboard without its views.
    struct Edit {
        std::string text;
        bool previewColor { false };
    };
    // `key` is a digit title, "Done", or empty for the delete key.
    static Edit applyKey(const std::string& text, const std::string& key, bool& isBeganEditingHexCode);
    // Key sizes and places for a keyboard width and height.
    static gfx::Size keySize(double width, double height);
    static gfx::Point buttonOriginPointForNumber(int number, double width, double height);
    static std::string buttonTitleForNumber(int number);
    // The keyboard height on this device.
    static double keyboardHeight();

    std::weak_ptr<HexKeyboardDelegate> delegate;
    bool isBeganEditingHexCode() const { return m_isBeganEditingHexCode; }
    void setIsBeganEditingHexCode(bool value) { m_isBeganEditingHexCode = value; }
    void setDoneAction(std::function<void()> action) { m_doneAction = std::move(action); }
    // The key of a number from 1 to 18, as created.
    std::shared_ptr<ui::Button> keyForNumber(int number) const;

    void changeButtonBackgroundColourForHighlight(ui::Button&);
    void changeTextFieldText(ui::Button&);

protected:
    explicit QVHexKeyboard(gfx::Rect frame);

private:
    void createButtons();
    std::shared_ptr<ui::Button> makeButton(gfx::Rect, const std::string& title, bool grayBackground);
    void registerKeyEvents(const std::shared_ptr<ui::Button>&);

    std::weak_ptr<ui::TextField> m_textField;
    std::function<void()> m_doneAction;
    bool m_isBeganEditingHexCode { true };
    gfx::Color m_gray;
    std::vector<std::shared_ptr<ui::Button>> m_keys;
};

} // namespace ornivel
