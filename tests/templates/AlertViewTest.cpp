// Tests of the QR pop-up's placement on phones and tablets.
#include "templates/AlertView.h"

#include "components/Toast.h"
#include "components/ToastCenter.h"
#include "platform/kit/QRCodeGenerator.h"
#include "platform/sys/PhotoLibrary.h"
#include "templates/BundleImage.h"
#include "tests/platform/ui/UiFixture.h"
#include "tests/support/TestEnvironment.h"

#include <algorithm>
#include <filesystem>

using namespace ornivel;

namespace {

// Shows an AlertView over the fixture's key window, lets the host run until idle, and then reads
// the pop-up's frames, texts, badge and button colours through its weak view pointers. The Save
// tests call the button's handler and follow the result into the photo library's folder and the
// current toast. Both of those belong to process-wide singletons, so SetUp and TearDown reset them
// to keep one test's toast or permission out of the next. Tests that need a device's size set the
// screen profile first and then replace the fixture's window with a new key window.
class QRResultPopUp : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ToastCenter::shared().resetForTesting();
        sys::PhotoLibrary::shared().setAuthorizationStatusOverride(std::nullopt);
        // With the folder gone, savedPictures() starts from zero, so tests can expect absolute
        // counts such as 1 or 2. A folder that does not exist yet is no error for remove_all.
        std::filesystem::remove_all(sys::PhotoLibrary::defaultFolder());
        code = kit::QRCodeGenerator::generate("BEGIN:VCARD\nVERSION:2.1\nN:Jana Horvat\nEND:VCARD", kit::QRErrorCorrection::M, 10);
    }
    void TearDown() override
    {
        ToastCenter::shared().resetForTesting();
        sys::PhotoLibrary::shared().setAuthorizationStatusOverride(std::nullopt);
        UiFixture::TearDown();
    }

    size_t savedPictures() { return sys::PhotoLibrary::shared().fetchAssets().size(); }
    // Gives nullopt both when no toast is showing and when the toast has no text, so an
    // EXPECT_FALSE on it accepts either.
    std::optional<std::string> toastText()
    {
        auto toast = ToastCenter::shared().currentToast();
        return toast ? toast->text() : std::nullopt;
    }
    // Calls the handler directly, with no touch sent through the window. The pop-up must still
    // hold its save button, since the locked pointer is dereferenced unchecked.
    void tapSave(AlertView& popUp) { popUp.onClickSave(*popUp.saveBtn.lock()); }

    gfx::Image code;
};

}

TEST_F(QRResultPopUp, ShowsOverTheKeyWindowWithTheBoxPlacedForAPhone)
{
    // A window tall enough for the margins (a short one keeps the box taller).
    window->setFrame({ 0, 0, 375, 812 });
    auto popUp = AlertView::create();
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    host.runUntilIdle();
    EXPECT_EQ(popUp->parentView->superview(), window);
    EXPECT_EQ(window->subviews().back(), popUp->parentView);
    // The window is the program's screen: the box keeps its margins inside it.
    auto screen = window->bounds();
    // The size comes from the window: at 375 by 812 the box is 295 by 532 at (40, 140), so it ends
    // at y = 672.
    EXPECT_EQ(popUp->alertView.lock()->frame(), (gfx::Rect { 40, 140, screen.width() - 80, screen.height() - 280 }));
    EXPECT_EQ(popUp->titleLbl.lock()->text(), "QR Digital Card");
    EXPECT_EQ(popUp->messageLbl.lock()->text(), "Scan me!");
    EXPECT_EQ(popUp->qrimage.lock()->image(), code);
    EXPECT_EQ(popUp->doneBtn.lock()->backgroundColor(), gfx::Color::rgb8(87, 159, 43));
    EXPECT_TRUE(popUp->img.lock()->image());
    // The two buttons sit 50 points either side of the box's centre, below it.
    auto done = popUp->doneBtn.lock()->frame(), save = popUp->saveBtn.lock()->frame();
    auto box = popUp->alertView.lock()->frame();
    // With the box centred at x = 187.5, Done is centred at 137.5 and Save at 237.5, both starting
    // at y = 692.
    EXPECT_NEAR(done.midX(), box.midX() - 50, 0.5);
    EXPECT_NEAR(save.midX(), box.midX() + 50, 0.5);
    EXPECT_NEAR(done.minY(), box.maxY() + 20, 0.5);
    EXPECT_NEAR(done.height(), 54, 0.5);
    EXPECT_NEAR(save.width(), done.width(), 0.5);
    host.writeScreen(testsupport::artifactPath("qr-result-popup.png"));
}

