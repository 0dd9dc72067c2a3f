// Tests of scroll views: zoom limits, pinching and dragging.
#include "UiFixture.h"

#include "platform/base/VirtualClock.h"
#include "platform/ui/DesktopGestures.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/ScrollView.h"

using namespace ui;

namespace {

// The delegate only records what it is told, so a test can check afterwards how often and with
// what values the scroll view called it.
class Zoomer : public ScrollViewDelegate {
public:
    // A test that swaps the zoomed view has to change `content` as well as the subview, or the two
    // would no longer match.
    std::shared_ptr<View> viewForZooming(ScrollView&) override { return content; }
    void scrollViewDidZoom(ScrollView&) override { ++zooms; }
    void scrollViewDidEndDecelerating(ScrollView&) override { ++decelerationEnds; }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override { dragEnds.push_back(decelerate); }
    void scrollViewDidEndZooming(ScrollView&, const std::shared_ptr<View>&, double scale) override { endScales.push_back(scale); }
    std::shared_ptr<View> content;
    int zooms { 0 };
    int decelerationEnds { 0 };
    std::vector<bool> dragEnds;
    std::vector<double> endScales;
};

// The real clock moves on between the moves of one input event, by a few
// microseconds: this clock stands for it, moving two microseconds at every
// reading, while it is installed.
class CreepingClock final : public base::Clock {
public:
    explicit CreepingClock(std::shared_ptr<base::Clock> under) : m_under(std::move(under)) { }
    // The count goes up before it is used, so the first reading is already 2000 ticks ahead, the
    // second 4000, and no two readings agree even while the clock beneath stands still. The count
    // is `mutable` because reading the time is a `const` call.
    Ticks nowTicks() const override { return m_under->nowTicks() + 2000 * ++m_readings; }
    // Deadlines and ids pass straight to the clock beneath. Work scheduled while this clock is
    // installed therefore stays there, and can run or be cancelled after this one is gone.
    EntryId schedule(Ticks deadline, std::function<void()> work) override { return m_under->schedule(deadline, std::move(work)); }
    void cancel(EntryId id) override { m_under->cancel(id); }

    // Runs `work` with this clock installed, then the virtual clock again.
    static void during(const std::function<void()>& work)
    {
        // The present clock is fetched before `install` replaces it, both to build on it and to
        // put it back.
        auto virtualClock = base::Clock::shared();
        base::Clock::install(std::make_shared<CreepingClock>(virtualClock));
        work();
        base::Clock::install(virtualClock);
    }

private:
    std::shared_ptr<base::Clock> m_under;
    mutable Ticks m_readings { 0 };
};

class ScrollViews : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Bounds of 200 over content of 400 leave offsets from 0 to 200 in each direction at scale
        // 1; the edge checks below rest on these numbers.
        scroll = ScrollView::create({ 0, 0, 200, 200 });
        delegate = std::make_shared<Zoomer>();
        delegate->content = View::create({ 0, 0, 400, 400 });
        scroll->addSubview(delegate->content);
        scroll->setContentSize({ 400, 400 });
        scroll->setDelegate(delegate);
        window->addSubview(scroll);
    }
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Zoomer> delegate;
};

TEST_F(ScrollViews, ZoomScaleIsClampedToItsLimits)
{
    scroll->setMinimumZoomScale(0.5);
    scroll->setMaximumZoomScale(3);
    // Asking for 10 gives 3 and a width of 1200, 0.1 gives 0.5 and 200, and 2 lies within the
    // limits and gives 800. Content size and content frame must both follow the clamped scale, not
    // the one asked for.
    for (auto [asked, expected] : { std::pair { 10.0, 3.0 }, { 0.1, 0.5 }, { 2.0, 2.0 } }) {
        scroll->setZoomScale(asked);
        EXPECT_DOUBLE_EQ(scroll->zoomScale(), expected) << asked;
        EXPECT_DOUBLE_EQ(scroll->contentSize().width, 400 * expected);
        EXPECT_DOUBLE_EQ(delegate->content->frame().width(), 400 * expected);
    }
    // The scale went 1, 3, 0.5, 2, so each of the three calls changed it and was reported, the
    // clamped ones too.
    EXPECT_EQ(delegate->zooms, 3);
}

