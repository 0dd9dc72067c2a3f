// Tests of the editor's QR panel: the style strip sliding, choosing a style, the QR code's contact text.
#include "EditorFixture.h"
#include "editor/EditorQRPanel.h"

#include "tests/wizard/QRDecoding.h"

#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

class EditorQRPanel : public EditorFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // A finger on the QR button, then time for the slide.
    void tapQRButton(double wait = 0.5)
    {
        auto button = editor->qrPanel().qrButton();
        ASSERT_TRUE(button);
        ASSERT_FALSE(button->isHidden());
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.advance(wait);
    }
    // The QR style strips on the editor's screen.
    size_t stripsShown() const
    {
        size_t shown = 0;
        for (auto& child : editor->children())
            if (std::dynamic_pointer_cast<QRTemplateSelectionViewController>(child) && child->view()->superview())
                ++shown;
        return shown;
    }
};

TEST_P(EditorQRPanel, TheQRButtonSlidesTheStyleStripUpAndDownAgain)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapQRButton();
    auto picker = editor->qrPanel().qrTemplateSelectionViewController();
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
    EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController());
    EXPECT_FALSE(picker->view()->superview());
    EXPECT_FALSE(picker->parent());
}

TEST_P(EditorQRPanel, ChoosingAStyleRecordsItAndClosesTheStripAtOnce)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapQRButton();
    auto picker = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(picker);
    // The fourth style's cell (the first cell is the "+").
    auto& strip = *picker->collectionView;
    strip.scrollToItem({ 0, 4 }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    host.advance(0.3);
    auto cell = strip.layoutAttributesForItem({ 0, 4 });
    ASSERT_TRUE(cell);
    host.tap(strip.convertPoint(cell->center(), nullptr));
    host.advance(0.3);
    EXPECT_EQ(editor->qrPanel().qrCode().qrTemplate, "temp4");
    EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController());
    EXPECT_FALSE(picker->view()->superview());
}

TEST_P(EditorQRPanel, ASecondTapWhileTheStripSlidesInLeavesOneStripThatTheNextTapCloses)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapQRButton(0.1);
    tapQRButton(0.1);
    host.advance(0.5);
    EXPECT_EQ(stripsShown(), 1u);
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController());
    tapQRButton();
    EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController());
    EXPECT_EQ(stripsShown(), 0u) << "no strip is left on the screen";
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorQRPanel, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

TEST(EditorQRCode, TheDefaultStyleCarriesTheContactTextAScannerReads)
{
    std::string vcard = "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane\nTEL:+1 555 0100\nEND:VCARD";
    auto picture = ornivel::EditorQRPanel::defaultStyleQRImage(vcard);
    ASSERT_TRUE(picture);
    EXPECT_EQ(wizardtest::decodeQR(picture), vcard);
}

}
