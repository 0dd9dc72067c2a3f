#pragma once

// Cuts a failing list of steps down to a shorter one that still fails the
// same way (delta debugging: drop ever smaller chunks while the failure
// stays), within a budget of replays. The lists of one round are tried
// together (the caller may replay them side by side).

#include "tests/walk/WalkStep.h"

#include <functional>
#include <optional>
#include <vector>

namespace walk {

using StepLists = std::vector<std::vector<Step>>;
// The index of the first list that still fails, if any.
using FirstFailing = std::function<std::optional<size_t>(const StepLists&)>;

std::vector<Step> shrinkSteps(std::vector<Step> steps, const FirstFailing&, int budget, size_t batch);

}
