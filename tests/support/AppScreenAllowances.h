#pragma once

#include "tests/support/ScreenChecker.h"

#include <functional>
#include <memory>

namespace ornivel {
class QVDrawingsViewController;
}

namespace testsupport {

// What the app's screens mean to draw that the screen checker would take for
// a fault (panels parked off the window, pictures that pulse past its edges,
// pop-ups that are controls over controls), and the card of the open editor
// named as the card. `home` gives the running app's home screen, or null.
void allowWhatTheAppMeans(ScreenChecker&, std::function<std::shared_ptr<ornivel::QVDrawingsViewController>()> home);

}