// The pop-up is made once for the whole program, but a desktop window can be
// resized at any time: while it shows, and between showings.
TEST_F(QRResultPopUp, OnAPhoneTheBackdropAndTheBoxFollowAResizedWindow)
{
    window->setFrame({ 0, 0, 375, 812 });
    auto popUp = AlertView::create();
    // The margins stay fixed while the box takes up every change of size: a 600 by 700 window
    // gives a box of 520 by 420, a 500 by 1000 one gives 420 by 720.
    auto expectFitted = [&](gfx::Rect bounds, const char* when) {
        EXPECT_EQ(popUp->parentView->frame(), (gfx::Rect { 0, 0, bounds.width(), bounds.height() })) << when;
        EXPECT_EQ(popUp->alertView.lock()->frame(), (gfx::Rect { 40, 140, bounds.width() - 80, bounds.height() - 280 })) << when;
    };
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    host.runUntilIdle();
    expectFitted(window->bounds(), "first showing");

    window->setFrame({ 0, 0, 600, 700 });
    host.runUntilIdle();
    expectFitted(window->bounds(), "window resized while the pop-up shows");

    // The backdrop is out of the window during this resize, so the new size can reach it only once
    // show() puts it back.
    popUp->parentView->removeFromSuperview();
    window->setFrame({ 0, 0, 500, 1000 });
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    host.runUntilIdle();
    expectFitted(window->bounds(), "shown again after the window was resized");
}

// On the smallest phone the box is short: the code shrinks, the title and the
// message keep the height of their letters.
class QRResultPopUpOnAPhone : public QRResultPopUp, public ::testing::WithParamInterface<const char*> { };

TEST_P(QRResultPopUpOnAPhone, TheTextsKeepTheirHeightAndTheCodeLiesBetweenThem)
{
    // The profile goes first because the new window takes its frame from the main screen's bounds.
    // The parameter must name a known profile, as the result is dereferenced at once.
    ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
    window = ui::Window::create(ui::Screen::main().bounds());
    // show() attaches the backdrop to the key window, so the replacement has to become key before
    // the pop-up is shown.
    window->makeKeyAndVisible();
    auto popUp = AlertView::create();
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    host.runUntilIdle();
    // Bounds, not frame: the labels are checked in the box's own coordinates, whereas the buttons
    // further down are checked against its frame.
    auto box = popUp->alertView.lock()->bounds();
    for (const auto& label : { popUp->titleLbl.lock(), popUp->messageLbl.lock() }) {
        EXPECT_GE(label->frame().height(), label->intrinsicContentSize().height - 0.5) << label->text();
        EXPECT_TRUE(box.contains(label->frame())) << label->text();
    }
    auto title = popUp->titleLbl.lock()->frame(), qr = popUp->qrimage.lock()->frame();
    auto scan = popUp->animationimg.lock()->frame();
    EXPECT_GT(qr.height(), 100);
    EXPECT_GE(qr.minY(), title.maxY());
    EXPECT_LE(qr.maxY(), scan.minY());
    // The box, its badge and the buttons below it all lie inside the window.
    auto boxFrame = popUp->alertView.lock()->frame();
    auto done = popUp->doneBtn.lock()->frame();
    // Keeps 30 points free above the box for the badge, so the box may start no higher than y =
    // 30.
    EXPECT_GE(boxFrame.minY() - 30, 0);
    EXPECT_GE(done.minY(), boxFrame.maxY());
    EXPECT_LE(done.maxY(), window->bounds().height());
}

// The values go unchanged to DeviceProfile::named. Only the test names are rewritten, "iphone-se"
// to "iphone_se", because GoogleTest allows just letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Phones, QRResultPopUpOnAPhone, ::testing::Values("iphone-se", "iphone-8", "iphone-x", "iphone-xr"),
    [](const auto& info) { std::string name = info.param; std::replace(name.begin(), name.end(), '-', '_'); return name; });

TEST_F(QRResultPopUp, OnATabletTheBoxIsCentredAtFourTenthsByHalfOfTheBackdrop)
{
    ui::Screen::main().useProfile(*ui::DeviceProfile::named("ipad"));
    window = ui::Window::create(ui::Screen::main().bounds());
    window->makeKeyAndVisible();
    auto popUp = AlertView::create();
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    host.runUntilIdle();
    auto backdrop = popUp->parentView->frame();
    auto box = popUp->alertView.lock()->frame();
    // Both ratios are taken from the backdrop's frame; half a point is allowed because four tenths
    // of a width need not be a whole number.
    EXPECT_NEAR(box.width(), backdrop.width() * 0.4, 0.5);
    EXPECT_NEAR(box.height(), backdrop.height() * 0.5, 0.5);
    EXPECT_NEAR(box.midX(), backdrop.midX(), 0.5);
    EXPECT_NEAR(box.midY(), backdrop.midY(), 0.5);
}

