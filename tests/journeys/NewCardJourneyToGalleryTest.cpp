// A new card as a user makes it, through taps and keys only: the wizard's
// form and a layout, then the front edited in the card editor (a typed text,
// a picture from the photo folder, a stroke with the pen, a QR style chosen
// from the strip) and saved; the wizard finished; the app closed and started
// again; the card opened from the gallery with a tap shows every layer as it
// was saved, its QR code in the chosen style; then both sides are exported.
// The project folder and the exported files are kept as test artefacts.
#include "JourneyApp.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "JourneyProjects.h"

#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/gfx/ImageContext.h"
#include "platform/sys/ActivityViewController.h"
#include "platform/sys/ImagePickerController.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/sys/StoreReviewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "storage/QVDrawingLayer.h"
#include "templates/FrontCardItems.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "tests/wizard/QRDecoding.h"
#include "tests/support/TestEnvironment.h"
#include "platform/base/UserDefaults.h"
#include "wizard/CardImageExport.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace fs = std::filesystem;

namespace {

class NewCardToGallery : public ::testing::Test {
protected:
    void SetUp() override
    {
        JourneyApp::clearHome();
    }
    void press(const std::shared_ptr<ui::View>& view, double settle = 0.8) { app.tap(view, settle); }
    void longPress(const std::shared_ptr<ui::View>& view)
    {
        auto point = view->convertPoint(view->bounds().center(), nullptr);
        host.touchDown(1, point);
        host.advance(0.8);
        host.touchUp(1, point);
        host.advance(1);
    }
    void screenshot(const std::string& step) { host.writeScreen(testsupport::artifactPath("journey-new-card-" + step + ".png")); }
    fs::path project() const { return JourneyApp::drawingsFolder() / projectID; }
    bool hasLayer(const std::vector<LayerDescription>& layers, const std::string& kind) const
    {
        return std::any_of(layers.begin(), layers.end(), [&](auto& layer) { return layer.layerName == kind; });
    }

    // A tap on the first layout with a QR code on its back (so the contact's
    // code is made for the card), scrolled fully on screen; the mockup of the new card.
    void chooseLayout()
    {
        auto grid = app.home()->wizard().templatePicker.logoCollectionPicker.lock();
        ASSERT_TRUE(grid);
        auto& layouts = app.home()->wizard().pickerState.frontCardItems;
        auto withCode = std::find_if(layouts.begin(), layouts.end(), [](auto& layout) { return !layout.qrTemplate.value_or("").empty(); });
        ASSERT_NE(withCode, layouts.end()) << "no layout carries a QR code";
        // The picker shows each layout as two items, its front and then its back.
        ui::IndexPath path { 0, static_cast<int>(withCode - layouts.begin()) * 2 };
        grid->scrollToItem(path, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
        host.advance(0.5);
        std::optional<gfx::Point> target;
        if (auto cell = grid->cellForItem(path)) {
            auto frame = grid->convertRect(cell->frame(), nullptr);
            if (frame.intersection(grid->convertRect(grid->bounds(), nullptr)).width() >= frame.width() * 0.9)
                target = frame.center();
        }
        ASSERT_TRUE(target);
        host.tap(*target);
        auto home = app.home();
        ASSERT_TRUE(app.advanceUntil([&] {
            return !home->wizard().mockup.mockupView->isHidden() && home->wizard().mockup.mockupView->center() == home->view()->bounds().center()
                && home->view()->window()->isUserInteractionEnabled();
        }, 40));
        projectID = home->wizard().newCard.newLogoID;
        ASSERT_FALSE(projectID.empty());
        host.advance(6); // the rotate hint
    }

    // The form's name typed and sent, then the layout chosen: the mockup.
    void startCardFor(const std::string& name)
    {
        auto home = app.home();
        press(home->wizard().form.nameTextfield, 0.1);
        host.typeText(name);
        host.advance(0.1);
        press(home->wizard().form.submitLogoTextButton.lock(), 5.5);
        chooseLayout();
    }

    ui::HeadlessHost host;
    JourneyApp app { host };
    std::string projectID;
};

TEST_F(NewCardToGallery, MadeEditedSavedReopenedWithEveryLayerAndExported)
{
    // A picture waits in the photo folder (put there once photo access is granted).
    gfx::ImageContext photo({ 480, 320 }, true, 1);
    photo.context().setFillColor(gfx::Color::rgb8(0x2A, 0x7F, 0xC9));
    photo.context().fillRect({ 0, 0, 480, 320 });
    photo.context().setFillColor(gfx::Color::rgb8(0xF2, 0xB1, 0x34));
    photo.context().fillRect({ 120, 80, 240, 160 });
    app.launch();
    fs::create_directories(sys::PhotoLibrary::defaultFolder());
    auto saved = sys::PhotoLibrary::shared().saveImage(photo.image());
    ASSERT_TRUE(saved) << saved.error().localizedDescription();
    auto home = app.home();
    startCardFor("Ada Lovelace");
    screenshot("01-mockup");

    // The front in the editor.
    press(home->wizard().mockup.mockupFrontEditBTN, 0.6);
    auto editor = home->wizard().editScreen;
    ASSERT_TRUE(editor);
    ASSERT_TRUE(app.advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10));
    host.advance(2.5);
    auto layersAtStart = editor->layerStack().layers.size();

