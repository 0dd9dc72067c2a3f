// Tests of the wizard's screens driven by touches: the form, the picker, the final screen.
#include "app/AppStoryboards.h"
#include "app/QVDrawingsViewController.h"
#include "components/Toast.h"
#include "components/ToastCenter.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "platform/base/FileManager.h"
#include "platform/base/Log.h"
#include "platform/base/UserDefaults.h"
#include "platform/gfx/Contrast.h"
#include "platform/gfx/ImageContext.h"
#include "platform/kit/AnimationView.h"
#include "platform/kit/StatusOverlay.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/MailComposeViewController.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/PrintDestination.h"
#include "platform/sys/PrintInteractionController.h"
#include "platform/sys/PrintPanelViewController.h"
#include "platform/sys/StoreReviewController.h"
#include "components/LAAnimatedLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "wizard/ContactForm.h"
#include "storage/CardSideStore.h"
#include "storage/QVDrawingLayer.h"
#include "editor/CardLayerStack.h"
#include "storage/UnfinishedProject.h"
#include "tests/support/AppScreenAllowances.h"
#include "tests/support/DeviceTestName.h"
#include "tests/support/ScreenChecker.h"
#include "tests/support/TestEnvironment.h"
#include "components/ToastView.h"
#include "components/ToastWindow.h"
#include "tests/wizard/MailParsing.h"
#include "tests/wizard/QRDecoding.h"
#include "tests/wizard/WizardTestImages.h"
#include "wizard/CardImageExport.h"
#include "templates/AlertView.h"
#include "templates/CardSize.h"
#include "templates/ImagePlacement.h"
#include "templates/VCard.h"
#include "wizard/VCardQRCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

using namespace ornivel;

namespace fs = std::filesystem;
using namespace wizardtest;

namespace {

std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The home screen on a device profile, over an empty documents folder.
class WizardScreen : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::RenderTracker::shared().resetForTesting();
        ui::Storyboard::resetForTesting();
        sys::PrintInteractionController::shared().resetForTesting();
        base::UserDefaults::resetStandard();
        std::error_code ignored;
        fs::remove_all(base::FileManager::defaultManager().documentsDirectory(), ignored);
        fs::create_directories(drawings());
        ui::Screen::main().useProfile(*ui::DeviceProfile::named(GetParam()));
        registerAppStoryboards();
        window = ui::Window::create();
        window->setRootViewController(ui::Storyboard::named("Main")->instantiateInitialViewController());
        window->makeKeyAndVisible();
        host.advance(0.5);
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(window->rootViewController());
        home = std::dynamic_pointer_cast<QVDrawingsViewController>(navigation ? navigation->topViewController() : window->rootViewController());
        ASSERT_TRUE(home);
        host.advance(5); // the intro
    }
    void TearDown() override
    {
        if (window)
            window->setHidden(true);
        window.reset();
        home.reset();
        host.runUntilIdle();
        sys::PrintInteractionController::shared().resetForTesting();
        ui::Application::shared().resetForTesting();
        ui::Storyboard::resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    // What is presented over the screen (by the screen or its navigation controller).
    std::shared_ptr<ui::ViewController> presented() const
    {
        if (auto shown = home->presentedViewController())
            return shown;
        return window->rootViewController()->presentedViewController();
    }
    static fs::path drawings() { return base::FileManager::defaultManager().documentsDirectory() / "drawings"; }
    std::string profile() const { return GetParam(); }
    void screenshot(const std::string& step) { host.writeScreen(testsupport::artifactPath("wizard-" + profile() + "-" + step + ".png")); }

    void tap(const std::shared_ptr<ui::View>& view, double settle = 1)
    {
        ASSERT_TRUE(view);
        host.tap(view->convertPoint(view->bounds().center(), nullptr));
        host.advance(settle);
    }
    void type(const std::shared_ptr<kit::FloatingLabelTextField>& field, const std::string& text)
    {
        tap(field, 0.1);
        field->setText("");
        host.typeText(text);
        host.advance(0.1);
    }
    void fillForm()
    {
        type(home->wizard().form.nameTextfield, "Zoë Ångström");
        type(home->wizard().form.titleTextfield, "Designer");
        type(home->wizard().form.companyTextfield, "Café Ørsted");
        type(home->wizard().form.sloganTextfield, "Good cards");
        type(home->wizard().form.telephoneTextfield, "+46 70 123 45 67");
        type(home->wizard().form.locationTextfield, "Storgatan 1; Malmö");
        type(home->wizard().form.emailTextfield, "zoe@example.com");
        type(home->wizard().form.urlTextfield, "www.example.com");
        type(home->wizard().form.extraTextfield, "Open weekdays");
        home->view()->endEditing(true);
        host.advance(0.5);
    }

    // Stands in for the card editor's saves: a front with the company and a
    // back with the form's QR code, both at the card's pixel size.
    fs::path makeCardProject(const std::string& id, int width, int height)
    {
        auto project = drawings() / id;
        gfx::ImageContext front({ double(width), double(height) }, true, 1);
        front.context().setFillColor(gfx::Color::rgb(0.15, 0.14, 0.21));
        front.context().fillRect({ 0, 0, double(width), double(height) });
        front.context().setFillColor(gfx::Color::rgb(1, 0.73, 0.42));
        front.context().fillRect({ width * 0.1, height * 0.4, width * 0.8, height * 0.2 });
        writePNG(front.image(), project / "Front" / "flat.png");
        gfx::ImageContext back({ double(width), double(height) }, true, 1);
        back.context().setFillColor(gfx::Color::white());
        back.context().fillRect({ 0, 0, double(width), double(height) });
        back.context().drawImage(mockupQRCode(home->wizard().vCardFromCardInfoFields()).image, gfx::Rect { width - height * 0.9, height * 0.05, height * 0.9, height * 0.9 });
        writePNG(back.image(), project / "Back" / "flat.png");
        return project;
    }

    // A card made on this device (US on the phone, EU on the tablet), its
    // mockup shown and "next" tapped: the final screen with its exports.
    fs::path openFinalScreen()
    {
        bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
        fillForm();
        auto project = makeCardProject("7D3C1E9A-0000-4000-8000-000000000002", pad ? 1004 : 1050, pad ? 650 : 600);
        home->wizard().newCard.newLogoID = project.filename().string();
        home->wizard().showNewCardMockup();
        host.advance(1);
        tap(home->wizard().mockup.mockupNextBTN, 1.5);
        EXPECT_FALSE(home->wizard().finalScreen.finalView->isHidden());
        return project;
    }

    // The form sent, the picker shown and a card built from it, still
    // marked as the wizard's card in the making.
    fs::path cardInTheMaking(const std::string& id)
    {
        fillForm();
        tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
        auto project = makeCardProject(id, 1050, 600);
        unfinishedproject::mark(id);
        home->wizard().newCard.newLogoID = id;
        return project;
    }

    // The form filled and a made card's mockup slid in.
    void showMockupOfNewCard(const std::string& id)
    {
        fillForm();
        auto project = makeCardProject(id, 1050, 600);
        home->wizard().newCard.newLogoID = project.filename().string();
        home->wizard().showNewCardMockup();
        host.advance(1);
    }

    // A side as the editor saves it: a plain card of `colour` (kept in its
    // layer's archive, as the editor keeps it) under a picture that covers
    // only the card's middle, so its flat picture leaves the edges clear.
    void writePlainSide(const std::string& id, bool front, gfx::Color colour)
    {
        CardSideSnapshot side;
        CardSideSnapshot::Layer layer;
        layer.record = std::make_shared<QVDrawingLayer>();
        layer.record->layerID = front ? "0B7E0D1A-1111-4000-8000-000000000001" : "0B7E0D1A-2222-4000-8000-000000000002";
        layer.record->layerName = "Extra";
        layer.record->visible = true;
        LayerAttributes attributes;
        attributes.bounds = { 0, 0, 1050, 600 };
        attributes.center = { 525, 300 };
        attributes.setCardBackground(colour, true);
        layer.attributes = attributes;
        gfx::ImageContext middle({ 1050, 600 }, false, 1);
        middle.context().setFillColor(gfx::Color::rgb(0.1, 0.1, 0.1));
        middle.context().fillRect({ 400, 250, 250, 100 });
        layer.image = middle.image();
        side.layers.push_back(layer);
        side.flatImage = middle.image();
        ASSERT_TRUE(cardsidestore::save(side, id, front));
    }
    // The colour shown near the top left corner of `view`, clear of its frame.
    uint32_t shownNearCorner(const std::shared_ptr<ui::View>& view)
    {
        auto screen = host.renderScreen(1);
        auto corner = view->convertPoint({ view->bounds().width() * 0.12, view->bounds().height() * 0.15 }, nullptr);
        return rgbAt(screen, int(corner.x), int(corner.y));
    }

    // The review prompt that follows a first export, out of the way.
    void dismissReviewPrompt()
    {
        if (auto prompt = sys::StoreReviewController::shared().prompt()) {
            prompt->dismiss(false);
            host.advance(0.5);
        }
    }

    // What "Save to Folder" on the share sheet now shown writes: the files' names and bytes.
    std::vector<std::pair<std::string, std::string>> savedFromShareSheet(const std::string& folderName)
    {
        dismissReviewPrompt();
        auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented());
        EXPECT_TRUE(sheet) << "no share sheet";
        if (!sheet)
            return {};
        auto folder = testsupport::homeDirectory() / (folderName + "-" + profile());
        fs::remove_all(folder);
        sheet->setSaveFolder(folder);
        tap(sheet->buttonForActivity(sys::Activity::saveToFolder));
        host.runUntilIdle();
        host.advance(3); // the success message that follows goes away
        // The rating prompt comes once the sheet has closed.
        dismissReviewPrompt();
        std::vector<std::pair<std::string, std::string>> files;
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                files.emplace_back(entry.path().filename().string(), readFile(entry.path()));
        std::sort(files.begin(), files.end());
        return files;
    }

    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<QVDrawingsViewController> home;
};

TEST_P(WizardScreen, FormWithAnAccentedNameIsStoredAndOpensThePicker)
{
    screenshot("1-home");
    fillForm();
    screenshot("2-form-filled");
    base::LogCapture log;
    tap(home->wizard().form.submitLogoTextButton.lock(), 0.3);
    auto& defaults = base::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("nameTextfieldString").value_or(""), "Zoë Ångström");
    EXPECT_EQ(defaults.stringForKey("companyTextfieldString").value_or(""), "Café Ørsted");
    EXPECT_TRUE(log.contains("CREATE LOGO TRIGGERED company: Café Ørsted slogan: Good cards"));
    EXPECT_EQ(home->wizard().pickerState.projectShowing, 30);
    host.advance(5);
    ASSERT_TRUE(home->wizard().templatePicker.logoPickerView);
    EXPECT_FALSE(home->wizard().templatePicker.logoPickerView->isHidden());
    EXPECT_EQ(home->wizard().templatePicker.logoPickerView->center(), home->view()->bounds().center());
    screenshot("3-picker");

    // Back out: the picker leaves and nothing is being made.
    tap(home->wizard().templatePicker.logoPickerBackBTN, 1);
    EXPECT_TRUE(home->wizard().templatePicker.logoPickerView->isHidden());
    EXPECT_TRUE(home->wizard().newCard.newLogoID.empty());
}

