// Tests of opening a card from the carousel or a layout from the picker, once, half a second after the tap.
#include "GalleryFixture.h"

#include "platform/base/Log.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/Button.h"

#include <algorithm>

using namespace ornivel;

namespace {

// Stands in for the wizard's side of the gallery's hand-offs and records
// them, so the gallery's own side of an opening can be watched.
class RecordingHandOffs : public GalleryHandOffs {
public:
    // Notes the page that was current when the gallery handed over, then puts a new editor in
    // place as the gallery expects. With failOpening set, editScreen is left alone, which is how a
    // test plays an editor that didn't open.
    void openEditor() override
    {
        auto gallery = home.lock();
        openedPages.push_back(gallery->currentPage);
        if (!failOpening)
            gallery->wizard().editScreen = QVDrawingViewController::create();
    }
    void showLoading() override { ++loadingShown; }
    void hideLoading() override { ++loadingHidden; }
    // Calls back into the gallery so that its delete prompt really appears; the tests that cancel
    // it need its button on screen.
    void promptDelete() override
    {
        ++promptShown;
        if (auto gallery = home.lock())
            gallery->intro().showDeleteButton();
    }
    void openLayout(ui::IndexPath path) override { openedLayouts.push_back(path.item); }

    // Weak, so the recorder doesn't keep the controller alive; the fixture holds both.
    std::weak_ptr<QVDrawingsViewController> home;
    std::vector<int64_t> openedPages;
    std::vector<int> openedLayouts;
    bool failOpening { false };
    int loadingShown { 0 };
    int loadingHidden { 0 };
    int promptShown { 0 };
};

}

class GalleryOpening : public GalleryFixture {
protected:
    // Call this after writing the projects, since launching lists them. The recorder is set before
    // the launch, so no hand-off is made without it. The controller sits in a navigation
    // controller, which gallery() unwraps to the same object as home.
    void launchRecording()
    {
        home = QVDrawingsViewController::create();
        recorder = std::make_shared<RecordingHandOffs>();
        recorder->home = home;
        home->setHandOffs(recorder);
        auto navigation = ui::NavigationController::create(home);
        navigation->setNavigationBarHidden(true, false);
        launch(navigation);
    }
    // A long press on the card beside the middle one, inside the window
    // half of it.
    void pressNeighbourCard()
    {
        auto neighbour = carouselCardCenter(1);
        // Ends only this helper when the neighbour has no cell, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_GE(neighbour.x, 0);
        // The card's centre can lie past the right edge, where a touch would miss the window. In a
        // window 375 points wide, a centre at 420 is pressed at 355 instead.
        gfx::Point press { std::min(neighbour.x, window->bounds().width() - 20), neighbour.y };
        host.touchDown(1, press);
        // Held for 0.7 seconds so that it counts as a long press, not a tap.
        host.advance(0.7);
        host.touchUp(1, press);
        host.advance(0.3);
    }
    std::shared_ptr<QVDrawingsViewController> home;
    std::shared_ptr<RecordingHandOffs> recorder;
};

TEST_F(GalleryOpening, ATapOpensTheCardInTheMiddleHalfASecondLater)
{
    makeProject("a", 30);
    makeProject("b", 20);
    makeProject("c", 10);
    launchRecording();
    ASSERT_EQ(home->drawings.size(), 3u);
    host.tap(carouselCardCenter(0));
    EXPECT_EQ(recorder->loadingShown, 1);
    // The two steps bracket the half second: nothing has opened at 0.4, and the card has at 0.4 +
    // 0.2 = 0.6.
    host.advance(0.4);
    EXPECT_TRUE(recorder->openedPages.empty());
    host.advance(0.2);
    ASSERT_EQ(recorder->openedPages.size(), 1u);
    EXPECT_EQ(recorder->openedPages[0], 0);
    EXPECT_TRUE(home->wizard().loadOldProject);
    EXPECT_TRUE(home->wizard().editScreen);
}

