// The colour picker's hexadecimal keyboard: 0–9, A–F, "Done" and delete, keeping the field's text a colour.
#include "editor/paint/QVHexKeyboard.h"

#include "editor/paint/CPColorValues.h"
#include "components/HexColorText.h"
#include "editor/shared/EditorDevice.h"
#include "editor/shared/BundleImage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {

// Keys are numbered from 1, row by row: 1 to 15 are the digits 1 to F, followed by "Done", 0 and
// delete. The numbers decide both title and place, so changing one moves the key.
constexpr int kKeyCount = 18;
constexpr int kDoneKey = 16;
constexpr int kZeroKey = 17;
constexpr int kDeleteKey = 18;
constexpr size_t kFullLength = 7; // "#" and six digits

bool isDigitsOnly(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void dropLastCharacters(std::string& text, size_t count)
{
    // The count is limited to the text's length, so a shorter text becomes empty instead of the
    // position wrapping below zero.
    text.erase(text.size() - std::min(count, text.size()));
}

}

std::shared_ptr<QVHexKeyboard> QVHexKeyboard::create(const std::shared_ptr<ui::TextField>& field)
{
    // The constructor is protected, which make_shared cannot reach; this local subclass opens it
    // up.
    struct Made : QVHexKeyboard {
        explicit Made(gfx::Rect frame) : QVHexKeyboard(frame) { }
    };
    auto keyboard = std::make_shared<Made>(gfx::Rect { 0, 0, ui::Screen::main().bounds().width(), keyboardHeight() });
    keyboard->m_textField = field;
    // The keys are created here and not in the constructor, because registerKeyEvents needs
    // sharedView(), which works only once a shared_ptr owns the keyboard.
    keyboard->createButtons();
    return keyboard;
}

QVHexKeyboard::QVHexKeyboard(gfx::Rect frame)
    : ui::View(frame)
    , m_gray(gfx::Color::lightText())
{
    setBackgroundColor(gfx::Color::lightGray());
}

double QVHexKeyboard::keyboardHeight()
{
    if (ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad)
        return 335;
    return ui::Screen::main().bounds().height() == 736 ? 255 : 235;
}

std::string QVHexKeyboard::buttonTitleForNumber(int number)
{
    static constexpr const char* letters[] = { "A", "B", "C", "D", "E", "F" };
    if (number >= 1 && number <= 9)
        return std::to_string(number);
    // 10 gives "A" and 15 gives "F". Numbers outside 1 to 15 give an empty title, so createButtons
    // handles the last three keys itself.
    if (number >= 10 && number <= 15)
        return letters[number - 10];
    return {};
}

gfx::Size QVHexKeyboard::keySize(double width, double height)
{
    // Each key is slightly smaller than its cell, so the background shows through as thin lines.
    // For 375 by 235 a key is 124.7 wide in a column of 125, and about 38.6 high in a row of about
    // 39.2.
    return { std::floor(width / 3) - 0.3, (height - 5) / 6 + double(0.3f) };
}

gfx::Point QVHexKeyboard::buttonOriginPointForNumber(int number, double width, double height)
{
    double x = 0;
    // The remainder gives the column: 1, 4 and 7 stand left, while multiples of 3 fall to the
    // default on the right. For a width of 320 the columns start at 0, 107 and 214.
    switch (number % 3) {
    case 1: x = 0; break;
    case 2: x = std::ceil(width / 3); break;
    default: x = std::ceil(width / 3 * 2); break;
    }
    // The row is (number - 1) / 3 rounded down: key 4 starts row 1, and key 18 stands in row 5, at
    // five sixths of the height.
    double y = number < 4 ? 0 : (height / 6) * std::floor(float(number - 1) / 3.0f);
    return { x, y };
}

// Works on a copy of the text and touches no view; the only state it changes is isBegan, which the
// first digit or delete on a text turns off. "Done" leaves both the text and the flag as they
// were.
QVHexKeyboard::Edit QVHexKeyboard::applyKey(const std::string& text, const std::string& key, bool& isBegan)
{
    Edit edit { text, false };
    if (key == "Done")
        return edit;
    if (!key.empty()) {
        if (isBegan) {
            // The first press clears the old value down to its "#"; the digit is not entered.
            isBegan = false;
            dropLastCharacters(edit.text, 6);
        } else if (text.size() == kFullLength - 1) {
            edit.text += key;
            edit.previewColor = true;
        } else if (text.size() < kFullLength - 1) {
            edit.text += key;
        }
        return edit;
    }
    if (text.empty())
        return edit;
    if (isBegan) {
        isBegan = false;
        dropLastCharacters(edit.text, 6);
    }
    // The "#" itself is never deleted. On the first press the old value has just been dropped, so
    // "#FF00AA" ends as "#" and nothing more is removed.
    if (!edit.text.empty() && edit.text.back() != '#')
        edit.text.pop_back();
    return edit;
}

