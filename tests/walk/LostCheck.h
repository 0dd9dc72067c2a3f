#pragma once

// Nothing lost: a card that reached the editor is still in the gallery when
// the program starts again, unless the walk deleted it in the gallery. The
// one exception is the wizard's card in the making left untouched: neither
// saved nor changed in the editor, start-up may remove it as unfinished.

#include "tests/walk/WalkStep.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace walk {

class Faults;
class WalkApp;

class LostCheck {
public:
    LostCheck(WalkApp& walk, Faults& faults)
        : m_walk(walk)
        , m_faults(faults)
    {
    }

    // A tap on the gallery's delete button: the cards listed before it.
    void beforeStep(const Step&);
    void afterStep();
    // The program is about to quit: which kept cards the wizard still calls unfinished.
    void beforeRestart();
    // The program started again: every card kept must be listed.
    void afterRestart();

private:
    WalkApp& m_walk;
    Faults& m_faults;
    std::set<std::string> m_kept;
    // Cards the person changed in an editor opened on them.
    std::set<std::string> m_changed;
    std::set<std::string> m_unfinished;
    std::optional<std::vector<std::string>> m_listedBeforeDelete;
};

}
