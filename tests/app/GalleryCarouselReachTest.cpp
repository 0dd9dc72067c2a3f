// Once the home intro has faded the card form in, every saved card of the
// carousel still takes a finger: swiped to the middle and tapped, it opens.
#include "GalleryFixture.h"

#include "editor/QVDrawingViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesktopGestures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchablePoint.h"

#include <cmath>
#include <functional>

using namespace ornivel;

namespace {

// The parameter is the name of a device profile. Each test in this suite runs once for every
// profile listed at the end of the file, so positions are measured from the views and not written
// as fixed numbers.
class GalleryCarouselReach : public GalleryFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The point of the view nearest its centre where a touch lands on it.
    std::optional<gfx::Point> touchablePoint(const std::shared_ptr<ui::View>& view) const
    {
        return testsupport::touchablePoint(*window, view);
    }
    // The gallery on this profile with three saved cards, oldest to newest.
    std::shared_ptr<QVDrawingsViewController> launchWithThreeCards()
    {
        // The profile is chosen before launch so that the gallery is laid out for that screen. The
        // lookup result is dereferenced unchecked, so each parameter must name a known profile.
        ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
        // The larger the number, the older the card: 30 is the oldest and 10 the newest. The
        // carousel lists them newest first, which is the order the tests expect.
        makeProject("oldest", 30, std::nullopt, true);
        makeProject("middle", 20, std::nullopt, true);
        makeProject("newest", 10, std::nullopt, true);
        launch();
        return gallery();
    }
    std::string profileName() const
    {
        // Makes the profile name fit for a picture's file name: "ipad-pro-12.9" becomes
        // "ipad-pro-12-9". The cast to unsigned char is needed because isalnum is undefined for
        // negative values.
        std::string name = GetParam();
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '-';
        return name;
    }
};

TEST_P(GalleryCarouselReach, EverySavedCardOpensOnATapAfterTheIntro)
{
    auto home = launchWithThreeCards();
    ASSERT_TRUE(home);
    host.advance(5); // the intro fades the form in over the carousel's band
    host.writeScreen(testsupport::artifactPath("gallery-reach-" + profileName() + ".png"));
    auto carousel = home->carouselView;
    ASSERT_EQ(home->drawings.size(), 3u);

    // Nothing of the form reaches into the carousel.
    auto band = carousel->frame();
    for (const auto& field : home->wizard().cardInfoFields())
        EXPECT_LE(field->frame().maxY(), band.minY()) << "a field reaches into the carousel";
    for (const auto& plate : home->wizard().cardInfoFieldBackgrounds())
        EXPECT_LE(plate->frame().maxY(), band.minY()) << "a plate reaches into the carousel";
    EXPECT_LE(home->qrButtonHome->frame().maxY(), band.minY());
    EXPECT_LE(band.maxY(), ui::Screen::main().bounds().height());

    auto first = carousel->cellForItem({ 0, 0 });
    auto second = carousel->cellForItem({ 0, 1 });
    ASSERT_TRUE(first && second) << "the next card does not show beside the first";
    // The distance between the centres of two neighbouring cards takes in the gap as well as the
    // width, so a drag of this length moves the carousel by exactly one card on any profile.
    double pitch = second->frame().midX() - first->frame().midX();

    const std::string expected[] = { "newest", "middle", "oldest" };
    for (int item = 0; item < 3; ++item) {
        SCOPED_TRACE(expected[item]);
        // Closing the mockup lists the cards again, back at the newest: one
        // card's pitch to the left a swipe, slowly enough not to fling.
        for (int swipe = 0; swipe < item; ++swipe) {
            auto start = carousel->convertPoint(carousel->bounds().center(), nullptr);
            // For item 2 this runs twice, taking the page from 0 to 1 to 2. The wait after each
            // swipe lets the carousel come to rest before the next one starts.
            host.drag(start, { start.x - pitch, start.y }, 20, 0.8);
            host.advance(1.5);
        }
        ASSERT_EQ(home->currentPage, item);
        auto card = carousel->cellForItem({ 0, item });
        ASSERT_TRUE(card);
        auto point = touchablePoint(card);
        ASSERT_TRUE(point) << "no part of the card takes a touch";
        // The point found is the touchable one nearest the centre, so a height more than half a
        // point off means something lies over the card's middle.
        EXPECT_NEAR(point->y, card->convertPoint(card->bounds().center(), nullptr).y, 0.5)
            << "the card's middle is covered";
        host.tap(*point);
        host.advance(0.6);
        // Waits until the editor exists and the mockup is visible, has finished sliding to the
        // centre, and the window takes touches again. Going on sooner could lose the tap on the
        // back button.
        ASSERT_TRUE(advanceUntil([&] {
            return home->wizard().editScreen && !home->wizard().mockup.mockupView->isHidden()
                && home->wizard().mockup.mockupView->center() == home->view()->bounds().center() && window->isUserInteractionEnabled();
        }, 20)) << "the card's mockup did not come up";
        EXPECT_EQ(home->wizard().editScreen->sideState().drawingID, expected[item]);
        host.advance(2);
        if (item == 0)
            host.writeScreen(testsupport::artifactPath("gallery-reach-" + profileName() + "-opened.png"));

        // Back to the gallery, the card still in the middle.
        auto back = touchablePoint(home->wizard().mockup.mockupBackBTN);
        ASSERT_TRUE(back);
        host.tap(*back);
        host.advance(2);
        // The mockup counts as closed either when hidden or when its centre has moved past the
        // right edge of the home view.
        ASSERT_TRUE(home->wizard().mockup.mockupView->isHidden() || home->wizard().mockup.mockupView->center().x > home->view()->bounds().maxX());
    }
}

