#pragma once

#include <cstdint>
#include <string>

namespace ui {

// Keys the app reacts to by meaning rather than by the text they type.
enum class KeyCode {
    Unknown,
    Character,  // text in `characters`
    Return,
    Tab,
    Escape,
    Backspace,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    PageUp,
    PageDown,
};

enum class KeyModifier : std::uint8_t {
    None = 0,
    Shift = 1,
    Control = 2,
    Alternate = 4,
    Command = 8,
};

constexpr KeyModifier operator|(KeyModifier a, KeyModifier b)
{
    return static_cast<KeyModifier>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool hasModifier(KeyModifier set, KeyModifier modifier)
{
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(modifier)) != 0;
}

// One key pressed on a hardware keyboard.
struct Key {
    KeyCode code { KeyCode::Unknown };
    std::string characters;
    KeyModifier modifiers { KeyModifier::None };
};

}
