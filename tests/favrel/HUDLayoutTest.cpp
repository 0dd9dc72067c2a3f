// Tests of the overlay's layout: bezel, labels, button and the indicator by mode.
#include "favrel/BarProgressView.h"
#include "favrel/HUD.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

#include <algorithm>
#include <vector>

namespace {

// Centring halves sizes that come from font metrics, so frames are compared with a tolerance
// instead of exactly.
constexpr double near = 0.01;

// Each edge and size has its own check, so a failure names the part that is off. The failure is
// reported at the line in this helper, not at the caller's.
void expectFrame(const gfx::Rect& frame, const gfx::Rect& expected)
{
    EXPECT_NEAR(frame.minX(), expected.minX(), near);
    EXPECT_NEAR(frame.minY(), expected.minY(), near);
    EXPECT_NEAR(frame.width(), expected.width(), near);
    EXPECT_NEAR(frame.height(), expected.height(), near);
}

// A client's indicator of a fixed size.
class Badge : public ui::View {
public:
    Badge() : View(gfx::Rect(0, 0, 50, 30)) { }
    // A constant size, independent of fonts, which the mode table can state in numbers.
    gfx::Size intrinsicContentSize() const override { return { 50, 30 }; }
};

class HUDLayout : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // expectedBezel and the sizing test write 320 and 480 as plain numbers, so they must
        // change together with this frame.
        hostView = ui::View::create(gfx::Rect(0, 0, 320, 480));
        window->addSubview(hostView);
    }

    // Returns an overlay that is already showing but not laid out with its new texts. Callers run
    // layoutIfNeeded before they read a frame.
    std::shared_ptr<favrel::HUD> showText(const char* title, const char* details = "")
    {
        auto hud = favrel::HUD::show(hostView, false);
        hud->setMode(favrel::HUDMode::Text);
        hud->label()->setText(title);
        hud->detailsLabel()->setText(details);
        return hud;
    }

    // The bezel a stack of item sizes should give: the widest item plus the
    // margins across, the items with 4 between each two plus the top and
    // bottom margins down, centred on the overlay and shifted by `offset`.
    static gfx::Rect expectedBezel(const std::vector<gfx::Size>& items, gfx::Point offset = {})
    {
        // Items of 60 by 20 and 100 by 15 give a width of 100 + 40 = 140 and a height of 35 + 4 +
        // 40 = 79, so the origin is (90, 200.5) without an offset. The list needs at least one
        // size, as size() - 1 is unsigned and would wrap around for an empty one.
        double width = 0, height = 0;
        for (auto size : items) {
            width = std::max(width, size.width);
            height += size.height;
        }
        height += 4 * double(items.size() - 1) + 2 * 20;
        width += 2 * 20;
        return { (320 - width) / 2 + offset.x, (480 - height) / 2 + offset.y, width, height };
    }

    std::shared_ptr<ui::View> hostView;
};

TEST_F(HUDLayout, TextOnlyBezelIsTheLabelAndItsMargins)
{
    auto hud = showText("Saving");
    hud->layoutIfNeeded();
    const auto labelSize = hud->label()->intrinsicContentSize();
    // Without this guard an unmeasured label of no width would let the frame checks pass while
    // showing nothing.
    ASSERT_GT(labelSize.width, 0);
    expectFrame(hud->bezelView()->frame(), expectedBezel({ labelSize }));
    // The label sits in the middle of the bezel, 20 below its top.
    expectFrame(hud->label()->frame(), { 20, 20, labelSize.width, labelSize.height });
    // The background covers the whole host, however small the bezel is.
    expectFrame(hud->backgroundView()->frame(), hostView->bounds());
}

TEST_F(HUDLayout, OneFourPointGapSeparatesTwoLabels)
{
    auto hud = showText("Saving", "Two pages of three");
    hud->layoutIfNeeded();
    const auto title = hud->label()->frame();
    const auto details = hud->detailsLabel()->frame();
    EXPECT_NEAR(details.minY() - title.maxY(), 4, near);
    // The details label is the second item here, so the expected height includes one gap of 4.
    expectFrame(hud->bezelView()->frame(),
        expectedBezel({ hud->label()->intrinsicContentSize(), hud->detailsLabel()->intrinsicContentSize() }));
}

TEST_F(HUDLayout, ButtonWithoutActionTakesNoRoomAndWithOneJoinsTheStack)
{
    auto hud = showText("Saving");
    hud->button()->setTitle("Cancel");
    hud->layoutIfNeeded();
    const auto labelOnly = expectedBezel({ hud->label()->intrinsicContentSize() });
    // The button has a title but no action, so it adds neither its height nor a gap.
    expectFrame(hud->bezelView()->frame(), labelOnly);

    hud->button()->addTarget(this, ui::ControlEvent::TouchUpInside, [](ui::Control&) { });
    // The button's size has just changed from nothing to something. The constraints have to be
    // worked out again for it to get its place and its gap.
    hud->setNeedsUpdateConstraints();
    hud->layoutIfNeeded();
    const auto buttonSize = hud->button()->intrinsicContentSize();
    // A button asks for 20 more than its text, so a width above 20 means that the title itself was
    // measured.
    ASSERT_GT(buttonSize.width, 20);
    expectFrame(hud->bezelView()->frame(), expectedBezel({ hud->label()->intrinsicContentSize(), buttonSize }));
    EXPECT_NEAR(hud->button()->frame().minY() - hud->label()->frame().maxY(), 4, near);
}

