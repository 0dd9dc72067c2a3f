// Tests of the constraint solver.
#include "platform/ui/layout/Solver.h"

#include <gtest/gtest.h>

using namespace ui::layout;

namespace {

// Feeds small systems of linear constraints to the solver directly, without any views, and checks
// the values and result codes. Comparisons on expressions build constraints, and | gives one a
// priority; those without one act as required. After adding, removing or suggesting, the tests
// call updateVariables before they read a variable.
Expression e(const Variable& v) { return Expression(v); }

}

TEST(LayoutSolver, RequiredEqualitiesChainThroughVariables)
{
    Variable left("left"), width("width"), right("right");
    Solver solver;
    EXPECT_EQ(solver.addConstraint(e(left) == 10), SolverResult::Ok);
    EXPECT_EQ(solver.addConstraint(e(width) == 80), SolverResult::Ok);
    EXPECT_EQ(solver.addConstraint(e(right) == e(left) + e(width)), SolverResult::Ok);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(right.value(), 90);
}

TEST(LayoutSolver, HigherPriorityWinsAndInequalityHolds)
{
    // A box that wants to be 300 wide (priority 250) but must fit in 200
    // (required inequality), and would like to be 150 (priority 750).
    Variable width("width");
    Solver solver;
    solver.addConstraint(e(width) <= 200);
    // 300 is out of reach, so the solver stops at 200, the closest the required limit permits.
    auto wish = (e(width) == 300) | 250;
    solver.addConstraint(wish);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(width.value(), 200);

    auto stronger = (e(width) == 150) | 750;
    solver.addConstraint(stronger);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(width.value(), 150);

    // Taking out the stronger wish must bring back 200 and not leave the width at 150, because the
    // wish for 300 is still there.
    solver.removeConstraint(stronger);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(width.value(), 200);
}

TEST(LayoutSolver, NeighbouringPrioritiesAreOrdered)
{
    // 999 keeps x within [10, 90]; 998 pulls it to 1000000.
    Variable x("x");
    Solver solver;
    solver.addConstraint((e(x) >= 10) | 999);
    solver.addConstraint((e(x) <= 90) | 999);
    solver.addConstraint((e(x) == 1000000) | 998);
    solver.updateVariables();
    // Staying at 90 misses the 998 wish by 999910, yet the 999 bound holds: one step of priority
    // outweighs even a miss that large.
    EXPECT_NEAR(x.value(), 90, 1e-6);
}

TEST(LayoutSolver, ContradictingRequiredConstraintIsRefusedAndLeavesTheSolutionIntact)
{
    Variable x("x");
    Solver solver;
    solver.addConstraint(e(x) >= 50);
    Constraint contradiction = e(x) <= 10;
    EXPECT_EQ(solver.addConstraint(contradiction), SolverResult::Unsatisfiable);
    EXPECT_FALSE(solver.hasConstraint(contradiction));
    // After the refusal the solver must still accept work. 60 satisfies the bound of 50 that was
    // there before, while the 20 tried next does not.
    solver.addConstraint((e(x) == 60) | 500);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 60);
    EXPECT_EQ(solver.addConstraint(e(x) == 20), SolverResult::Unsatisfiable);
}

TEST(LayoutSolver, EditVariablesFollowSuggestionsWithinRequiredBounds)
{
    Variable x("x"), y("y");
    Solver solver;
    solver.addConstraint(e(y) == e(x) * 2 + 5);
    solver.addConstraint(e(x) <= 100);
    ASSERT_EQ(solver.addEditVariable(x, 999), SolverResult::Ok);
    // The suggestions go below, past and back under the bound. 500 is held at 100, giving y = 205;
    // -3 passes, as there is no lower bound, giving y = -1.
    for (double suggestion : { 10.0, 60.0, 500.0, -3.0 }) {
        solver.suggestValue(x, suggestion);
        solver.updateVariables();
        double expected = std::min(suggestion, 100.0);
        EXPECT_DOUBLE_EQ(x.value(), expected);
        EXPECT_DOUBLE_EQ(y.value(), expected * 2 + 5);
    }
    EXPECT_EQ(solver.removeEditVariable(x), SolverResult::Ok);
    EXPECT_EQ(solver.suggestValue(x, 1), SolverResult::UnknownEditVariable);
}

TEST(LayoutSolver, RemovingConstraintsInAnyOrderRestoresEarlierSolutions)
{
    Variable a("a"), b("b");
    Solver solver;
    auto base = e(a) + e(b) == 100;
    auto aWish = (e(a) == 30) | 500;
    auto bWish = (e(b) == 90) | 600;
    auto floor = e(a) >= 20;
    // The braced list copies the constraints, yet the originals are used to remove them later, so
    // a copy must count as the same constraint.
    for (auto& c : { base, aWish, bWish, floor })
        ASSERT_EQ(solver.addConstraint(c), SolverResult::Ok);
    solver.updateVariables();
    // With a at least 20, b can reach 80 of its wished 90. Without the floor, b's stronger wish
    // wins and a drops to 10; without that wish, a gets its 30.
    EXPECT_DOUBLE_EQ(a.value(), 20);
    EXPECT_DOUBLE_EQ(b.value(), 80);

    solver.removeConstraint(floor);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(a.value(), 10);
    EXPECT_DOUBLE_EQ(b.value(), 90);

    solver.removeConstraint(bWish);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(a.value(), 30);
    EXPECT_DOUBLE_EQ(b.value(), 70);
    EXPECT_EQ(solver.removeConstraint(bWish), SolverResult::UnknownConstraint);
}

TEST(LayoutSolver, NoAmountOfLowerPriorityErrorOutweighsAHigherPriority)
{
    Variable x("x");
    Solver solver;
    // At x = 0 these fifty miss by 50000000 in total, while x = 1000000 would cost the single 251
    // wish a fiftieth of that. Plain adding up would favour the fifty, so the result of 0 shows
    // that priorities are not traded against each other.
    for (int i = 0; i < 50; ++i)
        solver.addConstraint((e(x) == 1.0e6) | 250);
    solver.addConstraint((e(x) == 0) | 251);
    solver.updateVariables();
    EXPECT_DOUBLE_EQ(x.value(), 0);
}