TEST_F(ScrollViews, ZoomToRectFillsTheBoundsWithTheRect)
{
    scroll->setMaximumZoomScale(4);
    // Fitting 100 points into bounds of 200 needs scale 2, and the rect's corner at 100 then lies
    // at offset 200.
    scroll->zoomToRect({ 100, 100, 100, 100 }, false);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 200, 200 }));
    // A rect smaller than the maximum allows stops at the maximum, centred on the rect.
    scroll->zoomToRect({ 190, 190, 20, 20 }, false);
    // Filling the bounds would need 200 / 20 = 10, so the limit of 4 holds. The rect's centre at
    // 200 lies at 800 in scaled content, and less half the bounds that gives 700.
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 4);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 700, 700 }));
}

TEST_F(ScrollViews, PinchingZoomsAroundTheFingersAndSettlesWithinLimits)
{
    scroll->setMaximumZoomScale(2);
    // With the recogniser disabled the touches below would zoom nothing, so the test stops here.
    ASSERT_TRUE(scroll->pinchGestureRecognizer()->isEnabled());
    // The fingers start 40 points apart and end 160 apart, four times as far, so the pinch asks
    // for well over the limit of 2.
    host.touchesDown({ { 1, { 80, 100 } }, { 2, { 120, 100 } } });
    for (int step = 1; step <= 10; ++step)
        host.touchesMove({ { 1, { 80.0 - step * 6, 100 } }, { 2, { 120.0 + step * 6, 100 } } });
    host.touchesUp({ { 1, { 20, 100 } }, { 2, { 180, 100 } } });
    // A second passes so that whatever settling follows the lifted fingers is over before the
    // scale is read.
    host.advance(1);
    EXPECT_DOUBLE_EQ(scroll->zoomScale(), 2);
    ASSERT_FALSE(delegate->endScales.empty());
}

TEST_F(ScrollViews, DraggingScrollsAndStopsAtTheEdgesAfterAFlick)
{
    // The offset moves against the finger: 50 points to the left raise x by 50. At about 50 points
    // a second the release adds little.
    host.drag({ 150, 150 }, { 100, 100 }, 10, 1.0);
    host.advance(1);
    // The 50 points dragged, carried a little further by the slow release.
    EXPECT_GE(scroll->contentOffset().x, 50);
    EXPECT_LT(scroll->contentOffset().x, 75);
    EXPECT_EQ(delegate->decelerationEnds, 1);
    // This one covers 140 points in 0.05 seconds, about 2800 a second, enough to run to the far
    // edge, where the offset must stop at 400 - 200 = 200.
    host.drag({ 150, 150 }, { 10, 10 }, 5, 0.05);
    host.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 200, 200 }));
    // The count runs over both drags, so each of them ended its deceleration exactly once.
    EXPECT_EQ(delegate->decelerationEnds, 2);
    EXPECT_FALSE(scroll->isDecelerating());
}

// One notch of the wheel scrolls a long list by the notch's distance: its
// moves come in one event, so they carry no speed to fling the list on.
TEST_F(ScrollViews, AWheelNotchScrollsByItsDistanceAndDoesNotFlingTheList)
{
    // The content is as wide as the bounds, so the list can move only up and down.
    scroll->setContentSize({ 200, 4000 });
    DesktopGestures gestures(host.touchInput());
    // Only the wheel event runs under the creeping clock; the advance after it needs the virtual
    // one. The tiny gaps are what could mislead a speed estimate: 10 points in two microseconds
    // would read as five million points a second.
    CreepingClock::during([&] { gestures.wheel({ 100, 100 }, 0, -1, false); });
    host.advance(1);
    EXPECT_NEAR(scroll->contentOffset().y, DesktopGestures::notchDistance, 1);
    // A notch the other way must bring the list back to the start, which also shows that the first
    // left no motion behind.
    CreepingClock::during([&] { gestures.wheel({ 100, 100 }, 0, 1, false); });
    host.advance(1);
    EXPECT_NEAR(scroll->contentOffset().y, 0, 1);
}