TEST_F(GalleryOpening, ASecondTapDuringTheWaitOpensNothingMore)
{
    makeProject("a", 30);
    makeProject("b", 20);
    launchRecording();
    // Taken once, before the first tap, so both taps land on the same spot.
    auto card = carouselCardCenter(0);
    host.tap(card);
    host.advance(0.2);
    host.tap(card);
    // Runs a full second past the second tap, long enough for a second opening to show itself if
    // one had been queued.
    host.advance(1.0);
    EXPECT_EQ(recorder->openedPages.size(), 1u);
}

TEST_F(GalleryOpening, ASecondLayoutChosenDuringTheWaitOpensNothingMore)
{
    launchRecording();
    auto picker = home->wizard().templatePicker.logoCollectionPicker.lock();
    ASSERT_TRUE(picker);
    // Tells the controller of the choice directly, without a tap on the picker, so no project or
    // visible picker cell is needed.
    home->didSelectItem(*picker, { 0, 2 });
    host.advance(0.2);
    home->didSelectItem(*picker, { 0, 5 });
    host.advance(1.0);
    // The first choice stands: layout 5, chosen 0.2 seconds later, neither replaces layout 2 nor
    // waits behind it.
    EXPECT_EQ(recorder->openedLayouts, std::vector<int>({ 2 }));
    // Once that opening has started, a later choice is taken again.
    home->didSelectItem(*picker, { 0, 5 });
    host.advance(1.0);
    EXPECT_EQ(recorder->openedLayouts, std::vector<int>({ 2, 5 }));
}

TEST_F(GalleryOpening, ACardWhosePictureIsGoneOpensFromItsLayers)
{
    auto project = makeProject("noPicture", 10);
    // Only the flat picture goes; the layer list and the layer's attributes stay.
    std::filesystem::remove(project / "Front" / "flat.png");
    launchRecording();
    host.tap(carouselCardCenter(0));
    host.advance(1.0);
    EXPECT_EQ(recorder->openedPages.size(), 1u) << "a card without its picture can't be opened";
}

TEST_F(GalleryOpening, AnEditorThatDoesNotOpenGivesInputBack)
{
    makeProject("a", 10);
    launchRecording();
    recorder->failOpening = true;
    // Has to exist before the tap, so that the message logged during the opening is captured.
    base::LogCapture log;
    host.tap(carouselCardCenter(0));
    host.advance(1.0);
    EXPECT_EQ(recorder->openedPages.size(), 1u);
    EXPECT_TRUE(window->isUserInteractionEnabled());
    EXPECT_EQ(recorder->loadingHidden, 1);
    EXPECT_TRUE(log.contains("Opening failed"));
    // The user sees the reason in an alert above the gallery.
    auto windows = ui::Application::shared().windows();
    // The alert has a window of its own, so any visible window other than the gallery's counts.
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [&](auto& w) { return w != window && !w->isHidden(); }));
}

TEST_F(GalleryOpening, ALongPressOnANeighbourDeletesThatCardAfterThePrompt)
{
    makeProject("older", 30);
    makeProject("newest", 10);
    launchRecording();
    ASSERT_EQ(home->drawings.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(pressNeighbourCard());
    EXPECT_EQ(recorder->promptShown, 1);
    // The press makes the neighbour the current page. Page 1 is "older", as the newest card comes
    // first.
    EXPECT_EQ(home->currentPage, 1);

    // The styled prompt's "Delete" deletes the pressed card, not the middle one.
    home->projects().deleteProjectAction();
    auto windows = ui::Application::shared().windows();
    std::shared_ptr<ui::Button> deleteButton;
    for (auto& w : windows) {
        // Walks the whole view tree below a window; it is a std::function because the lambda has
        // to call itself.
        std::function<void(const std::shared_ptr<ui::View>&)> find = [&](const std::shared_ptr<ui::View>& v) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(v); button && button->currentTitle() == std::optional<std::string>("Delete"))
                deleteButton = button;
            for (auto& sub : v->subviews())
                find(sub);
        };
        // The gallery's window is passed over, so a button titled "Delete" there can't be mistaken
        // for the prompt's.
        if (w != window)
            find(w);
    }
    ASSERT_TRUE(deleteButton);
    host.tap(deleteButton->convertPoint(deleteButton->bounds().center(), nullptr));
    host.advance(1.0);
    EXPECT_FALSE(std::filesystem::exists(drawingsFolder() / "older"));
    EXPECT_TRUE(std::filesystem::exists(drawingsFolder() / "newest"));
    ASSERT_EQ(home->drawings.size(), 1u);
    // Page 1 no longer exists with one card left, so the current page has to fall back to 0.
    EXPECT_EQ(home->currentPage, 0);
}