void QVHexKeyboard::createButtons()
{
    // A new keyboard treats the field's text as an old value, which the first digit or delete
    // clears.
    m_isBeganEditingHexCode = true;
    double width = bounds().width();
    double height = keyboardHeight();
    auto size = keySize(width, height);
    for (int number = 1; number <= kKeyCount; ++number) {
        gfx::Rect frame { buttonOriginPointForNumber(number, width, height), size };
        if (number <= 15)
            m_keys.push_back(makeButton(frame, buttonTitleForNumber(number), false));
        else if (number == kDoneKey)
            m_keys.push_back(makeButton(frame, "Done", true));
        else if (number == kZeroKey)
            m_keys.push_back(makeButton(frame, "0", false));
        else {
            auto key = ui::Button::create(ui::ButtonType::Custom, frame);
            key->setBackgroundColor(colorFromHexString("E54D42", 1));
            // Fitted into the key.
            key->setImage(editor::iconFitting(bundleImage("deleteButton"), frame.size, 0.5));
            registerKeyEvents(key);
            addSubview(key);
            m_keys.push_back(key);
        }
    }
}

std::shared_ptr<ui::Button> QVHexKeyboard::keyForNumber(int number) const
{
    if (number < 1 || number > static_cast<int>(m_keys.size()))
        return nullptr;
    // Relies on createButtons adding the keys in number order, so key 1 is at index 0.
    return m_keys[number - 1];
}

std::shared_ptr<ui::Button> QVHexKeyboard::makeButton(gfx::Rect frame, const std::string& title, bool grayBackground)
{
    auto key = ui::Button::create(ui::ButtonType::Custom, frame);
    key->setBackgroundColor(grayBackground ? m_gray : gfx::Color::white());
    key->setTitle(title);
    // Digits get the larger font; the letters and "Done" get the smaller one.
    key->titleLabel()->setFont(gfx::Font::systemFont(isDigitsOnly(title) ? 25 : 20));
    key->setTitleColor(gfx::Color::black());
    registerKeyEvents(key);
    addSubview(key);
    return key;
}

void QVHexKeyboard::registerKeyEvents(const std::shared_ptr<ui::Button>& key)
{
    // The keyboard owns its keys and the keys own these handlers, so a strong reference here would
    // keep the keyboard alive for good.
    std::weak_ptr<QVHexKeyboard> weak = std::static_pointer_cast<QVHexKeyboard>(sharedView());
    key->addTarget(key, ui::ControlEvent::TouchDown | ui::ControlEvent::TouchDragEnter | ui::ControlEvent::TouchDragExit,
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->changeButtonBackgroundColourForHighlight(static_cast<ui::Button&>(sender));
        });
    key->addTarget(key, ui::ControlEvent::TouchUpInside, [weak](ui::Control& sender) {
        if (auto self = weak.lock())
            self->changeTextFieldText(static_cast<ui::Button&>(sender));
    });
}

// Flips a key between white and gray instead of setting a given state, so the events must come in
// pairs. A digit key turns gray on touch down and white again on release, or when the finger
// leaves it; dragging back in turns it gray once more.
void QVHexKeyboard::changeButtonBackgroundColourForHighlight(ui::Button& key)
{
    // A key whose title is the empty string keeps its colour; the delete
    // key has no title at all and flips like the others.
    auto title = key.title(ui::ControlState::Normal);
    if (title && title->empty())
        return;
    bool gray = key.backgroundColor() && *key.backgroundColor() == m_gray;
    key.setBackgroundColor(gray ? gfx::Color::white() : m_gray);
}

void QVHexKeyboard::changeTextFieldText(ui::Button& key)
{
    // The delete key has no title, and the empty string that replaces it is what applyKey takes
    // for delete.
    auto title = key.title(ui::ControlState::Normal).value_or("");
    if (title == "Done") {
        if (auto target = delegate.lock())
            target->hideKeyBoard();
    }
    if (auto field = m_textField.lock()) {
        auto edit = applyKey(field->text(), title, m_isBeganEditingHexCode);
        // The text is set before the delegate is told, so that a delegate reading the field finds
        // all six digits.
        field->setText(edit.text);
        if (edit.previewColor) {
            if (auto target = delegate.lock())
                target->updatePreviewColor();
        }
    }
    // Second half of the flip begun on touch down. It runs for "Done" as well, and even when the
    // field is gone.
    changeButtonBackgroundColourForHighlight(key);
}

} // namespace ornivel