// A card still in the making (its sides built, the wizard's mark on it) goes
// when the picker closes.
TEST_P(WizardScreen, ClosingThePickerDeletesTheCardBeingMadeAndForgetsIt)
{
    auto project = cardInTheMaking("0A1B2C3D-0000-4000-8000-00000000000C");
    tap(home->wizard().templatePicker.logoPickerBackBTN, 1);
    EXPECT_FALSE(fs::exists(project));
    // Nothing may open or export the deleted folder afterwards.
    EXPECT_TRUE(home->wizard().newCard.newLogoID.empty());
    EXPECT_EQ(home->wizard().newCard.newLogoIndex, -1);
}

// A card taken to the final screen is finished: Back, Back, Back from there
// leaves it among the person's cards.
TEST_P(WizardScreen, BackBackBackFromTheFinalScreenKeepsTheFinishedCard)
{
    auto project = cardInTheMaking("0A1B2C3D-0000-4000-8000-00000000000E");
    home->wizard().showNewCardMockup();
    host.advance(1);
    tap(home->wizard().mockup.mockupNextBTN, 1.5);
    ASSERT_FALSE(home->wizard().finalScreen.finalView->isHidden());
    tap(home->wizard().finalScreen.download3BTN, 1.5);
    dismissReviewPrompt();
    if (auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented()))
        tap(sheet->cancelButton());
    dismissReviewPrompt();

    tap(home->wizard().finalScreen.finalBackBTN, 1);
    tap(home->wizard().mockup.mockupBackBTN, 1);
    tap(home->wizard().templatePicker.logoPickerBackBTN, 1);
    EXPECT_TRUE(home->wizard().templatePicker.logoPickerView->isHidden());
    EXPECT_TRUE(fs::exists(project / "Front" / "flat.png")) << "the finished card was deleted";
    EXPECT_TRUE(fs::exists(project / "Back" / "flat.png"));
    EXPECT_TRUE(home->wizard().newCard.newLogoID.empty());
}

// Front and back of different colours: the mockup, the final screen and the
// exported files show each side on its own colour.
TEST_P(WizardScreen, EachSideIsShownAndExportedOnItsOwnColour)
{
    fillForm();
    const std::string id = "0A1B2C3D-0000-4000-8000-00000000000F";
    const uint32_t front = 0xC03030, back = 0x208040;
    writePlainSide(id, true, gfx::Color::rgb8(0xC0, 0x30, 0x30));
    writePlainSide(id, false, gfx::Color::rgb8(0x20, 0x80, 0x40));
    home->wizard().newCard.newLogoID = id;
    home->wizard().showNewCardMockup();
    host.advance(1);
    screenshot("own-colours-mockup");
    // The mockup lays a light veil over its cards: each shows its own hue through it.
    auto leading = [](uint32_t pixel) {
        int red = (pixel >> 16) & 255, green = (pixel >> 8) & 255, blue = pixel & 255;
        return red > green + 4 && red > blue + 4 ? 'r' : green > red + 4 && green > blue + 4 ? 'g' : '-';
    };
    EXPECT_EQ(leading(shownNearCorner(home->wizard().mockup.mockupFrontImageView)), 'r') << std::hex << shownNearCorner(home->wizard().mockup.mockupFrontImageView);
    EXPECT_EQ(leading(shownNearCorner(home->wizard().mockup.mockupBackImageView)), 'g') << std::hex << shownNearCorner(home->wizard().mockup.mockupBackImageView);

    tap(home->wizard().mockup.mockupNextBTN, 1.5);
    ASSERT_FALSE(home->wizard().finalScreen.finalView->isHidden());
    EXPECT_TRUE(near(shownNearCorner(home->wizard().finalScreen.finalFrontImageView), front));
    EXPECT_TRUE(near(shownNearCorner(home->wizard().finalScreen.finalBackImageView), back));
    screenshot("own-colours-final");

    tap(home->wizard().finalScreen.download3BTN, 1.5);
    for (auto [side, colour] : { std::pair { CardSide::Front, front }, std::pair { CardSide::Back, back } }) {
        auto exported = gfx::Image::fromFile(drawings() / id / sideFolderName(side) / exportFileName(side, CardImageFormat::PNG, CardSize::US));
        ASSERT_FALSE(exported.isNull());
        EXPECT_TRUE(near(rgbAt(exported, 10, 10), colour)) << sideFolderName(side) << std::hex << " " << rgbAt(exported, 10, 10);
        EXPECT_EQ(alphaAt(exported, 10, 10), 255) << sideFolderName(side);
        // The middle is the side's picture.
        EXPECT_TRUE(near(rgbAt(exported, 525, 300), 0x1a1a1a)) << sideFolderName(side);
    }
}

TEST_P(WizardScreen, TheDeleteBubbleOpensOnceAndClosesAgain)
{
    ASSERT_TRUE(home->deleteNOButton);
    home->intro().showDeleteButton();
    host.advance(0.5);
    EXPECT_TRUE(home->deleteTriggered);
    EXPECT_EQ(home->deleteNOButton->alpha(), 1);
    EXPECT_EQ(home->aiDeleteBubbleImageView->alpha(), 1);
    screenshot("0-delete-bubble");
    tap(home->deleteNOButton, 0.5);
    EXPECT_FALSE(home->deleteTriggered);
    EXPECT_EQ(home->deleteNOButton->alpha(), 0);
}

// The delete bubble's cancel and delete buttons are pictures on the gallery's
// dark ground: each draws in an ink that stands 3:1 from what shows round
// it (the commonest colour of its frame).
TEST_P(WizardScreen, TheDeleteBubblesButtonsReadOnTheGallery)
{
    home->intro().showDeleteButton();
    host.advance(0.5);
    auto screen = host.renderScreen(1);
    for (const auto& button : { home->deleteNOButton, home->deleteYESButton }) {
        ASSERT_TRUE(button);
        auto frame = button->convertRect(button->bounds(), nullptr).intersection(window->bounds());
        std::map<uint32_t, int> counts;
        for (int y = int(frame.minY()); y < int(frame.maxY()); ++y)
            for (int x = int(frame.minX()); x < int(frame.maxX()); ++x)
                ++counts[screen.pixelARGB(x, y)];
        ASSERT_FALSE(counts.empty());
        auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        double strongest = 1;
        for (const auto& [argb, count] : counts)
            strongest = std::max(strongest, gfx::contrastRatio(gfx::relativeLuminanceOfPixel(argb), gfx::relativeLuminanceOfPixel(ground)));
        EXPECT_GE(strongest, 3) << (button == home->deleteNOButton ? "cancel" : "delete") << " is lost on the gallery";
    }
}

// A form sent without a name keeps every text typed; only the empty fields
// take the samples, and the person is told.
TEST_P(WizardScreen, AnEmptyNameKeepsWhatWasTypedAndSaysSo)
{
    ToastCenter::shared().resetForTesting();
    auto& form = home->wizard().form;
    for (const auto& field : home->wizard().cardInfoFields())
        type(field, "");
    type(form.companyTextfield, "Engines Ltd");
    type(form.emailTextfield, "ada@example.com");
    home->view()->endEditing(true);
    host.advance(0.5);
    tap(form.submitLogoTextButton.lock(), 0.3);
    EXPECT_EQ(form.companyTextfield->text(), "Engines Ltd");
    EXPECT_EQ(form.emailTextfield->text(), "ada@example.com");
    EXPECT_EQ(form.nameTextfield->text(), kSampleName);
    EXPECT_EQ(form.titleTextfield->text(), contactFieldSpec(ContactField::Title).sample);
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast) << "the person is not told where the samples came from";
    EXPECT_EQ(toast->text().value_or(""), kSamplesFilledMessage);
}

// "Save to Folder" names the two sides' files after the sides.
TEST_P(WizardScreen, SaveToFolderNamesTheFilesFrontAndBack)
{
    openFinalScreen();
    tap(home->wizard().finalScreen.download3BTN, 1.5);
    auto saved = savedFromShareSheet("named-sides");
    std::vector<std::string> names;
    for (const auto& [name, bytes] : saved)
        names.push_back(name);
    auto size = home->wizard().exportCardSize();
    EXPECT_EQ(names, (std::vector<std::string> { exportFileName(CardSide::Back, CardImageFormat::PNG, size),
                         exportFileName(CardSide::Front, CardImageFormat::PNG, size) }));
}

// An export that cannot be made says why, and opens nothing.
TEST_P(WizardScreen, AnExportThatCannotBeMadeSaysSo)
{
    auto project = openFinalScreen();
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    for (const auto& c : { Case { "no back side", [&] { fs::remove_all(project / "Back"); } },
             Case { "card gone", [&] { fs::remove_all(project); } } }) {
        SCOPED_TRACE(c.what);
        ToastCenter::shared().resetForTesting();
        c.spoil();
        tap(home->wizard().finalScreen.download3BTN, 1.5);
        EXPECT_FALSE(presented()) << "something opened for an export that was not made";
        auto toast = ToastCenter::shared().currentToast();
        ASSERT_TRUE(toast) << "the export failed without a word";
        EXPECT_NE(toast->text().value_or("").find("could not be exported"), std::string::npos) << toast->text().value_or("");
    }
}

// A recipient that is not a mail address keeps the draft open, with its
// attachments, and the person is told what to mend.
TEST_P(WizardScreen, ABadAddressKeepsTheMailDraftOpen)
{
    ToastCenter::shared().resetForTesting();
    openFinalScreen();
    tap(home->wizard().finalScreen.download2BTN, 1.5);
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(presented());
    ASSERT_TRUE(composer);
    auto to = composer->toField();
    ASSERT_TRUE(to);
    host.tap(to->convertPoint({ to->bounds().width() * 0.8, to->bounds().height() / 2 }, nullptr));
    host.advance(0.3);
    screenshot("mail-to-field");
    host.typeText("ada.example.com");
    host.advance(0.2);
    tap(composer->sendButton(), 1);
    EXPECT_EQ(presented(), composer) << "the draft closed on a bad address";
    EXPECT_EQ(composer->toField()->text(), "ada.example.com");
    EXPECT_EQ(composer->message().attachments.size(), 2u);
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast);
    EXPECT_NE(toast->text().value_or("").find("ada.example.com"), std::string::npos) << toast->text().value_or("");
    tap(composer->cancelButton(), 1);
    EXPECT_NE(presented(), composer) << "Cancel left the draft open";
}

