// A saved card opened from the gallery (a tap on its card, then Edit) on a
// phone and a tablet: the QR button slides the style strip up, its "+" puts
// the contact's QR code on the card and a tap on a style restyles that code,
// which still scans; the restyled side is saved and opens so again.
#include "JourneyApp.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorQRPanel.h"
#include "JourneyProjects.h"

#include "components/Toast.h"
#include "components/ToastCenter.h"
#include "storage/CardContact.h"
#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wizard/QRDecoding.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

const char* kVCard = "BEGIN:VCARD\nVERSION:3.0\nN:Lovelace;Ada\nTEL:+44 20 7946 0000\nEND:VCARD";
// The contact of the wizard's last run: another person's card.
const char* kOtherVCard = "BEGIN:VCARD\nVERSION:3.0\nN:Babbage;Charles\nTEL:+44 20 7946 0001\nEND:VCARD";

class QRStripFromGallery : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { JourneyApp::clearHome(); }
    void screenshot(const std::string& step)
    {
        host.writeScreen(testsupport::artifactPath(std::string("journey-qr-strip-") + GetParam() + "-" + step + ".png"));
    }
    ui::HeadlessHost host;
    JourneyApp app { host };
};

TEST_P(QRStripFromGallery, TheStripAddsTheCodeAndATapOnAStyleRestylesIt)
{
    journeyprojects::copyFixture("card");
    ASSERT_TRUE(cardcontact::write("card", kVCard));
    app.launch(GetParam(), 15);
    // A later card was started for someone else: the settings hold that contact.
    base::UserDefaults::standard().setString(kOtherVCard, "qrCodeString");
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    ASSERT_FALSE(firstQRLayer(*editor)) << "the saved card has no code yet";

    app.tap(editor->qrPanel().qrButton(), 1);
    auto strip = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(strip) << "the QR button opens the style strip";
    auto onScreen = strip->view()->convertRect(strip->view()->bounds(), nullptr);
    auto menu = editor->panels().bottomMenuView();
    ASSERT_TRUE(menu);
    EXPECT_NEAR(onScreen.maxY(), menu->convertRect(menu->bounds(), nullptr).minY(), 1) << "the strip stands on the bottom menu";
    screenshot("1-strip");

    app.tapQRStripItem(0);
    auto qr = firstQRLayer(*editor);
    ASSERT_TRUE(qr) << "\"+\" puts the code on the card";
    auto plain = qr->imageView->image();
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(wizardtest::decodeQR(plain), kVCard);
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController()) << "the strip stays open after \"+\"";
    auto frame = qr->imageView->frame();

    app.tapQRStripItem(4);
    EXPECT_EQ(editor->qrPanel().qrCode().qrTemplate, "temp4");
    EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController()) << "a style closes the strip at once";
    EXPECT_EQ(firstQRLayer(*editor), qr) << "a style restyles the code, it adds none";
    auto styled = qr->imageView->image();
    ASSERT_FALSE(styled.isNull());
    EXPECT_NE(styled.pngData(), plain.pngData()) << "the code's picture changes with its style";
    EXPECT_EQ(wizardtest::decodeQR(styled), kVCard);
    EXPECT_EQ(qr->imageView->frame(), frame) << "in the same place";
    screenshot("2-styled");

    app.saveAndLeaveEditor();
    app.quit();
    app.launch(GetParam(), 15);
    auto reopened = app.openFromGallery("card", true);
    ASSERT_TRUE(reopened);
    auto saved = firstQRLayer(*reopened);
    ASSERT_TRUE(saved);
    EXPECT_EQ(wizardtest::decodeQR(saved->imageView->image()), kVCard);
    EXPECT_EQ(saved->imageView->image().pngData(), styled.pngData()) << "the styled code is what was saved";
    app.quit();
}

