// Tests of layout constraints: priorities, contradictions and activation.
#include "LayoutTestViews.h"

#include "platform/base/Log.h"
#include "platform/ui/layout/LayoutAnchor.h"
#include "platform/ui/layout/LayoutConstraint.h"

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Ties small trees of views together with constraints, runs a layout pass and compares the
// resulting frames, each in its parent's coordinates, to within a millionth of a point.
// Priorities, contradictions, activation and removal get a test each, and a table then combines
// several priorities in one bezel. Creating or changing a constraint is not enough to move a view
// here: the frames are read after layoutIfNeeded has run the solver. Some tests look at where
// constraints are held or what is logged instead of at frames.
void expectFrame(const std::shared_ptr<View>& view, gfx::Rect expected)
{
    gfx::Rect frame = view->frame();
    EXPECT_NEAR(frame.origin.x, expected.origin.x, 1e-6);
    EXPECT_NEAR(frame.origin.y, expected.origin.y, 1e-6);
    EXPECT_NEAR(frame.size.width, expected.size.width, 1e-6);
    EXPECT_NEAR(frame.size.height, expected.size.height, 1e-6);
}

}

// Three wishes for the width are tried against one required limit. The box starts at 20 and must
// end by 320 - 20 = 300, which leaves at most 280. The wish for 400 is met as nearly as possible,
// at 280.
TEST(LayoutConstraint, PrioritiesGiveWayToAnInequality)
{
    auto container = makeContainer({ 320, 480 });
    auto box = makeConstrainedView(container);
    auto wideWish = box->widthAnchor().constraintEqualToConstant(400);
    wideWish->setPriority(750);
    LayoutConstraint::activate({
        box->leadingAnchor().constraintEqualTo(container->leadingAnchor(), 20),
        box->trailingAnchor().constraintLessThanOrEqualTo(container->trailingAnchor(), -20),
        box->topAnchor().constraintEqualTo(container->topAnchor(), 50),
        box->heightAnchor().constraintEqualToConstant(100),
        wideWish,
    });
    container->layoutIfNeeded();
    expectFrame(box, { 20, 50, 280, 100 }); // as wide as the inequality lets it be

    auto narrowWish = box->widthAnchor().constraintEqualToConstant(200);
    // At 999 this beats the wish for 400 at 750, and 200 fits within the limit, so it is met
    // exactly.
    narrowWish->setPriority(999);
    narrowWish->setActive(true);
    container->layoutIfNeeded();
    expectFrame(box, { 20, 50, 200, 100 });

    narrowWish->setActive(false);
    // The constant is changed on a constraint that is still active; the next layout must pick it
    // up without the constraint being activated again. 150 is below the limit of 280.
    wideWish->setConstant(150);
    container->layoutIfNeeded();
    expectFrame(box, { 20, 50, 150, 100 });
}

// A width of at least 500 from x = 20 would end at 520, past the required limit of 300. Layout
// must go on regardless, dropping one constraint and naming it in the log.
TEST(LayoutConstraint, ContradictingRequiredConstraintIsBrokenAndReported)
{
    auto container = makeContainer({ 320, 480 });
    auto box = makeConstrainedView(container);
    LayoutConstraint::activate({
        box->leadingAnchor().constraintEqualTo(container->leadingAnchor(), 20),
        box->trailingAnchor().constraintLessThanOrEqualTo(container->trailingAnchor(), -20),
        box->topAnchor().constraintEqualTo(container->topAnchor()),
        box->heightAnchor().constraintEqualToConstant(10),
    });
    auto tooWide = box->widthAnchor().constraintGreaterThanOrEqualToConstant(500);
    // The identifier is what the log message quotes, so the test can tell which constraint was
    // given up.
    tooWide->setIdentifier("too-wide");
    tooWide->setActive(true);

    // The capture starts after activation and must still see the message, so the conflict is
    // reported during layout and not when the constraint is activated.
    base::LogCapture log;
    container->layoutIfNeeded();
    EXPECT_TRUE(log.contains("Unable to simultaneously satisfy constraints: breaking \"too-wide\""));
    // 280 is the widest the remaining edges allow, and so the nearest the box can come to 500.
    expectFrame(box, { 20, 0, 280, 10 });
}

