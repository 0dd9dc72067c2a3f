// Text layers chosen by a finger on the card: the name on a card made from a
// premade layout, and layers deleted or cleared from their settings that undo
// brings back shown, the card still answering taps after.
#include "EditorTouchSteps.h"
#include "LayerListRows.h"
#include "SwatchTap.h"
#include "editor/EditorButtonRow.h"
#include "editor/shared/EditorDevice.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"
#include "editor/EditorColorMenus.h"
#include "editor/EditorPaintTools.h"

#include "editor/EditorTextToolBar.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"
#include "storage/TextLabelAttributes.h"
#include "platform/base/FileManager.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/kit/ValuePopUpSlider.h"

using namespace ornivel;

namespace {

class EditorTextLayerTouch : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
    }
    std::shared_ptr<QVDrawingLayer> recordAt(int64_t index) const
    {
        return index >= 0 && size_t(index) < editor->layerStack().layers.size() ? editor->layerStack().layers[size_t(index)] : nullptr;
    }
    std::shared_ptr<QVDrawingLayer> activeRecord() const { return recordAt(editor->layerStack().activeLayerIndex); }
    // A finger on the middle of what the view shows.
    void tapOn(const std::shared_ptr<ui::View>& view, double wait = 1)
    {
        host.tap(middleOf(view));
        settle(wait);
    }
    std::shared_ptr<QVStickerLabelView> labelShowing(const std::string& text) const
    {
        for (auto& label : editor->layerStack().labels)
            if (label && label->labelTextView && label->labelTextView->text() == text)
                return label;
        return nullptr;
    }
    // The record whose view the label sits on.
    std::shared_ptr<QVDrawingLayer> recordOf(const std::shared_ptr<QVStickerLabelView>& label) const
    {
        for (auto& record : editor->layerStack().layers)
            if (record && record->layerName == "Text" && record->imageView && record->imageView->center() == label->center())
                return record;
        return nullptr;
    }
};

// A card the wizard made from the first premade layout: the shipped blank
// project filled by the editor in the background and saved, then opened.
class PremadeCardTouch : public EditorTextLayerTouch {
protected:
    void SetUp() override
    {
        EditorTextLayerTouch::SetUp();
        auto id = makePremadeCard();
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id);
        settle(2);
    }
};

TEST_P(PremadeCardTouch, ATapOnTheCardsNameChoosesItsTextLayerNotTheBackground)
{
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    auto record = recordOf(name);
    ASSERT_TRUE(record);
    // The text tools first, then the name on the card.
    press(editor->panels().textToolButton());
    tapOn(name);
    EXPECT_EQ(editor->layerStack().currentlyEditingLabel, name) << "the name is the label being edited";
    ASSERT_TRUE(activeRecord());
    EXPECT_EQ(activeRecord(), record);
    EXPECT_EQ(activeRecord()->layerName, "Text");
    auto border = editor->layerFrame().resizingBorderView();
    EXPECT_FALSE(border->isHidden());
    EXPECT_EQ(border->frame(), record->imageView->frame()) << "the frame goes round the name, not the whole card";

    // The text tools now style the name: its shadow takes the shadow colour chosen.
    press(editor->textToolBar().shadowEditButton());
    EXPECT_TRUE(editor->textToolBar().shadowEditingActive());
    saveScreen(std::string("editor-premade-name-chosen-") + GetParam() + ".png");
}

TEST_P(PremadeCardTouch, ANameRetypedAndSavedIsTheNameOnDisk)
{
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    auto record = recordOf(name);
    ASSERT_TRUE(record);
    // Chosen by a tap, a second tap for the caret, the old name deleted and a new one typed.
    tapOn(name);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, name);
    tapOn(name, 0.5);
    ASSERT_TRUE(name->labelTextView->isFirstResponder());
    name->labelTextView->setSelectedRange({ name->labelTextView->attributedText().length(), 0 });
    for (int key = 0; key < 14; ++key)
        host.pressKey(ui::Key { ui::KeyCode::Backspace });
    host.typeText("Kraków Łąki");
    settle(0.5);
    ASSERT_EQ(name->labelTextView->text(), "Kraków Łąki");
    saveScreen(std::string("editor-premade-name-retyped-") + GetParam() + ".png");
    // The new name shows: the text view is not left scrolled past it.
    auto& text = *name->labelTextView;
    EXPECT_LE(text.contentOffset().y, std::max(0.0, text.contentSize().height - text.bounds().height()))
        << "the typed name is scrolled out of its label";

    press(editor->panels().saveTabButton());
    auto file = cardpaths::cardSideFolder(editor->sideState().drawingID, true) / (record->layerID + "Label.txt");
    auto data = base::FileManager::defaultManager().contentsOfFile(file);
    ASSERT_TRUE(data) << file;
    auto saved = TextLabelAttributes::fromArchivedData(*data);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->text, "Kraków Łąki") << "Save kept the name as it was";
}

