// The layer list as a finger uses it on a card made from a premade layout: a
// drag that reorders the layers leaves the card stacked as the list shows
// and as the side is saved, the settings' opacity slider fades a text layer,
// and the settings pop-up of the right-most row stays inside the window; a
// layer hidden with its eye opens hidden again, and shown again, opens shown,
// and the eye of one of two labels on one centre hides that label only.
// A row chosen keeps its mark once its settings close, a picture chosen is
// framed on the card (the pen picker open or not), and a drag of it is undone
// when it is chosen again in the list; the tab mark stays under
// the open list, a chosen label's frame goes round its whole word, and a text
// layer's settings closed again leave nothing to undo.
#include "LabelTouchSteps.h"
#include "LayerListRows.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorPanels.h"
#include "editor/LayerFrame.h"
#include "editor/PenPicker.h"

#include "editor/layers/LayerParking.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "platform/base/FileManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Slider.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"
#include "storage/TextLabelAttributes.h"

#include <algorithm>
#include <cctype>

using namespace ornivel;

namespace {

class EditorLayerList : public LabelTouchSteps {
protected:
    const std::vector<std::shared_ptr<QVDrawingLayer>>& layers() const { return editor->layerStack().layers; }
    void openList()
    {
        list = editor->panels().layersViewController();
        if (!list || list->view()->isHidden())
            press(editor->panels().toggleLayersButton());
        list = editor->panels().layersViewController();
        ASSERT_TRUE(list && !list->view()->isHidden());
    }
    gfx::Point rowCenter(int section) const { return rowCenterOf(*list, section); }
    int sectionOf(const std::shared_ptr<QVDrawingLayer>& record) const
    {
        for (int section = 0; section < list->collectionView->numberOfSections(); ++section)
            if (auto index = list->layerIndexForSection(section); index && layers()[size_t(*index)] == record)
                return section;
        return -1;
    }
    void saveAndReopen(bool front)
    {
        auto id = editor->sideState().drawingID;
        press(editor->panels().saveTabButton(), 1.5);
        editor->cleanEditView();
        editor.reset();
        host.advance(1);
        openEditor(kUSCard, id, true, 3.5, front);
        settle(2);
    }
    // The views a record shows on the card: its image view and, for a text
    // layer, the labels on its centre.
    std::vector<std::shared_ptr<ui::View>> viewsOf(const QVDrawingLayer& record) const
    {
        std::vector<std::shared_ptr<ui::View>> views { record.imageView };
        for (auto& label : editor->layerStack().labelsOf(record))
            views.push_back(label);
        return views;
    }
    // Where the card draws each view, back (0) to front.
    size_t stackingPlace(const std::shared_ptr<ui::View>& view) const
    {
        auto const& order = editor->panels().layerContainerView()->subviews();
        return size_t(std::find(order.begin(), order.end(), view) - order.begin());
    }
    // Pairs of layers on the card that the card draws in the other order than
    // the list (and the saved side) has them.
    std::vector<std::string> stackingUnlikeTheList() const
    {
        std::vector<std::string> wrong;
        auto const& all = layers();
        for (size_t front = 0; front < all.size(); ++front) {
            for (size_t back = front + 1; back < all.size(); ++back) {
                if (isParkedLayer(all[front].get()) || isParkedLayer(all[back].get()))
                    continue;
                for (auto& upper : viewsOf(*all[front]))
                    for (auto& lower : viewsOf(*all[back]))
                        if (stackingPlace(upper) < stackingPlace(lower))
                            wrong.push_back(all[front]->layerName + " " + std::to_string(front) + " under " + all[back]->layerName + " " + std::to_string(back));
            }
        }
        return wrong;
    }
    static std::vector<std::string> idsOf(const std::vector<std::shared_ptr<QVDrawingLayer>>& records)
    {
        std::vector<std::string> ids;
        for (auto& record : records)
            ids.push_back(record->layerID);
        return ids;
    }
    std::shared_ptr<QVDrawingLayer> recordAt(int64_t index) const { return layers()[size_t(index)]; }
    std::shared_ptr<QVDrawingLayer> recordWithID(const std::string& id) const
    {
        for (auto& record : layers())
            if (record->layerID == id)
                return record;
        return nullptr;
    }
    // The row's eye: its button and whether it shows crossed.
    std::shared_ptr<ui::Button> eyeButtonOfRow(int section) const { return editortest::eyeButtonOfRow(*list, section); }
    bool rowShowsCrossedEye(int section) const { return editortest::rowShowsCrossedEye(*list, section); }
    // Whether the layer shows on the card: its image view and its labels.
    bool showsOnCard(const QVDrawingLayer& record) const
    {
        for (auto& view : viewsOf(record))
            if (view->isHidden())
                return false;
        return true;
    }

