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
    // The same card, its design tab open, the logo held and a swatch of the
    // strip chosen, then Undo to the opening: the logo kept the new colour.
    { "LogoRecolourUndone", "ipad-pro-11",
        "tap\t427 736\t\t\ntap\t417 764\t\t\nturn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t543.667 98\t\t\ntap\t330.579 783.333\t\t\nlongpress\t597 186.45\t\t\ntap\t157.5 552\t\t\nundoall\t\t\t\n" },
    // The same card, its slogan tapped, then Undo to the opening: the card's
    // views, laid out again at the zoom, had grown by a rounding step and the
    // slogan's letters were drawn a shade apart.
    { "LabelTapKeepsTheCardsSize", "ipad-pro-11",
        "tap\t427 794.5\t\t\ntap\t417 764\t\t\nturn\t1\t\t\ntap\t303.518 552.296\t\t\ntap\t543.667 98\t\t\ntap\t597 423.798\t\t\nundoall\t\t\t\n" },
};

INSTANTIATE_TEST_SUITE_P(Shrunk, WalkCases, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

}