// The rating prompt never stands over the share sheet or the digital card's
// code: it comes once the person has closed them.
TEST_P(WizardScreen, TheRatingPromptWaitsForTheShareSheetAndTheDigitalCard)
{
    sys::StoreReviewController::shared().resetForTesting();
    // Never asked on this machine, never rated.
    base::UserDefaults::standard().setBool(false, "reviewRequested");
    base::UserDefaults::standard().setInteger(0, sys::StoreReviewController::ratingKey);
    openFinalScreen();
    tap(home->wizard().finalScreen.download3BTN, 1.5);
    auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented());
    ASSERT_TRUE(sheet);
    host.advance(3);
    EXPECT_FALSE(sys::StoreReviewController::shared().prompt()) << "the prompt stands over the share sheet";
    tap(sheet->cancelButton(), 1);
    EXPECT_TRUE(sys::StoreReviewController::shared().prompt()) << "no prompt once the sheet closed";
    dismissReviewPrompt();

    sys::StoreReviewController::shared().resetForTesting();
    tap(home->wizard().finalScreen.finalBackBTN, 1);
    tap(home->wizard().mockup.mockupBackBTN, 1);
    ASSERT_TRUE(home->qrButtonHome);
    home->qrButtonHome->setHidden(false);
    home->qrButtonHome->setAlpha(1);
    tap(home->qrButtonHome, 5);
    auto& popUp = AlertView::shared();
    ASSERT_TRUE(popUp.parentView && popUp.parentView->superview()) << "the digital card is not shown";
    EXPECT_FALSE(sys::StoreReviewController::shared().prompt()) << "the prompt stands over the digital card";
    tap(popUp.doneBtn.lock(), 1.5);
    EXPECT_TRUE(sys::StoreReviewController::shared().prompt()) << "no prompt once the code closed";
    dismissReviewPrompt();
}

TEST_P(WizardScreen, ATooLongCompanyIsRefusedAndNothingIsStored)
{
    type(home->wizard().form.nameTextfield, "Ada");
    type(home->wizard().form.companyTextfield, std::string(56, 'c'));
    tap(home->wizard().form.submitLogoTextButton.lock(), 0.3);
    EXPECT_NE(base::UserDefaults::standard().stringForKey("nameTextfieldString").value_or(""), "Ada");
    EXPECT_TRUE(home->wizard().templatePicker.logoPickerView->isHidden());
}

// The message that refuses a field lands on the form's fields or on "Create
// a card": it reads there, for the upper fields and the lower ones alike.
TEST_P(WizardScreen, ATooLongFieldIsRefusedWithAMessageThatReadsOnTheForm)
{
    auto& form = home->wizard().form;
    for (auto field : { form.nameTextfield, form.emailTextfield }) {
        kit::StatusOverlay::shared().resetForTesting();
        fillForm();
        type(field, std::string(120, 'w'));
        home->view()->endEditing(true);
        tap(form.submitLogoTextButton.lock(), 0.5);
        ASSERT_TRUE(kit::StatusOverlay::shared().isVisible()) << "no message for the refused field";
        testsupport::ScreenChecker checker;
        std::vector<testsupport::ScreenFinding> faint;
        for (auto& finding : checker.checkAllWindows())
            if (finding.fault == testsupport::ScreenFault::LowContrast)
                faint.push_back(finding);
        EXPECT_TRUE(faint.empty()) << testsupport::ScreenChecker::describe(faint);

        // Where it lands on a field or the button, their texts must not show
        // through the message and mix with it.
        auto overlay = kit::StatusOverlay::shared().window();
        auto box = kit::StatusOverlay::shared().bezel()->convertRect(kit::StatusOverlay::shared().bezel()->bounds(), nullptr);
        auto shown = host.renderScreen(1);
        overlay->setHidden(true);
        auto under = host.renderScreen(1);
        overlay->setHidden(false);
        int same = 0, all = 0;
        for (int y = int(box.minY()); y < int(box.maxY()); ++y)
            for (int x = int(box.minX()); x < int(box.maxX()); ++x, ++all)
                same += shown.pixelARGB(x, y) == under.pixelARGB(x, y);
        ASSERT_GT(all, 0);
        EXPECT_LT(same, all / 10) << "what lies under the message shows through it";
    }
}

TEST_P(WizardScreen, DigitalCardCarriesTheFormAsScannableUtf8)
{
    fillForm();
    home->wizard().qrButtonAction2();
    host.advance(0.5);
    EXPECT_EQ(home->wizard().lastVCardText, home->wizard().vCardFromCardInfoFields());
    EXPECT_NE(home->wizard().lastVCardText.find("N;CHARSET=UTF-8:Zoë Ångström"), std::string::npos);
    EXPECT_EQ(decodeQR(digitalCardQRImage(home->wizard().lastVCardText)), home->wizard().lastVCardText);
    screenshot("4-digital-card");
}

// The JPEG button hands JPEG files, the PNG button PNG files: the file a
// user saves from the share sheet is what the button said.
TEST_P(WizardScreen, TheShareSheetHandsTheFormatOfTheButtonTapped)
{
    openFinalScreen();
    struct Share {
        std::shared_ptr<ui::Button> button;
        const char* folder;
        const char* extension;
        std::string_view signature;
    };
    for (const auto& share : { Share { home->wizard().finalScreen.download4BTN, "jpeg-share", ".jpg", "\xFF\xD8\xFF" },
             Share { home->wizard().finalScreen.download3BTN, "png-share", ".png", "\x89PNG" } }) {
        SCOPED_TRACE(share.extension);
        tap(share.button, 1.5);
        auto saved = savedFromShareSheet(share.folder);
        ASSERT_EQ(saved.size(), 2u);
        for (const auto& [name, bytes] : saved) {
            EXPECT_TRUE(name.ends_with(share.extension)) << name;
            EXPECT_TRUE(bytes.starts_with(share.signature)) << name << " is not a " << share.extension << " file";
        }
    }
}

// Without a printer the print button still offers the pictures, and says why.
TEST_P(WizardScreen, PrintWithoutAPrinterSaysSoAndOffersTheShareSheet)
{
    ToastCenter::shared().resetForTesting();
    sys::PrintInteractionController::shared().setDefaultDestinationLookup([] { return nullptr; });
    openFinalScreen();
    tap(home->wizard().finalScreen.download1BTN, 1.5);
    EXPECT_FALSE(sys::PrintInteractionController::shared().panel());
    dismissReviewPrompt();
    EXPECT_TRUE(std::dynamic_pointer_cast<sys::ActivityViewController>(presented())) << "no share sheet";
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast) << "the user is not told why the share sheet opened";
    EXPECT_NE(toast->text().value_or("").find("No printer"), std::string::npos) << toast->text().value_or("");
    screenshot("print-without-printer");
}

// A mail the desktop's mail program refuses stays in the outbox, and the user is told where.
TEST_P(WizardScreen, AMailTheMailProgramRefusesIsKeptAndTheUserIsTold)
{
    ToastCenter::shared().resetForTesting();
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    auto bin = testsupport::homeDirectory() / ("refusing-mail-" + profile());
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-email") << "#!/bin/sh\nexit 3\n";
    fs::permissions(bin / "xdg-email", fs::perms::owner_all);
    setenv("PATH", bin.c_str(), 1);
    openFinalScreen();
    tap(home->wizard().finalScreen.download2BTN, 1.5);
    dismissReviewPrompt();
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(presented());
    if (composer)
        tap(composer->sendButton(), 1);
    host.runUntilIdle();
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(composer);
    ASSERT_FALSE(composer->savedMessagePath().empty()) << "the refused mail was dropped";
    EXPECT_EQ(composer->savedMessagePath().parent_path(), sys::MailComposeViewController::outboxFolder());
    auto message = readFile(composer->savedMessagePath());
    EXPECT_EQ(parseMail(std::vector<uint8_t>(message.begin(), message.end())).parts.size(), 3u) << "not both sides attached";
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast) << "the user is not told the mail was kept";
    auto text = toast->text().value_or("");
    EXPECT_NE(text.find("outbox"), std::string::npos) << text;
    EXPECT_NE(text.find(composer->savedMessagePath().string()), std::string::npos) << text;
    screenshot("mail-kept-in-outbox");
}

