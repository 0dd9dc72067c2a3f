// Tests of the editor's QR panel: the style strip sliding, choosing a style, the QR code's contact text.
#include "EditorFixture.h"
#include "EditorTouchSteps.h"
#include "LayerListRows.h"
#include "editor/EditorPanels.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorQRPanel.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/EditorColorMenus.h"
#include "editor/EditorPaintTools.h"
#include "editor/layers/QVLayersViewController.h"

#include "tests/support/DeviceTestName.h"
#include "tests/support/ScreenChecker.h"
#include "tests/support/TouchablePoint.h"
#include "tests/wizard/QRDecoding.h"

#include "storage/CardContact.h"
#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

const char* kVCard = "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane\nTEL:+1 555 0100\nEND:VCARD";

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
    // A tap on an item of the open style strip (0 is the "+").
    void tapStripItem(int item)
    {
        auto picker = editor->qrPanel().qrTemplateSelectionViewController();
        ASSERT_TRUE(picker);
        auto& strip = *picker->collectionView;
        strip.scrollToItem({ 0, item }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
        host.advance(0.3);
        auto cell = strip.layoutAttributesForItem({ 0, item });
        ASSERT_TRUE(cell);
        host.tap(strip.convertPoint(cell->center(), nullptr));
        host.advance(1);
    }
    void toggleLayerList()
    {
        auto button = editor->panels().toggleLayersButton();
        host.tap(button->convertPoint(button->bounds().center(), nullptr));
        host.runUntilIdle();
        host.advance(1);
    }
    // The layer list opened, and the picture its row of the record shows.
    gfx::Image previewInTheList(const std::shared_ptr<QVDrawingLayer>& record)
    {
        auto list = editor->panels().layersViewController();
        if (!list || list->view()->isHidden())
            toggleLayerList();
        list = editor->panels().layersViewController();
        EXPECT_TRUE(list && !list->view()->isHidden()) << "the layer list did not open";
        if (!list)
            return {};
        return editortest::previewOfRow(*list, editor->layerStack().layers, record);
    }
    // The strip's "+" puts the card's code on the card; the strip is closed after.
    std::shared_ptr<QVDrawingLayer> addCodeFromTheStrip()
    {
        EXPECT_TRUE(cardcontact::write(editor->sideState().drawingID, kVCard));
        tapQRButton();
        tapStripItem(0);
        tapQRButton();
        EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController());
        for (auto const& layer : editor->layerStack().layers)
            if (layer && layer->layerName == "QR")
                return layer;
        ADD_FAILURE() << "\"+\" put no code on the card";
        return nullptr;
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
    // A share of the screen, taller where a style's picture and caption need more.
    double share = (editor::isPad() ? 0.12 : 0.16) * height;
    auto panel = picker->view()->frame();
    EXPECT_GE(panel.height(), share - 1e-6);
    // It stands on the bottom menu, leaving the tabs uncovered.
    auto menu = editor->panels().bottomMenuView();
    ASSERT_TRUE(menu);
    EXPECT_NEAR(panel.maxY(), menu->frame().minY(), 1e-6);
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

// The code's row in the layer list shows the code's look: after a style was
// chosen, the list opened again shows the restyled code, not the old one.
TEST_P(EditorQRPanel, TheLayerListShowsTheCodeInTheStyleChosen)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto qr = addCodeFromTheStrip();
    ASSERT_TRUE(qr);

    auto plainPreview = previewInTheList(qr);
    ASSERT_TRUE(plainPreview) << "the list shows no row of the code";
    toggleLayerList();

    tapQRButton();
    tapStripItem(4);
    ASSERT_EQ(editor->qrPanel().qrCode().qrTemplate, "temp4");
    auto styledPreview = previewInTheList(qr);
    ASSERT_TRUE(styledPreview);
    saveScreen(std::string("editor-qr-restyled-list-") + GetParam() + ".png");
    EXPECT_NE(styledPreview.pngData(), plainPreview.pngData()) << "the list still shows the code's old look";
}

