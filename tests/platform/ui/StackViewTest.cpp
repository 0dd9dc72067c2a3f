// Tests of stack views.
#include "LayoutTestViews.h"

#include "platform/ui/StackView.h"
#include "platform/ui/layout/LayoutAnchor.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Compares within a tiny tolerance, because laid-out coordinates are floating point and may miss
// the exact number by rounding. The expected frame is in the superview's coordinates.
void expectFrame(const std::shared_ptr<View>& view, gfx::Rect expected)
{
    gfx::Rect frame = view->frame();
    EXPECT_NEAR(frame.origin.x, expected.origin.x, 1e-6);
    EXPECT_NEAR(frame.origin.y, expected.origin.y, 1e-6);
    EXPECT_NEAR(frame.size.width, expected.size.width, 1e-6);
    EXPECT_NEAR(frame.size.height, expected.size.height, 1e-6);
}

}

// Buttons of an alert: a vertical stack pinned to its parent's sides and
// bottom, each button 44 high, sharing the width.
TEST(StackView, FillEquallyShareTheLengthAndHiddenViewsTakeNoRoom)
{
    auto body = makeContainer({ 300, 400 });
    auto stack = StackView::create();
    stack->setAxis(LayoutAxis::Horizontal);
    stack->setDistribution(StackViewDistribution::FillEqually);
    stack->setSpacing(10);
    // Leaves the position to the constraints below, with none derived from the stack's initial
    // frame.
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    body->addSubview(stack);
    // No height is given: the stack takes it from its buttons. The sides leave 300 - 20 - 20 = 260
    // points of width.
    LayoutConstraint::activate({
        stack->leadingAnchor().constraintEqualTo(body->leadingAnchor(), 20),
        stack->trailingAnchor().constraintEqualTo(body->trailingAnchor(), -20),
        stack->bottomAnchor().constraintEqualTo(body->bottomAnchor(), -10),
    });
    std::vector<std::shared_ptr<View>> buttons;
    for (int i = 0; i < 3; ++i) {
        // The natural widths differ (40, 70 and 100), so equal frames can only come from the
        // distribution.
        auto button = IntrinsicView::create({ 40 + 30.0 * i, 20 });
        button->heightAnchor().constraintEqualToConstant(44)->setActive(true);
        stack->addArrangedSubview(button);
        buttons.push_back(button);
    }
    body->layoutIfNeeded();
    // The bottom lies at 400 - 10 = 390, and 390 - 44 gives the top of 346.
    expectFrame(stack, { 20, 346, 260, 44 });
    // Two gaps of 10 leave 240 points for three buttons, 80 each, so they start at 0, 90 and 180.
    expectFrame(buttons[0], { 0, 0, 80, 44 });
    expectFrame(buttons[1], { 90, 0, 80, 44 });
    expectFrame(buttons[2], { 180, 0, 80, 44 });

    buttons[1]->setHidden(true);
    body->setNeedsLayout();
    body->layoutIfNeeded();
    body->layoutIfNeeded();
    // The hidden button gives up its gap as well as its width: (260 - 10) / 2 = 125, and the last
    // button starts at 125 + 10 = 135.
    expectFrame(buttons[0], { 0, 0, 125, 44 });
    expectFrame(buttons[2], { 135, 0, 125, 44 });
}

// Rows of a settings sheet: a vertical stack of horizontal stacks, centred,
// 20 points apart, each row as wide as its label and switch.
TEST(StackView, CentredRowsHugTheirContent)
{
    auto sheet = makeContainer({ 320, 480 });
    auto column = StackView::create();
    column->setAxis(LayoutAxis::Vertical);
    column->setAlignment(StackViewAlignment::Center);
    column->setSpacing(20);
    column->setTranslatesAutoresizingMaskIntoConstraints(false);
    sheet->addSubview(column);
    // Only the centre is fixed vertically, so the column's height must come from its content.
    LayoutConstraint::activate({
        column->centerYAnchor().constraintEqualTo(sheet->centerYAnchor()),
        column->leadingAnchor().constraintEqualTo(sheet->leadingAnchor(), 20),
        column->trailingAnchor().constraintEqualTo(sheet->trailingAnchor(), -20),
    });
    auto title = IntrinsicView::create({ 200, 24 });
    column->addArrangedSubview(title);
    std::vector<std::shared_ptr<StackView>> rows;
    for (int i = 0; i < 2; ++i) {
        auto label = IntrinsicView::create({ 60, 20 });
        // The explicit width of 100 must win over the label's natural 60, and the row widths below
        // count on it.
        label->widthAnchor().constraintEqualToConstant(100)->setActive(true);
        auto toggle = IntrinsicView::create({ 51, 31 });
        auto row = StackView::create({ label, toggle });
        row->setSpacing(20);
        row->setAlignment(StackViewAlignment::Center);
        column->addArrangedSubview(row);
        rows.push_back(row);
    }
    sheet->layoutIfNeeded();

    // The title, two rows and two gaps add up to 126, so the column starts 63 above the sheet's
    // middle, at 177.
    expectFrame(column, { 20, 240 - (24 + 20 + 31 + 20 + 31) / 2.0, 280, 126 });
    expectFrame(title, { 40, 0, 200, 24 });
    // A row is 100 + 20 + 51 = 171 wide and as high as its taller view, the toggle at 31. The
    // first row starts below the title and a gap, at 24 + 20 = 44, the second at 44 + 31 + 20 =
    // 95.
    expectFrame(rows[0], { (280 - 171) / 2.0, 44, 171, 31 });
    expectFrame(rows[1], { (280 - 171) / 2.0, 95, 171, 31 });
    auto& label = rows[0]->arrangedSubviews()[0];
    // Frames here are in the row's coordinates: the label of 20 is centred in 31, which leaves 5.5
    // above it.
    expectFrame(label, { 0, 5.5, 100, 20 });
    expectFrame(rows[0]->arrangedSubviews()[1], { 120, 0, 51, 31 });
}

TEST(StackView, RemovedArrangedViewStaysASubviewOutsideTheArrangement)
{
    auto root = makeContainer({ 200, 200 });
    auto a = IntrinsicView::create({ 50, 50 });
    auto b = IntrinsicView::create({ 50, 50 });
    auto stack = StackView::create({ a, b });
    stack->setAxis(LayoutAxis::Vertical);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(stack);
    // Only the top and leading edges are pinned, so the stack's height follows its arranged views
    // and shows which of them still count: 100 with both, 50 with one.
    stack->topAnchor().constraintEqualTo(root->topAnchor())->setActive(true);
    stack->leadingAnchor().constraintEqualTo(root->leadingAnchor())->setActive(true);
    root->layoutIfNeeded();
    EXPECT_NEAR(stack->frame().size.height, 100, 1e-6);

    stack->removeArrangedSubview(a);
    root->layoutIfNeeded();
    // Removal ends only the arrangement. A caller who wants the view gone from the hierarchy has
    // to take it out of its superview too.
    EXPECT_EQ(a->superview(), stack);
    EXPECT_EQ(stack->arrangedSubviews().size(), 1u);
    EXPECT_NEAR(stack->frame().size.height, 50, 1e-6);
    // The remaining view moves up into the place the removed one held.
    expectFrame(b, { 0, 0, 50, 50 });
}