TEST_P(WizardScreen, MockupFinalScreenAndEveryExport)
{
    bool pad = ui::Device::current().userInterfaceIdiom() == ui::UserInterfaceIdiom::Pad;
    // The phone makes a US card, the tablet an EU one.
    int width = pad ? 1004 : 1050, height = pad ? 650 : 600;
    CardSize size = pad ? CardSize::EU : CardSize::US;
    fillForm();
    auto project = makeCardProject("7D3C1E9A-0000-4000-8000-000000000001", width, height);
    home->wizard().newCard.newLogoID = project.filename().string();
    home->wizard().showNewCardMockup();
    host.advance(1);
    ASSERT_FALSE(home->wizard().mockup.mockupView->isHidden());
    EXPECT_EQ(home->wizard().mockup.mockupView->center(), home->view()->bounds().center());
    screenshot("5-mockup");

    tap(home->wizard().mockup.mockupNextBTN, 1.5);
    ASSERT_FALSE(home->wizard().finalScreen.finalView->isHidden());
    EXPECT_EQ(home->wizard().exportCardSize(), size);
    screenshot("6-final");

    // PNG and JPEG shares write both sides at the card size.
    auto expectPair = [&](CardImageFormat format) {
        for (auto side : { CardSide::Front, CardSide::Back }) {
            auto path = project / sideFolderName(side) / exportFileName(side, format, size);
            auto image = gfx::Image::fromFile(path);
            ASSERT_FALSE(image.isNull()) << path;
            EXPECT_EQ(image.pixelWidth(), cardSizeSpec(size).width);
            EXPECT_EQ(image.pixelHeight(), cardSizeSpec(size).height);
            std::error_code ignored;
            fs::copy_file(path, testsupport::artifactPath("wizard-" + profile() + "-" + path.filename().string()),
                fs::copy_options::overwrite_existing, ignored);
        }
    };
    auto dismissSheet = [&] {
        if (auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented()))
            tap(sheet->cancelButton());
        // The rating prompt comes once the sheet has closed.
        dismissReviewPrompt();
    };
    tap(home->wizard().finalScreen.download3BTN, 1.5);
    expectPair(CardImageFormat::PNG);
    EXPECT_TRUE(std::dynamic_pointer_cast<sys::ActivityViewController>(presented()));
    screenshot("7-share");
    dismissSheet();
    tap(home->wizard().finalScreen.download4BTN, 1.5);
    expectPair(CardImageFormat::JPEG);
    dismissSheet();

    // The back's QR code still reads as the form's vCard after the export.
    auto back = gfx::Image::fromFile(project / "Back" / exportFileName(CardSide::Back, CardImageFormat::PNG, size));
    EXPECT_EQ(decodeQR(back), home->wizard().vCardFromCardInfoFields());

    // Print: two A4 sheets of ten cards into a PDF file.
    auto pdf = testsupport::artifactPath("wizard-" + profile() + "-print.pdf");
    fs::remove(pdf);
    sys::PrintInteractionController::shared().setDestination(std::make_shared<sys::PdfFileDestination>(pdf));
    tap(home->wizard().finalScreen.download1BTN, 1.5);
    auto panel = sys::PrintInteractionController::shared().panel();
    ASSERT_TRUE(panel);
    screenshot("8-print");
    tap(panel->printButton(), 2);
    host.runUntilIdle();
    EXPECT_TRUE(fs::exists(pdf));
    EXPECT_NE(readFile(pdf).find("/MediaBox [ 0 0 595.2"), std::string::npos);

    // Mail without a mail program: the message is saved with both sides.
    std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    auto bin = testsupport::homeDirectory() / ("no-mail-" + profile());
    fs::create_directories(bin);
    setenv("PATH", bin.c_str(), 1);
    tap(home->wizard().finalScreen.download2BTN, 1.5);
    auto composer = std::dynamic_pointer_cast<sys::MailComposeViewController>(presented());
    ASSERT_TRUE(composer);
    screenshot("9-mail");
    tap(composer->sendButton(), 1);
    host.runUntilIdle();
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_FALSE(composer->savedMessagePath().empty());
    auto message = readFile(composer->savedMessagePath());
    auto parsed = parseMail(std::vector<uint8_t>(message.begin(), message.end()));
    ASSERT_EQ(parsed.parts.size(), 3u);
    EXPECT_EQ(parsed.parts[1].fileName, "businessCardFront.png");
    EXPECT_EQ(parsed.parts[2].fileName, "businessCardBack.png");
    std::error_code ignored;
    fs::copy_file(composer->savedMessagePath(), testsupport::artifactPath("wizard-" + profile() + "-mail.eml"),
        fs::copy_options::overwrite_existing, ignored);
    if (auto shown = presented())
        shown->dismiss(false);
    host.advance(1);

    // JPEG to the photo library: both sides.
    auto before = sys::PhotoLibrary::shared().fetchAssets().size();
    tap(home->wizard().finalScreen.download5BTN, 2);
    host.advance(1);
    EXPECT_EQ(sys::PhotoLibrary::shared().fetchAssets().size(), before + 2);
    dismissSheet();
}

// A window turned to landscape is wider than tall: the home screen and the
// wizard screen it shows are laid out again for it.
class WizardScreenResized : public WizardScreen {
protected:
    gfx::Rect turnToLandscape()
    {
        host.setOrientation(ui::DeviceOrientation::LandscapeLeft);
        host.advance(1);
        auto bounds = home->view()->bounds();
        EXPECT_GT(bounds.width(), bounds.height()) << "the window did not turn";
        return bounds;
    }
    // The panel fills the window and every one of its direct subviews lies across it.
    static void expectFills(const std::shared_ptr<ui::View>& panel, gfx::Rect bounds, const char* what)
    {
        ASSERT_TRUE(panel) << what;
        EXPECT_EQ(panel->frame().size, bounds.size) << what;
        EXPECT_EQ(panel->center(), bounds.center()) << what;
        for (const auto& subview : panel->subviews()) {
            if (!subview->isHidden() && subview->alpha() > 0) {
                EXPECT_LE(subview->frame().maxX(), bounds.width() + 0.5) << what << ": a view stands past the right edge";
            }
        }
    }
};

TEST_P(WizardScreenResized, TheGalleryKeepsItsCarouselAtTheBottomEdge)
{
    ASSERT_TRUE(home->carouselView);
    auto portrait = home->view()->bounds();
    auto before = home->carouselView->frame();
    EXPECT_EQ(before.width(), portrait.width());
    double margin = portrait.maxY() - before.maxY();
    auto bounds = turnToLandscape();
    auto carousel = home->carouselView->frame();
    EXPECT_NEAR(carousel.maxY(), bounds.maxY() - margin, 0.5) << "the carousel does not keep its place above the bottom edge";
    EXPECT_EQ(carousel.minX(), 0);
    EXPECT_EQ(carousel.width(), bounds.width()) << "the carousel does not span the window";
}

TEST_P(WizardScreenResized, TheCardFormStaysInTheMiddle)
{
    auto bounds = turnToLandscape();
    auto fields = home->wizard().cardInfoFields();
    auto plates = home->wizard().cardInfoFieldBackgrounds();
    for (size_t row = 0; row < fields.size(); ++row) {
        EXPECT_NEAR(plates[row]->center().x, bounds.midX(), 0.5) << "plate " << row;
        EXPECT_NEAR(fields[row]->center().x, bounds.midX() + 10, 0.5) << "field " << row;
    }
    auto submit = home->wizard().form.submitLogoTextButton.lock();
    ASSERT_TRUE(submit);
    if (GetParam() == std::string("iphone-x")) {
        EXPECT_NEAR(submit->frame().maxX(), bounds.width() - 60, 0.5);
    } else {
        // A turned pad's submit and "Digital Card" buttons share a row in the middle.
        ASSERT_TRUE(home->qrButtonHome);
        auto digital = home->qrButtonHome->frame();
        EXPECT_NEAR(submit->frame().minY(), digital.minY(), 0.5);
        EXPECT_LE(submit->frame().maxX(), digital.minX());
        EXPECT_NEAR(submit->frame().minX() + digital.maxX(), bounds.width(), 0.5);
        EXPECT_LT(digital.maxY(), home->carouselView->frame().minY()) << "the carousel covers the buttons";
        EXPECT_LE(digital.maxY(), bounds.height());
    }
}

// The lighter stripe behind the card form holds the whole form, before and
// after the window turns: no plate is cut by its edges, and it stops short
// of the submit button.
TEST_P(WizardScreenResized, TheFormsStripeHoldsTheWholeForm)
{
    host.advance(5); // the intro brings the stripe in
    auto expectHeld = [this](const char* when) {
        auto stripe = home->wizard().form.backgroundStripe;
        ASSERT_TRUE(stripe) << when;
        auto band = stripe->frame();
        for (const auto& plate : home->wizard().cardInfoFieldBackgrounds()) {
            auto frame = plate->frame();
            EXPECT_TRUE(band.minY() <= frame.minY() && frame.maxY() <= band.maxY())
                << when << ": the stripe (" << band.minY() << " to " << band.maxY() << ") cuts the plate at " << frame.minY() << " to "
                << frame.maxY();
        }
        auto submit = home->wizard().form.submitLogoTextButton.lock();
        ASSERT_TRUE(submit);
        EXPECT_LE(band.maxY(), submit->frame().minY()) << when << ": the stripe runs under the submit button";
    };
    expectHeld("upright");
    turnToLandscape();
    expectHeld("turned");
}

TEST_P(WizardScreenResized, TheTemplatePickerFillsTheWindow)
{
    fillForm();
    tap(home->wizard().form.submitLogoTextButton.lock(), 2);
    ASSERT_FALSE(home->wizard().templatePicker.logoPickerView->isHidden());
    auto bounds = turnToLandscape();
    expectFills(home->wizard().templatePicker.logoPickerView, bounds, "template picker");
}

// A picker opened in one shape and turned to the other draws its previews
// again for the cards' new size: each card shows the same picture, its texts,
// logo and QR code at the same places relative to the card (left as they
// were, they spill out of the smaller cards), and the Front and Back captions
// stand over their columns inside the window.
TEST_P(WizardScreenResized, ThePickersPreviewsFitTheirCardsAfterATurn)
{
    if (profile().find("ipad") != 0)
        GTEST_SKIP() << "a phone's picker is a single row that scrolls across";
    // Where each part of a card's preview lies, as fractions of the card.
    auto partsOf = [this](int item) {
        std::vector<gfx::Rect> parts;
        auto grid = home->wizard().templatePicker.logoCollectionPicker.lock();
        auto cell = grid ? grid->cellForItem({ 0, item }) : nullptr;
        if (!cell)
            return parts;
        auto card = cell->bounds().size;
        for (const auto& part : cell->subviews()) {
            auto box = part->frame();
            parts.push_back({ box.minX() / card.width, box.minY() / card.height, box.width() / card.width, box.height() / card.height });
        }
        return parts;
    };
    for (bool openedWide : { true, false }) {
        SCOPED_TRACE(openedWide ? "opened wide, turned upright" : "opened upright, turned wide");
        host.setOrientation(openedWide ? ui::DeviceOrientation::LandscapeLeft : ui::DeviceOrientation::Portrait);
        host.advance(1);
        fillForm();
        tap(home->wizard().form.submitLogoTextButton.lock(), 6);
        auto& picker = home->wizard().templatePicker;
        ASSERT_FALSE(picker.logoPickerView->isHidden());
        std::vector<std::vector<gfx::Rect>> before { partsOf(0), partsOf(1) };
        host.setOrientation(openedWide ? ui::DeviceOrientation::Portrait : ui::DeviceOrientation::LandscapeLeft);
        host.advance(1);
        for (int item = 0; item < 2; ++item) {
            auto after = partsOf(item);
            ASSERT_FALSE(before[item].empty()) << "card " << item << " showed no preview";
            ASSERT_EQ(after.size(), before[item].size()) << "card " << item << " shows other parts after the turn";
            for (size_t part = 0; part < after.size(); ++part) {
                auto was = before[item][part], is = after[part];
                EXPECT_TRUE(std::abs(was.minX() - is.minX()) < 0.01 && std::abs(was.minY() - is.minY()) < 0.01
                    && std::abs(was.width() - is.width()) < 0.01 && std::abs(was.height() - is.height()) < 0.01)
                    << "card " << item << ", part " << part << " moved on its card: from " << was.minX() << "," << was.minY() << " "
                    << was.width() << "x" << was.height() << " to " << is.minX() << "," << is.minY() << " " << is.width() << "x"
                    << is.height() << " (fractions of the card)";
            }
        }
        auto window = home->view()->bounds();
        auto grid = picker.logoCollectionPicker.lock();
        ASSERT_TRUE(grid);
        int item = 0;
        for (const auto& caption : { picker.pickerCardsFrontText, picker.pickerCardsBackText }) {
            ASSERT_TRUE(caption);
            auto box = caption->convertRect(caption->bounds(), home->view().get());
            EXPECT_TRUE(window.contains(box)) << caption->text() << " reaches out of the window (x " << box.minX() << "..." << box.maxX() << ")";
            if (auto first = grid->layoutAttributesForItem({ 0, item })) {
                auto column = grid->convertRect(first->frame, home->view().get());
                EXPECT_NEAR(box.midX(), column.midX(), 1) << caption->text() << " is not over its column";
            }
            ++item;
        }
        tap(picker.logoPickerBackBTN, 2);
    }
}