    // A text, typed.
    auto label = app.addTypedLabel("Analytical engines");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->labelTextView->text(), "Analytical engines");

    // A picture from the photo folder.
    press(editor->panels().importTabButton(), 1);
    std::shared_ptr<sys::ImagePickerController> picker;
    // On a tall phone the picker slides up inside the editor; elsewhere it is presented.
    for (auto& subview : editor->view()->subviews())
        picker = picker ? picker : std::dynamic_pointer_cast<sys::ImagePickerController>(subview->viewController());
    if (!picker)
        picker = std::dynamic_pointer_cast<sys::ImagePickerController>(editor->presentedViewController());
    ASSERT_TRUE(picker) << "the photo folder did not open";
    ASSERT_FALSE(picker->assets().empty());
    screenshot("02-photo-folder");
    press(picker->buttonForAsset(0), 1.5);
    // A stroke with the pen.
    longPress(editor->paintTools().eraserButton());
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(card);
    auto bounds = card->bounds();
    host.drag(card->convertPoint({ bounds.width() * 0.15, bounds.height() * 0.8 }, nullptr),
        card->convertPoint({ bounds.width() * 0.85, bounds.height() * 0.75 }, nullptr), 16, 0.3);
    host.advance(3);
    // The text tab puts the pen and its picker away.
    press(editor->panels().textToolButton(), 1.5);
    host.advance(1);

    // A QR style from the strip: the code first, when the layout brought none.
    press(editor->qrPanel().qrButton(), 1);
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController()) << "the QR button opens the style strip";
    screenshot("03-qr-strip");
    if (!firstQRLayer(*editor))
        app.tapQRStripItem(0);
    auto qr = firstQRLayer(*editor);
    ASSERT_TRUE(qr) << "the card has its QR code";
    auto before = qr->imageView->image().pngData();
    app.tapQRStripItem(5);
    EXPECT_EQ(editor->qrPanel().qrCode().qrTemplate, "temp5");
    EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController()) << "a style closes the strip";
    ASSERT_EQ(firstQRLayer(*editor), qr);
    auto styled = qr->imageView->image();
    EXPECT_NE(styled.pngData(), before) << "the code took the style";
    auto contact = wizardtest::decodeQR(styled);
    EXPECT_NE(contact.find("Ada Lovelace"), std::string::npos) << "the styled code still carries the contact: " << contact;
    screenshot("04-edited");

    auto edited = describeEditor(*editor);
    // The stroke goes into the active layer, the picture's: two new layers.
    EXPECT_GE(edited.size(), layersAtStart + 2) << "a text layer and a picture layer";
    EXPECT_TRUE(hasLayer(edited, "Text"));
    EXPECT_TRUE(hasLayer(edited, "QR"));
    press(editor->panels().saveTabButton(), 1.5);
    EXPECT_FALSE(home->wizard().editScreen);
    host.advance(5);
    EXPECT_EQ(describeSide(project() / "Front").size(), edited.size());

    // The wizard's last screen; then the app is closed.
    press(home->wizard().mockup.mockupNextBTN, 2);
    ASSERT_FALSE(home->wizard().finalScreen.finalView->isHidden());
    app.quit();

    // The next start: the card is in the gallery and opens with a tap, as saved.
    app.launch();
    EXPECT_EQ(app.listedProjects(), std::vector<std::string> { projectID });
    auto reopened = app.openFromGallery(projectID, true);
    ASSERT_TRUE(reopened);
    screenshot("05-reopened");
    EXPECT_EQ(describeEditor(*reopened), edited);
    // The code as it was styled: the same picture, carrying the same contact.
    auto reopenedQR = firstQRLayer(*reopened);
    ASSERT_TRUE(reopenedQR);
    EXPECT_EQ(reopenedQR->imageView->image().pngData(), styled.pngData()) << "the chosen style was saved";
    EXPECT_EQ(wizardtest::decodeQR(reopenedQR->imageView->image()), contact);
    press(reopened->panels().saveTabButton(), 1.5);
    host.advance(5);

    // Exported from the reopened card: both sides as PNG files of the card's size.
    home = app.home();
    press(home->wizard().mockup.mockupNextBTN, 2);
    ASSERT_FALSE(home->wizard().finalScreen.finalView->isHidden());
    press(home->wizard().finalScreen.download3BTN, 1.5);
    if (auto prompt = sys::StoreReviewController::shared().prompt()) {
        prompt->dismiss(false);
        host.advance(0.5);
    }
    for (auto side : { CardSide::Front, CardSide::Back }) {
        auto file = project() / sideFolderName(side) / exportFileName(side, CardImageFormat::PNG, home->wizard().exportCardSize());
        auto image = gfx::Image::fromFile(file);
        ASSERT_FALSE(image.isNull()) << file;
        EXPECT_EQ(image.pixelWidth(), cardSizeSpec(home->wizard().exportCardSize()).width);
        std::error_code ignored;
        fs::copy_file(file, testsupport::artifactPath("journey-new-card-export-" + file.filename().string()),
            fs::copy_options::overwrite_existing, ignored);
    }
    if (auto sheet = std::dynamic_pointer_cast<sys::ActivityViewController>(home->presentedViewController()))
        press(sheet->cancelButton());
    journeyprojects::keepProject(project(), "journey-new-card-project");
    app.quit();
}

