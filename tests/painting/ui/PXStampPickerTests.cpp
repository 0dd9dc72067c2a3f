// Tests of the stamp picker's items and its first choice.
#include "painting/ui/PXBrushSizeOverlay.h"
#include "painting/ui/PXStampPicker.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

using px::PXStampPicker;

// Checks the stamp picker from the outside: items are plain ellipses of chosen widths, so the
// expected frames, offsets and snap points follow from the numbers passed in. Choices reach a
// screen view through the responder chain, and that view records the index the picker reports when
// its action arrives. Because of this, the order of setting images and action matters: what is
// chosen before the action is set leaves no record. The last tests render the picker's marker and
// the brush size overlay and read single pixels.
gfx::Image blankImage(double width, double height = 20)
{
    gfx::ImageContext canvas({ width, height }, false, 1);
    canvas.context().setFillColor(gfx::Color::black());
    canvas.context().fillEllipse({ 0, 0, width, height });
    return canvas.image();
}

// A screen that takes the picker's action through the responder chain.
class ActionCatcher : public ui::View {
public:
    static std::shared_ptr<ActionCatcher> create(gfx::Rect frame)
    {
        // The constructor is protected, so make_shared cannot call it on ActionCatcher itself.
        // This local type may reach it and offers a public one.
        struct Constructible : ActionCatcher {
            explicit Constructible(gfx::Rect f)
                : ActionCatcher(f)
            {
            }
        };
        return std::make_shared<Constructible>(frame);
    }
    bool canPerformAction(std::string_view action, const std::shared_ptr<ui::Responder>&) const override
    {
        // The chain asks this before it delivers, so the screen claims one action name and refuses
        // others.
        return action == "takeGeneratorFrom:";
    }
    bool performAction(std::string_view action, const std::shared_ptr<ui::Responder>& sender) override
    {
        if (action != "takeGeneratorFrom:")
            return false;
        auto picker = std::dynamic_pointer_cast<PXStampPicker>(sender);
        // The index is read while the action is being delivered, so a recorded 2 also proves that
        // the picker updates its selection before it sends. A sender that is no picker records
        // 999, which no test expects.
        chosen.push_back(picker ? picker->selectedIndex() : 999);
        return true;
    }
    // One entry per delivered action, in order; empty means that nothing was sent.
    std::vector<size_t> chosen;

protected:
    explicit ActionCatcher(gfx::Rect frame)
        : ui::View(frame)
    {
    }
};

// Expected geometry for one device. The content width equals the last x plus the last width, as in
// 70 + 50 = 120.
struct ButtonCase {
    const char* device;
    std::vector<double> xs;
    std::vector<double> widths;
    double contentWidth;
};

class StampPickerButtons : public ::testing::TestWithParam<ButtonCase> { };

TEST_P(StampPickerButtons, ItemsLieSideBySideWithTheDevicesExtraWidth)
{
    // A named local lives to the end of the test, so the device still holds when metrics() is read
    // in the last two checks.
    pxtest::DeviceScope device(GetParam().device);
    auto picker = PXStampPicker::create({ 0, 0, 320, 120 });
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    ASSERT_EQ(picker->buttons().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Exact comparison of doubles works here because the expected positions and widths are
        // whole numbers.
        EXPECT_EQ(picker->buttons()[i]->frame().origin.x, GetParam().xs[i]);
        EXPECT_EQ(picker->buttons()[i]->frame().size.width, GetParam().widths[i]);
        // The bounds list runs parallel to the buttons, and the tag carries the same index, so an
        // item can be found from any of the three.
        EXPECT_EQ(picker->buttonBounds()[i], picker->buttons()[i]->frame());
        EXPECT_EQ(picker->buttons()[i]->tag(), int(i));
    }
    EXPECT_EQ(picker->scrollView()->contentSize().width, GetParam().contentWidth);
    EXPECT_EQ(picker->scrollView()->frame().size.height, PXStampPicker::metrics().stripHeight);
    // Ten points stay free between the strip and the picker's bottom edge at 120.
    EXPECT_EQ(picker->scrollView()->frame().origin.y, 120 - PXStampPicker::metrics().stripHeight - 10);
}