TEST_P(WizardScreenResized, TheMockupFillsTheWindow)
{
    fillForm();
    auto project = makeCardProject("7D3C1E9A-0000-4000-8000-000000000003", 1050, 600);
    home->wizard().newCard.newLogoID = project.filename().string();
    home->wizard().showNewCardMockup();
    host.advance(1);
    auto bounds = turnToLandscape();
    expectFills(home->wizard().mockup.mockupView, bounds, "mockup");
    for (const auto& card : { home->wizard().mockup.mockupFrontImageView, home->wizard().mockup.mockupBackImageView })
        EXPECT_NEAR(card->center().x, bounds.midX(), 0.5) << "a card is not in the middle";
}

TEST_P(WizardScreenResized, TheFinalScreenFillsTheWindow)
{
    openFinalScreen();
    auto bounds = turnToLandscape();
    expectFills(home->wizard().finalScreen.finalView, bounds, "final screen");
}

// A tablet turned, the final screen still shows both cards and every export
// button inside the window, the buttons clear of the cards and of each other.
TEST_P(WizardScreenResized, TheFinalScreensButtonsStayInsideTheWindow)
{
    if (profile().find("ipad") != 0)
        GTEST_SKIP() << "a phone's window stays upright: the program never lays a phone's screens out wider than tall";
    openFinalScreen();
    auto bounds = turnToLandscape();
    auto& final = home->wizard().finalScreen;
    auto inWindow = [&](const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); };
    auto window = home->view()->window()->bounds();
    std::vector<gfx::Rect> cards;
    for (const auto& card : { final.finalFrontImageView, final.finalBackImageView }) {
        auto frame = inWindow(card);
        EXPECT_TRUE(window.contains(frame)) << "a card stands outside the window";
        cards.push_back(frame);
    }
    std::vector<gfx::Rect> buttons;
    for (const auto& button : { final.finalSaveBTN, final.download1BTN, final.download2BTN, final.download3BTN, final.download4BTN,
             final.download5BTN }) {
        ASSERT_TRUE(button);
        auto frame = inWindow(button);
        EXPECT_TRUE(window.contains(frame)) << "\"" << button->currentTitle().value_or("?") << "\" runs past the window (" << frame.minX() << ", "
                                            << frame.minY() << " to " << frame.maxX() << ", " << frame.maxY() << ")";
        for (const auto& card : cards)
            EXPECT_FALSE(frame.intersects(card)) << "\"" << button->currentTitle().value_or("?") << "\" lies on a card";
        for (const auto& other : buttons)
            EXPECT_FALSE(frame.intersects(other)) << "\"" << button->currentTitle().value_or("?") << "\" lies on another button";
        buttons.push_back(frame);
    }
    EXPECT_GT(bounds.width(), bounds.height());
    host.writeScreen(testsupport::artifactPath("wizard-final-turned-" + profile() + ".png"));
}

// A toast in a turned tablet's window reads across it, as the window does:
// the window is laid out for its shape, not turned, so the toast is not turned either.
TEST_P(WizardScreenResized, AToastInATurnedWindowReadsAcrossIt)
{
    if (profile().find("ipad") != 0)
        GTEST_SKIP() << "a phone's window stays upright: the program never lays a phone's screens out wider than tall";
    openFinalScreen();
    auto bounds = turnToLandscape();
    // Print without a printer says so in a toast.
    tap(home->wizard().finalScreen.download1BTN, 1);
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast) << "no toast came";
    auto bubble = toast->view()->convertRect(toast->view()->bounds(), nullptr);
    host.writeScreen(testsupport::artifactPath("wizard-toast-turned-" + profile() + ".png"));
    EXPECT_TRUE(ToastWindow::shared().transform().isIdentity()) << "the toast's window is turned";
    EXPECT_GT(bubble.width(), bubble.height()) << "the toast's words run down the window";
    EXPECT_TRUE(gfx::Rect({ 0, 0 }, bounds.size).contains(bubble)) << "the toast stands outside the window";
    EXPECT_NEAR(bubble.midX(), bounds.midX(), 1) << "the toast is not in the middle";
}

// Every export button that falls back to the share sheet, on each device,
// upright and turned: the whole sheet, each of its rows down to Cancel, lies
// inside the window, and a tap on Cancel closes it.
class WizardShareSheetPlacement : public WizardScreen { };

