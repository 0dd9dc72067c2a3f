// Tests of the overlay's views: the rounded button and the background.
#include "favrel/BackgroundView.h"
#include "favrel/HUD.h"
#include "favrel/Progressive.h"
#include "favrel/RoundedButton.h"
#include "platform/base/VirtualClock.h"
#include "platform/ui/MotionEffect.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

// The empty class gives these tests a suite name of their own, while the window and the host come
// from UiFixture.
class FavrelViews : public UiFixture { };

TEST_F(FavrelViews, RoundedButtonIsFullyRoundedAndOutlined)
{
    auto button = favrel::RoundedButton::create(gfx::Rect(0, 0, 80, 30));
    button->layoutIfNeeded();
    // Half the height of 30. The radius is read after a layout pass, as it depends on the button's
    // size.
    EXPECT_EQ(button->layer()->cornerRadius(), 15);
    EXPECT_EQ(button->layer()->borderWidth(), 1);
    button->setRoundedCorners(favrel::RoundedCorners::radius(0));
    button->layoutIfNeeded();
    EXPECT_EQ(button->layer()->cornerRadius(), 0);
}

TEST_F(FavrelViews, RoundedButtonAsksForRoomOnlyWithATitleAndAnAction)
{
    auto button = favrel::RoundedButton::create();
    EXPECT_EQ(button->intrinsicContentSize(), gfx::Size(0, 0));
    button->setTitle("Cancel");
    // A title alone is not enough. The overlay can thus keep a button that has no action without
    // giving it room.
    EXPECT_EQ(button->intrinsicContentSize(), gfx::Size(0, 0));
    button->addTarget(this, ui::ControlEvent::TouchUpInside, [](ui::Control&) { });
    auto plain = ui::Button::create(ui::ButtonType::Custom);
    plain->setTitle("Cancel");
    // A plain button with the same title supplies the text size, so the test does not depend on
    // font metrics. The rounded one adds 20 to the width and nothing to the height.
    EXPECT_EQ(button->intrinsicContentSize(), gfx::Size(plain->intrinsicContentSize().width + 20, plain->intrinsicContentSize().height));
}

TEST_F(FavrelViews, RoundedButtonBorderFollowsAnyTitleColourAndPressTints)
{
    auto button = favrel::RoundedButton::create(gfx::Rect(20, 20, 100, 30));
    window->addSubview(button);
    button->setTitle("Stop");
    // The colour is set for the highlighted state, yet the border takes it: the border follows the
    // colour set last, whatever its state.
    button->setTitleColor(gfx::Color::red(), ui::ControlState::Highlighted);
    EXPECT_EQ(button->layer()->borderColor(), gfx::Color::red());
    button->setTitleColor(gfx::Color::blue(), ui::ControlState::Selected);

    // The point is the centre of the button, which spans 20 to 120 across and 20 to 50 down.
    host.touchDown(1, { 70, 35 });
    EXPECT_TRUE(button->isHighlighted());
    // While pressed, the background is the title colour of the selected state at a tenth of its
    // opacity, so blue and not the highlighted red.
    EXPECT_EQ(button->backgroundColor(), gfx::Color::blue().withAlpha(0.1));
    host.touchUp(1, { 70, 35 });
    EXPECT_EQ(button->backgroundColor(), gfx::Color::clear());
}

TEST_F(FavrelViews, RoundedButtonOutlinesWhenColouredThroughAPlainButton)
{
    auto button = favrel::RoundedButton::create(gfx::Rect(20, 20, 100, 30));
    // Calling through the base class shows that the setter is overridden and not merely hidden.
    // Code that knows just ui::Button still gets the matching border.
    ui::Button& plain = *button;
    plain.setTitleColor(gfx::Color::green());
    EXPECT_EQ(button->layer()->borderColor(), gfx::Color::green());
}

