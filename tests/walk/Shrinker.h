#pragma once

// Cuts a failing list of steps down to a shorter one that still fails the
// same way (delta debugging: drop ever smaller chunks while the failure
// stays), within a budget of replays.

#include "tests/walk/WalkStep.h"

#include <functional>
#include <vector>

namespace walk {

std::vector<Step> shrinkSteps(std::vector<Step> steps, const std::function<bool(const std::vector<Step>&)>& stillFails, int budget);

}
