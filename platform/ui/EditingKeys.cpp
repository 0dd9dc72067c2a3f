// The Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V shortcuts every text field and text view shares.
#include "platform/ui/EditingKeys.h"

#include "platform/ui/Clipboard.h"

namespace ui {

// Turns a key press into an editing command and, as a separate step, carries that out through the
// callbacks of the text concerned. A text with no replaceSelection is read-only: Cut and Paste
// return false for it, while Select All and Copy still work.
EditCommand editCommandFor(const Key& key)
{
    // The size test also guarantees that characters[0] exists below; Ctrl together with Alt gives
    // None.
    if (key.code != KeyCode::Character || !hasModifier(key.modifiers, KeyModifier::Control)
        || hasModifier(key.modifiers, KeyModifier::Alternate) || key.characters.size() != 1)
        return EditCommand::None;
    switch (key.characters[0]) {
    case 'a': case 'A': return EditCommand::SelectAll;
    case 'c': case 'C': return EditCommand::Copy;
    case 'x': case 'X': return EditCommand::Cut;
    case 'v': case 'V': return EditCommand::Paste;
    default: return EditCommand::None;
    }
}

bool performEditCommand(EditCommand command, const EditableSelection& text)
{
    auto& clipboard = Clipboard::current();
    switch (command) {
    case EditCommand::None:
        return false;
    case EditCommand::SelectAll:
        text.selectAll();
        return true;
    case EditCommand::Copy:
    case EditCommand::Cut: {
        if (command == EditCommand::Cut && !text.replaceSelection)
            return false;
        auto selected = text.selectedText();
        // Nothing selected still counts as handled, so Cut does not call replaceSelection here.
        if (selected.empty())
            return true;
        clipboard.setText(selected);
        // The clipboard already holds the text before the selection is replaced with nothing.
        if (command == EditCommand::Cut)
            text.replaceSelection("");
        return true;
    }
    case EditCommand::Paste: {
        if (!text.replaceSelection)
            return false;
        auto pasted = clipboard.text();
        if (!pasted.empty())
            text.replaceSelection(pasted);
        return true;
    }
    }
    return false;
}

}