TEST_P(GalleryCarouselReach, TheDeletePromptOverTheFormTakesItsTaps)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
    makeProject("card", 10, std::nullopt, true);
    launch();
    auto home = gallery();
    ASSERT_TRUE(home);
    host.advance(5);
    auto card = home->carouselView->cellForItem({ 0, 0 });
    ASSERT_TRUE(card);
    auto point = card->convertPoint(card->bounds().center(), nullptr);
    // The finger rests on the card for 0.8 seconds before lifting, which makes it a long press
    // that raises the delete prompt and not a tap that opens the card.
    host.touchDown(1, point);
    host.advance(0.8);
    host.touchUp(1, point);
    host.advance(1);
    ASSERT_TRUE(home->deleteTriggered);
    EXPECT_EQ(home->qrButtonHome->alpha(), 0) << "the Digital Card button shows through the prompt";
    host.writeScreen(testsupport::artifactPath("gallery-reach-" + profileName() + "-delete.png"));
    for (const auto& button : { home->deleteNOButton, home->deleteYESButton }) {
        auto centre = button->convertPoint(button->bounds().center(), nullptr);
        // The hit may be a view inside the button, such as its title, so descendants are accepted
        // too.
        auto hit = window->hitTest(centre, nullptr);
        EXPECT_TRUE(hit && (hit == button || hit->isDescendant(*button))) << "a prompt button is covered";
    }
    // Answering no must restore the form's button and leave the card in the list, which the checks
    // below confirm.
    auto cancel = home->deleteNOButton;
    host.tap(cancel->convertPoint(cancel->bounds().center(), nullptr));
    host.advance(1);
    EXPECT_FALSE(home->deleteTriggered);
    EXPECT_EQ(home->deleteNOButton->alpha(), 0);
    EXPECT_EQ(home->qrButtonHome->alpha(), 1);
    EXPECT_EQ(home->drawings.size(), 1u);
}

// One notch of the wheel over the carousel brings the next card to the
// middle (or the one before, turned the other way).
TEST_P(GalleryCarouselReach, AWheelNotchMovesTheCarouselByOneCard)
{
    auto home = launchWithThreeCards();
    ASSERT_TRUE(home);
    host.advance(5);
    auto carousel = home->carouselView;
    auto middleOf = [&] { return carousel->convertPoint(carousel->bounds().center(), nullptr); };
    auto cardInTheMiddle = [&] {
        // The page is read on each call, so the check follows the carousel as it moves. It accepts
        // a card whose centre is less than one point from the carousel's centre.
        auto card = carousel->cellForItem({ 0, static_cast<int>(home->currentPage) });
        return card && std::abs(card->convertPoint(card->bounds().center(), nullptr).x - middleOf().x) < 1;
    };
    ASSERT_EQ(home->currentPage, 0);
    ui::DesktopGestures gestures(host.touchInput());
    // Starting at page 0, the targets 1 and 2 each lie ahead and give a turn of -1. The last
    // target, 1, lies behind page 2 and gives +1, so both directions are covered.
    for (int item : { 1, 2, 1 }) {
        gestures.wheel(middleOf(), 0, item > home->currentPage ? -1 : 1, false);
        host.advance(1.5);
        EXPECT_EQ(home->currentPage, item);
        EXPECT_TRUE(cardInTheMiddle()) << "the card rests off the middle";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, GalleryCarouselReach,
    ::testing::Values("iphone-se", "iphone-8", "iphone-8-plus", "iphone-x", "iphone-xr", "iphone-xs-max", "ipad", "ipad-air",
        "ipad-pro-11", "ipad-pro-12.9"),
    [](const auto& info) {
        // Google Test allows only letters, digits and underscores in these names, so
        // "ipad-pro-12.9" becomes "ipad_pro_12_9". The names must also stay distinct after the
        // replacement, which matters when adding a profile.
        std::string name = info.param;
        for (auto& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

}
