#include "EditorFixture.h"

#include "tests/wizard/QRDecoding.h"

#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {

class EditorQRPanel : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void tapQRButton()
    {
        auto button = editor->qrButton;
        ASSERT_TRUE(button);
        editor->showQRTemplateOptions();
        host.advance(0.5);
    }
};

TEST_P(EditorQRPanel, TheQRButtonSlidesTheStyleStripUpAndDownAgain)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapQRButton();
    auto picker = editor->qrTemplateSelectionViewController;
    ASSERT_TRUE(picker);
    auto root = editor->view();
    double height = root->frame().height();
    double expected = (editor::isPad() ? 0.12 : 0.16) * height;
    auto panel = picker->view()->frame();
    EXPECT_NEAR(panel.height(), expected, 1e-6);
    EXPECT_NEAR(panel.maxY(), height, 1e-6);
    EXPECT_EQ(panel.width(), root->frame().width());
    EXPECT_EQ(picker->parent(), editor);
    saveScreen(std::string("editor-panel-qr-") + GetParam() + ".png");

    tapQRButton();
    EXPECT_FALSE(editor->qrTemplateSelectionViewController);
    EXPECT_FALSE(picker->view()->superview());
    EXPECT_FALSE(picker->parent());
}

TEST_P(EditorQRPanel, ChoosingAStyleRecordsItAndClosesTheStripAtOnce)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapQRButton();
    auto picker = editor->qrTemplateSelectionViewController;
    ASSERT_TRUE(picker);
    editor->didSelectQRTemplate("temp4");
    EXPECT_EQ(editor->qrTemplate, "temp4");
    EXPECT_FALSE(editor->qrTemplateSelectionViewController);
    EXPECT_FALSE(picker->view()->superview());
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorQRPanel, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

TEST(EditorQRCode, TheDefaultStyleCarriesTheContactTextAScannerReads)
{
    std::string vcard = "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane\nTEL:+1 555 0100\nEND:VCARD";
    auto picture = QVDrawingViewController::defaultStyleQRImage(vcard);
    ASSERT_TRUE(picture);
    EXPECT_EQ(wizardtest::decodeQR(picture), vcard);
}

}