// On the first two devices an item is as wide as its image. On the two Pro models it gets 40
// points more: 30 becomes 70, so the next item starts at 70, the third at 70 + 80 = 150, and the
// content ends at 150 + 90 = 240.
INSTANTIATE_TEST_SUITE_P(Table, StampPickerButtons,
    ::testing::Values(ButtonCase { "iphone-8", { 0, 30, 70 }, { 30, 40, 50 }, 120 },
        ButtonCase { "ipad", { 0, 30, 70 }, { 30, 40, 50 }, 120 },
        ButtonCase { "ipad-pro-12.9", { 0, 70, 150 }, { 70, 80, 90 }, 240 },
        ButtonCase { "ipad-pro-11", { 0, 70, 150 }, { 70, 80, 90 }, 240 }));

// Puts the picker inside the screen and the screen inside the window, so an action with no named
// target climbs from the picker to the screen. The picker starts with neither images nor action;
// each test picks the order.
class StampPickerChoosing : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = ActionCatcher::create({ 0, 0, 320, 200 });
        fixture.window->addSubview(screen);
        picker = PXStampPicker::create({ 0, 0, 320, 120 });
        screen->addSubview(picker);
    }
    pxtest::WindowFixture fixture;
    std::shared_ptr<ActionCatcher> screen;
    std::shared_ptr<PXStampPicker> picker;
};

TEST_F(StampPickerChoosing, ImagesBeforeTheActionSelectTheFirstItemSilently)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    picker->setAction("takeGeneratorFrom:");
    // Setting the images already chose item 0, and setting the action afterwards does not send
    // that choice again. Later tests rely on this order to start with an empty record.
    EXPECT_EQ(picker->selectedIndex(), 0u);
    EXPECT_TRUE(screen->chosen.empty());
}

TEST_F(StampPickerChoosing, ActionBeforeTheImagesMakesTheFirstChoiceSendIt)
{
    picker->setAction("takeGeneratorFrom:");
    picker->setImages({ blankImage(30), blankImage(40) });
    // With the action in place first, the automatic choice of item 0 counts as a real one and is
    // sent once.
    EXPECT_EQ(screen->chosen, std::vector<size_t> { 0 });
}

TEST_F(StampPickerChoosing, ChoosingPastTheEndSelectsTheLastItem)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    picker->setAction("takeGeneratorFrom:");
    // Three items end at index 2, so 7 is brought down to 2, and the action reports 2, not 7.
    picker->chooseItemAtIndex(7);
    EXPECT_EQ(picker->selectedIndex(), 2u);
    // No time has passed since the call, so the offset has to be in place when chooseItemAtIndex
    // returns.
    EXPECT_EQ(picker->scrollView()->contentOffset(), picker->contentOffsetForIndex(2));
    EXPECT_EQ(screen->chosen, std::vector<size_t> { 2 });
    // The last item again, named by another index past the end, sends nothing.
    picker->chooseItemAtIndex(9);
    EXPECT_EQ(screen->chosen.size(), 1u);
}

TEST_F(StampPickerChoosing, ChoosingTheSelectedItemScrollsBackAndSendsNothing)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    picker->setAction("takeGeneratorFrom:");
    picker->chooseItemAtIndex(1);
    // Moving the strip directly leaves the selection at 1, so the next call names the item already
    // selected. It must still bring the offset back from 5, but without a second action.
    picker->scrollView()->setContentOffset({ 5, 0 });
    picker->chooseItemAtIndex(1);
    EXPECT_EQ(picker->scrollView()->contentOffset(), picker->contentOffsetForIndex(1));
    EXPECT_EQ(screen->chosen, std::vector<size_t> { 1 });
}

