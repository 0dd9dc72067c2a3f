#pragma once

#include <memory>
#include <string>

namespace ui {

// Where text fields and text views copy to and paste from (Ctrl+C, Ctrl+X,
// Ctrl+V). The base keeps the text within the program, as headless runs
// need; the desktop host installs the desktop's own clipboard, shared with
// other programs, while its window is open.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The installed clipboard (the program's own unless another was installed).
    static Clipboard& current();
    // Null puts a fresh program-own clipboard back.
    static void install(std::shared_ptr<Clipboard>);

    virtual std::string text() const { return m_text; }
    virtual void setText(const std::string& text) { m_text = text; }

private:
    std::string m_text;
};

}
