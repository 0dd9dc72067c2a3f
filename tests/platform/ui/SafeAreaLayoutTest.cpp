// Tests that a view whose safe-area insets change is told and laid out again, and only then.
#include "UiFixture.h"

#include "platform/ui/DeviceProfile.h"

#include <string>
#include <vector>

using namespace ui;

namespace {

// Records the insets it is laid out with and how often it is told they changed.
class InsetWatchingView : public View {
public:
    static std::shared_ptr<InsetWatchingView> create(gfx::Rect frame)
    {
        // The constructor is protected, so `std::make_shared` could not call it; a static member
        // can.
        return std::shared_ptr<InsetWatchingView>(new InsetWatchingView(frame));
    }
    // One entry is added per layout pass, so the size counts the passes and the last entry holds
    // the insets of the newest.
    std::vector<gfx::EdgeInsets> laidOutWith;
    int changes { 0 };

    // Drops what setting up the tree recorded, so a test counts only what its next step causes.
    void forget()
    {
        laidOutWith.clear();
        changes = 0;
    }
    // The insets are read during the pass itself, so a layout that ran before they were updated
    // would record the old ones and fail the test.
    void layoutSubviews() override { laidOutWith.push_back(safeAreaInsets()); }
    void safeAreaInsetsDidChange() override { ++changes; }

protected:
    explicit InsetWatchingView(gfx::Rect frame) : View(frame) { }
};

std::string describe(const gfx::EdgeInsets& insets)
{
    // The order is top, left, bottom, right, as in the tables below: { 0, 0, 34, 0 } is 34 points
    // at the bottom.
    return "{" + std::to_string(insets.top) + ", " + std::to_string(insets.left) + ", "
        + std::to_string(insets.bottom) + ", " + std::to_string(insets.right) + "}";
}

// A window the size of a notched phone's screen (414 × 896): a 44-point band
// at the top, a 34-point home-indicator band at the bottom.
class SafeAreaLayout : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The profile decides the screen's bounds, so it is set before the window takes its size
        // from them.
        Screen::main().useProfile(*DeviceProfile::named("iphone-xr"));
        window->setFrame(Screen::main().bounds());
        // Work left over from the resize is finished here, so it cannot be counted in a test.
        host.runUntilIdle();
    }
};

// The ways a view can come to a new place: by its own frame, by its container's frame, or by its
// container's centre. The last two leave the view's own frame untouched.
enum class Mover { TheView, ItsContainer, ItsCentre };

struct Move {
    const char* what;
    Mover mover;
    // `from` places the container, with the view filling it. `to` is the new frame of whichever of
    // the two moves, in window coordinates.
    gfx::Rect from;
    gfx::Rect to;
    gfx::EdgeInsets expected;
    // True when `expected` differs from the insets the view had at `from`, not merely when the
    // view moved.
    bool laidOutAgain;
};

// An inset is how far a view reaches into a band. The bottom band starts at 896 - 34 = 862, so a
// view from 782 to 882 gets 20 at the bottom. The top band ends at 44, so a view starting at 20
// gets 24 at the top.
const Move kMoves[] = {
    { "slides up from below the screen into the home-indicator band", Mover::TheView, { 0, 896, 414, 100 },
        { 0, 796, 414, 100 }, { 0, 0, 34, 0 }, true },
    { "its container slides up into the band", Mover::ItsContainer, { 0, 896, 414, 100 }, { 0, 796, 414, 100 },
        { 0, 0, 34, 0 }, true },
    { "is centred into the band", Mover::ItsCentre, { 0, 500, 414, 100 }, { 0, 782, 414, 100 }, { 0, 0, 20, 0 },
        true },
    { "leaves the band for the middle", Mover::TheView, { 0, 796, 414, 100 }, { 0, 400, 414, 100 }, {}, true },
    { "moves under the status bar", Mover::ItsContainer, { 0, 200, 414, 100 }, { 0, 20, 414, 100 },
        { 24, 0, 0, 0 }, true },
    { "moves within the middle", Mover::TheView, { 0, 300, 414, 100 }, { 0, 400, 414, 100 }, {}, false },
    { "its container moves within the middle", Mover::ItsContainer, { 0, 300, 414, 100 }, { 0, 420, 414, 100 }, {},
        false },
};

}