TEST_F(StampPickerChoosing, OffsetsBringEachItemsCentreUnderThePickersCentre)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    for (size_t i = 0; i < 3; ++i) {
        gfx::Point offset = picker->contentOffsetForIndex(i);
        // 160 is half the picker's width of 320. Item 0 has its middle at 15, so its offset is 15
        // - 160 = -145; item 2 has its middle at 95 and gets -65. Negative offsets are normal here
        // because the content is only 120 wide.
        EXPECT_EQ(picker->buttonBounds()[i].midX() - offset.x, 160) << i;
    }
    // The insets let the first and the last item reach the centre.
    EXPECT_EQ(picker->scrollView()->minimumContentOffset().x, picker->contentOffsetForIndex(0).x);
    EXPECT_EQ(picker->scrollView()->maximumContentOffset().x, picker->contentOffsetForIndex(2).x);
}

// An x inside the strip's content that lies under the picker's centre, and the item that must be
// chosen there.
struct SnapCase {
    double centreInContent;
    size_t expected;
};

class StampPickerSnapping : public ::testing::TestWithParam<SnapCase> { };

TEST_P(StampPickerSnapping, SnapsToTheItemUnderTheCentre)
{
    // A parameterised suite has its own base class, so the window, screen and picker of the
    // choosing fixture are built again here.
    pxtest::WindowFixture fixture;
    auto screen = ActionCatcher::create({ 0, 0, 320, 200 });
    fixture.window->addSubview(screen);
    auto picker = PXStampPicker::create({ 0, 0, 320, 120 });
    screen->addSubview(picker);
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    picker->setAction("takeGeneratorFrom:");
    // Content x under the centre = offset + 160.
    picker->scrollView()->setContentOffset({ GetParam().centreInContent - 160, 0 });
    // True says the strip will go on moving after the finger lifts. Snapping now would pick an
    // item the strip is about to pass, so the picker waits for the end of the deceleration.
    picker->scrollViewDidEndDragging(*picker->scrollView(), true);
    EXPECT_EQ(picker->selectedIndex(), 0u) << "a drag that decelerates waits";
    picker->scrollViewDidEndDecelerating(*picker->scrollView());
    EXPECT_EQ(picker->selectedIndex(), GetParam().expected);
    // The selection is checked before time moves on, the offset after it, which leaves room for an
    // animated scroll.
    fixture.host.advance(1);
    EXPECT_EQ(picker->scrollView()->contentOffset(), picker->contentOffsetForIndex(GetParam().expected));
}

// Items are half-open ranges: [0, 30), [30, 70) and [70, 120). So 29.9 still belongs to item 0,
// while 30 and 70 belong to the item that begins there.
INSTANTIATE_TEST_SUITE_P(Table, StampPickerSnapping,
    ::testing::Values(SnapCase { 0, 0 }, SnapCase { 29.9, 0 }, SnapCase { 30, 1 }, SnapCase { 69, 1 }, SnapCase { 70, 2 },
        SnapCase { 119, 2 }));

TEST_F(StampPickerChoosing, DragReleasedAtRestSnapsAtOnce)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    picker->setAction("takeGeneratorFrom:");
    picker->scrollView()->setContentOffset({ 75 - 160, 0 });
    // False means no deceleration follows, so this call has to snap by itself. Content x 75 lies
    // in [70, 120), which is item 2.
    picker->scrollViewDidEndDragging(*picker->scrollView(), false);
    EXPECT_EQ(picker->selectedIndex(), 2u);
    EXPECT_EQ(screen->chosen, std::vector<size_t> { 2 });
}

TEST_F(StampPickerChoosing, CentreBeyondEveryItemChoosesNothing)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    // Content x 200 lies past the end at 120. The offset of 40 must be kept as set, although the
    // furthest resting offset is -65; pulled back there, x 95 would select item 2.
    picker->scrollView()->setContentOffset({ 200 - 160, 0 });
    picker->snapToItem();
    EXPECT_EQ(picker->selectedIndex(), 0u);
}

TEST_F(StampPickerChoosing, TappingAnItemChoosesItThroughTheResponderChain)
{
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    picker->setAction("takeGeneratorFrom:");
    fixture.host.advance(1);
    auto button = picker->buttons()[1];
    // The host taps in window coordinates, and a null target view converts to those, wherever the
    // strip has scrolled to.
    gfx::Point centre = button->convertPoint(button->bounds().center(), nullptr);
    fixture.host.tap(centre);
    fixture.host.advance(1);
    EXPECT_EQ(picker->selectedIndex(), 1u);
    EXPECT_EQ(screen->chosen, std::vector<size_t> { 1 });
}