TEST_P(WizardShareSheetPlacement, TheWholeSheetLiesInsideTheWindow)
{
    // Nothing to print on: print offers the share sheet too. The rating
    // prompt, already asked for, stays away.
    sys::PrintInteractionController::shared().setDefaultDestinationLookup([] { return nullptr; });
    base::UserDefaults::standard().setBool(true, "reviewRequested");
    openFinalScreen();
    auto& final = home->wizard().finalScreen;
    for (auto orientation : { ui::DeviceOrientation::Portrait, ui::DeviceOrientation::LandscapeLeft }) {
        host.setOrientation(orientation);
        host.advance(1);
        auto bounds = window->bounds();
        std::string shape = bounds.width() > bounds.height() ? "wide" : "upright";
        for (const auto& button : { final.download1BTN, final.download3BTN, final.download4BTN, final.download5BTN }) {
            ASSERT_TRUE(button);
            auto title = button->currentTitle().value_or("?");
            SCOPED_TRACE(shape + ", \"" + title + "\"");
            tap(button, 2);
            auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(presented());
            ASSERT_TRUE(sheet) << "no share sheet";
            std::vector<std::shared_ptr<ui::Button>> rows;
            for (const auto& activity : sheet->availableActivities())
                rows.push_back(sheet->buttonForActivity(activity));
            rows.push_back(sheet->cancelButton());
            for (const auto& row : rows) {
                ASSERT_TRUE(row);
                auto frame = row->convertRect(row->bounds(), nullptr);
                EXPECT_TRUE(bounds.contains(frame)) << "the row \"" << row->currentTitle().value_or("?") << "\" runs past the window: "
                                                    << frame.minY() << " to " << frame.maxY() << " in a window " << bounds.height() << " high";
            }
            auto panel = sheet->cancelButton()->superview();
            ASSERT_TRUE(panel);
            auto frame = panel->convertRect(panel->bounds(), nullptr);
            EXPECT_TRUE(bounds.contains(frame)) << "the sheet runs past the window: " << frame.minX() << "," << frame.minY() << " "
                                                << frame.width() << " x " << frame.height() << " in " << bounds.width() << " x "
                                                << bounds.height();
            if (shape == "wide" && button == final.download3BTN)
                screenshot("share-sheet-wide");
            tap(sheet->cancelButton());
            EXPECT_FALSE(presented()) << "Cancel did not close the sheet";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, WizardShareSheetPlacement, ::testing::Values("iphone-se", "iphone-x", "ipad", "ipad-pro-11", "ipad-pro-12.9"),
    [](const auto& info) { return testsupport::deviceTestName(info.param); });

// The smallest phone, whose picker shows the narrowest preview cards.
class WizardScreenOnTheSE : public WizardScreen { };

// Capitals under an acute, a grave, a circumflex and a diaeresis as the
// company: their accents stand taller than any other letter, and the
// preview's field still holds them.
TEST_P(WizardScreenOnTheSE, TallAccentedCapitalsStayInsideThePreviewsField)
{
    type(home->wizard().form.nameTextfield, "Alex Morgan");
    type(home->wizard().form.companyTextfield, "\xC3\x89\xC3\x88\xC3\x8A\xC3\x8B");
    home->view()->endEditing(true);
    host.advance(0.5);
    tap(home->wizard().form.submitLogoTextButton.lock(), 5);
    ASSERT_TRUE(home->wizard().templatePicker.logoPickerView);
    ASSERT_FALSE(home->wizard().templatePicker.logoPickerView->isHidden());
    screenshot("picker-accented-company");

    testsupport::ScreenChecker checker;
    testsupport::allowWhatTheAppMeans(checker, [this] { return home; });
    std::vector<testsupport::ScreenFinding> cut;
    for (auto& finding : checker.check(*window))
        if (finding.fault == testsupport::ScreenFault::TextCutOff)
            cut.push_back(finding);
    EXPECT_TRUE(cut.empty()) << testsupport::ScreenChecker::describe(cut);
}

INSTANTIATE_TEST_SUITE_P(Phones, WizardScreenOnTheSE, ::testing::Values("iphone-se"), [](const auto&) { return std::string("SE"); });

INSTANTIATE_TEST_SUITE_P(Profiles, WizardScreenResized, ::testing::Values("iphone-x", "ipad-pro-11"),
    [](const auto& info) { return std::string(info.param == std::string("iphone-x") ? "Phone" : "Tablet"); });

INSTANTIATE_TEST_SUITE_P(Profiles, WizardScreen, ::testing::Values("iphone-x", "ipad-pro-11"),
    [](const auto& info) { return std::string(info.param).find("ipad") == 0 ? std::string("Tablet") : std::string("Phone"); });

}

namespace {

class NewCardFlow : public WizardScreen {
protected:
    // Submits the form and taps the back side of the first layout in the picker.
    void tapFirstBackPreview(bool euCards = false)
    {
        // The card editor's scene, which the app's storyboards do not list yet.
        QVDrawingViewController::registerScene("Main");
        fillForm();
        tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
        if (euCards)
            tap(home->wizard().templatePicker.sizeSwitch, 1);
        auto grid = home->wizard().templatePicker.logoCollectionPicker.lock();
        ASSERT_TRUE(grid);
        auto cell = grid->cellForItem({ 0, 1 });
        ASSERT_TRUE(cell) << "no preview of the first layout's back";
        tap(cell, 0.6);
    }
    // A tap on a side's add-QR button of the mockup: the editor it opens,
    // once the code is on the side; null (with a failure) when it is not.
    std::shared_ptr<QVDrawingViewController> addCodeFromTheMockup(const std::shared_ptr<ui::Button>& button)
    {
        tap(button, 0.6);
        auto editor = home->wizard().editScreen;
        EXPECT_TRUE(editor) << "no editor opened";
        if (!editor)
            return nullptr;
        for (int step = 0; step < 50 && !editor->sideState().didUserMakeChanges; ++step) {
            editor->isFinishedLoading = true;
            host.advance(0.1);
        }
        EXPECT_TRUE(editor->sideState().didUserMakeChanges) << "the code did not go on the side";
        host.advance(1);
        return editor->sideState().didUserMakeChanges ? editor : nullptr;
    }
    // Stands in for the editor's loading, which reports when it is done.
    void buildBothSidesUntilTheMockupShows()
    {
        for (int step = 0; step < 200 && home->wizard().mockup.mockupView->isHidden(); ++step) {
            if (home->wizard().editScreen)
                home->wizard().editScreen->isFinishedLoading = true;
            host.advance(0.1);
        }
        host.advance(1);
    }
};

TEST_P(NewCardFlow, BothSidesAreBuiltAndTheMockupSlidesIn)
{
    // Whatever an earlier test in this process stored is not this card's.
    base::UserDefaults::standard().removeObjectForKey("qrCodeString");
    tapFirstBackPreview();
    EXPECT_FALSE(home->wizard().newCard.newLogoID.empty());
    buildBothSidesUntilTheMockupShows();
    EXPECT_FALSE(home->wizard().mockup.mockupView->isHidden());
    EXPECT_EQ(home->wizard().mockup.mockupView->center(), home->view()->bounds().center());
    EXPECT_EQ(home->wizard().newCard.newLogoIndex, 0);
    EXPECT_TRUE(home->view()->window()->isUserInteractionEnabled());
    EXPECT_EQ(home->wizard().lastVCardText, home->wizard().vCardFromCardInfoFields());
    // A layout with a QR code stores the same text for the editor.
    auto stored = base::UserDefaults::standard().stringForKey("qrCodeString").value_or("");
    EXPECT_TRUE(stored.empty() || stored == home->wizard().vCardFromCardInfoFields());
    screenshot("3b-new-card-mockup");
}

TEST_P(NewCardFlow, AnEditorThatNeverLoadsEndsWithTouchesBackAndAMessage)
{
    tapFirstBackPreview();
    ASSERT_FALSE(home->wizard().newCard.newLogoID.empty());
    auto project = drawings() / home->wizard().newCard.newLogoID;
    // Stands in for an editor that never reports it has loaded.
    for (int step = 0; step < 450; ++step) {
        if (home->wizard().editScreen)
            home->wizard().editScreen->isFinishedLoading = false;
        host.advance(0.1);
    }
    EXPECT_TRUE(home->view()->window()->isUserInteractionEnabled());
    EXPECT_EQ(kit::StatusOverlay::shared().status(), "The card could not be made. Please try again.");
    EXPECT_TRUE(home->wizard().newCard.newLogoID.empty());
    EXPECT_FALSE(home->wizard().editScreen);
    EXPECT_FALSE(fs::exists(project));
}

TEST_P(NewCardFlow, APreviewThatNeverShowsEndsWithTouchesBackAndAMessage)
{
    fillForm();
    tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
    // A layout far along the grid, whose preview is not on screen.
    home->projects().copyPremadeProject("1");
    ASSERT_FALSE(home->wizard().newCard.newLogoID.empty());
    auto project = drawings() / home->wizard().newCard.newLogoID;
    auto grid = home->wizard().templatePicker.logoCollectionPicker.lock();
    home->wizard().newCard.newLogoIndex = home->wizard().pickerState.projectShowing - 1;
    ASSERT_FALSE(grid->cellForItem({ 0, static_cast<int>(home->wizard().newCard.newLogoIndex) }));
    kit::StatusOverlay::shared().resetForTesting();
    home->view()->window()->setUserInteractionEnabled(false);
    home->wizard().openEditorWithTemplate(true);
    host.advance(8);
    EXPECT_TRUE(home->view()->window()->isUserInteractionEnabled());
    EXPECT_EQ(kit::StatusOverlay::shared().status(), "The card could not be made. Please try again.");
    EXPECT_TRUE(home->wizard().newCard.newLogoID.empty());
    EXPECT_EQ(home->wizard().newCard.newLogoIndex, -1);
    EXPECT_FALSE(home->wizard().editScreen);
    EXPECT_FALSE(fs::exists(project));
}

// A side the person changed and saved from the mockup makes the card theirs:
// going back through the mockup and the picker keeps it.
TEST_P(NewCardFlow, ACardSavedInTheEditorIsKeptWhenThePersonGoesBack)
{
    tapFirstBackPreview();
    buildBothSidesUntilTheMockupShows();
    auto project = drawings() / home->wizard().newCard.newLogoID;
    EXPECT_TRUE(unfinishedproject::isMarked(project)) << "the card in the making carries no mark";
    host.advance(5); // the mockup's buttons wait after the hand-off
    auto editor = addCodeFromTheMockup(home->wizard().mockup.mockupFrontAddQRBTN);
    ASSERT_TRUE(editor);
    tap(editor->panels().saveTabButton(), 1.5);
    host.runUntilIdle();
    host.advance(5);
    EXPECT_FALSE(home->wizard().editScreen);

    tap(home->wizard().mockup.mockupBackBTN, 1);
    tap(home->wizard().templatePicker.logoPickerBackBTN, 1);
    EXPECT_TRUE(fs::exists(project / "Front" / "flat.png")) << "the saved card was deleted";
    EXPECT_TRUE(fs::exists(project / "Back" / "flat.png"));
}

TEST_P(NewCardFlow, OpeningTheOtherSideSavesTheLiveEditorAndOpensOnlyOnce)
{
    tapFirstBackPreview();
    buildBothSidesUntilTheMockupShows();
    ASSERT_FALSE(home->wizard().editScreen);
    auto front = drawings() / home->wizard().newCard.newLogoID / "Front" / "flat.png";
    auto before = readFile(front);

    // The front is open and changed: a QR code is put on it.
    home->wizard().callFrontEditScreen();
    host.advance(2);
    auto frontEditor = home->wizard().editScreen;
    ASSERT_TRUE(frontEditor);
    frontEditor->addQRCodeLayer(mockupQRCode(home->wizard().vCardFromCardInfoFields()).image);
    ASSERT_TRUE(frontEditor->sideState().didUserMakeChanges);

    // Opening the back lets the front go only after saving it; the save
    // writes in the background and the front is let go when it has ended.
    home->wizard().callBackEditScreen();
    EXPECT_FALSE(frontEditor->sideState().isCacheCleared);
    host.advance(0.1);
    EXPECT_TRUE(frontEditor->sideState().isCacheCleared);
    EXPECT_NE(readFile(front), before);
    auto backEditor = home->wizard().editScreen;
    ASSERT_TRUE(backEditor);
    EXPECT_FALSE(backEditor->sideState().isFrontCardProject);
    // No later repeat throws the back editor away with what the user does in it.
    host.advance(7);
    EXPECT_EQ(home->wizard().editScreen, backEditor);
    EXPECT_FALSE(home->wizard().loadOldProject);
}

// A saved card opened from the gallery loads a hidden editor that is let go
// once it has loaded. A side opened from the mockup before then replaces
// it, and the editor the person now works in is not the one let go.
TEST_P(NewCardFlow, TheHiddenEditorsReleaseLeavesAnEditorOpenedMeanwhileAlone)
{
    tapFirstBackPreview();
    buildBothSidesUntilTheMockupShows();
    ASSERT_FALSE(home->wizard().editScreen);

    home->wizard().callFrontEditScreen();
    auto hidden = home->wizard().editScreen;
    ASSERT_TRUE(hidden);
    ASSERT_FALSE(hidden->isFinishedLoading);
    home->wizard().closeProjectCreating();
    host.advance(0.5);
    home->wizard().callBackEditScreen();
    auto opened = home->wizard().editScreen;
    ASSERT_TRUE(opened);
    ASSERT_NE(opened, hidden);
    // Long past the opened editor's loading and every retry of the release.
    host.advance(7);
    EXPECT_TRUE(opened->isFinishedLoading);
    EXPECT_EQ(home->wizard().editScreen, opened);
    EXPECT_FALSE(opened->sideState().isCacheCleared) << "the editor opened from the mockup was let go under the person";
}

INSTANTIATE_TEST_SUITE_P(Profiles, NewCardFlow, ::testing::Values("iphone-x", "ipad-pro-11"),
    [](const auto& info) { return std::string(info.param).find("ipad") == 0 ? std::string("Tablet") : std::string("Phone"); });

// The back's add-QR button on a tablet's mockup leaves the codes on the back
// in sight: the layout's own and the one the button itself put in the middle
// of the card. The codes' places on the card are read in the editor, as
// shares of the card, and found again on the mockup's picture of the back.
class MockupAddQRButton : public NewCardFlow {
};

TEST_P(MockupAddQRButton, LiesOffTheCodesOnTheBack)
{
    tapFirstBackPreview();
    buildBothSidesUntilTheMockupShows();
    host.advance(5); // the mockup's buttons wait after the hand-off
    auto& mockup = home->wizard().mockup;
    auto editor = addCodeFromTheMockup(mockup.mockupBackAddQRBTN);
    ASSERT_TRUE(editor);
    auto card = editor->panels().layerContainerView();
    ASSERT_TRUE(card);
    auto cardBounds = card->bounds();
    std::vector<gfx::Rect> codes; // shares of the card
    for (auto const& layer : editor->layerStack().layers) {
        if (!layer || layer->layerName != "QR" || !layer->imageView || layer->imageView->image().isNull() || layer->imageView->isHidden())
            continue;
        auto code = layer->imageView->convertRect(layer->imageView->bounds(), card.get());
        if (!code.intersects(cardBounds))
            continue;
        codes.push_back({ code.minX() / cardBounds.width(), code.minY() / cardBounds.height(),
            code.width() / cardBounds.width(), code.height() / cardBounds.height() });
    }
    ASSERT_FALSE(codes.empty()) << "the back shows no code";
    tap(editor->panels().saveTabButton(), 1.5);
    host.runUntilIdle();
    host.advance(5);
    ASSERT_FALSE(home->wizard().editScreen);

    auto back = mockup.mockupBackImageView->convertRect(mockup.mockupBackImageView->bounds(), nullptr);
    auto button = mockup.mockupBackAddQRBTN->convertRect(mockup.mockupBackAddQRBTN->bounds(), nullptr);
    screenshot("mockup-add-qr-off-the-codes");
    for (auto const& share : codes) {
        gfx::Rect code { back.minX() + share.minX() * back.width(), back.minY() + share.minY() * back.height(),
            share.width() * back.width(), share.height() * back.height() };
        EXPECT_FALSE(button.intersects(code)) << "the add-QR button (" << button.minX() << ", " << button.minY() << ", "
                                              << button.width() << " x " << button.height() << ") lies on a code at ("
                                              << code.minX() << ", " << code.minY() << ", " << code.width() << " x " << code.height() << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, MockupAddQRButton, ::testing::Values("ipad", "ipad-pro-11", "ipad-pro-12.9"),
    [](const auto& info) { return testsupport::deviceTestName(info.param); });

// The code the back's add-QR button puts on the card must read on the card's
// export picture wherever the person leaves it between the export's pixels:
// the side is drawn with the code moved by fractions of a point, in steps
// that do not repeat the export's pixel grid, and shrunk to the export size
// its shape gives (US cards fitted, EU ones filled).
class MockupCodeOnTheExport : public NewCardFlow {
protected:
    void expectItReadsAtEveryPlace(bool euCards)
    {
        tapFirstBackPreview(euCards);
        buildBothSidesUntilTheMockupShows();
        host.advance(5); // the mockup's buttons wait after the hand-off
        auto editor = addCodeFromTheMockup(home->wizard().mockup.mockupBackAddQRBTN);
        ASSERT_TRUE(editor);
        auto record = editor->layerStack().activeRecord();
        ASSERT_TRUE(record && record->layerName == "QR" && record->imageView);
        auto code = record->imageView->image();
        auto card = editor->panels().layerContainerView();
        ASSERT_TRUE(card && !code.isNull());
        auto frame = record->imageView->convertRect(record->imageView->bounds(), card.get());
        auto side = card->bounds().size;
        auto size = cardSizeForShape(side.width, side.height);
        ASSERT_EQ(size, euCards ? CardSize::EU : CardSize::US);
        const auto& spec = cardSizeSpec(size);
        auto vCard = home->wizard().vCardFromCardInfoFields();
        std::vector<std::string> missed;
        for (int across = 0; across < 12; ++across)
            for (int down = 0; down < 12; ++down) {
                gfx::ImageContext flat(side, false, 1);
                flat.context().setFillColor(gfx::Color::white());
                flat.context().fillRect({ { 0, 0 }, side });
                flat.context().drawImage(code, frame.offsetBy(across * 0.37, down * 0.29));
                auto exported = size == CardSize::EU ? drawImageFilled(flat.image(), true, gfx::Color::white(), spec.width, spec.height)
                                                     : drawImageFitted(flat.image(), true, gfx::Color::white(), spec.width, spec.height);
                if (decodeQR(exported) != vCard)
                    missed.push_back(std::to_string(across * 0.37) + ", " + std::to_string(down * 0.29));
            }
        EXPECT_TRUE(missed.empty()) << "the " << frame.width() << "-point code on the " << side.width << " x " << side.height
                                    << " card does not read on the " << spec.width << " x " << spec.height << " export moved by "
                                    << testing::PrintToString(missed);
    }
};

TEST_P(MockupCodeOnTheExport, ReadsAtEveryPlaceOnAUSCard)
{
    expectItReadsAtEveryPlace(false);
}

TEST_P(MockupCodeOnTheExport, ReadsAtEveryPlaceOnAnEUCard)
{
    expectItReadsAtEveryPlace(true);
}

INSTANTIATE_TEST_SUITE_P(Profiles, MockupCodeOnTheExport, ::testing::Values("iphone-x", "ipad"),
    [](const auto& info) { return testsupport::deviceTestName(info.param); });

}

// The mockup shows no copy of the home screen's bottom-left picture (beside
// the "next" button it read as a stray carousel card); no picture of it lies
// under the next button or is cut by the top picture's edge.
TEST_P(WizardScreen, TheMockupShowsNoCornerPictureBesideTheNextButton)
{
    showMockupOfNewCard("7D3C1E9A-0000-4000-8000-000000000003");
    auto next = home->wizard().mockup.mockupNextBTN->frame();
    int pictures = 0;
    for (const auto& view : home->wizard().mockup.mockupView->subviews()) {
        auto picture = std::dynamic_pointer_cast<ui::ImageView>(view);
        if (!picture || picture == home->wizard().mockup.mockupNextIMV || picture == home->wizard().mockup.mockupTopBG || picture->image().isNull())
            continue;
        ++pictures;
        EXPECT_FALSE(picture->frame().intersects(next)) << "a picture lies under the next button";
        // It lies under the top picture: whole below it, or not shown at all, never cut by its edge.
        auto top = home->wizard().mockup.mockupTopBG->frame();
        EXPECT_TRUE(picture->frame().minY() >= top.maxY() - 0.5 || top.contains(picture->frame()))
            << "the top picture's lower edge cuts the corner picture";
    }
    EXPECT_EQ(pictures, 0) << "the home screen's corner picture shows on the mockup";
}

// The final screen's lower part is its export panel: the six choices are
// buttons of one size filled like "Save", and the share caption above them
// lies on the panel's dark ground too.
TEST_P(WizardScreen, TheExportChoicesAndTheirCaptionLieOnTheFinalPanel)
{
    openFinalScreen();
    host.advance(2);
    auto& final = home->wizard().finalScreen;
    ASSERT_TRUE(final.finalBottomBG);
    auto panel = final.finalBottomBG->frame();
    // Its ground, at the top middle: the picture's there, else its colour.
    uint32_t ground = 0xFFFFFFFFu;
    if (auto picture = final.finalBottomBG->image(); !picture.isNull())
        ground = picture.pixelARGB(picture.pixelWidth() / 2, 2);
    else if (auto colour = final.finalBottomBG->backgroundColor())
        ground = colour->premultipliedARGB32();
    int brightest = std::max({ (ground >> 16) & 0xFF, (ground >> 8) & 0xFF, ground & 0xFF });
    EXPECT_LT(brightest, 128) << "the panel's ground is not dark";
    auto save = final.finalSaveBTN->frame();
    for (const auto& button : { final.finalSaveBTN, final.download1BTN, final.download2BTN, final.download3BTN, final.download4BTN, final.download5BTN }) {
        SCOPED_TRACE(button->currentTitle().value_or(""));
        EXPECT_TRUE(panel.contains(button->frame()));
        EXPECT_EQ(button->frame().size, save.size);
        auto fill = button->backgroundColor();
        ASSERT_TRUE(fill);
        EXPECT_EQ(*fill, *final.finalSaveBTN->backgroundColor());
    }
    ASSERT_TRUE(final.finalText1);
    // (The tablets keep it invisible.)
    if (final.finalText1->alpha() > 0) {
        EXPECT_TRUE(panel.contains(final.finalText1->frame())) << "the share caption is off the panel";
    }
}

// Neighbouring export buttons read as separate buttons: between two of a row,
// and between the rows, the panel's own ground shows, not the buttons' fill.
TEST_P(WizardScreen, TheExportChoicesStandApartOnThePanel)
{
    openFinalScreen();
    host.advance(2);
    auto& final = home->wizard().finalScreen;
    auto fill = final.finalSaveBTN->backgroundColor();
    ASSERT_TRUE(fill);
    auto screen = host.renderScreen(1);
    auto shown = [&](gfx::Point at) { return screen.pixelARGB(int(at.x), int(at.y)); };
    // The point halfway across the gap between two buttons of a row or a column.
    auto between = [](const std::shared_ptr<ui::Button>& one, const std::shared_ptr<ui::Button>& other) {
        auto a = one->convertRect(one->bounds(), nullptr);
        auto b = other->convertRect(other->bounds(), nullptr);
        if (std::abs(a.midY() - b.midY()) < 1)
            return gfx::Point { (a.maxX() + b.minX()) / 2, a.midY() };
        return gfx::Point { a.midX(), (a.maxY() + b.minY()) / 2 };
    };
    for (const auto& [one, other] : { std::pair { final.finalSaveBTN, final.download3BTN }, std::pair { final.download3BTN, final.download4BTN },
             std::pair { final.download5BTN, final.download1BTN }, std::pair { final.download1BTN, final.download2BTN },
             std::pair { final.finalSaveBTN, final.download5BTN } }) {
        SCOPED_TRACE(one->currentTitle().value_or("") + " and " + other->currentTitle().value_or(""));
        // A gap of at least 7 points, free of the fill.
        auto middle = between(one, other);
        bool sameRow = std::abs(middle.y - one->convertPoint(one->bounds().center(), nullptr).y) < 1;
        for (int step = -3; step <= 3; ++step) {
            gfx::Point at { middle.x + (sameRow ? step : 0), middle.y + (sameRow ? 0 : step) };
            EXPECT_NE(shown(at), fill->premultipliedARGB32()) << "the two buttons run together, " << step << " points from the middle";
        }
        // Inside the button, below its title.
        EXPECT_EQ(shown(one->convertPoint({ one->bounds().midX(), one->bounds().height() * 0.8 }, nullptr)), fill->premultipliedARGB32())
            << "the button is not filled";
    }
}

// The mockup's title "Your card" stays in the dark top band, off the cards.
TEST_P(WizardScreen, TheMockupTitleLiesOnTheTopBandOffTheCards)
{
    showMockupOfNewCard("7D3C1E9A-0000-4000-8000-000000000004");
    auto panel = home->wizard().mockup.mockupView;
    auto title = home->wizard().mockup.mockupTitleLabel->frame();
    EXPECT_TRUE(home->wizard().mockup.mockupTopBG->frame().contains(title));
    for (const auto& card : { home->wizard().mockup.mockupFrontImageView, home->wizard().mockup.mockupBackImageView })
        EXPECT_FALSE(card->convertRect(card->bounds(), panel.get()).intersects(title)) << "the title lies on a card";
}

// --- the layout picker, on the smallest phone too ---
namespace {

class WizardPicker : public WizardScreen {
protected:
    // The form sent: the picker with its grid of layouts.
    std::shared_ptr<ui::CollectionView> openPicker()
    {
        fillForm();
        tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
        return home->wizard().templatePicker.logoCollectionPicker.lock();
    }
};

INSTANTIATE_TEST_SUITE_P(Profiles, WizardPicker, ::testing::Values("iphone-se", "iphone-x", "ipad-pro-11"),
    [](const auto& info) { return testsupport::deviceTestName(info.param); });

}

// The picker's "Front" and "Back" captions are light text: each lies on the
// dark top picture and in the gap beside the cards, never on a card, for the
// standard and the smaller card size alike.
TEST_P(WizardScreen, ThePickerCaptionsLieOnTheDarkBandOffTheCards)
{
    fillForm();
    tap(home->wizard().form.submitLogoTextButton.lock(), 5.5);
    auto& picker = home->wizard().templatePicker;
    auto panel = picker.logoPickerView;
    auto grid = picker.logoCollectionPicker.lock();
    ASSERT_TRUE(grid);
    for (bool smaller : { false, true }) {
        SCOPED_TRACE(smaller ? "smaller cards" : "standard cards");
        if (smaller)
            tap(picker.sizeSwitch, 1);
        auto band = picker.logoPickerTopBG->frame();
        auto picture = picker.logoPickerTopBG->image();
        for (const auto& caption : { picker.pickerCardsFrontText, picker.pickerCardsBackText }) {
            ASSERT_TRUE(caption);
            SCOPED_TRACE(caption->text());
            auto text = caption->convertRect(caption->textRect(caption->bounds(), 1), panel.get());
            EXPECT_TRUE(band.contains(text)) << "the caption is off the top picture";
            if (!picture.isNull() && band.contains(text.center())) {
                int x = static_cast<int>((text.center().x - band.minX()) / band.width() * picture.pixelWidth());
                int y = static_cast<int>((text.center().y - band.minY()) / band.height() * picture.pixelHeight());
                uint32_t ground = picture.pixelARGB(x, y);
                EXPECT_GT((ground >> 24) & 0xFF, 0xF0u) << "the picture is see-through under the caption";
                EXPECT_LT(std::max({ (ground >> 16) & 0xFF, (ground >> 8) & 0xFF, ground & 0xFF }), 128u) << "the ground is light";
            }
            for (const auto& cell : grid->visibleCells())
                EXPECT_FALSE(cell->convertRect(cell->bounds(), panel.get()).intersects(text)) << "the caption lies on a card";
        }
    }
}

// The picker's title line keeps clear of the header's Back button, and the
// size switch with its two captions keeps clear of the first card, for the
// standard and the smaller card size alike (the switch tapped between).
TEST_P(WizardPicker, TheTitleClearsBackAndTheSizeSwitchClearsTheFirstCard)
{
    auto grid = openPicker();
    ASSERT_TRUE(grid);
    auto& picker = home->wizard().templatePicker;
    ASSERT_TRUE(picker.logoPickerText3 && picker.logoPickerBackBTN && picker.sizeSwitch);
    auto inWindow = [](const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); };
    for (const char* size : { "standard cards", "smaller cards" }) {
        SCOPED_TRACE(size);
        if (std::string(size) == "smaller cards")
            tap(picker.sizeSwitch, 1);
        auto title = picker.logoPickerText3->convertRect(picker.logoPickerText3->textRect(picker.logoPickerText3->bounds(), 1), nullptr);
        auto back = inWindow(picker.logoPickerBackBTN);
        EXPECT_FALSE(title.intersects(back)) << "the title (y " << title.minY() << "..." << title.maxY() << ") runs into Back (y "
                                             << back.minY() << "..." << back.maxY() << ")";
        auto first = grid->cellForItem({ 0, 0 });
        ASSERT_TRUE(first) << "the first card is not shown";
        auto card = inWindow(first);
        std::pair<const char*, std::shared_ptr<ui::View>> parts[] { { "the switch", picker.sizeSwitch }, { "its US caption", picker.sizeSwitchTxtUS },
            { "its EU caption", picker.sizeSwitchTxtEU } };
        for (const auto& [name, part] : parts) {
            if (!part || part->isHidden())
                continue;
            auto shown = inWindow(part);
            EXPECT_FALSE(shown.intersects(card)) << name << " (y " << shown.minY() << "..." << shown.maxY() << ") lies on the first card (y "
                                                 << card.minY() << "..." << card.maxY() << ")";
        }
    }
}

// --- the smallest phone, a large phone and a tablet ---
namespace {

class WizardOnEachShape : public WizardScreen {
protected:
    // The final screen's PNG button tapped: the share sheet it brings up.
    std::shared_ptr<sys::ActivityViewController> shareSheetFromTheFinalScreen()
    {
        openFinalScreen();
        tap(home->wizard().finalScreen.download3BTN, 1.5);
        dismissReviewPrompt();
        return std::dynamic_pointer_cast<sys::ActivityViewController>(presented());
    }
};

INSTANTIATE_TEST_SUITE_P(Profiles, WizardOnEachShape, ::testing::Values("iphone-se", "iphone-xr", "ipad"),
    [](const auto& info) {
        std::string name = info.param;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    });

// The part of `card` (window points) that `buttons` lie over.
double coveredShare(const gfx::Rect& card, const std::vector<std::shared_ptr<ui::Button>>& buttons)
{
    double covered = 0;
    for (const auto& button : buttons) {
        auto over = card.intersection(button->convertRect(button->bounds(), nullptr));
        if (!over.isEmpty())
            covered += over.width() * over.height();
    }
    return covered / (card.width() * card.height());
}

}

// The mockup's cards can be seen: the Edit, Logo and add-QR buttons that
// stand on each card cover little of it, on the smallest phone too.
TEST_P(WizardOnEachShape, TheMockupsButtonsLeaveItsCardsInSight)
{
    showMockupOfNewCard("7D3C1E9A-0000-4000-8000-000000000011");
    auto& mockup = home->wizard().mockup;
    struct Side {
        const char* name;
        std::shared_ptr<ui::ImageView> card;
        std::vector<std::shared_ptr<ui::Button>> buttons;
    };
    for (const auto& side : { Side { "front", mockup.mockupFrontImageView, { mockup.mockupFrontEditBTN, mockup.mockupFrontAddLogoBTN, mockup.mockupFrontAddQRBTN } },
             Side { "back", mockup.mockupBackImageView, { mockup.mockupBackEditBTN, mockup.mockupBackAddLogoBTN, mockup.mockupBackAddQRBTN } } }) {
        SCOPED_TRACE(side.name);
        auto card = side.card->convertRect(side.card->bounds(), nullptr);
        EXPECT_LT(coveredShare(card, side.buttons), 0.2) << "the buttons hide the card";
        for (const auto& button : side.buttons)
            EXPECT_TRUE(home->view()->bounds().contains(button->convertRect(button->bounds(), nullptr))) << "a button is off the screen";
    }
    auto front = mockup.mockupFrontImageView->convertRect(mockup.mockupFrontImageView->bounds(), nullptr);
    auto next = mockup.mockupNextBTN->convertRect(mockup.mockupNextBTN->bounds(), nullptr);
    auto back = mockup.mockupBackImageView->convertRect(mockup.mockupBackImageView->bounds(), nullptr);
    EXPECT_LT(back.maxY(), next.minY()) << "the back card runs into Next";
    auto title = mockup.mockupTitleLabel->convertRect(mockup.mockupTitleLabel->bounds(), nullptr);
    EXPECT_LT(title.maxY(), front.minY()) << "the front card runs into the title";
    ASSERT_TRUE(mockup.mockupBackBTN);
    auto backButton = mockup.mockupBackBTN->convertRect(mockup.mockupBackBTN->bounds(), nullptr);
    EXPECT_FALSE(front.intersects(backButton)) << "the front card (y " << front.minY() << "...) runs into Back (y ..." << backButton.maxY() << ")";
}

// The confirmation that plays after an export only shows: a tap at its
// middle while it plays lands on what lies under it.
TEST_P(WizardOnEachShape, TheSuccessConfirmationTakesNoTaps)
{
    auto sheet = shareSheetFromTheFinalScreen();
    ASSERT_TRUE(sheet);
    sheet->setSaveFolder(testsupport::homeDirectory() / ("confirmed-" + profile()));
    tap(sheet->buttonForActivity(sys::Activity::saveToFolder), 0.1);
    host.runUntilIdle();
    host.advance(0.5);
    auto confirmation = std::dynamic_pointer_cast<kit::AnimationView>(home->view()->subviews().back());
    ASSERT_TRUE(confirmation && confirmation->isAnimationPlaying()) << "no confirmation plays over the screen";
    auto middle = confirmation->convertPoint(confirmation->bounds().center(), nullptr);
    auto landed = window->hitTest(window->convertPointFrom(middle, nullptr), nullptr);
    ASSERT_TRUE(landed);
    EXPECT_FALSE(landed == confirmation || landed->isDescendant(*confirmation)) << "the confirmation takes the tap";
}

// The final screen's title keeps clear of Back (on a narrow phone its words
// reach across Back's width) and of the cards under it.
TEST_P(WizardOnEachShape, TheFinalTitleKeepsClearOfBack)
{
    openFinalScreen();
    host.advance(2); // the title fades in
    auto& shown = home->wizard().finalScreen;
    ASSERT_TRUE(shown.finalText2 && shown.finalBackBTN && shown.finalFrontImageView);
    ASSERT_FALSE(shown.finalText2->isHidden());
    auto words = shown.finalText2->convertRect(shown.finalText2->textRect(shown.finalText2->bounds(), 1), nullptr);
    auto back = shown.finalBackBTN->convertRect(shown.finalBackBTN->bounds(), nullptr);
    auto card = shown.finalFrontImageView->convertRect(shown.finalFrontImageView->bounds(), nullptr);
    EXPECT_FALSE(words.intersects(back)) << "the title runs into Back";
    EXPECT_LE(words.maxY(), card.minY()) << "the title runs into the card";
}

// "Save to Folder" tells the person, in the window, the folder the card's
// files went to.
TEST_P(WizardOnEachShape, SaveToFolderSaysWhereTheFilesWent)
{
    auto sheet = shareSheetFromTheFinalScreen();
    ASSERT_TRUE(sheet);
    auto folder = testsupport::homeDirectory() / ("told-folder-" + profile());
    sheet->setSaveFolder(folder);
    ToastCenter::shared().resetForTesting();
    tap(sheet->buttonForActivity(sys::Activity::saveToFolder), 0.1);
    host.runUntilIdle();
    host.advance(0.5);
    ASSERT_TRUE(fs::is_directory(folder));
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast) << "the person is not told where the files went";
    EXPECT_NE(toast->text().value_or("").find(folder.string()), std::string::npos) << toast->text().value_or("");
}

