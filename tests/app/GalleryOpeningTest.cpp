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
    void openEditor() override
    {
        auto gallery = home.lock();
        openedPages.push_back(gallery->currentPage);
        if (!failOpening)
            gallery->wizard().editScreen = QVDrawingViewController::create();
    }
    void showLoading() override { ++loadingShown; }
    void hideLoading() override { ++loadingHidden; }
    void promptDelete() override { ++promptShown; }
    void openLayout(ui::IndexPath path) override { openedLayouts.push_back(path.item); }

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
    auto card = carouselCardCenter(0);
    host.tap(card);
    host.advance(0.2);
    host.tap(card);
    host.advance(1.0);
    EXPECT_EQ(recorder->openedPages.size(), 1u);
}

TEST_F(GalleryOpening, ASecondLayoutChosenDuringTheWaitOpensNothingMore)
{
    launchRecording();
    auto picker = home->wizard().templatePicker.logoCollectionPicker.lock();
    ASSERT_TRUE(picker);
    home->didSelectItem(*picker, { 0, 2 });
    host.advance(0.2);
    home->didSelectItem(*picker, { 0, 5 });
    host.advance(1.0);
    EXPECT_EQ(recorder->openedLayouts, std::vector<int>({ 2 }));
    // Once that opening has started, a later choice is taken again.
    home->didSelectItem(*picker, { 0, 5 });
    host.advance(1.0);
    EXPECT_EQ(recorder->openedLayouts, std::vector<int>({ 2, 5 }));
}

TEST_F(GalleryOpening, ACardWhosePictureIsGoneOpensFromItsLayers)
{
    auto project = makeProject("noPicture", 10);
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
    base::LogCapture log;
    host.tap(carouselCardCenter(0));
    host.advance(1.0);
    EXPECT_EQ(recorder->openedPages.size(), 1u);
    EXPECT_TRUE(window->isUserInteractionEnabled());
    EXPECT_EQ(recorder->loadingHidden, 1);
    EXPECT_TRUE(log.contains("Opening failed"));
    // The user sees the reason in an alert above the gallery.
    auto windows = ui::Application::shared().windows();
    EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [&](auto& w) { return w != window && !w->isHidden(); }));
}

TEST_F(GalleryOpening, ALongPressOnANeighbourDeletesThatCardAfterThePrompt)
{
    makeProject("older", 30);
    makeProject("newest", 10);
    launchRecording();
    ASSERT_EQ(home->drawings.size(), 2u);
    auto neighbour = carouselCardCenter(1);
    ASSERT_GE(neighbour.x, 0);
    // A press that stays inside the window half of the neighbour card.
    gfx::Point press { std::min(neighbour.x, window->bounds().width() - 20), neighbour.y };
    host.touchDown(1, press);
    host.advance(0.7);
    host.touchUp(1, press);
    host.advance(0.1);
    EXPECT_EQ(recorder->promptShown, 1);
    EXPECT_EQ(home->currentPage, 1);

    // The styled prompt's "Delete" deletes the pressed card, not the middle one.
    home->projects().deleteProjectAction();
    auto windows = ui::Application::shared().windows();
    std::shared_ptr<ui::Button> deleteButton;
    for (auto& w : windows) {
        std::function<void(const std::shared_ptr<ui::View>&)> find = [&](const std::shared_ptr<ui::View>& v) {
            if (auto button = std::dynamic_pointer_cast<ui::Button>(v); button && button->currentTitle() == std::optional<std::string>("Delete"))
                deleteButton = button;
            for (auto& sub : v->subviews())
                find(sub);
        };
        if (w != window)
            find(w);
    }
    ASSERT_TRUE(deleteButton);
    host.tap(deleteButton->convertPoint(deleteButton->bounds().center(), nullptr));
    host.advance(1.0);
    EXPECT_FALSE(std::filesystem::exists(drawingsFolder() / "older"));
    EXPECT_TRUE(std::filesystem::exists(drawingsFolder() / "newest"));
    ASSERT_EQ(home->drawings.size(), 1u);
    EXPECT_EQ(home->currentPage, 0);
}

TEST_F(GalleryOpening, DeletingWithAPageOutOfRangeRemovesNothing)
{
    makeProject("only", 10);
    launchRecording();
    home->currentPage = 3;
    home->projects().deleteEmoji();
    EXPECT_TRUE(std::filesystem::exists(drawingsFolder() / "only"));
}