TEST_F(HUDLayout, ChangedDetailsRespaceAtTheNextLayoutPass)
{
    auto hud = showText("Saving");
    // The first pass settles the layout with empty details, so the second one has to bring in a
    // gap that was not there before.
    hud->layoutIfNeeded();
    hud->detailsLabel()->setText("Almost done");
    // The test asks for no constraint update here: the changed text alone must be enough.
    hud->layoutIfNeeded();
    EXPECT_NEAR(hud->detailsLabel()->frame().minY() - hud->label()->frame().maxY(), 4, near);
    expectFrame(hud->bezelView()->frame(),
        expectedBezel({ hud->label()->intrinsicContentSize(), hud->detailsLabel()->intrinsicContentSize() }));
}

// Each mode's indicator heads the stack over the details text; the empty
// title between them takes no room.
struct ModeCase {
    // The name becomes the last part of the test's name, so it has to be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    favrel::HUDMode mode;
    gfx::Size indicator;
};

class HUDModeLayout : public HUDLayout, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(HUDModeLayout, BezelHoldsTheIndicatorAndTheDetails)
{
    const auto& c = GetParam();
    auto hud = favrel::HUD::show(hostView, false);
    // The badge is set in every case, but just the custom mode may show it. The other modes must
    // put up their own indicator in spite of it.
    hud->setCustomView(std::make_shared<Badge>());
    hud->setMode(c.mode);
    hud->detailsLabel()->setText("Copying");
    hud->layoutIfNeeded();
    ASSERT_TRUE(hud->indicator());
    // Checked first, so that a wrong indicator is reported as such and not just as a wrong bezel.
    EXPECT_EQ(hud->indicator()->intrinsicContentSize(), c.indicator);
    const auto details = hud->detailsLabel()->intrinsicContentSize();
    expectFrame(hud->bezelView()->frame(), expectedBezel({ c.indicator, details }));
    const auto bezel = hud->bezelView()->frame();
    // The frame is relative to the bezel: centred across, and 20 below its top.
    expectFrame(hud->indicator()->frame(), { (bezel.width() - c.indicator.width) / 2, 20, c.indicator.width, c.indicator.height });
    // An indicator 37 high puts the details at 20 + 37 + 4 = 61. If the empty title took a gap of
    // its own, they would be at 65.
    EXPECT_NEAR(hud->detailsLabel()->frame().minY(), 20 + c.indicator.height + 4, near);
}

INSTANTIATE_TEST_SUITE_P(Modes, HUDModeLayout,
    ::testing::Values(ModeCase { "Indeterminate", favrel::HUDMode::Indeterminate, { 37, 37 } },
        ModeCase { "Determinate", favrel::HUDMode::Determinate, { 37, 37 } },
        ModeCase { "Annular", favrel::HUDMode::AnnularDeterminate, { 37, 37 } },
        ModeCase { "Bar", favrel::HUDMode::DeterminateHorizontalBar, { 120, 10 } },
        ModeCase { "Custom", favrel::HUDMode::CustomView, { 50, 30 } }),
    [](const auto& info) { return std::string(info.param.name); });

// Minimum size and squareness (997) yield to the margins (999), which beat
// the centring (998).
struct SizingCase {
    const char* name;
    gfx::Point offset;
    gfx::Size minSize;
    bool square;
};

class HUDSizing : public HUDLayout, public ::testing::WithParamInterface<SizingCase> { };

// The expected frame is worked out in the order of the priorities: first the natural size, then
// the minimum and the square, and last the position held within the margins.
TEST_P(HUDSizing, PrioritiesDecideTheBezelFrame)
{
    const auto& c = GetParam();
    auto hud = showText("Saving");
    hud->setOffset(c.offset);
    hud->setMinSize(c.minSize);
    hud->setSquare(c.square);
    hud->layoutIfNeeded();
    gfx::Rect natural = expectedBezel({ hud->label()->intrinsicContentSize() });
    gfx::Size size = natural.size;
    // The minimum can widen the bezel but does not shrink one whose label needs more room.
    size.width = std::max(size.width, c.minSize.width);
    size.height = std::max(size.height, c.minSize.height);
    if (c.square)
        size.width = size.height = std::max(size.width, size.height);
    // The bezel keeps 20 from each side of the host, so its left edge lies between 20 and 300
    // minus its width. At a width of 100 it is centred at 110 and may move between 20 and 200.
    // std::clamp needs the lower bound not to exceed the upper, so the cases must stay within 280
    // by 440.
    double x = std::clamp((320 - size.width) / 2 + c.offset.x, 20.0, 300 - size.width);
    double y = std::clamp((480 - size.height) / 2 + c.offset.y, 20.0, 460 - size.height);
    expectFrame(hud->bezelView()->frame(), { x, y, size.width, size.height });
}

// The two largest offsets would carry the bezel off the host, so they end at a margin. The offset
// of (10, -30) is meant to be small enough to be applied in full.
INSTANTIATE_TEST_SUITE_P(Table, HUDSizing,
    ::testing::Values(SizingCase { "Centred", {}, {}, false },
        SizingCase { "OffsetStopsAtTheBottomMargin", { 0, favrel::HUD::maxOffset }, {}, false },
        SizingCase { "OffsetStopsAtTheLeftMargin", { -favrel::HUD::maxOffset, 0 }, {}, false },
        SizingCase { "SmallOffsetShifts", { 10, -30 }, {}, false },
        SizingCase { "MinimumSize", {}, { 100, 100 }, false },
        SizingCase { "Square", {}, {}, true }),
    [](const auto& info) { return std::string(info.param.name); });

}