TEST_F(ScrollViews, PagingComesToRestOnAPage)
{
    scroll->setPagingEnabled(true);
    // The slow drag takes the offset to about 120, past the middle of a 200-point page, so it goes
    // on to the next page.
    host.drag({ 180, 100 }, { 60, 100 }, 10, 1.0);
    host.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 200, 0 }));
    // Dragging back 60 points leaves about 140, still nearer to 200 than to 0, so the same page is
    // taken again.
    host.drag({ 100, 100 }, { 160, 100 }, 10, 1.0);
    host.advance(1);
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 200, 0 }));
}

TEST_F(ScrollViews, DisabledScrollingIgnoresDragsAndCallersCanAddRecognisersBeside)
{
    scroll->setScrollEnabled(false);
    auto own = PanGestureRecognizer::create();
    int panned = 0;
    // `panned` lives in the test and is caught by reference; it goes up each time the recogniser
    // calls its target.
    own->addTarget(this, [&](GestureRecognizer&) { ++panned; });
    scroll->addGestureRecognizer(own);
    host.drag({ 150, 150 }, { 50, 50 });
    // Both checks belong together: the same drag must leave the offset alone and still reach the
    // caller's own recogniser.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 0 }));
    EXPECT_GT(panned, 0);
}

}

namespace {

// Counts the touches that reach it.
class TouchCounter : public View {
public:
    TouchCounter() : View(gfx::Rect { 0, 0, 400, 400 }) { }
    void touchesBegan(const TouchSet& touches, const Event& event) override
    {
        // One is added per call, not per touch in the set; the tests here use a single finger, for
        // which the two are the same.
        ++began;
        // Passing the touch on keeps the view's usual handling, so counting does not change where
        // touches go.
        View::touchesBegan(touches, event);
    }
    int began { 0 };
};

// Refuses every touch meant for its content, and remembers being asked.
class RefusingScrollView : public ScrollView {
public:
    RefusingScrollView() : ScrollView(gfx::Rect { 0, 0, 200, 200 }) { }
    bool touchesShouldBegin(const TouchSet& touches, const Event*, const std::shared_ptr<View>& content) override
    {
        // The view is kept so that a test can check it was the content itself that was asked
        // about, and not some other view.
        askedFor = content;
        askedWithTouches = !touches.empty();
        return false;
    }
    std::shared_ptr<View> askedFor;
    bool askedWithTouches { false };
};

}

TEST_F(ScrollViews, SettingTheOffsetDuringAFlickEndsTheDeceleration)
{
    host.drag({ 150, 150 }, { 50, 50 }, 5, 0.05);
    host.advance(0.1);
    // The checks below mean something only if the flick is still running after 0.1 seconds.
    ASSERT_TRUE(scroll->isDecelerating());
    scroll->setContentOffset({ 30, 40 });
    EXPECT_FALSE(scroll->isDecelerating());
    // Time goes on so that a leftover step of the flick would show itself by moving the offset
    // away from (30, 40).
    host.advance(1);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 30, 40 }));
    // The presentation layer is what is seen on screen, so it must have left the flick too, not
    // only the offset the model holds.
    EXPECT_EQ(scroll->layer()->presentation().bounds.origin, (gfx::Point { 30, 40 }));
}

TEST_F(ScrollViews, ATouchOnADeceleratingScrollViewStopsItInsteadOfTouchingTheContent)
{
    auto content = std::make_shared<TouchCounter>();
    delegate->content->removeFromSuperview();
    // The delegate and the scroll view must be given the same new view, the one that counts.
    delegate->content = content;
    scroll->addSubview(content);
    host.drag({ 150, 150 }, { 50, 50 }, 5, 0.05);
    host.advance(0.1);
    ASSERT_TRUE(scroll->isDecelerating());
    // The drag may itself have begun a touch on the content, so the count is compared with this
    // value and not with zero.
    int moving = content->began;
    // Read just before the tap, with no time passing between, so this is the place where the touch
    // catches the content.
    gfx::Point shown = scroll->layer()->presentation().bounds.origin;
    host.tap({ 100, 100 });
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(content->began, moving) << "the stopping touch is the scroll view's";
    EXPECT_EQ(delegate->decelerationEnds, 1);
    host.advance(1);
    EXPECT_EQ(scroll->contentOffset(), shown) << "it rests where it was seen";
    // Stopping by touch is reported at once and must not be reported again when the time for the
    // rest of the flick has passed.
    EXPECT_EQ(delegate->decelerationEnds, 1);
    host.tap({ 100, 100 });
    EXPECT_EQ(content->began, moving + 1) << "at rest, touches reach the content again";
}