TEST_F(FavrelViews, BackgroundViewRebuildsItsBlurOnlyWhenTheStyleChanges)
{
    auto view = favrel::BackgroundView::create(gfx::Rect(0, 0, 100, 45));
    auto blur = view->effectView();
    ASSERT_TRUE(blur);
    EXPECT_EQ(view->subviews().front(), blur);
    // The view starts with a blur, so setting the same style again must leave the same effect view
    // in place.
    view->setStyle(favrel::HUDBackgroundStyle::Blur);
    EXPECT_EQ(view->effectView(), blur);

    view->setStyle(favrel::HUDBackgroundStyle::SolidColor);
    EXPECT_FALSE(view->effectView());
    EXPECT_TRUE(view->subviews().empty());
    // With a solid background there is no effect view to change. The style is remembered, and the
    // blur built further down uses it.
    view->setBlurEffectStyle(ui::BlurEffectStyle::Dark);
    EXPECT_FALSE(view->effectView());

    // The marker is there to test the order: a blur that was simply appended would end up in front
    // of it, and with it in front of the view's content.
    auto marker = ui::View::create();
    view->addSubview(marker);
    view->setStyle(favrel::HUDBackgroundStyle::Blur);
    ASSERT_TRUE(view->effectView());
    EXPECT_NE(view->effectView(), blur);
    EXPECT_EQ(view->subviews().front(), view->effectView());
    EXPECT_EQ(view->effectView()->style(), ui::BlurEffectStyle::Dark);
}

// The height matters for fully rounded corners, which derive the radius from it. A fixed radius
// ignores it.
struct CornerCase {
    favrel::RoundedCorners corners;
    double height;
    double radius;
};

class BackgroundCorners : public FavrelViews, public ::testing::WithParamInterface<CornerCase> { };

TEST_P(BackgroundCorners, RoundUpToWholePoints)
{
    auto view = favrel::BackgroundView::create(gfx::Rect(0, 0, 100, GetParam().height));
    view->setRoundedCorners(GetParam().corners);
    view->layoutIfNeeded();
    EXPECT_EQ(view->layer()->cornerRadius(), GetParam().radius);
}

// Fully rounded at a height of 45 gives 22.5, which rounds up to 23. A fixed 5.2 becomes 6, and 0
// stays 0.
INSTANTIATE_TEST_SUITE_P(Table, BackgroundCorners,
    ::testing::Values(CornerCase { favrel::RoundedCorners::fully(), 45, 23 },
        CornerCase { favrel::RoundedCorners::radius(5.2), 45, 6 },
        CornerCase { favrel::RoundedCorners::radius(0), 45, 0 }));

// The blur shows what lies behind: a host half red, half blue is seen
// through the bezel as red on the left, blue on the right and a mix where
// the halves meet; the overlay's own labels are not part of it.
TEST_F(FavrelViews, BlurBezelShowsTheHostBehindItBlurred)
{
    auto hostView = ui::View::create(gfx::Rect(0, 0, 320, 480));
    hostView->setBackgroundColor(gfx::Color::red());
    auto right = ui::View::create(gfx::Rect(160, 0, 160, 480));
    right->setBackgroundColor(gfx::Color::blue());
    hostView->addSubview(right);
    window->addSubview(hostView);

    auto hud = favrel::HUD::show(hostView, false);
    hud->setMode(favrel::HUDMode::Text);
    // The bezel is centred on a host 320 wide, so at a width of 200 it spans 60 to 260. The
    // colours meet at 160, which is the middle column of the picture.
    hud->setMinSize({ 200, 100 });
    hud->label()->setText("Saving");
    hud->layoutIfNeeded();
    auto blur = hud->bezelView()->effectView();
    ASSERT_TRUE(blur);
    // The effect view makes its picture during its own layout pass, so it is laid out after the
    // overlay has placed the bezel.
    blur->layoutIfNeeded();
    const gfx::Image picture = blur->layer()->contents();
    ASSERT_FALSE(picture.isNull());
    const int width = picture.pixelWidth();
    const int middleRow = picture.pixelHeight() / 2;
    // In an ARGB pixel alpha starts at bit 24, red at bit 16 and blue at bit 0.
    auto channel = [](uint32_t argb, int shift) { return int((argb >> shift) & 0xff); };
    const uint32_t left = picture.pixelARGB(2, middleRow);
    // Column width - 3 is the third from the right, as column 2 is the third from the left, so
    // both samples lie equally far from their edges.
    const uint32_t rightEdge = picture.pixelARGB(width - 3, middleRow);
    const uint32_t seam = picture.pixelARGB(width / 2, middleRow);
    // The test compares channels instead of exact colours, because the blur also washes the
    // colours out. A lead of 20 is enough to tell the sides apart.
    EXPECT_GT(channel(left, 16), channel(left, 0) + 20);           // reddish
    EXPECT_GT(channel(rightEdge, 0), channel(rightEdge, 16) + 20); // bluish
    EXPECT_NEAR(channel(seam, 16), channel(seam, 0), 30);           // blended across the seam
    // The picture must be opaque, or the sharp host would show through the blurred one.
    EXPECT_EQ(channel(left, 24), 255);
}

