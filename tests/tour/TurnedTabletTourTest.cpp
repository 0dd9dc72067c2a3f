// The screens of a tablet whose window was made wider than tall, as a person
// drags its edges on the desktop: the gallery and card form, the picker, the
// mockup, every panel of the editor, the final screen and its exports. Each
// stop is checked as the upright tour checks it (nothing outside the window,
// no text cut, no control over another or over the card), and the window is
// turned back and forth on the way.
#include "tests/tour/TourFixture.h"

#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "tests/support/TestEnvironment.h"

using namespace ornivel;

namespace {

class TurnedTabletTour : public TourFixture {
protected:
    TurnedTabletTour() { turned = true; }
    void expectWide()
    {
        auto bounds = home->view()->bounds();
        EXPECT_GT(bounds.width(), bounds.height()) << "the window did not turn";
    }
};

TEST_P(TurnedTabletTour, EveryScreenShowsWholeInsideTheTurnedWindow)
{
    launch();
    ASSERT_TRUE(home);
    host.advance(5); // the intro
    turnWindow(true);
    expectWide();
    stop("gallery", "Gallery, turned");

    fillCardForm();
    stop("card-form", "Card form, filled");
    tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
    stop("template-picker", "Template picker");
    // Upright and back again on the picker.
    turnWindow(false);
    turnWindow(true);
    stop("template-picker-turned-back", "Template picker, turned upright and back");

    bool opened = openFirstLayout();
    ASSERT_TRUE(opened);
    stop("mockup", "Mockup of both sides");

    tourEditor();
    stop("mockup-edited", "Mockup after the editor saved");

    auto next = home->wizard().mockup.mockupNextBTN;
    ASSERT_TRUE(next);
    ASSERT_TRUE(touchablePoint(next)) << "no touch reaches the mockup's Next";
    tap(next, 2);
    stop("final", "Final screen");
    sys::PrintInteractionController::shared().setDestination(
        std::make_shared<sys::PdfFileDestination>(testsupport::homeDirectory() / "turned-tour-print.pdf"));
    for (const auto& button : { home->wizard().finalScreen.download1BTN, home->wizard().finalScreen.download2BTN,
             home->wizard().finalScreen.download3BTN })
        EXPECT_TRUE(button && touchablePoint(button)) << "an export button is out of reach";
    tap(home->wizard().finalScreen.download1BTN, 1.5);
    stop("print", "Print panel");
    closeWhatIsShown();
    turnWindow(false);
    turnWindow(true);
    stop("final-turned-back", "Final screen, turned upright and back");
    // The rating prompt that followed the print panel stands over the
    // screen: the person answers it before tapping PNG.
    if (auto prompt = sys::StoreReviewController::shared().prompt())
        tap(findButton(prompt->view(), "Not Now"));
    tap(home->wizard().finalScreen.download3BTN, 2);
    EXPECT_TRUE(findViewShowing(home->view()->window(), "Save to Folder")) << "PNG did not open the share sheet";
    stop("share", "Share sheet (PNG export)");
    closeWhatIsShown();

    tap(home->wizard().finalScreen.finalSaveBTN, 3);
    host.advance(3);
    if (auto prompt = sys::StoreReviewController::shared().prompt())
        tap(findButton(prompt->view(), "Not Now"));
    stop("gallery-card", "Gallery with the saved card");

    finish();
}

INSTANTIATE_TEST_SUITE_P(Tablets, TurnedTabletTour, ::testing::Values("ipad", "ipad-pro-12.9"), [](const auto& info) {
    std::string name = info.param;
    for (auto& c : name)
        if (c == '-' || c == '.')
            c = '_';
    return name;
});

}