// The same card, typed into as soon as it shows: a person may choose the
// name and put the caret in it before the editor's last start-up steps have
// run, and those steps must not take the choice or the keyboard away.
using PremadeCardOpening = EditorTextLayerTouch;

TEST_P(PremadeCardOpening, ANameTypedIntoWhileTheEditorStillOpensKeepsTheKeys)
{
    auto id = makePremadeCard();
    ASSERT_FALSE(id.empty());
    openEditor(kUSCard, id, true, 1.0);
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    tapOn(name, 0.3);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, name) << "the tap did not choose the name";
    tapOn(name, 0.3);
    ASSERT_TRUE(name->labelTextView->isFirstResponder()) << "the second tap did not put the caret in the name";
    // Past every timed start-up step (the last runs 3 s after opening).
    settle(2.5);
    ASSERT_TRUE(editor->isFinishedLoading) << "the editor had not finished opening";
    EXPECT_EQ(editor->layerStack().currentlyEditingLabel, name) << "finishing start-up took the chosen name back";
    EXPECT_TRUE(name->labelTextView->isFirstResponder()) << "finishing start-up took the keyboard from the name";
    name->labelTextView->setSelectedRange({ name->labelTextView->attributedText().length(), 0 });
    host.typeText("!");
    settle(0.3);
    EXPECT_EQ(name->labelTextView->text(), "Ornivel Studio!");
}

INSTANTIATE_TEST_SUITE_P(Devices, PremadeCardTouch, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });
INSTANTIATE_TEST_SUITE_P(Devices, PremadeCardOpening, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

// A new card with a picture and a text layer, and its layer list.
class TextLayerRoundTrip : public EditorTextLayerTouch {
protected:
    void SetUp() override
    {
        EditorTextLayerTouch::SetUp();
        openEditor(kUSCard);
        picture = placeVectorPatternOnTheLeft(5);
        ASSERT_TRUE(picture);
        press(editor->panels().textToolButton());
        press(editor->panels().textButtonAdd());
        ASSERT_FALSE(editor->layerStack().labels.empty());
        label = editor->layerStack().labels.front();
        text = recordOf(label);
        ASSERT_TRUE(text);
        // Put away the text tools with a swipe down their bar.
        auto bar = editor->textToolBar().textBlackOverview();
        ASSERT_TRUE(bar);
        auto from = bar->convertPoint({ bar->bounds().midX(), 10 }, nullptr);
        host.drag(from, { from.x, from.y + 120 }, 6, 0.1);
        settle();
    }
    void openList()
    {
        if (!editor->panels().layersViewController() || editor->panels().layersViewController()->view()->isHidden())
            press(editor->panels().toggleLayersButton());
        list = editor->panels().layersViewController();
        ASSERT_TRUE(list && !list->view()->isHidden());
    }
    int sectionOf(const std::shared_ptr<QVDrawingLayer>& record) const
    {
        for (int section = 0; section < list->collectionView->numberOfSections(); ++section) {
            auto cell = list->collectionView->cellForItem({ section, 0 });
            if (cell && recordAt(cell->tag()) == record)
                return section;
        }
        return -1;
    }
    bool rowShowsCrossedEye(int section) const { return editortest::rowShowsCrossedEye(*list, section); }
    // The text layer hidden with its row's eye, then the picture's row tapped.
    void hideTheTextAndChooseThePicture()
    {
        openList();
        host.tap(middleOf(editortest::eyeButtonOfRow(*list, sectionOf(text))));
        settle();
        ASSERT_TRUE(label->isHidden()) << "the eye did not hide the text";
        host.tap(rowCenterOf(*list, sectionOf(picture)));
        settle();
        ASSERT_EQ(activeRecord(), picture) << "the tap did not choose the picture";
    }
    void takeAwayAndUndo(const std::shared_ptr<QVDrawingLayer>& record, bool clear);
    std::shared_ptr<QVDrawingLayer> picture;
    std::shared_ptr<QVStickerLabelView> label;
    std::shared_ptr<QVDrawingLayer> text;
    std::shared_ptr<QVLayersViewController> list;
};

// The settings' trash or Clear on a layer, then undo: the layer is back on
// the card where it was, shown, and its row's eye is open; redo takes it away again.
void TextLayerRoundTrip::takeAwayAndUndo(const std::shared_ptr<QVDrawingLayer>& record, bool clear)
{
    std::vector<std::shared_ptr<ui::View>> views { record->imageView };
    if (record == text)
        views.push_back(label);
    std::vector<gfx::Point> centres;
    for (auto& view : views)
        centres.push_back(view->center());
    openList();
    int row = sectionOf(record);
    ASSERT_GE(row, 0);
    auto popUp = openSettingsOfRow(*list, row);
    ASSERT_TRUE(popUp && !popUp->view()->isHidden());
    press(clear ? popUp->clearButton : popUp->deleteButton);
    ASSERT_EQ(record->imageView->center(), gfx::Point(4400, 4400)) << "taken off the card";

    press(editor->buttonRow().undoButton());
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->center(), centres[i]) << "undo brings it back";
        EXPECT_FALSE(views[i]->isHidden()) << "undo leaves it hidden";
    }
    openList();
    row = sectionOf(record);
    ASSERT_GE(row, 0);
    EXPECT_FALSE(rowShowsCrossedEye(row));

    press(editor->buttonRow().redoButton());
    EXPECT_EQ(record->imageView->center(), gfx::Point(4400, 4400)) << "redo takes it away again";
    press(editor->buttonRow().undoButton());
    for (auto& view : views)
        EXPECT_FALSE(view->isHidden());
    press(editor->panels().toggleLayersButton());
}