TEST_F(ScrollViews, ContentTouchesAskTouchesShouldBegin)
{
    auto refusing = std::make_shared<RefusingScrollView>();
    auto content = std::make_shared<TouchCounter>();
    refusing->addSubview(content);
    refusing->setContentSize({ 400, 400 });
    // It is added after the fixture's own scroll view and covers the same place, so it lies in
    // front and gets the touches.
    window->addSubview(refusing);
    host.tap({ 100, 100 });
    EXPECT_EQ(refusing->askedFor, content);
    EXPECT_TRUE(refusing->askedWithTouches);
    EXPECT_EQ(content->began, 0);
    // Refusing the content's touch must not stop the scroll view from following the finger itself.
    host.drag({ 150, 150 }, { 100, 100 }, 10, 1.0);
    EXPECT_GT(refusing->contentOffset().x, 0) << "a refused touch still scrolls";
}

namespace {

// Counts its layout passes; optionally snaps its offset back to a fixed
// point from layoutSubviews, as a view that pins its content does.
class LayoutCountingScrollView : public ScrollView {
public:
    LayoutCountingScrollView() : ScrollView(gfx::Rect { 0, 0, 200, 200 }) { }
    void layoutSubviews() override
    {
        ScrollView::layoutSubviews();
        // The pass is counted before the snap, so a further pass asked for by the new offset is
        // counted separately.
        ++layouts;
        // Moving the offset here asks for another pass. This ends because the next one sets an
        // offset the view already has, which counts as no move.
        if (snapTo)
            setContentOffset(*snapTo);
    }
    int layouts { 0 };
    std::optional<gfx::Point> snapTo;
};

class ScrollViewLayout : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        scroll = std::make_shared<LayoutCountingScrollView>();
        zoomer = std::make_shared<Zoomer>();
        zoomer->content = View::create({ 0, 0, 400, 400 });
        scroll->addSubview(zoomer->content);
        scroll->setContentSize({ 400, 400 });
        scroll->setDelegate(zoomer);
        scroll->setShowsHorizontalScrollIndicator(false);
        scroll->setShowsVerticalScrollIndicator(false);
        window->addSubview(scroll);
        // The passes that building the tree caused are dropped, so each test starts from a
        // laid-out view and a count of zero.
        settle();
    }
    // Lays the window out and forgets the passes so far.
    void settle()
    {
        // Layout has to run before the count is cleared, otherwise the pending pass would be
        // counted in the test.
        window->layoutIfNeeded();
        scroll->layouts = 0;
    }
    std::shared_ptr<LayoutCountingScrollView> scroll;
    std::shared_ptr<Zoomer> zoomer;
};

}

TEST_F(ScrollViewLayout, AMovedOffsetLaysTheScrollViewOutOnceAndTheSameOffsetDoesNot)
{
    scroll->setContentOffset({ 0, 0 });
    EXPECT_FALSE(scroll->needsLayout()) << "setting the offset it has is no move";
    // Each offset differs from the one before: first only x moves, then only y, then both return
    // to the start. The second call with the same offset must add no pass.
    for (gfx::Point offset : { gfx::Point { 40, 0 }, gfx::Point { 40, 60 }, gfx::Point { 0, 0 } }) {
        scroll->setContentOffset(offset);
        scroll->setContentOffset(offset);
        EXPECT_TRUE(scroll->needsLayout()) << offset.x << "," << offset.y;
        window->layoutIfNeeded();
        EXPECT_EQ(scroll->layouts, 1);
        scroll->layouts = 0;
    }
}