    std::shared_ptr<QVLayersViewController> list;
};

// The back of a card whose form left the last four contact lines empty: their
// text layers wait, parked, off the card.
class EditorLayerListOnABack : public EditorLayerList {
protected:
    void SetUp() override
    {
        EditorLayerList::SetUp();
        useDevice("iphone-8");
        auto id = makePremadeCard([](QVDrawingViewController& filler) {
            auto& content = filler.premade;
            content.bgTemplateName = "back1";
            content.extraTxtFontName = "Beuron-Regular";
            content.extraTxtSize = { 2400, 400 };
            content.secondaryTxtColor = gfx::Color::black();
            content.extraTxtColor = gfx::Color::black();
            content.nameText = "Ada Lovelace";
            content.nameCenter = { 1600, 700 };
            content.nameTxtFontSize = 700;
            content.titleText = "Engineer";
            content.titleCenter = { 1600, 1300 };
            content.titleTxtFontSize = 200;
            content.telephoneText = "+1 555 0100";
            content.telephoneCenter = { 1600, 1900 };
            content.telephoneTxtFontSize = 200;
        }, false);
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id, true, 3.5, false);
        settle(2);
        auto parkedText = std::count_if(layers().begin(), layers().end(),
            [](auto& record) { return record->layerName == "Text" && isParkedLayer(record.get()); });
        ASSERT_GE(parkedText, 2) << "the empty lines are not parked text layers";
    }
};

// The eye of a row hides its layer; Undo shows it again, Redo hides it again.
TEST_F(EditorLayerListOnABack, UndoTakesBackALayerHiddenByItsEye)
{
    openList();
    auto name = std::find_if(layers().begin(), layers().end(), [this](auto& record) {
        auto labels = editor->layerStack().labelsOf(*record);
        return record->layerName == "Text" && !isParkedLayer(record.get()) && !labels.empty()
            && labels.front()->labelTextView->text() == "Ada Lovelace";
    });
    ASSERT_NE(name, layers().end()) << "no text layer shows the name";
    auto record = *name;
    auto label = editor->layerStack().labelsOf(*record).front();
    auto cell = list->collectionView->cellForItem({ sectionOf(record), 0 });
    ASSERT_TRUE(cell);
    std::shared_ptr<ui::View> eye;
    for (auto& view : cell->contentView()->subviews())
        if (std::dynamic_pointer_cast<ui::Button>(view))
            eye = view;
    ASSERT_TRUE(eye) << "the row has no eye";
    press(eye);
    ASSERT_TRUE(label->isHidden()) << "the eye did not hide the name";

    press(editor->buttonRow().undoButton());
    EXPECT_FALSE(label->isHidden()) << "Undo left the name hidden";
    EXPECT_FALSE(record->imageView->isHidden());
    press(editor->buttonRow().redoButton());
    EXPECT_TRUE(label->isHidden()) << "Redo did not hide the name again";
}

// The rows the list marks as chosen (their border drawn).
std::vector<int> markedRows(const QVLayersViewController& list)
{
    std::vector<int> marked;
    for (int section = 0; section < list.collectionView->numberOfSections(); ++section)
        if (auto cell = list.collectionView->cellForItem({ section, 0 }); cell && cell->layer()->borderWidth() > 0)
            marked.push_back(section);
    return marked;
}