TEST_F(StampPickerChoosing, ATouchOnAMovingStripStopsItWithoutPressingTheItem)
{
    std::vector<gfx::Image> images;
    // Twelve items of 40 points make 480 points of content, wider than the picker, so a flick has
    // room to travel.
    for (int i = 0; i < 12; ++i)
        images.push_back(blankImage(40));
    picker->setImages(images);
    picker->setAction("takeGeneratorFrom:");
    fixture.host.advance(1);
    // A quick flick to the left leaves the strip decelerating.
    fixture.host.drag({ 300, 100 }, { 100, 100 }, 4, 0.04);
    // Without a moving strip the checks below would test nothing, so the test is skipped rather
    // than passed.
    if (!picker->scrollView()->isDecelerating())
        GTEST_SKIP() << "the flick came to rest at once";
    auto chosenBefore = screen->chosen;
    gfx::Point under { 160, 100 };
    auto hit = fixture.window->hitTest(under, nullptr);
    // While the strip moves, the scroll view itself takes the touch in place of the button under
    // the finger, which is what keeps the button from being pressed.
    EXPECT_EQ(hit, picker->scrollView());
    fixture.host.tap(under);
    EXPECT_FALSE(picker->scrollView()->isDecelerating());
    fixture.host.advance(1);
    // What is chosen now is the item the strip rests on, by a snap, never the
    // button the finger pressed as a tap.
    gfx::Point rest = picker->scrollView()->contentOffset();
    // Compares against whichever item is selected, so the test does not depend on how far the
    // flick carried.
    EXPECT_EQ(rest, picker->contentOffsetForIndex(picker->selectedIndex()));
}

TEST(PXStampPicker, MarkerNotchPointsAtTheCentre)
{
    auto picker = PXStampPicker::create({ 0, 0, 320, 120 });
    picker->setImages({ blankImage(30), blankImage(40), blankImage(50) });
    auto marker = picker->indicatorImageView();
    ASSERT_TRUE(marker);
    // The marker has to be the second subview, directly above the first one.
    EXPECT_EQ(picker->subviews()[1], marker);
    EXPECT_EQ(marker->frame().size.height, 51 + 7 + 10);
    auto image = pxtest::render(*picker);
    // Below the band (51) at the centre lies the notch; beside it the background.
    auto notch = pxtest::pixel(image, 160, 54);
    auto beside = pxtest::pixel(image, 100, 54);
    // Notch and background share the value 0x25, so these two pixels cannot tell them apart. The
    // brighter pixel three points to the right does.
    EXPECT_EQ(notch.r, 0x25);
    EXPECT_EQ(beside.r, 0x25);
    // The white outline of the notch, on its slope.
    auto slope = pxtest::pixel(image, 163, 54);
    EXPECT_GT(slope.r, 0x60);
}

TEST(PXStampPicker, ResizingRebuildsTheMarker)
{
    auto picker = PXStampPicker::create({ 0, 0, 320, 120 });
    auto first = picker->indicatorImageView();
    picker->setFrame({ 10, 10, 320, 120 });
    // A move at the same size keeps the marker object; the change of width from 320 to 400
    // replaces it.
    EXPECT_EQ(picker->indicatorImageView(), first);
    picker->setFrame({ 0, 0, 400, 120 });
    EXPECT_NE(picker->indicatorImageView(), first);
    EXPECT_EQ(picker->indicatorImageView()->frame().size.width, 400);
}

TEST(PXStampPicker, SetImageReplacesOneButtonsImageAsGiven)
{
    auto picker = PXStampPicker::create({ 0, 0, 320, 120 });
    picker->setImages({ blankImage(30), blankImage(40) });
    auto replacement = blankImage(30);
    // The new image is 30 wide where the old one was 40, and the button must hold it unchanged.
    picker->setImage(replacement, 1);
    EXPECT_EQ(picker->buttons()[1]->image(ui::ControlState::Normal), replacement);
    // Index 5 with two items: the call has to return without touching memory past the end.
    picker->setImage(replacement, 5);
}