// The code's row shows the whole code in every style, not its top left
// corner: a styled code's picture is drawn at the screen's scale.
TEST_P(EditorQRPanel, TheLayerListShowsTheWholeCode)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto qr = addCodeFromTheStrip();
    ASSERT_TRUE(qr);
    tapQRButton();
    tapStripItem(4);
    auto picture = qr->imageView->image();
    ASSERT_TRUE(picture);

    auto preview = previewInTheList(qr);
    ASSERT_TRUE(preview) << "the list shows no row of the code";
    saveScreen(std::string("editor-qr-list-") + GetParam() + ".png");
    EXPECT_EQ(preview.pixelHeight(), picture.pixelHeight()) << "the row shows a part of the code";
    EXPECT_EQ(preview.pixelWidth(), picture.pixelWidth()) << "the row shows a part of the code";
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorQRPanel, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

// The open style strip leaves the bottom menu's tabs where a finger reaches
// them: a tap meant for a tab never picks a style.
class EditorQRStripAndTabs : public EditorQRPanel {
};

TEST_P(EditorQRStripAndTabs, TheOpenStripLeavesEveryTabToTouch)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    tapQRButton();
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController());
    auto menu = editor->panels().bottomMenuView();
    ASSERT_TRUE(menu);
    size_t tabs = 0;
    for (auto& tab : menu->subviews()) {
        if (!std::dynamic_pointer_cast<ui::Button>(tab) || tab->isHidden())
            continue;
        ++tabs;
        EXPECT_TRUE(testsupport::touchablePoint(*window, tab)) << testsupport::describeView(*tab) << " lies under the style strip";
    }
    EXPECT_GT(tabs, 0u) << "the bottom menu shows no tab";
    // The undo and zoom row stands over the strip, as over a tab's panel.
    auto& row = editor->buttonRow();
    auto strip = editor->qrPanel().stripView();
    ASSERT_TRUE(strip);
    auto stripFrame = strip->convertRect(strip->bounds(), nullptr);
    for (auto& button : { row.undoButton(), row.redoButton(), row.zoomMinusButton(), row.zoomPlusButton() })
        if (button && button->superview()) {
            EXPECT_FALSE(button->convertRect(button->bounds(), nullptr).intersects(stripFrame))
                << testsupport::describeView(*button) << " lies under the style strip";
        }

    // The colour tab, the menu's first, opens its panel in the strip's place.
    std::shared_ptr<ui::View> colourTab;
    for (auto& view : menu->subviews())
        if (!colourTab && std::dynamic_pointer_cast<ui::Button>(view))
            colourTab = view;
    ASSERT_TRUE(colourTab);
    host.tap(colourTab->convertPoint(colourTab->bounds().center(), nullptr));
    host.advance(1);
    EXPECT_FALSE(editor->qrPanel().stripView()) << "the strip stays open under the tab's panel";
}

// The strip opened while the colour panel is open takes the panel's place:
// the panel closes and no tab is marked as open.
TEST_P(EditorQRStripAndTabs, TheStripTakesThePlaceOfTheOpenColourPanel)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    auto tab = editor->panels().backgroundTabButton();
    ASSERT_TRUE(tab);
    host.tap(tab->convertPoint(tab->bounds().center(), nullptr));
    host.advance(1);
    auto& colours = editor->paintTools().colorMenus();
    ASSERT_TRUE(colours.customColorPickerShowing()) << "the colour tab opened no panel";
    auto indicator = editor->panels().activeTabIndicator();
    ASSERT_TRUE(indicator && !indicator->isHidden()) << "the colour tab is not marked";

    tapQRButton(1);
    ASSERT_TRUE(editor->qrPanel().qrTemplateSelectionViewController());
    EXPECT_FALSE(colours.customColorPickerShowing()) << "the colour panel stays open under the strip";
    auto panel = colours.customColorPickerView();
    EXPECT_FALSE(panel && panel->isViewLoaded() && panel->view()->superview()) << "the colour panel stays on the screen";
    EXPECT_TRUE(indicator->isHidden()) << "the colour tab is still marked as open";
    EXPECT_TRUE(editor->activeTabName.empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorQRStripAndTabs,
    ::testing::Values("iphone-se", "iphone-8", "iphone-x", "iphone-xr", "ipad", "ipad-air", "ipad-pro-11", "ipad-pro-12.9"),
    [](auto const& info) { return testsupport::deviceTestName(info.param); });