// Below the parked layers, a row chosen and its settings opened and closed
// again keeps its mark: the mark is not put on another row, nor lost.
TEST_F(EditorLayerListOnABack, TheChosenRowKeepsItsMarkOnceItsSettingsClose)
{
    openList();
    int rows = list->collectionView->numberOfSections();
    ASSERT_GE(rows, 3);
    for (int row : { rows - 1, rows - 2, 1 }) {
        SCOPED_TRACE("row " + std::to_string(row));
        auto popUp = openSettingsOfRow(*list, row);
        ASSERT_TRUE(popUp);
        // A tap above the pop-up closes it.
        auto over = popUp->view()->convertRect(popUp->view()->bounds(), nullptr);
        host.tap({ over.midX(), over.minY() / 2 });
        settle();
        ASSERT_TRUE(popUp->view()->isHidden());
        EXPECT_EQ(markedRows(*list), std::vector<int> { row });
    }
}

// A picture layer chosen in the list is framed on the card, whether or not
// the pen picker is open, and whatever was framed before.
TEST_F(EditorLayerListOnABack, APictureChosenInTheListIsFramedOnTheCard)
{
    auto frameView = editor->layerFrame().resizingBorderView();
    ASSERT_TRUE(frameView);
    for (bool penPickerOpen : { false, true }) {
        SCOPED_TRACE(penPickerOpen ? "pen picker open" : "pen picker closed");
        if (penPickerOpen != editor->paintTools().penPicker().isPenPickerOpen()) {
            auto eraser = middleOf(editor->paintTools().eraserButton());
            host.touchDown(1, eraser);
            host.advance(0.8);
            host.touchUp(1, eraser);
            settle(1);
        }
        ASSERT_EQ(editor->paintTools().penPicker().isPenPickerOpen(), penPickerOpen);
        openList();
        auto picture = std::find_if(layers().begin(), layers().end(), [](auto& record) {
            return record->layerName != "Text" && !isParkedLayer(record.get()) && record->imageView && !record->imageView->image().isNull();
        });
        ASSERT_NE(picture, layers().end()) << "the card has no picture layer";
        auto record = *picture;
        // Nothing framed: a frame left on the card is closed with its button first.
        if (auto close = editor->layerFrame().closeLayerButton(); !frameView->isHidden() && close && !close->isHidden())
            press(close);
        ASSERT_TRUE(frameView->isHidden());
        host.tap(rowCenter(sectionOf(record)));
        settle();
        ASSERT_EQ(recordAt(editor->layerStack().activeLayerIndex), record);
        EXPECT_FALSE(frameView->isHidden()) << "nothing is framed on the card";
        auto framed = frameView->frame();
        auto shown = record->imageView->frame();
        EXPECT_NEAR(framed.minX(), shown.minX(), 0.5);
        EXPECT_NEAR(framed.minY(), shown.minY(), 0.5);
        EXPECT_NEAR(framed.width(), shown.width(), 0.5);
        EXPECT_NEAR(framed.height(), shown.height(), 0.5);
        press(editor->panels().toggleLayersButton());
    }
}

// A picture framed from the list, dragged on the card and chosen in the list
// again: Undo takes the drag back, and Redo makes it again.
TEST_F(EditorLayerListOnABack, APictureDraggedThenChosenAgainInTheListGoesBackWithUndo)
{
    openList();
    auto picture = std::find_if(layers().begin(), layers().end(), [](auto& record) {
        return record->layerName != "Text" && !isParkedLayer(record.get()) && record->imageView && !record->imageView->image().isNull();
    });
    ASSERT_NE(picture, layers().end()) << "the card has no picture layer";
    auto record = *picture;
    host.tap(rowCenter(sectionOf(record)));
    settle();
    ASSERT_EQ(recordAt(editor->layerStack().activeLayerIndex), record);
    auto before = record->imageView->center();
    auto from = middleOf(record->imageView);
    host.drag(from, { from.x + 40, from.y + 25 }, 8, 0.3);
    settle();
    auto dragged = record->imageView->center();
    ASSERT_NE(dragged, before) << "the drag did not move the picture";
    host.tap(rowCenter(sectionOf(record)));
    settle();
    // The open list lies over the button row.
    press(editor->panels().toggleLayersButton());

    press(editor->buttonRow().undoButton());
    EXPECT_EQ(record->imageView->center(), before) << "Undo left the picture where the drag put it";
    press(editor->buttonRow().redoButton());
    EXPECT_EQ(record->imageView->center(), dragged) << "Redo did not drag the picture again";
}

