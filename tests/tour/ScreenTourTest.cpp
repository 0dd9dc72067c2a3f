// Every screen of the app as a user reaches it, on the default phone and on a
// tablet: the program's own start-up, then taps, drags and typing only, with
// the virtual clock. Each stop keeps a screenshot, joins the tour's index
// sheet, and is checked for views outside the window and cut-off text.
#include "tests/tour/TourFixture.h"

#include "app/AppSettingsViewController.h"
#include "editor/QVDrawingViewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/sys/StoreReviewController.h"
#include "templates/AlertView.h"
#include "tests/support/TestEnvironment.h"

using namespace ornivel;

namespace {

class ScreenTour : public TourFixture { };

TEST_P(ScreenTour, EveryScreenShowsWholeInsideTheWindow)
{
    launch();
    ASSERT_TRUE(home);
    host.advance(5); // the intro
    stop("gallery", "Gallery, first start");

    // Settings, its credits alert, and back.
    tap(home->settingsButton);
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
    ASSERT_TRUE(navigation);
    auto settings = std::dynamic_pointer_cast<AppSettingsViewController>(navigation->topViewController());
    ASSERT_TRUE(settings);
    stop("settings", "Settings");
    tap(findCell(settings->tableView(), "Credits"), 0.8);
    auto credits = std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    ASSERT_TRUE(credits);
    stop("settings-credits", "Settings: Credits alert");
    tap(findButton(credits->view(), "Close"));
    tap(findButton(navigation->navigationBar(), "Back"));
    ASSERT_EQ(navigation->topViewController(), home);

    // The web page, from a file on this machine.
    tap(home->webPageButton(), 0.5);
    waitForWebPage();
    stop("web-page", "Web page (local file)");
    tap(home->webbackButton, 0.8);

    // The card form, then the Digital Card pop-up of its contact and the save toast.
    fillCardForm();
    stop("card-form", "Card form, filled");
    // The room the keyboard lift frees at the bottom shows the screen's own
    // colour, not a blank band.
    if (auto colour = home->view()->backgroundColor()) {
        auto screen = host.renderScreen(1);
        EXPECT_EQ(screen.pixelARGB(screen.pixelWidth() / 2, screen.pixelHeight() - 2), colour->premultipliedARGB32())
            << "a blank band under the typed-into form";
    }
    tap(home->qrButtonHome, 1);
    auto& popUp = AlertView::shared();
    stop("digital-card", "Digital Card pop-up");
    tap(popUp.saveBtn.lock(), 0.8);
    stop("digital-card-saved", "Digital Card: saved toast");
    tap(popUp.doneBtn.lock(), 1);
    host.advance(1);
    if (auto prompt = sys::StoreReviewController::shared().prompt()) {
        stop("rating-prompt", "Rating prompt");
        tap(findButton(prompt->view(), "Not Now"));
    }
    host.advance(3);

    tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
    stop("template-picker", "Template picker (US)");
    tap(home->wizard().templatePicker.sizeSwitch, 1);
    stop("template-picker-eu", "Template picker (EU)");

    bool opened = openFirstLayout();
    ASSERT_TRUE(opened);
    stop("mockup", "Mockup of both sides");

    tourEditor();
    stop("mockup-edited", "Mockup after the editor saved");

    // The final screen and the screens its export buttons open.
    tap(home->wizard().mockup.mockupNextBTN, 2);
    stop("final", "Final screen");
    sys::PrintInteractionController::shared().setDestination(
        std::make_shared<sys::PdfFileDestination>(testsupport::homeDirectory() / "tour-print.pdf"));
    tap(home->wizard().finalScreen.download1BTN, 1.5);
    stop("print", "Print panel");
    closeWhatIsShown();
    tap(home->wizard().finalScreen.download2BTN, 1.5);
    stop("mail", "Mail composer");
    closeWhatIsShown();
    tap(home->wizard().finalScreen.download3BTN, 2);
    if (auto prompt = sys::StoreReviewController::shared().prompt()) {
        tap(findButton(prompt->view(), "Not Now"));
    }
    stop("share", "Share sheet (PNG export)");
    closeWhatIsShown();

    // Saved for later: the gallery with the card, opened again, and its delete bubble.
    tap(home->wizard().finalScreen.finalSaveBTN, 3);
    host.advance(3);
    stop("gallery-card", "Gallery with the saved card");
    if (auto prompt = sys::StoreReviewController::shared().prompt())
        tap(findButton(prompt->view(), "Not Now"));
    auto card = home->carouselView->cellForItem({ 0, 0 });
    ASSERT_TRUE(card);
    auto onCard = touchablePoint(card);
    ASSERT_TRUE(onCard) << "no touch reaches the saved card";
    EXPECT_EQ(*onCard, card->convertPoint(card->bounds().center(), nullptr)) << "the card's middle is covered";
    host.touchDown(1, *onCard);
    host.advance(0.8);
    host.touchUp(1, *onCard);
    host.advance(1.5);
    stop("gallery-delete", "Gallery: delete bubble");
    tap(home->deleteNOButton, 1);
    host.tap(*onCard);
    host.advance(0.6);
    advanceUntil([&] { return window->isUserInteractionEnabled() && !home->wizard().mockup.mockupView->isHidden(); }, 20);
    host.advance(2);
    stop("card-reopened", "Card reopened from the gallery");

    finish();
}

INSTANTIATE_TEST_SUITE_P(Profiles, ScreenTour, ::testing::Values("iphone-xr", "ipad-pro-11"),
    [](const auto& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "Phone" : "Tablet"); });

}
