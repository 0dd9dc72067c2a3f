#pragma once

#include <string>

namespace ui {

// What a responder that edits text offers the keyboard: typed text goes to
// insertText, the backspace key to deleteBackward. A first responder that
// has it brings the on-screen keyboard up.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual bool hasText() const = 0;
    virtual void insertText(const std::string&) = 0;
    virtual void deleteBackward() = 0;
};

}