namespace {

// The strongest contrast between the pixels of `area` (window points) and
// its most common colour, its ground: how well what is drawn there reads.
double strongestContrastIn(const gfx::Image& screen, const gfx::Rect& area)
{
    std::map<uint32_t, int> counts;
    for (int y = int(area.minY()); y < int(area.maxY()); ++y)
        for (int x = int(area.minX()); x < int(area.maxX()); ++x)
            ++counts[screen.pixelARGB(x, y)];
    if (counts.empty())
        return 0;
    auto ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double strongest = 1;
    for (const auto& [argb, count] : counts)
        strongest = std::max(strongest, gfx::contrastRatio(gfx::relativeLuminanceOfPixel(argb), gfx::relativeLuminanceOfPixel(ground)));
    return strongest;
}

}

// The Digital Card's "Scan me!" and its buttons' titles read against their
// ground (WCAG's 4.5 for text).
TEST_P(WizardOnEachShape, TheDigitalCardsTextsRead)
{
    fillForm();
    tap(home->qrButtonHome, 1.5);
    auto& popUp = AlertView::shared();
    screenshot("digital-card");
    auto screen = host.renderScreen(1);
    auto message = popUp.messageLbl.lock();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "Scan me!");
    auto text = message->convertRect(message->textRect(message->bounds(), 1), nullptr);
    EXPECT_GE(strongestContrastIn(screen, text), 4.5) << "\"Scan me!\" is faint";
    for (const auto& button : { popUp.doneBtn.lock(), popUp.saveBtn.lock() }) {
        ASSERT_TRUE(button);
        SCOPED_TRACE(button->currentTitle().value_or(""));
        auto label = button->titleLabel();
        auto title = label->convertRect(label->textRect(label->bounds(), 1), nullptr);
        EXPECT_GE(strongestContrastIn(screen, title), 4.5) << "the button's title is faint";
    }
}
