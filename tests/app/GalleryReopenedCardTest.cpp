// A saved card opened again from the gallery: the mockup it returns to after
// saving still takes taps.
#include "GalleryFixture.h"
#include "editor/EditorPanels.h"

#include "components/LAAnimatedLabel.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/Button.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <functional>

using namespace ornivel;

namespace {

// Checks touches through the window's own hit testing rather than by calling the button, so a view
// left lying over the target makes the test fail.
class GalleryReopenedCard : public GalleryFixture {
protected:
    // Gives the centre in window coordinates, the space that both hitTest and host.tap are given
    // here.
    gfx::Point centerOf(const std::shared_ptr<ui::View>& view) const
    {
        return view->convertPoint(view->bounds().center(), window.get());
    }
    // Whether a touch at the view's centre lands on it or inside it.
    bool takesTouchAtCenter(const std::shared_ptr<ui::View>& view) const
    {
        // A hit may land on a child of the view, such as a label inside a button, so the walk
        // climbs the superviews until it meets the view or runs out. A touch that hits nothing
        // gives false.
        for (auto hit = window->hitTest(centerOf(view), nullptr); hit; hit = hit->superview())
            if (hit == view)
                return true;
        return false;
    }
};

}

TEST_F(GalleryReopenedCard, TheMockupBackButtonTakesATapAfterSaving)
{
    makeProject("card", 10, std::nullopt, true);
    launch();
    auto home = gallery();
    ASSERT_TRUE(home);
    host.advance(4);
    auto card = home->carouselView->cellForItem({ 0, 0 });
    ASSERT_TRUE(card);
    ASSERT_TRUE(takesTouchAtCenter(card)) << "the card form covers the card";
    host.tap(centerOf(card));
    // The editor is tested first because the mockup is only looked at once it exists. The centres
    // match when the mockup has come to rest, and the window must accept touches again before the
    // taps below can count.
    ASSERT_TRUE(advanceUntil([&] {
        return home->wizard().editScreen && !home->wizard().mockup.mockupView->isHidden() && home->wizard().mockup.mockupView->center() == home->view()->bounds().center()
            && window->isUserInteractionEnabled();
    }, 15));
    host.advance(1);
    EXPECT_TRUE(takesTouchAtCenter(home->wizard().mockup.mockupBackBTN)) << "the mockup's Back button is covered when it opens";

    host.tap(centerOf(home->wizard().mockup.mockupFrontEditBTN));
    host.advance(0.6);
    auto editor = home->wizard().editScreen;
    ASSERT_TRUE(editor);
    // Loaded is not enough: the editor's view must also stand at x 0, or the tap on the save tab
    // would aim at a moving target.
    ASSERT_TRUE(advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10));
    host.advance(1);
    auto save = editor->panels().saveTabButton();
    ASSERT_TRUE(save);
    host.tap(centerOf(save));
    host.advance(5);
    host.writeScreen(testsupport::artifactPath("gallery-reopened-card-saved.png"));
    EXPECT_TRUE(takesTouchAtCenter(home->wizard().mockup.mockupBackBTN)) << "the mockup's Back button is covered after saving";
}

TEST_F(GalleryReopenedCard, TheHomeIntroStaysBeneathAMockupOpenedBeforeItPlays)
{
    makeProject("card", 10, std::nullopt, true);
    launch();
    auto home = gallery();
    ASSERT_TRUE(home);
    // Selects the card straight after launch, without the four seconds the other test lets pass,
    // so the mockup opens ahead of the intro.
    home->didSelectItem(*home->carouselView, { 0, 0 });
    ASSERT_TRUE(advanceUntil([&] {
        return home->wizard().editScreen && !home->wizard().mockup.mockupView->isHidden() && home->wizard().mockup.mockupView->center() == home->view()->bounds().center();
    }, 15));
    host.advance(3);
    const auto& layers = home->view()->subviews();
    // Later subviews are drawn over earlier ones, so a smaller index means further beneath. The
    // cast gives the differently typed views the element type that std::find compares with.
    auto indexOf = [&](const auto& view) { return std::find(layers.begin(), layers.end(), std::static_pointer_cast<ui::View>(view)) - layers.begin(); };
    EXPECT_LT(indexOf(home->bottomText), indexOf(home->wizard().mockup.mockupView));
    EXPECT_LT(indexOf(home->bottomText2), indexOf(home->wizard().mockup.mockupView));
}