// The tab mark stays under the layer list's tab while the list is open: the
// eraser switched on and off again (it bounces in the top bar) leaves it there.
TEST_F(EditorLayerListOnABack, TheTabMarkStaysUnderTheOpenListWhenTheEraserGoesOnAndOff)
{
    openList();
    auto mark = editor->panels().activeTabIndicator();
    auto tab = editor->panels().toggleLayersButton();
    ASSERT_TRUE(mark && tab);
    ASSERT_FALSE(mark->isHidden());
    ASSERT_NEAR(mark->center().x, tab->center().x, 0.5);
    auto picture = std::find_if(layers().begin(), layers().end(), [](auto& record) {
        return record->layerName != "Text" && !isParkedLayer(record.get()) && record->imageView && !record->imageView->image().isNull();
    });
    ASSERT_NE(picture, layers().end());
    host.tap(rowCenter(sectionOf(*picture)));
    settle();
    press(editor->paintTools().eraserButton());
    ASSERT_TRUE(editor->paintTools().isEraserOn());
    press(editor->paintTools().eraserButton());
    ASSERT_FALSE(editor->paintTools().isEraserOn());
    ASSERT_FALSE(list->view()->isHidden());
    EXPECT_FALSE(mark->isHidden());
    EXPECT_NEAR(mark->center().x, tab->center().x, 0.5) << "the mark left the open list's tab";
}

TEST_F(EditorLayerListOnABack, EveryDragLeavesTheCardStackedAsTheListAndKeepsItsLookWhenReopened)
{
    openList();
    ASSERT_TRUE(stackingUnlikeTheList().empty()) << "the card opened stacked unlike its list";
    int rows = list->collectionView->numberOfSections();
    ASSERT_GE(rows, 4);
    // The background up behind the top row, the top row to the back, a middle row up by one.
    struct Drag {
        int from, to;
    };
    for (auto drag : { Drag { rows - 1, 1 }, Drag { 0, rows - 1 }, Drag { 2, 1 }, Drag { rows - 2, 0 } }) {
        holdAndDrag(rowCenter(drag.from), rowCenter(drag.to));
        settle();
        auto wrong = stackingUnlikeTheList();
        EXPECT_TRUE(wrong.empty()) << "after a drag from row " << drag.from << " to row " << drag.to << ": " << wrong.front();
    }
    auto order = idsOf(layers());
    saveScreen("editor-layers-dragged-back.png");

    saveAndReopen(false);
    EXPECT_EQ(idsOf(layers()), order) << "the side opened again with its layers in another order";
    EXPECT_TRUE(stackingUnlikeTheList().empty());
}

// A card made from the first premade layout: its top layer is the company's name.
class EditorLayerListOnAFront : public EditorLayerList, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorLayerList::SetUp();
        useDevice(GetParam());
        auto id = makePremadeCard();
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id);
        settle(2);
    }
};

