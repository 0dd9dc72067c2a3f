#pragma once

// Names what the screen shows, for the walk's list of screens reached: the
// home screen's stage (gallery, card form, layout picker, mockup, final
// screen, editor) and each other screen shown on top or inside it, by its
// class (the layer list, a colour picker, the settings, an alert).

#include <set>
#include <string>

namespace walk {

class WalkApp;

std::set<std::string> shownScreens(const WalkApp&);

}