// The alert measures 0.4 × 800 = 320 by 0.5 × 600 = 300. Its centre is at 400, 300 + 10, which
// puts its origin at 240, 160. The view below starts at 160 + 300 + 8 = 468 and takes its left
// edge and width from the alert, so one solved view feeds another.
TEST(LayoutConstraint, MultipliersAndCentresRelateToAnotherView)
{
    auto parent = makeContainer({ 800, 600 });
    auto alert = makeConstrainedView(parent);
    LayoutConstraint::activate({
        alert->centerXAnchor().constraintEqualTo(parent->centerXAnchor()),
        alert->centerYAnchor().constraintEqualTo(parent->centerYAnchor(), 10),
        alert->widthAnchor().constraintEqualTo(parent->widthAnchor(), 0.4, 0),
        alert->heightAnchor().constraintEqualTo(parent->heightAnchor(), 0.5, 0),
    });
    auto below = makeConstrainedView(parent);
    LayoutConstraint::activate({
        below->topAnchor().constraintEqualTo(alert->bottomAnchor(), 8),
        below->leadingAnchor().constraintEqualTo(alert->leadingAnchor()),
        below->widthAnchor().constraintEqualTo(alert->widthAnchor()),
        below->heightAnchor().constraintEqualToConstant(44),
    });
    parent->layoutIfNeeded();
    expectFrame(alert, { 240, 160, 320, 300 });
    expectFrame(below, { 240, 468, 320, 44 });
}

TEST(LayoutConstraint, ActivationInstallsOnTheClosestCommonAncestor)
{
    auto root = makeContainer({ 100, 100 });
    auto left = makeConstrainedView(root);
    auto right = makeConstrainedView(root);
    auto inner = makeConstrainedView(left);

    // The inner view sits in left, and right is left's sibling, so root is the nearest view that
    // contains both ends.
    auto between = inner->widthAnchor().constraintEqualTo(right->widthAnchor());
    between->setActive(true);
    EXPECT_EQ(between->holder(), root);
    EXPECT_EQ(root->constraints().size(), 1u);

    auto own = inner->heightAnchor().constraintEqualToConstant(5);
    own->setActive(true);
    // A constraint on a single view is held by that view, so it doesn't add to root's list and
    // root can be empty again below.
    EXPECT_EQ(own->holder(), inner);

    between->setActive(false);
    EXPECT_FALSE(between->isActive());
    EXPECT_TRUE(root->constraints().empty());

    // This container is in no tree with the inner view. Activation then fails softly: the
    // constraint stays inactive and a message is logged.
    auto stranger = makeContainer({ 10, 10 });
    base::LogCapture log;
    auto apart = stranger->widthAnchor().constraintEqualTo(inner->widthAnchor());
    apart->setActive(true);
    EXPECT_FALSE(apart->isActive());
    EXPECT_TRUE(log.contains("no common ancestor"));
}

// Removing a view must also clean up constraints held higher up, here by root. The test keeps its
// own references in pins, so it can still ask them whether they are active after root has let go.
TEST(LayoutConstraint, RemovingAViewDropsTheConstraintsThatReachIt)
{
    auto root = makeContainer({ 200, 200 });
    auto box = makeConstrainedView(root);
    auto pins = LayoutConstraint::constraints("H:|[box]|", LayoutFormatOptions::None, {}, { { "box", box } });
    root->addConstraints(pins);
    // Pinning both edges gives two constraints. Checking for them first keeps the empty list below
    // from passing when nothing was added.
    ASSERT_EQ(root->constraints().size(), 2u);

    box->removeFromSuperview();
    EXPECT_TRUE(root->constraints().empty());
    for (auto& constraint : pins)
        EXPECT_FALSE(constraint->isActive());
}