// How the delete prompt, shown for a pressed neighbour, goes without a deletion.
enum class PromptLeft { ByCancel, ByTouchingTheScreen, ByTappingTheMiddleCard };

class GalleryOpeningAfterAPress : public GalleryOpening, public ::testing::WithParamInterface<PromptLeft> {};

// The press has made page 1 current, and the prompt is then left in one of three ways. Whichever
// it is, a tap on the middle card has to open page 0 and delete nothing.
TEST_P(GalleryOpeningAfterAPress, ATapOnTheMiddleCardOpensItNotThePressedNeighbour)
{
    makeProject("oldest", 30);
    makeProject("older", 20);
    makeProject("newest", 10);
    launchRecording();
    ASSERT_EQ(home->drawings.size(), 3u);
    ASSERT_NO_FATAL_FAILURE(pressNeighbourCard());
    ASSERT_EQ(recorder->promptShown, 1);

    if (GetParam() == PromptLeft::ByCancel) {
        auto cancel = home->deleteNOButton;
        ASSERT_TRUE(cancel);
        host.tap(cancel->convertPoint(cancel->bounds().center(), nullptr));
        host.advance(0.3);
    }
    if (GetParam() == PromptLeft::ByTouchingTheScreen) {
        // A place on the screen's own background, beside every control.
        std::optional<gfx::Point> background;
        // Tries points 10 apart, row by row from (5, 5), and stops at the first where the hit view
        // is the gallery's root view itself and not a control on it.
        for (double y = 5; y < window->bounds().height() && !background; y += 10)
            for (double x = 5; x < window->bounds().width() && !background; x += 10)
                if (window->hitTest({ x, y }, nullptr) == home->view())
                    background = gfx::Point { x, y };
        ASSERT_TRUE(background);
        host.tap(*background);
        host.advance(0.3);
    }
    // For ByTappingTheMiddleCard neither branch above ran, so this single tap has to both dismiss
    // the prompt and open the card.
    host.tap(carouselCardCenter(0));
    host.advance(1.0);
    EXPECT_EQ(recorder->openedPages, std::vector<int64_t>({ 0 }));
    EXPECT_FALSE(home->deleteTriggered) << "the prompt for the pressed card still shows";
    EXPECT_TRUE(std::filesystem::exists(drawingsFolder() / "older"));
}

// The generator names each case after the way the prompt is left, so a failure reads as
// ".../Cancel" and not as an index. The default branch serves the third value and gives every path
// a return.
INSTANTIATE_TEST_SUITE_P(Table, GalleryOpeningAfterAPress,
    ::testing::Values(PromptLeft::ByCancel, PromptLeft::ByTouchingTheScreen, PromptLeft::ByTappingTheMiddleCard),
    [](const ::testing::TestParamInfo<PromptLeft>& info) {
        switch (info.param) {
        case PromptLeft::ByCancel:
            return "Cancel";
        case PromptLeft::ByTouchingTheScreen:
            return "TouchOnTheScreen";
        default:
            return "TapOnTheMiddleCard";
        }
    });

TEST_F(GalleryOpening, DeletingWithAPageOutOfRangeRemovesNothing)
{
    makeProject("only", 10);
    launchRecording();
    // With one card only page 0 is valid. The deletion is called directly, without the prompt, so
    // its own range check is what keeps the card.
    home->currentPage = 3;
    home->projects().deleteEmoji();
    EXPECT_TRUE(std::filesystem::exists(drawingsFolder() / "only"));
}