// An overlay waiting out its grace time is invisible: its blur takes no
// picture of the host until the overlay shows.
TEST_F(FavrelViews, BlurBezelTakesItsPictureWhenTheOverlayShows)
{
    auto hostView = ui::View::create(gfx::Rect(0, 0, 320, 480));
    hostView->setBackgroundColor(gfx::Color::red());
    window->addSubview(hostView);

    auto hud = favrel::HUD::create(hostView);
    hostView->addSubview(hud);
    hud->setGraceTime(1);
    // This starts the grace time and leaves the overlay transparent. The layout passes that follow
    // could take a picture, but must not yet.
    hud->show(false);
    hud->layoutIfNeeded();
    auto blur = hud->bezelView()->effectView();
    ASSERT_TRUE(blur);
    blur->layoutIfNeeded();
    EXPECT_TRUE(blur->layer()->contents().isNull());

    // 1.1 seconds is just past the grace time of 1. The clock is virtual, so the overlay appears
    // during this call.
    base::VirtualClock::current()->advance(1.1);
    ASSERT_EQ(hud->alpha(), 1);
    hud->layoutIfNeeded();
    blur->layoutIfNeeded();
    const gfx::Image picture = blur->layer()->contents();
    ASSERT_FALSE(picture.isNull());
    const uint32_t middle = picture.pixelARGB(picture.pixelWidth() / 2, picture.pixelHeight() / 2);
    EXPECT_GT(int((middle >> 16) & 0xff), int(middle & 0xff) + 20); // the red host, washed
}

TEST_F(FavrelViews, MotionEffectsInstallATiltGroupOnTheBezel)
{
    auto hud = favrel::HUD::create(gfx::Rect(0, 0, 320, 480));
    hud->setMotionEffectsEnabled(true);
    auto group = hud->bezelMotionEffects();
    ASSERT_TRUE(group);
    ASSERT_EQ(hud->bezelView()->motionEffects().size(), 1u);
    EXPECT_EQ(hud->bezelView()->motionEffects().front(), group);
    // The arguments are the extreme tilts, 1 to the right and -1 up, so the bezel shifts by at
    // most 10 points each way.
    auto values = group->keyPathsAndRelativeValues({ 1, -1 });
    EXPECT_EQ(values["center.x"], 10);
    EXPECT_EQ(values["center.y"], -10);
    hud->show(false);
    // Showing the overlay must not add the group a second time.
    EXPECT_EQ(hud->bezelView()->motionEffects().size(), 1u);

    hud->setMotionEffectsEnabled(false);
    EXPECT_FALSE(hud->bezelMotionEffects());
    EXPECT_TRUE(hud->bezelView()->motionEffects().empty());
}

TEST_F(FavrelViews, ProgressObjectIsPolledOnEachScreenRefreshUntilHidden)
{
    auto hostView = ui::View::create(gfx::Rect(0, 0, 320, 480));
    window->addSubview(hostView);
    auto hud = favrel::HUD::create(hostView);
    hostView->addSubview(hud);
    hud->setMode(favrel::HUDMode::DeterminateHorizontalBar);
    // Three of ten units are done, which gives the fraction 0.3 expected below.
    auto work = base::Progress::create(10);
    work->setCompletedUnitCount(3);
    hud->setProgressObject(work);
    // Before the overlay is shown.
    base::VirtualClock::current()->advance(0.05);
    EXPECT_DOUBLE_EQ(hud->progress(), 0.3);
    // The cast gives null if the indicator is not a Progressive, and the assertion below then ends
    // the test before the pointer is used.
    auto bar = std::dynamic_pointer_cast<favrel::Progressive>(hud->indicator());
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->progress(), 0.3);

    hud->show(false);
    work->setCompletedUnitCount(7);
    // At 60 refreshes a second, 0.05 seconds holds about three of them, enough for the new count
    // to be read.
    base::VirtualClock::current()->advance(0.05);
    EXPECT_DOUBLE_EQ(bar->progress(), 0.7);

    hud->hide(false);
    EXPECT_FALSE(hud->isUpdatingProgressFromProgressObject());
    work->setCompletedUnitCount(9);
    base::VirtualClock::current()->advance(0.05);
    // Nine of ten units are done, but hiding ended the polling, so the last value read stays at
    // 0.7.
    EXPECT_DOUBLE_EQ(hud->progress(), 0.7);
}

}
