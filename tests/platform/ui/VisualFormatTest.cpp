// Tests of the visual format language.
#include "LayoutTestViews.h"

#include "platform/base/Log.h"
#include "platform/ui/layout/LayoutConstraint.h"
#include "platform/ui/layout/VisualFormat.h"

#include <gtest/gtest.h>

using namespace ui;

// Each format is laid out in a 300 × 200 container; "a" and "b" get fixed
// sizes on the other axis so that only the format decides the tested one.
struct FormatCase {
    const char* name;
    const char* format;
    // A negative bLength marks a format that does not mention b; the test then skips both checks
    // of b, so the bStart beside it has no effect.
    double aStart, aLength, bStart, bLength; // along the format's axis
};

class VisualFormatLayout : public ::testing::TestWithParam<FormatCase> { };

TEST_P(VisualFormatLayout, PlacesViewsAlongItsAxis)
{
    const FormatCase& c = GetParam();
    auto container = makeContainer({ 300, 200 });
    auto a = makeConstrainedView(container);
    auto b = makeConstrainedView(container);
    std::map<std::string, std::shared_ptr<View>> views { { "a", a }, { "b", b } };
    // The value 997 serves as a priority in "margin@high", just under the limit of 1000, so that
    // spacing is strong but not required.
    std::map<std::string, double> metrics { { "margin", 15 }, { "high", 997 } };
    // A format without a prefix runs horizontally, as "StandardSpaces" does, so only "V:" has to
    // be looked for.
    bool vertical = std::string_view(c.format).starts_with("V:");

    // Parsing directly, rather than through LayoutConstraint::constraints, keeps the error text at
    // hand for the failure message.
    auto result = VisualFormat::parse(c.format, LayoutFormatOptions::None, metrics, views);
    ASSERT_FALSE(result.error) << *result.error;
    container->addConstraints(result.constraints);
    // This second format fixes the other axis: a takes 0 to 10 and b 10 to 20 there. It names both
    // views even when the tested format leaves b out.
    const char* across = vertical ? "H:|[a(10)]-0-[b(10)]" : "V:|[a(10)]-0-[b(10)]";
    container->addConstraints(LayoutConstraint::constraints(across, LayoutFormatOptions::None, {}, views));
    // The frames read below are the solved ones only after this layout pass, so both sets of
    // constraints must be in place before it.
    container->layoutIfNeeded();

    auto start = [&](const std::shared_ptr<View>& v) { return vertical ? v->frame().origin.y : v->frame().origin.x; };
    auto length = [&](const std::shared_ptr<View>& v) { return vertical ? v->frame().size.height : v->frame().size.width; };
    EXPECT_NEAR(start(a), c.aStart, 1e-6);
    EXPECT_NEAR(length(a), c.aLength, 1e-6);
    if (c.bLength >= 0) {
        EXPECT_NEAR(start(b), c.bStart, 1e-6);
        EXPECT_NEAR(length(b), c.bLength, 1e-6);
    }
}