TEST_P(EditorLayerListOnAFront, TheOpacitySliderFadesTheTextLayerChosenInTheList)
{
    ASSERT_EQ(editor->layerStack().activeLayerIndex, 0);
    auto name = recordAt(0);
    ASSERT_EQ(name->layerName, "Text");
    auto labels = editor->layerStack().labelsOf(*name);
    ASSERT_EQ(labels.size(), 1u);
    auto label = labels.front();
    openList();
    auto popUp = openSettingsOfRow(*list, sectionOf(name));
    ASSERT_TRUE(popUp && !popUp->view()->isHidden());
    auto slider = popUp->sliderOpacity;
    auto track = slider->bounds();
    host.drag(slider->convertPoint({ track.width() - 2, track.height() / 2 }, nullptr),
        slider->convertPoint({ track.width() * 0.45, track.height() / 2 }, nullptr), 10, 0.3);
    settle();
    double faded = label->labelTextView->alpha();
    EXPECT_LT(faded, 0.8) << "the name on the card did not fade";
    EXPECT_GT(faded, 0.2);

    // A tap beside the pop-up closes it; Save keeps the faded name.
    press(editor->panels().closeSettingsPopUpButton());
    press(editor->panels().saveTabButton(), 1.5);
    auto file = cardpaths::cardSideFolder(editor->sideState().drawingID, true) / (name->layerID + "Label.txt");
    auto data = base::FileManager::defaultManager().contentsOfFile(file);
    ASSERT_TRUE(data) << file;
    auto saved = TextLabelAttributes::fromArchivedData(*data);
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->textAlpha, faded, 0.01) << "the side was saved with another opacity";
}

TEST_P(EditorLayerListOnAFront, ALayerHiddenWithItsEyeStaysHiddenWhenTheSideOpensAgain)
{
    // The name (a text layer) and the first picture layer.
    auto name = recordAt(0);
    ASSERT_EQ(name->layerName, "Text");
    auto picture = std::find_if(layers().begin(), layers().end(),
        [](auto& record) { return record->imageView && !record->imageView->image().isNull() && !isParkedLayer(record.get()); });
    ASSERT_NE(picture, layers().end()) << "the card has no picture layer";
    std::vector<std::string> ids { name->layerID, (*picture)->layerID };

    for (bool hide : { true, false }) {
        SCOPED_TRACE(hide ? "hidden" : "shown again");
        openList();
        for (auto& id : ids) {
            int row = sectionOf(recordWithID(id));
            ASSERT_GE(row, 0);
            host.tap(middleOf(eyeButtonOfRow(row)));
            settle(0.5);
            ASSERT_EQ(showsOnCard(*recordWithID(id)), !hide) << "the eye did not act";
        }
        saveAndReopen(true);
        openList();
        for (auto& id : ids) {
            auto record = recordWithID(id);
            ASSERT_TRUE(record) << "a layer was lost";
            EXPECT_EQ(showsOnCard(*record), !hide) << record->layerName << " opened " << (hide ? "shown" : "hidden");
            int row = sectionOf(record);
            ASSERT_GE(row, 0);
            EXPECT_EQ(rowShowsCrossedEye(row), hide) << "the row's eye tells otherwise";
        }
        saveScreen(std::string("editor-layer-") + (hide ? "hidden" : "shown") + "-reopened.png");
    }
}