// The back of a card whose layout brought no code: its QR layer is empty and
// as large as the card.
class EditorQRStyleOnABackWithoutACode : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        auto id = makePremadeCard([](QVDrawingViewController& filler) {
            filler.premade.bgTemplateName = "back1";
            filler.premade.nameText = "Jane Doe";
            filler.premade.nameCenter = { 1600, 700 };
            filler.premade.nameTxtFontSize = 240;
        }, false);
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id, true, 3.5, false);
        settle(2);
        ASSERT_TRUE(cardcontact::write(editor->sideState().drawingID, kVCard));
    }
    std::shared_ptr<QVDrawingLayer> codeLayer() const
    {
        for (auto const& layer : editor->layerStack().layers)
            if (layer && layer->layerName == "QR")
                return layer;
        return nullptr;
    }
};

// A style chosen from the strip draws the card's code square, not stretched
// over the empty layer's card-wide frame; Undo gives the empty layer back.
TEST_P(EditorQRStyleOnABackWithoutACode, TheStyledCodeIsSquareAndUndoGivesTheEmptyLayerBack)
{
    auto layer = codeLayer();
    ASSERT_TRUE(layer && layer->imageView);
    ASSERT_TRUE(layer->imageView->image().isNull()) << "the layout left no empty QR layer";
    auto emptyFrame = layer->imageView->frame();
    ASSERT_GT(std::abs(emptyFrame.width() - emptyFrame.height()), 1) << "the empty layer is square already";

    press(editor->qrPanel().qrButton(), 0.5);
    auto picker = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(picker) << "the QR button opens the style strip";
    auto& strip = *picker->collectionView;
    strip.scrollToItem({ 0, 2 }, ui::CollectionViewScrollPosition::CenteredHorizontally, false);
    settle(0.3);
    auto item = strip.layoutAttributesForItem({ 0, 2 });
    ASSERT_TRUE(item);
    host.tap(strip.convertPoint(item->center(), nullptr));
    settle(1);
    ASSERT_EQ(editor->qrPanel().qrCode().qrTemplate, "temp2");
    ASSERT_FALSE(layer->imageView->image().isNull()) << "the style drew no code";
    saveScreen(std::string("editor-qr-style-on-empty-back-") + GetParam() + ".png");

    auto code = layer->imageView->frame();
    EXPECT_NEAR(code.width(), code.height(), 1) << "the code is stretched";
    auto card = editor->panels().layerContainerView()->bounds();
    EXPECT_TRUE(card.contains(code)) << "the code leaves the card";
    EXPECT_EQ(wizardtest::decodeQR(layer->imageView->image()), kVCard);

    press(editor->buttonRow().undoButton());
    EXPECT_TRUE(layer->imageView->image().isNull()) << "Undo left the code";
    auto undone = layer->imageView->frame();
    EXPECT_NEAR(undone.minX(), emptyFrame.minX(), 0.5);
    EXPECT_NEAR(undone.minY(), emptyFrame.minY(), 0.5);
    EXPECT_NEAR(undone.width(), emptyFrame.width(), 0.5);
    EXPECT_NEAR(undone.height(), emptyFrame.height(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorQRStyleOnABackWithoutACode, ::testing::Values("iphone-se", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

TEST(EditorQRCode, TheDefaultStyleCarriesTheContactTextAScannerReads)
{
    std::string vcard = "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane\nTEL:+1 555 0100\nEND:VCARD";
    auto picture = ornivel::EditorQRPanel::defaultStyleQRImage(vcard);
    ASSERT_TRUE(picture);
    EXPECT_EQ(wizardtest::decodeQR(picture), vcard);
}

}