TEST(PXStampPicker, HexColoursSkipTheHashSign)
{
    auto color = PXStampPicker::getUIColorObjectFromHexString("#252525", 1);
    auto rgba = *color.rgba();
    // 0x25 is 37, and 37 / 255 is about 0.145.
    EXPECT_NEAR(rgba.red, 0x25 / 255.0, 1e-9);
    EXPECT_NEAR(rgba.blue, 0x25 / 255.0, 1e-9);
    // Text without any hex digit reads as zero instead of failing.
    EXPECT_EQ(PXStampPicker::getUIColorObjectFromHexString("zz", 0.5).rgba()->red, 0);
}

TEST(PXBrushSizeOverlay, ASquareViewHasNoPointer)
{
    auto overlay = px::PXBrushSizeOverlay::create({ 0, 0, 100, 100 });
    auto image = pxtest::render(*overlay);
    // Only the rounded body: its lower corners are cut and its bottom edge is straight.
    EXPECT_EQ(pxtest::pixel(image, 0, 99).a, 0);
    // Half of 255 is about 128, so the body is half transparent. Equal values at x 50 and x 20 on
    // the last row show a straight edge with no point in the middle.
    EXPECT_NEAR(pxtest::pixel(image, 50, 99).a, 128, 2);
    EXPECT_NEAR(pxtest::pixel(image, 20, 99).a, 128, 2);
}

TEST(PXBrushSizeOverlay, ATallerViewPointsDownToItsBottom)
{
    auto overlay = px::PXBrushSizeOverlay::create({ 0, 0, 100, 120 });
    auto image = pxtest::render(*overlay);
    EXPECT_NEAR(pxtest::pixel(image, 50, 110).a, 128, 2);
    // Close to the tip the pointer covers just part of a pixel, so a lower bound is checked here
    // instead of the full 128.
    EXPECT_GT(pxtest::pixel(image, 50, 118).a, 40);
    EXPECT_EQ(pxtest::pixel(image, 30, 110).a, 0);
}

TEST(PXBrushSizeOverlay, ValueShowsAsAPercentAndScalesThePreview)
{
    auto overlay = px::PXBrushSizeOverlay::create({ 0, 0, 100, 120 });
    EXPECT_EQ(overlay->title()->text(), "100 %");
    EXPECT_EQ(overlay->title()->frame().origin.y, 10);
    EXPECT_EQ(overlay->title()->frame().size.width, 100);
    overlay->setPreviewImage(blankImage(80, 80));
    overlay->setValue(50.7f);
    // The percentage is cut, not rounded: 50.7 shows as 50.
    EXPECT_EQ(overlay->title()->text(), "50 %");
    // The scale runs from 0.05 at value 0 to 1 at value 130. For 50.7 it is 0.05 + 0.95 × 0.39 =
    // 0.4205.
    EXPECT_NEAR(overlay->preview()->transform().a, 0.05 + 0.95 * 50.7 / 130, 1e-6);
    overlay->setValue(50);
    EXPECT_NEAR(overlay->preview()->transform().a, 0.415, 0.001);
    auto preview = overlay->preview();
    // Taken before the swap, because the preview view stays the same object and would otherwise be
    // compared with itself. A 60-point image after an 80-point one must not resize it.
    auto frame = preview->frame();
    auto replacement = blankImage(60, 60);
    overlay->setPreviewImage(replacement);
    EXPECT_EQ(overlay->preview(), preview);
    EXPECT_EQ(preview->frame(), frame);
    EXPECT_EQ(preview->image(), replacement);
    // Trilinear filtering smooths an image drawn well below its size, here at about 0.415, and has
    // to outlast the swap.
    EXPECT_EQ(preview->layer()->minificationFilter(), ui::MinificationFilter::Trilinear);
}

}