// Two labels added with "+T" and not moved stand on one centre; the eye of
// one's row hides that label only, and the side opens again as it was left.
TEST_P(EditorLayerListOnAFront, TheEyeOfOneOfTwoLabelsOnOneCentreHidesThatLabelOnly)
{
    press(editor->panels().textToolButton());
    auto before = editor->layerStack().labels;
    press(editor->panels().textButtonAdd(), 1.2);
    press(editor->panels().textButtonAdd(), 1.2);
    std::vector<std::shared_ptr<QVStickerLabelView>> added;
    for (auto& label : editor->layerStack().labels)
        if (std::find(before.begin(), before.end(), label) == before.end())
            added.push_back(label);
    ASSERT_EQ(added.size(), 2u) << "\"+T\" twice did not add two labels";
    ASSERT_EQ(added[0]->center(), added[1]->center()) << "the added labels do not share a centre";
    // The layer "+T" added last is on top.
    auto hidden = recordAt(0);
    auto shown = recordAt(1);
    ASSERT_EQ(hidden->layerName, "Text");
    ASSERT_EQ(shown->layerName, "Text");
    auto hiddenID = hidden->layerID, shownID = shown->layerID;

    openList();
    int row = sectionOf(hidden);
    ASSERT_GE(row, 0);
    host.tap(middleOf(eyeButtonOfRow(row)));
    settle(0.5);
    auto stillShown = std::count_if(added.begin(), added.end(), [](auto& label) { return !label->isHidden(); });
    EXPECT_EQ(stillShown, 1) << "the eye of one layer hid " << (2 - stillShown) << " labels";
    EXPECT_FALSE(hidden->visible);
    EXPECT_TRUE(shown->visible);

    saveAndReopen(true);
    auto reopenedHidden = recordWithID(hiddenID), reopenedShown = recordWithID(shownID);
    ASSERT_TRUE(reopenedHidden && reopenedShown) << "a layer was lost";
    auto labelsShown = std::count_if(editor->layerStack().labels.begin(), editor->layerStack().labels.end(),
        [&](auto& label) { return !label->isHidden() && label->center() == reopenedShown->imageView->center(); });
    EXPECT_EQ(labelsShown, 1) << "the side opened with another number of its added labels shown";
    EXPECT_TRUE(showsOnCard(*reopenedShown));
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorLayerListOnAFront, ::testing::Values("iphone-8", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

// The settings of the list's right-most row, on every device profile.
class LayerSettingsAtTheEdge : public EditorLayerList, public ::testing::WithParamInterface<std::string> { };

TEST_P(LayerSettingsAtTheEdge, ThePopUpOfTheRightMostRowStaysInsideTheWindow)
{
    useDevice(GetParam());
    openEditor(kUSCard);
    openList();
    // Enough layers from the list's "+" to fill the row and more.
    for (int added = 0; added < 12; ++added)
        press(list->addLayerButton, 0.3);
    settle();
    int last = list->collectionView->numberOfSections() - 1;
    list->collectionView->scrollToItem({ last, 0 }, ui::CollectionViewScrollPosition::Right, false);
    settle(0.5);
    auto popUp = openSettingsOfRow(*list, last);
    ASSERT_TRUE(popUp);
    auto frame = popUp->view()->convertRect(popUp->view()->bounds(), nullptr);
    auto window = editor->view()->window()->bounds();
    EXPECT_GE(frame.minX(), window.minX());
    EXPECT_LE(frame.maxX(), window.maxX()) << "the pop-up runs past the window's right edge";
    EXPECT_GE(frame.minY(), window.minY());
    auto value = popUp->opacityValueLabel;
    auto valueFrame = value->convertRect(value->bounds(), nullptr);
    EXPECT_LE(valueFrame.maxX(), window.maxX()) << "\"" << value->text() << "\" is cut";
    saveScreen("editor-layer-settings-right-most-" + GetParam() + ".png");
}

std::vector<std::string> profileNames()
{
    std::vector<std::string> names;
    for (auto& profile : ui::DeviceProfile::all())
        names.emplace_back(profile.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Profiles, LayerSettingsAtTheEdge, ::testing::ValuesIn(profileNames()), [](auto const& info) {
    auto name = info.param;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

}
namespace {

// How many pixels differ between two pictures of the screen.
int differingPixels(const gfx::Image& one, const gfx::Image& other)
{
    int differing = 0;
    for (int y = 0; y < one.pixelHeight(); ++y)
        for (int x = 0; x < one.pixelWidth(); ++x)
            differing += one.pixelARGB(x, y) != other.pixelARGB(x, y);
    return differing;
}

// How many pixels that differ between `word` and `blank` (the word's
// letters) also differ between `framed` and `word` (something drawn over them).
int lettersCovered(const gfx::Image& framed, const gfx::Image& word, const gfx::Image& blank)
{
    int covered = 0;
    for (int y = 0; y < word.pixelHeight(); ++y)
        for (int x = 0; x < word.pixelWidth(); ++x)
            if (word.pixelARGB(x, y) != blank.pixelARGB(x, y) && framed.pixelARGB(x, y) != word.pixelARGB(x, y))
                ++covered;
    return covered;
}

}

// On a card zoomed in, a label chosen with a tap is framed round its whole
// word: the frame's line (its border as wide as the card is large) crosses
// none of the word's letters.
TEST_F(EditorLayerListOnABack, TheFrameOfAChosenLabelGoesRoundItsWholeWord)
{
    for (int step = 0; step < 3; ++step)
        press(editor->buttonRow().zoomPlusButton());
    auto border = editor->layerFrame().resizingBorderView();
    ASSERT_TRUE(border);
    for (auto word : { "Engineer", "+1 555 0100" }) {
        SCOPED_TRACE(word);
        auto shown = std::find_if(editor->layerStack().labels.begin(), editor->layerStack().labels.end(), [word](auto& label) {
            return label && !label->isHidden() && label->labelTextView && label->labelTextView->text() == word;
        });
        ASSERT_NE(shown, editor->layerStack().labels.end());
        auto label = *shown;
        host.tap(middleOf(label));
        settle();
        ASSERT_EQ(editor->layerStack().currentlyEditingLabel, label);
        ASSERT_FALSE(border->isHidden());
        // The screen with the frame's line (its corner handles set aside),
        // without it, and without the word too.
        auto& frame = editor->layerFrame();
        std::vector<std::shared_ptr<ui::ImageView>> handles { frame.resizingCircleLeftUp(), frame.resizingCircleRightUp(),
            frame.resizingCircleLeftDown(), frame.resizingCircleRightDown() };
        for (auto& handle : handles)
            handle->setHidden(true);
        auto framed = host.renderScreen();
        for (auto& handle : handles)
            handle->setHidden(false);
        border->setHidden(true);
        auto plain = host.renderScreen();
        label->labelTextView->setHidden(true);
        auto blank = host.renderScreen();
        label->labelTextView->setHidden(false);
        border->setHidden(false);
        ASSERT_GT(differingPixels(plain, blank), 0) << "the word is not on the screen";
        EXPECT_EQ(lettersCovered(framed, plain, blank), 0) << "the frame's line crosses the word's letters";
    }
}

// A text layer's settings opened from the list and closed again change
// nothing, and leave nothing to undo, whether its row was chosen already or
// is chosen first; words typed into the label framed then are one step that
// Undo takes back.
TEST_F(EditorLayerListOnABack, ClosingTheSettingsOfATextLayerLeavesNothingToUndo)
{
    openList();
    auto undo = editor->buttonRow().undoButton();
    ASSERT_FALSE(undo->isEnabled()) << "the side opened with something to undo";
    auto withWords = [this](const std::string& words) {
        auto found = std::find_if(layers().begin(), layers().end(), [&](auto& record) {
            auto labels = editor->layerStack().labelsOf(*record);
            return record->layerName == "Text" && !isParkedLayer(record.get()) && !labels.empty()
                && labels.front()->labelTextView->text() == words;
        });
        return found == layers().end() ? nullptr : *found;
    };
    // The name's row is chosen as the side opens; the title's is not.
    for (auto words : { "Ada Lovelace", "Engineer" }) {
        SCOPED_TRACE(words);
        auto record = withWords(words);
        ASSERT_TRUE(record) << "no text layer shows the words";
        auto popUp = openSettingsOfRow(*list, sectionOf(record));
        ASSERT_TRUE(popUp);
        auto over = popUp->view()->convertRect(popUp->view()->bounds(), nullptr);
        host.tap({ over.midX(), over.minY() / 2 });
        settle();
        ASSERT_TRUE(popUp->view()->isHidden()) << "the settings stayed open";
        EXPECT_EQ(recordAt(editor->layerStack().activeLayerIndex), record);
        EXPECT_FALSE(undo->isEnabled()) << "the settings left a step to undo";
    }

    auto label = editor->layerStack().currentlyEditingLabel;
    ASSERT_TRUE(label && label->labelTextView->text() == "Engineer") << "closing the settings framed no label";
    typeInto(label, "!");
    ASSERT_EQ(label->labelTextView->text(), "Engineer!");
    ASSERT_TRUE(undo->isEnabled()) << "the words typed are no step";
    press(editor->panels().toggleLayersButton());
    press(undo);
    EXPECT_EQ(label->labelTextView->text(), "Engineer") << "Undo left the words typed";
}