TEST_P(TextLayerRoundTrip, TheCardStillAnswersTapsAfterDeleteAndUndo)
{
    takeAwayAndUndo(text, false);
    saveScreen(std::string("editor-text-round-trip-") + GetParam() + ".png");

    // A tap on the picture chooses it.
    tapOn(picture->imageView);
    EXPECT_EQ(activeRecord(), picture) << "the tap reached the card";
    EXPECT_FALSE(editor->layerFrame().resizingBorderView()->isHidden());
    // A tap on the text chooses it, a second opens the keyboard on it.
    tapOn(label);
    EXPECT_EQ(editor->layerStack().currentlyEditingLabel, label);
    tapOn(label, 0.3);
    ASSERT_TRUE(label->labelTextView->isFirstResponder()) << "the label takes typing";
    host.typeText("Hi");
    EXPECT_NE(label->labelTextView->text().find("Hi"), std::string::npos);
}

TEST_P(TextLayerRoundTrip, UndoShowsAPictureClearedOrDeletedFromItsSettings)
{
    for (bool clear : { true, false }) {
        SCOPED_TRACE(clear ? "Clear" : "the trash");
        takeAwayAndUndo(picture, clear);
    }
}

// A text layer hidden with its eye, a picture chosen and its frame put
// away, then the text shown again with its eye (and by undo and redo of
// that): the picture stays the chosen layer, and the label shown is not
// left in editing, so the text tools' swatches do not recolour it.
TEST_P(TextLayerRoundTrip, ATextLayerShownWithItsEyeIsNotEditedWhileAPictureIsChosen)
{
    hideTheTextAndChooseThePicture();
    press(list->transformLayerButton);
    ASSERT_TRUE(editor->layerFrame().resizingBorderView()->isHidden()) << "the transform button left the picture framed";

    auto expectThePictureChosen = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_FALSE(label->isHidden()) << "the text did not show again";
        EXPECT_EQ(activeRecord(), picture) << "showing the text changed the chosen layer";
        EXPECT_FALSE(editor->layerStack().currentlyEditingLabel == label) << "the text shown is in editing while the picture is chosen";
    };
    host.tap(middleOf(editortest::eyeButtonOfRow(*list, sectionOf(text))));
    settle();
    expectThePictureChosen("the eye");
    press(editor->buttonRow().undoButton());
    ASSERT_TRUE(label->isHidden()) << "undo did not hide the text again";
    press(editor->buttonRow().redoButton());
    expectThePictureChosen("redo of the eye");

    // The text tools opened now colour no label but the chosen layer's.
    auto colour = label->labelTextView->foregroundColor();
    press(editor->panels().textToolButton(), 1.2);
    auto& strip = *editor->paintTools().colorMenus().mainColorPickerView();
    ASSERT_NE(strip.colors().at(40), colour);
    editortest::tapSwatch(host, strip, 40);
    EXPECT_EQ(label->labelTextView->foregroundColor(), colour) << "a swatch recoloured the text of a layer not chosen";
}

// A text layer hidden with its eye and then chosen in the list while the
// text tools are open: no label of it can be edited, and the text tools'
// controls stay dimmed as with no label edited.
TEST_P(TextLayerRoundTrip, AHiddenTextLayerChosenInTheListLeavesTheTextControlsDimmed)
{
    hideTheTextAndChooseThePicture();
    press(editor->panels().textToolButton(), 1.2);
    auto& bar = editor->textToolBar();
    ASSERT_FALSE(bar.sizeSlider()->isEnabled()) << "the text tools opened enabled on a picture";
    openList();
    host.tap(rowCenterOf(*list, sectionOf(text)));
    settle();
    ASSERT_EQ(activeRecord(), text) << "the tap did not choose the text layer";
    ASSERT_FALSE(editor->layerStack().currentlyEditingLabel) << "a hidden label is edited";
    for (auto& control : std::initializer_list<std::shared_ptr<ui::Control>> { bar.sizeSlider(), bar.shadowEditButton(), bar.strokeEditButton() })
        EXPECT_FALSE(control->isEnabled()) << "a text control is enabled with no label edited";
}

INSTANTIATE_TEST_SUITE_P(Devices, TextLayerRoundTrip, ::testing::Values("iphone-8", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