TEST_F(SafeAreaLayout, AViewThatMovesIsLaidOutAgainExactlyWhenItsInsetsChange)
{
    for (auto& move : kMoves) {
        SCOPED_TRACE(move.what);
        // The watched view fills its container, which only moves.
        auto container = View::create(move.from);
        auto view = InsetWatchingView::create({ { 0, 0 }, move.from.size });
        container->addSubview(view);
        window->addSubview(container);
        host.runUntilIdle();
        view->forget();

        switch (move.mover) {
        case Mover::TheView:
            // The container grows to fill the window, so `move.to` means the same in both. For a
            // moment the view lies at y 0, under the top band; neither a layout nor a notice may
            // come from that passing place, since the changes are judged when the loop goes idle.
            container->setFrame({ { 0, 0 }, window->bounds().size });
            view->setFrame(move.to);
            break;
        case Mover::ItsContainer:
            container->setFrame(move.to);
            break;
        case Mover::ItsCentre:
            // Only the centre is set and the size stays. For a `to` of { 0, 782, 414, 100 } the
            // centre is (207, 832), which puts the top edge back at 782.
            container->setCenter(move.to.center());
            break;
        }
        host.runUntilIdle();

        EXPECT_EQ(view->safeAreaInsets(), move.expected) << describe(view->safeAreaInsets());
        // A change must bring exactly one pass and one notice, and the pass must already see the
        // new insets. Without a change, both counts stay at zero even though the view moved.
        if (move.laidOutAgain) {
            ASSERT_EQ(view->laidOutWith.size(), 1U) << "one layout with the new insets";
            EXPECT_EQ(view->laidOutWith.front(), move.expected) << describe(view->laidOutWith.front());
            EXPECT_EQ(view->changes, 1);
        } else {
            EXPECT_TRUE(view->laidOutWith.empty()) << "no layout when the insets stay";
            EXPECT_EQ(view->changes, 0);
        }
        // Each row starts from a window without the previous row's container.
        container->removeFromSuperview();
    }
}

TEST_F(SafeAreaLayout, ATurnedWindowLaysOutAgainTheDescendantsWhoseInsetsChangedAndNoOthers)
{
    // A pad keeps its bands when turned; what lay clear of the bottom one in
    // the tall window lies in it in the wide one.
    Screen::main().useProfile(*DeviceProfile::named("ipad-air"));
    // This replaces the phone-sized window the fixture set up, and must follow the change of
    // profile.
    window->setFrame(Screen::main().bounds());
    auto content = View::create(window->bounds());
    // The content stretches with the window, while the rows are given no mask: the insets expected
    // below are reckoned from their frames staying as they are.
    content->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    window->addSubview(content);
    auto lowRow = InsetWatchingView::create({ 0, 760, 200, 50 });
    auto topRow = InsetWatchingView::create({ 0, 0, 200, 50 });
    content->addSubview(lowRow);
    content->addSubview(topRow);
    host.runUntilIdle();
    // Both starting points matter. The low row must begin clear of the band and the top row inside
    // its own, or the turn would prove nothing.
    ASSERT_EQ(lowRow->safeAreaInsets(), gfx::EdgeInsets {});
    ASSERT_EQ(topRow->safeAreaInsets(), (gfx::EdgeInsets { 24, 0, 0, 0 }));
    lowRow->forget();
    topRow->forget();

    host.resizeWindow(1180, 820);
    ASSERT_EQ(window->bounds().size, (gfx::Size { 1180, 820 }));

    ASSERT_EQ(lowRow->laidOutWith.size(), 1U) << "the row the band now reaches is laid out again";
    // The row spans 760 to 810 and the wide window is 820 high. An inset of 10 puts the start of
    // the band at 800, so the band is 20 points high.
    EXPECT_EQ(lowRow->laidOutWith.front(), (gfx::EdgeInsets { 0, 0, 10, 0 })) << describe(lowRow->laidOutWith.front());
    EXPECT_EQ(lowRow->changes, 1);
    // The row's parent did change size, but that alone must not lay out a child whose insets and
    // size stayed the same.
    EXPECT_TRUE(topRow->laidOutWith.empty()) << "the top row keeps its insets and its layout";
    EXPECT_EQ(topRow->changes, 0);

    host.resizeWindow(820, 1180);
    // Nothing was forgotten since the first turn, so the count is 2 in total and the newest pass
    // is at the back.
    ASSERT_EQ(lowRow->laidOutWith.size(), 2U) << "turned back, the row leaves the band";
    EXPECT_EQ(lowRow->laidOutWith.back(), gfx::EdgeInsets {});
    EXPECT_TRUE(topRow->laidOutWith.empty());
}

TEST_F(SafeAreaLayout, FramesDrawnOverAStillTreeLayNothingOutAgain)
{
    auto view = InsetWatchingView::create({ 0, 796, 414, 100 });
    window->addSubview(view);
    host.runUntilIdle();
    // Coming into the window costs one pass, which already has the full 34 points: the view covers
    // 796 to 896.
    ASSERT_EQ(view->laidOutWith.size(), 1U);
    EXPECT_EQ(view->laidOutWith.front(), (gfx::EdgeInsets { 0, 0, 34, 0 }));
    EXPECT_EQ(view->changes, 1) << "told once when it came into the band with the window";
    view->forget();

    host.setDrawsWindowFrames(true);
    for (int frame = 0; frame < 3; ++frame) {
        // The colour goes black, white, black, so each round has something new to draw while no
        // frame or inset changes.
        window->setBackgroundColor(frame % 2 ? gfx::Color::white() : gfx::Color::black());
        host.runUntilIdle();
    }
    EXPECT_TRUE(view->laidOutWith.empty());
    EXPECT_EQ(view->changes, 0);
}