// Undo takes a style back: the code shows its earlier picture again, and
// Redo restyles it once more.
TEST_P(QRStripFromGallery, UndoTakesAStyleBackAndRedoRestylesAgain)
{
    journeyprojects::copyFixture("card");
    ASSERT_TRUE(cardcontact::write("card", kVCard));
    app.launch(GetParam(), 15);
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    app.tap(editor->qrPanel().qrButton(), 1);
    app.tapQRStripItem(0);
    auto qr = firstQRLayer(*editor);
    ASSERT_TRUE(qr);
    auto plain = qr->imageView->image().pngData();
    app.tapQRStripItem(4);
    auto styled = qr->imageView->image().pngData();
    ASSERT_NE(styled, plain);

    app.tap(editor->buttonRow().undoButton(), 1);
    EXPECT_EQ(qr->imageView->image().pngData(), plain) << "Undo left the style on the code";
    app.tap(editor->buttonRow().redoButton(), 1);
    EXPECT_EQ(qr->imageView->image().pngData(), styled) << "Redo did not give the style back";
    app.quit();
}

// A card made before cards kept their contact, with no code to read it
// from: the strip's "+" says so and puts no code (and no one else's) on it.
TEST_P(QRStripFromGallery, ACardWithoutAContactSaysSoAndGetsNoOtherPersonsCode)
{
    journeyprojects::copyFixture("card");
    ToastCenter::shared().resetForTesting();
    app.launch(GetParam(), 15);
    base::UserDefaults::standard().setString(kOtherVCard, "qrCodeString");
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    app.tap(editor->qrPanel().qrButton(), 1);
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController());
    app.tapQRStripItem(0);
    EXPECT_FALSE(firstQRLayer(*editor)) << "a code with another person's contact went on the card";
    auto toast = ToastCenter::shared().currentToast();
    ASSERT_TRUE(toast) << "the person is not told why no code was added";
    EXPECT_EQ(toast->text().value_or(""), cardcontact::kNoContactMessage);
    screenshot("3-no-contact");
    app.quit();
}

// A card made before cards kept their contact, whose side carries a code: a
// style restyles the code with the contact the code holds, which the card
// keeps from then on; no one else's contact goes in.
TEST_P(QRStripFromGallery, ACardWithoutAContactIsRestyledWithTheContactItsCodeHolds)
{
    // The card and its code are made while it keeps a contact; then the
    // contact file goes, as on a card made before it was kept.
    auto project = journeyprojects::copyFixture("card");
    ASSERT_TRUE(cardcontact::write("card", kVCard));
    app.launch(GetParam(), 15);
    auto editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    app.tap(editor->qrPanel().qrButton(), 1);
    app.tapQRStripItem(0);
    ASSERT_TRUE(firstQRLayer(*editor));
    app.saveAndLeaveEditor();
    editor.reset();
    app.quit();
    ASSERT_TRUE(std::filesystem::remove(project / cardcontact::kFileName));

    ToastCenter::shared().resetForTesting();
    app.launch(GetParam(), 15);
    base::UserDefaults::standard().setString(kOtherVCard, "qrCodeString");
    editor = app.openFromGallery("card", true);
    ASSERT_TRUE(editor);
    auto qr = firstQRLayer(*editor);
    ASSERT_TRUE(qr) << "the saved card's code";
    auto before = qr->imageView->image().pngData();
    app.tap(editor->qrPanel().qrButton(), 1);
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController());
    app.tapQRStripItem(6);
    auto toast = ToastCenter::shared().currentToast();
    EXPECT_FALSE(toast && toast->text().value_or("") == cardcontact::kNoContactMessage) << "the card's code was not read";
    ASSERT_EQ(firstQRLayer(*editor), qr);
    auto styled = qr->imageView->image();
    EXPECT_NE(styled.pngData(), before) << "the code took the style";
    EXPECT_EQ(wizardtest::decodeQR(styled), kVCard);
    EXPECT_EQ(cardcontact::read("card").value_or(""), kVCard) << "the contact read from the code is kept with the card";
    screenshot("4-restyled-from-its-code");
    app.quit();
}

INSTANTIATE_TEST_SUITE_P(Devices, QRStripFromGallery, ::testing::Values("iphone-x", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