// Hugging and compression resistance decide which of two labels in a row gives way.
TEST(LayoutConstraint, CompressionResistanceDecidesWhichViewShrinks)
{
    auto row = makeContainer({ 150, 40 });
    auto title = IntrinsicView::create({ 100, 20 });
    auto detail = IntrinsicView::create({ 100, 20 });
    row->addSubview(title);
    row->addSubview(detail);
    // The row needs 100 + 10 + 100 = 210 points and has 150, so 60 must go. The detail view
    // resists more strongly than the title's default, so the title shrinks to 40.
    detail->setContentCompressionResistancePriority(998, LayoutAxis::Horizontal);
    // Matters once there is room to spare: the detail view then holds on to its width more
    // strongly than the title, which stretches.
    detail->setContentHuggingPriority(251, LayoutAxis::Horizontal);
    row->addConstraints(LayoutConstraint::constraints("H:|[title]-10-[detail]|", LayoutFormatOptions::AlignAllTop, {},
        { { "title", title }, { "detail", detail } }));
    // The format aligns the two tops with each other; pinning one of them to the row fixes both at
    // y = 0.
    row->addConstraint(title->topAnchor().constraintEqualTo(row->topAnchor()));
    row->layoutIfNeeded();
    expectFrame(detail, { 50, 0, 100, 20 });
    expectFrame(title, { 0, 0, 40, 20 });

    // Room enough: both keep their intrinsic width and the low hugging one stretches.
    title->setIntrinsic({ 30, 20 });
    // Now 30 + 10 + 100 = 140 leaves 10 points over, which take the title from 30 to 40.
    row->layoutIfNeeded();
    EXPECT_NEAR(detail->frame().size.width, 100, 1e-6);
    EXPECT_NEAR(title->frame().size.width, 40, 1e-6);
}

TEST(LayoutConstraint, ConstraintPassRunsBeforeLayoutAndOnlyWhenMarked)
{
    // Counts its constraint passes and rebuilds the child's constraints from inset in each one, so
    // a test can see both whether a pass ran and which inset it used.
    struct Panel : View {
        Panel()
            : View(gfx::Rect(0, 0, 300, 300))
        {
        }
        void updateConstraints() override
        {
            ++passes;
            // The old set goes before the new one is made active. Left in place, leading edges at
            // 10 and at 30 would contradict each other.
            for (auto& constraint : installed)
                constraint->setActive(false);
            installed = {
                child->leadingAnchor().constraintEqualTo(leadingAnchor(), inset),
                child->topAnchor().constraintEqualTo(topAnchor(), inset),
                child->widthAnchor().constraintEqualToConstant(50),
                child->heightAnchor().constraintEqualToConstant(50),
            };
            LayoutConstraint::activate(installed);
            View::updateConstraints();
        }
        // Must be set before the first layout, since updateConstraints uses it without checking.
        std::shared_ptr<View> child;
        LayoutConstraints installed;
        double inset { 10 };
        int passes { 0 };
    };
    auto panel = std::make_shared<Panel>();
    panel->child = makeConstrainedView(panel);
    panel->layoutIfNeeded();
    // A new panel gets its first pass without being marked by hand.
    EXPECT_EQ(panel->passes, 1);
    expectFrame(panel->child, { 10, 10, 50, 50 });

    panel->setNeedsLayout();
    panel->layoutIfNeeded();
    // Marking layout alone doesn't bring back the constraint pass.
    EXPECT_EQ(panel->passes, 1);

    panel->inset = 30;
    // Changing inset has no effect by itself, because it is read just in updateConstraints; the
    // mark is what makes the next layout run that method again.
    panel->setNeedsUpdateConstraints();
    panel->setNeedsLayout();
    panel->layoutIfNeeded();
    EXPECT_EQ(panel->passes, 2);
    expectFrame(panel->child, { 30, 30, 50, 50 });
}

// A bezel hugging a label, centred on an overlay at 998 but kept `margin` from
// the overlay's edges at 999, with an optional minimum size and squareness at 997.
struct BezelCase {
    const char* name;
    // Added to the overlay's centre. The table uses a million points to push the bezel far beyond
    // any margin.
    gfx::Point offset;
    // An empty size means that no minimum is added.
    gfx::Size minSize;
    bool square;
    gfx::Rect expected;
};

class BezelLayout : public ::testing::TestWithParam<BezelCase> { };