// In "StandardSpaces" the edges take 20 each and the gap between views 8: a gets 300 - 20 - 8 - 50
// - 20 = 202 and b starts at 20 + 202 + 8 = 230. In "MetricsAndInequalities" every start from 15
// to 200 - 40 - 15 = 145 would satisfy the format, and the lowest is expected. In
// "PrioritisedPredicates" the wish for 500 at priority 750 yields to the required limit of 120.
INSTANTIATE_TEST_SUITE_P(Table, VisualFormatLayout,
    ::testing::Values(
        FormatCase { "FlushToBothEdges", "H:|[a]|", 0, 300, 0, -1 },
        FormatCase { "StandardSpaces", "|-[a]-[b(50)]-|", 20, 202, 230, 50 },
        FormatCase { "FixedSpacesAndWidth", "H:|-10-[a(50)]-5-[b]-10-|", 10, 50, 65, 225 },
        FormatCase { "EqualHeights", "V:|[a(==b)][b]|", 0, 100, 100, 100 },
        FormatCase { "MetricsAndInequalities", "V:|-(>=margin)-[a(40)]-(>=margin)-|", 15, 40, 0, -1 },
        FormatCase { "PrioritisedPredicates", "H:|-(margin@high)-[a(>=100,<=120,==500@750)]-(>=0)-[b(30)]|", 15, 120, 270, 30 },
        FormatCase { "SpacesInsideTheFormat", "H: | - 12 - [ a ( 30 ) ]", 12, 30, 0, -1 }),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFormat {
    const char* name;
    const char* format;
    const char* complaint;
};

class VisualFormatErrors : public ::testing::TestWithParam<BadFormat> { };

TEST_P(VisualFormatErrors, GiveNoConstraintsAndSayWhy)
{
    auto container = makeContainer({ 100, 100 });
    auto a = makeConstrainedView(container);
    // This view is never added to a container, so a format that ties it to "|" has no superview to
    // refer to.
    auto loose = View::create(gfx::Rect());
    // The capture has to exist before the format is parsed, because the complaint is looked for in
    // what gets logged during that call.
    base::LogCapture log;
    auto constraints = LayoutConstraint::constraints(GetParam().format, LayoutFormatOptions::None, { { "m", 4 } },
        { { "a", a }, { "loose", loose } });
    EXPECT_TRUE(constraints.empty());
    EXPECT_TRUE(log.contains("Unable to parse constraint format"));
    EXPECT_TRUE(log.contains(GetParam().complaint)) << log.lines().front();
}

// Each complaint is a fragment to be found in the log, not the whole message. The formats may use
// only the views "a" and "loose" and the metric "m", which is why "missing" and "gap" count as
// unknown.
INSTANTIATE_TEST_SUITE_P(Table, VisualFormatErrors,
    ::testing::Values(
        BadFormat { "UnknownView", "H:|[missing]|", "\"missing\" is not a key in the views dictionary" },
        BadFormat { "UnknownMetric", "H:|-(>=gap)-[a]", "\"gap\" is not a key in the metrics dictionary" },
        BadFormat { "Unterminated", "H:|[a", "expected ']'" },
        BadFormat { "DanglingConnection", "H:[a]-10-", "must end at a view or the superview" },
        BadFormat { "PriorityOutOfRange", "H:[a(==10@2000)]", "between 1 and 1000" },
        BadFormat { "NoSuperview", "H:|[loose]", "needs the view to have a superview" },
        BadFormat { "Empty", "", "expected a view" },
        BadFormat { "TrailingJunk", "H:[a]x", "unexpected text" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisualFormat, AlignmentOptionRelatesNeighbours)
{
    auto container = makeContainer({ 300, 200 });
    auto a = makeConstrainedView(container);
    auto b = makeConstrainedView(container);
    auto constraints = LayoutConstraint::constraints("H:|[a(40)][b(40)]", LayoutFormatOptions::AlignAllCenterY, {},
        { { "a", a }, { "b", b } });
    // Four constraints come from the format itself: a at the leading edge, the width of a, b
    // directly after a, and the width of b. The alignment adds the fifth and is expected last,
    // which is what lets back() find it.
    ASSERT_EQ(constraints.size(), 5u);
    auto& alignment = constraints.back();
    EXPECT_EQ(alignment->firstItem(), b);
    EXPECT_EQ(alignment->firstAttribute(), LayoutAttribute::CenterY);
    EXPECT_EQ(alignment->secondItem(), a);

    base::LogCapture log;
    // Left edges lie along a horizontal format, so aligning them would contradict placing b after
    // a; the whole format is refused and no constraints come back.
    EXPECT_TRUE(LayoutConstraint::constraints("H:|[a][b]", LayoutFormatOptions::AlignAllLeft, {}, { { "a", a }, { "b", b } }).empty());
    EXPECT_TRUE(log.contains("across the format's direction"));
}