TEST_F(ScrollViewLayout, DraggingAndAnimatedScrollsLayTheScrollViewOut)
{
    host.drag({ 150, 150 }, { 100, 100 }, 10, 1.0);
    window->layoutIfNeeded();
    EXPECT_GT(scroll->layouts, 0) << "a drag";
    settle();
    // The `true` asks for an animation, so the offset travels while the clock advances rather than
    // jumping at once.
    scroll->setContentOffset({ 100, 100 }, true);
    host.advance(1);
    window->layoutIfNeeded();
    EXPECT_GT(scroll->layouts, 0) << "an animated scroll";
}

TEST_F(ScrollViewLayout, ALayoutThatSetsTheOffsetItselfSettles)
{
    scroll->snapTo = gfx::Point { 0, 100 };
    scroll->setContentOffset({ 30, 30 });
    window->layoutIfNeeded();
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 100 }));
    // The snap moved the offset once, so one more pass; then it holds.
    window->layoutIfNeeded();
    window->layoutIfNeeded();
    // The first pass sees (30, 30) and snaps to (0, 100). The second sets the same point again and
    // changes nothing, so the third call finds nothing to do.
    EXPECT_EQ(scroll->layouts, 2);
    EXPECT_FALSE(scroll->needsLayout());
}

TEST_F(ScrollViewLayout, PinchingLaysOutAtMostOncePerFrame)
{
    scroll->setMaximumZoomScale(4);
    host.touchesDown({ { 1, { 80, 100 } }, { 2, { 120, 100 } } });
    int frames = 0;
    for (int step = 1; step <= 10; ++step, ++frames) {
        // The fingers go from 40 to 120 points apart, three times as far, which stays under the
        // limit of 4, so the scale keeps changing to the end.
        host.touchesMove({ { 1, { 80.0 - step * 4, 100 } }, { 2, { 120.0 + step * 4, 100 } } });
        // A second event in the same frame shifts both fingers by one point. The two must share a
        // pass, or the layouts would outnumber the frames.
        host.touchesMove({ { 1, { 80.0 - step * 4, 101 } }, { 2, { 120.0 + step * 4, 101 } } });
        window->layoutIfNeeded();
    }
    host.touchesUp({ { 1, { 40, 101 } }, { 2, { 160, 101 } } });
    ASSERT_GT(scroll->zoomScale(), 1.5);
    EXPECT_GT(scroll->layouts, 0);
    EXPECT_LE(scroll->layouts, frames);
    settle();
    auto before = scroll->contentOffset();
    // After `settle` nothing is pending, so a request for layout seen here could come only from
    // setting the scale it already has.
    scroll->setZoomScale(scroll->zoomScale());
    EXPECT_EQ(before, scroll->contentOffset());
    EXPECT_FALSE(scroll->needsLayout()) << "the same scale moves nothing";
}

TEST_F(ScrollViewLayout, ANegativeInsetBringsARestingOffsetToTheStartAtTheNextLayout)
{
    // Set one after another, the insets count only as the last one.
    scroll->setContentInset({ -48, 0, 0, 0 });
    scroll->setContentInset({ 0, 0, 40, 0 });
    window->layoutIfNeeded();
    // Had the first inset been applied at once, the offset would now be 48 down and stay there, as
    // the range allows it. Zero shows that only the last inset counted.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 0, 0 }));
    scroll->setContentInset({ -48, -10, 0, 0 });
    window->layoutIfNeeded();
    // The start of the range is the inset with its sign turned: -10 at the left and -48 at the top
    // make (10, 48), and the offset resting at zero lay before it.
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 10, 48 }));
    // An offset within the range stays where it is.
    scroll->setContentOffset({ 100, 120 });
    // The range now starts at (-20, -20), and (100, 120) lies inside it, so there is nothing to
    // bring back.
    scroll->setContentInset({ 20, 20, 0, 0 });
    window->layoutIfNeeded();
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { 100, 120 }));
}

TEST_F(ScrollViewLayout, AnOffsetItsOwnerSetBeforeTheStartStaysThroughLayouts)
{
    // The card editor moves its card past the scroll view's edges so.
    scroll->setContentOffset({ -40, -30 });
    // With no inset the start is (0, 0), and this offset lies before it. A plain layout must leave
    // it alone; in the test above it was a change of inset that moved the offset.
    window->layoutIfNeeded();
    EXPECT_EQ(scroll->contentOffset(), (gfx::Point { -40, -30 }));
}
