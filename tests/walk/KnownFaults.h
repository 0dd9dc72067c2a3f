#pragma once

// Faults the walks found that are not mended yet, each accepted by the
// screen checker under its own description so that walks go on to find
// others; the runner lists those a walk met as known faults.

#include "tests/support/ScreenChecker.h"

namespace walk {

class WalkApp;

void allowKnownFaults(testsupport::ScreenChecker&, WalkApp&);

}
