#pragma once

#include "platform/ui/Key.h"

#include <functional>
#include <string>

namespace ui {

// The editing shortcuts every text field and text view shares.
enum class EditCommand { None, SelectAll, Copy, Cut, Paste };

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V (with or without Shift); None for any other key.
EditCommand editCommandFor(const Key&);

// What a command works on: the selected text, and the way to put text in the
// selection's place (empty when the text cannot be edited).
struct EditableSelection {
    std::function<std::string()> selectedText;
    std::function<void(const std::string&)> replaceSelection;
    std::function<void()> selectAll;
};

// Carries out a command with the application's clipboard. Copy and Cut of an
// empty selection leave the clipboard as it was; Cut and Paste go through the
// replacement, so they ask and tell the text's delegate like typing does.
// True when the command applied to this text.
bool performEditCommand(EditCommand, const EditableSelection&);

}
