#pragma once

// One panel at a time over the editor's bottom menu: the text tools, the
// layer list, the design patterns, a colour screen and the QR strip each take
// the menu's place alone, and opening one sends the open one away.

namespace walk {

class Faults;
class WalkApp;

class PanelCheck {
public:
    PanelCheck(WalkApp& walk, Faults& faults)
        : m_walk(walk)
        , m_faults(faults)
    {
    }

    // In the editor shown, two of those panels show at once, and each shows
    // a part the other does not cover.
    void afterStep();

private:
    WalkApp& m_walk;
    Faults& m_faults;
};

}