TEST_F(QRResultPopUp, AFailureShowsTheOtherBadgeAndAnOrangeRedDoneAndDoneThenShowReusesTheViews)
{
    auto popUp = AlertView::create();
    popUp->show("A", code, "first", AlertView::AlertType::success);
    auto successBadge = popUp->img.lock()->image();
    // Held strongly, so a label rebuilt by the second show() could not reuse this address and pass
    // for the old one.
    auto title = popUp->titleLbl.lock();
    popUp->onClickDone(*popUp->doneBtn.lock());
    EXPECT_FALSE(popUp->parentView->superview());

    // The host is not run in this test, so show() itself has to set the text, badge and colour
    // before it returns.
    popUp->show("B", code, "second", AlertView::AlertType::failure);
    EXPECT_EQ(popUp->titleLbl.lock(), title);
    EXPECT_EQ(title->text(), "B");
    EXPECT_EQ(popUp->doneBtn.lock()->backgroundColor(), gfx::Color::rgb8(236, 60, 26));
    EXPECT_FALSE(popUp->img.lock()->image() == successBadge);
    EXPECT_EQ(popUp->parentView->superview(), window);

    // Showing again while shown refills and brings the backdrop forward, never twice.
    window->addSubview(ui::View::create({ 0, 0, 10, 10 }));
    // The plain view added just before lies on top, so the backdrop must move to the end of the
    // subviews without being listed twice.
    popUp->show("C", code, "third", AlertView::AlertType::success);
    EXPECT_EQ(window->subviews().back(), popUp->parentView);
    EXPECT_EQ(std::count(window->subviews().begin(), window->subviews().end(), popUp->parentView), 1);
}

TEST_F(QRResultPopUp, SaveWritesThePictureToThePhotoFolderAndSaysSoOnlyOnceItIsWritten)
{
    auto popUp = AlertView::create();
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    tapSave(*popUp);
    // Checked before the host runs: the library's answer arrives through the run loop, so a toast
    // at this point would come from the tap alone.
    EXPECT_FALSE(toastText()) << "nothing is claimed before the library has answered";
    host.runUntilIdle();
    EXPECT_EQ(savedPictures(), 1u);
    EXPECT_EQ(toastText(), "Qr code saved to photo library!");
    EXPECT_EQ(popUp->parentView->superview(), window) << "the pop-up stays open";

    tapSave(*popUp);
    host.runUntilIdle();
    EXPECT_EQ(savedPictures(), 2u) << "each Save writes its own copy";
    auto saved = sys::PhotoLibrary::shared().image(*sys::PhotoLibrary::shared().latestAsset());
    EXPECT_EQ(saved.pixelWidth(), code.pixelWidth());
}

TEST_F(QRResultPopUp, ARefusedWriteIsReportedAsAFailureNotAsSaved)
{
    // The override outlives this test's pop-up, and TearDown clears it again.
    sys::PhotoLibrary::shared().setAuthorizationStatusOverride(sys::PhotoAuthorizationStatus::Denied);
    auto popUp = AlertView::create();
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    tapSave(*popUp);
    host.runUntilIdle();
    EXPECT_EQ(savedPictures(), 0u);
    auto text = toastText();
    ASSERT_TRUE(text);
    EXPECT_NE(*text, "Qr code saved to photo library!");
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free to give
    // the reason.
    EXPECT_EQ(text->rfind("Could not save the QR code", 0), 0u) << *text;
}

TEST_F(QRResultPopUp, WithoutAKeyWindowItIsFilledButNotShown)
{
    window->setHidden(true);
    window.reset();
    // Hiding and releasing the window is followed by resetting the application, so that show()
    // finds no key window to attach to.
    ui::Application::shared().resetForTesting();
    auto popUp = AlertView::create();
    popUp->show("QR Digital Card", code, "Scan me!", AlertView::AlertType::success);
    EXPECT_EQ(popUp->titleLbl.lock()->text(), "QR Digital Card");
    EXPECT_FALSE(popUp->parentView->superview());
    // Puts a window back in the fixture, so the member is not null when TearDown runs.
    window = ui::Window::create(gfx::Rect(0, 0, 320, 480));
}

TEST_F(QRResultPopUp, TheSharedPopUpIsOneInstance)
{
    // Compares addresses. The other tests make their own pop-up with create(), so nothing they
    // show is left behind in the shared one.
    EXPECT_EQ(&AlertView::shared(), &AlertView::shared());
}
