// Walks that once failed, replayed step by step from their shrunk lists: each
// must now pass every check the walker makes.
#include "tests/walk/Walker.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct WalkCase {
    const char* name;
    const char* device;
    // The shrunk list as ornivel-walk wrote it: one step a line, fields by tabs.
    const char* steps;
};

void PrintTo(const WalkCase& walkCase, std::ostream* out)
{
    *out << walkCase.name << " on " << walkCase.device;
}

std::vector<walk::Step> stepsOf(const char* text)
{
    std::vector<walk::Step> steps;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (auto step = walk::parseLine(line))
            steps.push_back(*step);
    return steps;
}

class WalkCases : public ::testing::TestWithParam<WalkCase> { };

TEST_P(WalkCases, PassesEveryCheck)
{
    auto& walkCase = GetParam();
    walk::WalkPlan plan;
    plan.device = walkCase.device;
    plan.out = testsupport::artifactPath(std::string("walk-case-") + walkCase.name);
    plan.replay = stepsOf(walkCase.steps);
    ASSERT_FALSE(plan.replay->empty());
    auto result = walk::walkOnce(plan);
    for (auto& fault : result.faults)
        ADD_FAILURE() << fault.kind << ": " << fault.detail;
}

const WalkCase kCases[] = {
    // A tablet turned on the form, a layout opened from the turned picker,
    // the layer list's eye on the "Street" line, then Undo to the opening:
    // the hidden line stayed hidden.
    { "EyeHiddenLayerUndone", "ipad-pro-11",
        "tap\t427 619\t\t\ntap\t417 764\t\t\nturn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t597 423.798\t\t\ntap\t685.807 783.333\t\t\ntap\t604 710\t\t\nundoall\t\t\t\n" },
    // The wizard's new card opened in the editor and changed there (a text
    // style, "+T", the QR strip), then the walk's end quit and started the
    // program again: the card was removed as unfinished, with its changes.
    { "ChangedNewCardKeptOverARestart", "iphone-x",
        "tap\t197.5 269\t\t\ntap\t197.5 416.5\t\t\ntype\t\t👍🏽✨\t\ntap\t197.5 416.5\t\t\ntype\t\t+46 70 123 45 67\t\n"
        "tap\t187.5 476.5\t\t\nwait\t1\t\t\nwait\t1\t\t\nwait\t1\t\t\nwait\t1\t\t\nwait\t1\t\t\ntap\t186.25 329.286\t\t\ntap\t134.167 393.5\t\t\ntap\t94.608 449.31\t\t\n"
        "tap\t157.571 750.444\t\t\ntap\t127.5 590.5\t\t\nlongpress\t158.919 465.177\t\t\ntap\t349 628\t\t\n"
        "tap\t187.5 264.858\t\t\ndrag\t67.5 590.5 53.9718 590.5\t\t\n" },
};

INSTANTIATE_TEST_SUITE_P(Shrunk, WalkCases, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}