// The label's 100 by 20 plus 20 on each side makes the smallest bezel 140 by 60. Centred in 320 by
// 480 it sits at 90, 210. The table then adds one pull at a time: margins at 999 beat the centre
// at 998, and both beat size and squareness at 997.
TEST_P(BezelLayout, PrioritiesSettleWhereTheBezelSits)
{
    const BezelCase& c = GetParam();
    const double margin = 20;
    auto overlay = makeContainer({ 320, 480 });
    // With an intrinsic size of zero the bezel has no width or height of its own to ask for; the
    // label and its margins push it open.
    auto bezel = IntrinsicView::create({ 0, 0 });
    overlay->addSubview(bezel);
    auto label = IntrinsicView::create({ 100, 20 });
    label->setContentCompressionResistancePriority(998, LayoutAxis::Horizontal);
    label->setContentCompressionResistancePriority(998, LayoutAxis::Vertical);
    bezel->addSubview(label);
    std::map<std::string, double> metrics { { "margin", margin } };

    auto centreX = bezel->centerXAnchor().constraintEqualTo(overlay->centerXAnchor(), c.offset.x);
    auto centreY = bezel->centerYAnchor().constraintEqualTo(overlay->centerYAnchor(), c.offset.y);
    centreX->setPriority(998);
    centreY->setPriority(998);
    overlay->addConstraints({ centreX, centreY });
    // A format without a prefix is horizontal, and V: makes it vertical, so the two strings keep
    // all four edges at the margin or further in.
    for (auto format : { "|-(>=margin)-[bezelView]-(>=margin)-|", "V:|-(>=margin)-[bezelView]-(>=margin)-|" }) {
        auto edges = LayoutConstraint::constraints(format, LayoutFormatOptions::None, metrics, { { "bezelView", bezel } });
        for (auto& constraint : edges)
            constraint->setPriority(999);
        overlay->addConstraints(edges);
    }

    LayoutConstraints bezelConstraints;
    if (c.minSize != gfx::Size()) {
        bezelConstraints.push_back(bezel->widthAnchor().constraintGreaterThanOrEqualToConstant(c.minSize.width));
        bezelConstraints.push_back(bezel->heightAnchor().constraintGreaterThanOrEqualToConstant(c.minSize.height));
    }
    if (c.square)
        bezelConstraints.push_back(bezel->heightAnchor().constraintEqualTo(bezel->widthAnchor()));
    // Runs before the label's constraints join the list. Those stay required; a loop placed after
    // them would weaken them to 997 as well.
    for (auto& constraint : bezelConstraints)
        constraint->setPriority(997);
    bezelConstraints.push_back(label->centerXAnchor().constraintEqualTo(bezel->centerXAnchor()));
    for (auto& constraint : LayoutConstraint::constraints("|-(>=margin)-[view]-(>=margin)-|", LayoutFormatOptions::None, metrics, { { "view", label } }))
        bezelConstraints.push_back(constraint);
    bezelConstraints.push_back(label->topAnchor().constraintGreaterThanOrEqualTo(bezel->topAnchor(), 20));
    bezelConstraints.push_back(bezel->bottomAnchor().constraintGreaterThanOrEqualTo(label->bottomAnchor(), 20));
    bezelConstraints.push_back(label->centerYAnchor().constraintEqualTo(bezel->centerYAnchor()));
    bezel->addConstraints(bezelConstraints);

    overlay->layoutIfNeeded();
    expectFrame(bezel, c.expected);
    gfx::Rect labelFrame = label->frame();
    EXPECT_NEAR(labelFrame.size.width, 100, 1e-6);
    // The label's frame is relative to the bezel: 20 from the left in a bezel 140 wide, 90 in one
    // 280 wide.
    EXPECT_NEAR(labelFrame.origin.x, (c.expected.size.width - 100) / 2, 1e-6);
}

// The far offset stops at 480 - 60 - 20 = 400. The minimum of 100 by 100 changes the height alone,
// as 140 is already wider. In the last row a square of 300 meets margins that leave 320 - 40 =
// 280, so both sides become 280 and y is (480 - 280) / 2 = 100.
INSTANTIATE_TEST_SUITE_P(Table, BezelLayout,
    ::testing::Values(
        BezelCase { "Centred", { 0, 0 }, {}, false, { 90, 210, 140, 60 } },
        BezelCase { "OffsetStopsAtTheBottomMargin", { 0, 1000000 }, {}, false, { 90, 400, 140, 60 } },
        BezelCase { "OffsetStopsAtTheLeftMargin", { -1000000, 0 }, {}, false, { 20, 210, 140, 60 } },
        BezelCase { "MinimumSize", { 0, 0 }, { 100, 100 }, false, { 90, 190, 140, 100 } },
        BezelCase { "Square", { 0, 0 }, {}, true, { 90, 170, 140, 140 } },
        BezelCase { "SquareYieldsToMargins", { 0, 0 }, { 300, 0 }, true, { 20, 100, 280, 280 } }),
    [](const auto& info) { return std::string(info.param.name); });
