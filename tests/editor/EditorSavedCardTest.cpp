// Tests that a QR code added in the editor scans and is saved for the next opening.
#include "EditorFixture.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"

#include "tests/wizard/QRDecoding.h"

#include "storage/CardContact.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <filesystem>

using namespace ornivel;

namespace {

// Takes one card side through two editors. The first stores contact text under the drawing's ID,
// adds a QR layer from the panel, decodes its image and saves with the save tab. The second opens
// the same ID and must hold a QR layer that decodes to the same text.
const char* kVCard = "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane\nTEL:+1 555 0100\nEND:VCARD";

// Matches on the layer name, skips null entries and returns null when nothing matches, so callers
// assert the result before using it.
std::shared_ptr<QVDrawingLayer> firstQRLayer(const QVDrawingViewController& editor)
{
    for (auto const& layer : editor.layerStack().layers)
        if (layer && layer->layerName == "QR")
            return layer;
    return nullptr;
}

class EditorSavedCard : public EditorFixture, public ::testing::WithParamInterface<const char*> { };

TEST_P(EditorSavedCard, TheQRPanelsPlusAddsACodeThatScansAndLeavingSavesTheSideForTheNextOpening)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    ASSERT_TRUE(cardcontact::write(editor->sideState().drawingID, kVCard));
    editor->qrPanel().showQRTemplateOptions();
    host.advance(0.5);
    editor->qrPanel().didSelectDefaultQRStyle();
    host.advance(1);
    auto qr = firstQRLayer(*editor);
    ASSERT_TRUE(qr);
    ASSERT_TRUE(qr->imageView->image());
    EXPECT_EQ(wizardtest::decodeQR(qr->imageView->image()), kVCard);
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);
    saveScreen(std::string("editor-qr-layer-") + GetParam() + ".png");

    // Copied out now because the editor that holds it is destroyed before the reopening needs it.
    auto id = editor->sideState().drawingID;
    ASSERT_FALSE(id.empty());
    auto side = editor->cardSideFolderURL();
    auto save = editor->panels().saveTabButton();
    host.tap(save->superview()->convertPoint(save->center(), nullptr));
    host.advance(1);
    EXPECT_TRUE(std::filesystem::exists(side / "flat.png"));
    EXPECT_EQ(opener->messages, (std::vector<std::string> { "closeEditView", "updateMockupImage" }));

    // The first editor goes before the second opens, so the layer found next belongs to the new
    // editor's own stack.
    editor->cleanEditView();
    editor.reset();
    openEditor(kUSCard, id);
    auto reopened = firstQRLayer(*editor);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(wizardtest::decodeQR(reopened->imageView->image()), kVCard);
    saveScreen(std::string("editor-open-saved-") + GetParam() + ".png");
}

// Characters 1 and 2 pick the suffix: "iphone-x" has 'p' and 'h' and gives "phone",
// "ipad-pro-12.9" has 'p' and 'a' and gives "tablet". GoogleTest does not accept the hyphens and
// dot of the raw names.
INSTANTIATE_TEST_SUITE_P(Devices, EditorSavedCard, ::testing::Values("iphone-x", "ipad-pro-12.9"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