// The front edited and saved in the editor, the back saved too, and the
// window closed on the mockup before "Next": the person saved the card
// twice, so the next start keeps it as it was saved.
TEST_F(NewCardToGallery, ACardSavedInTheEditorButLeftOnTheMockupIsKept)
{
    app.launch();
    auto home = app.home();
    startCardFor("Grace Hopper");

    for (bool front : { true, false }) {
        press(front ? home->wizard().mockup.mockupFrontEditBTN : home->wizard().mockup.mockupBackEditBTN, 0.6);
        auto editor = home->wizard().editScreen;
        ASSERT_TRUE(editor);
        ASSERT_TRUE(app.advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10));
        host.advance(2.5);
        ASSERT_TRUE(app.addTypedLabel(front ? "Compilers" : "Nanoseconds"));
        press(editor->panels().saveTabButton(), 1.5);
        EXPECT_FALSE(home->wizard().editScreen);
        host.advance(5);
    }
    auto savedFront = describeSide(project() / "Front");
    auto savedBack = describeSide(project() / "Back");
    ASSERT_FALSE(savedFront.empty());
    ASSERT_FALSE(home->wizard().mockup.mockupView->isHidden()) << "the mockup is still shown";
    app.quit();

    app.launch();
    EXPECT_EQ(app.listedProjects(), std::vector<std::string> { projectID }) << "the saved card was removed as unfinished";
    EXPECT_EQ(describeSide(project() / "Front"), savedFront);
    EXPECT_EQ(describeSide(project() / "Back"), savedBack);
    app.quit();
}

// The window closed while the editor is open on the wizard's new card: a
// card the person changed there (a typed label) is theirs and comes back at
// the next start with the change; one they opened and left untouched is
// still the wizard's card in the making, which the start removes.
TEST_F(NewCardToGallery, ACardChangedInTheEditorIsKeptWhenTheWindowClosesWhileEditing)
{
    for (bool changed : { true, false }) {
        SCOPED_TRACE(changed ? "a label typed" : "nothing changed");
        JourneyApp::clearHome();
        app.launch();
        auto home = app.home();
        startCardFor("Ada Lovelace");
        press(home->wizard().mockup.mockupFrontEditBTN, 0.6);
        auto editor = home->wizard().editScreen;
        ASSERT_TRUE(editor);
        ASSERT_TRUE(app.advanceUntil([&] { return editor->isFinishedLoading && editor->view()->frame().origin.x == 0; }, 10));
        host.advance(2.5);
        if (changed) {
            ASSERT_TRUE(app.addTypedLabel("Analytical Engine"));
        }
        editor.reset();
        app.quit();

        app.launch();
        if (!changed) {
            EXPECT_TRUE(app.listedProjects().empty()) << "the untouched card in the making was kept";
            app.quit();
            continue;
        }
        EXPECT_EQ(app.listedProjects(), std::vector<std::string> { projectID }) << "the changed card was removed as unfinished";
        auto front = describeSide(project() / "Front");
        EXPECT_TRUE(std::any_of(front.begin(), front.end(), [](auto& layer) { return layer.text == "Analytical Engine"; }))
            << "the typed label did not come back";
        app.quit();
    }
}

}
