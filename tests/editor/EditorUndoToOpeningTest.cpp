// Undo pressed until nothing is left gives back the picture the side opened
// with, pixel for pixel: a card made from a premade layout, changed by a
// finger or by keys, then undone from the button row.
#include "EditorTouchSteps.h"
#include "SwatchTap.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/LayerFrame.h"
#include "editor/text/FPFontPickerView.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardContact.h"
#include "storage/QVDrawingLayer.h"
#include "editor/layers/QVLayersViewController.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Key.h"

using namespace ornivel;

namespace {

// Equality of the encoded PNG bytes stands in for equality of pixels: there is no tolerance, so a
// single pixel off, or another size, makes the pictures differ. Both arguments should come from
// renderCardImage, so that they are encoded alike.
bool samePicture(const gfx::Image& a, const gfx::Image& b)
{
    return a.pngData() == b.pngData();
}

// Tests take the opening picture before the first touch, change the card through the host, check
// that the change shows, then undo and compare. The middle check matters: without it a gesture
// that missed its target would pass as a perfect undo.
class EditorUndoToOpening : public EditorTouchSteps {
protected:
    // The card has to exist before the editor opens, since openEditor takes its id. A fatal
    // assertion here makes the test framework skip the test body, so no test runs on an editor
    // that never opened.
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("ipad-pro-11");
        auto id = makePremadeCard();
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id);
    }
    // The first record in stack order wins if several share the name. The result is null when none
    // matches, so callers assert it before use.
    std::shared_ptr<QVDrawingLayer> layerNamed(const std::string& name) const
    {
        for (auto& record : editor->layerStack().layers)
            if (record->layerName == name)
                return record;
        return nullptr;
    }
    // Undo pressed while the editor has steps to undo; how many presses it took.
    int undoAll()
    {
        int presses = 0;
        // The cap of 20 presses keeps a button that never goes grey from hanging the run. A test
        // with more than 20 steps would stop short of the opening, so the cap has to grow with it.
        while (editor->buttonRow().undoButton()->isEnabled() && presses < 20) {
            press(editor->buttonRow().undoButton());
            ++presses;
        }
        return presses;
    }
    // The whole text must match, and entries of the list may be null. Once a test has typed into a
    // label its old words no longer find it, so tests look the label up first and keep the
    // pointer.
    std::shared_ptr<QVStickerLabelView> labelShowing(const std::string& words) const
    {
        for (auto& label : editor->layerStack().labels)
            if (label && label->labelTextView->text() == words)
                return label;
        return nullptr;
    }
    // The text tab opened and the label chosen by a tap on the card.
    void chooseOnTheCard(const std::shared_ptr<QVStickerLabelView>& label)
    {
        // The text button is a toggle: pressed with the tab already open it would close it, which
        // the table test below uses as one of its endings. Hence the check, needed when a test
        // chooses labels repeatedly.
        if (editor->activeTabName != "Text")
            press(editor->panels().textToolButton());
        host.tap(middleOf(label));
        settle(1);
        // A fatal assertion in a helper returns from the helper only. The calling test runs on, so
        // when several failures are listed the first one is the one to read.
        ASSERT_EQ(editor->layerStack().currentlyEditingLabel, label) << "the tap chose another label";
    }
    // A second tap on the chosen label for the caret.
    void caretInto(const std::shared_ptr<QVStickerLabelView>& label)
    {
        // The label must already be chosen, as by chooseOnTheCard: the first tap selects and this
        // later one starts the editing. Keys sent before the label is first responder would not
        // reach its text.
        host.tap(middleOf(label));
        settle(0.5);
        ASSERT_TRUE(label->labelTextView->isFirstResponder()) << "the label took no caret";
    }
    // The layer list opened and the label's row chosen in it.
    void chooseInTheList(const std::shared_ptr<QVStickerLabelView>& label)
    {
        // The controller may be null or its view hidden before the list is opened, and the button
        // toggles, so it is pressed only in those cases. The pointer is fetched again afterwards
        // because the press may be what creates the controller.
        auto list = editor->panels().layersViewController();
        if (!list || list->view()->isHidden())
            press(editor->panels().toggleLayersButton());
        list = editor->panels().layersViewController();
        ASSERT_TRUE(list && !list->view()->isHidden()) << "the layer list did not open";
        auto& stack = editor->layerStack();
        for (int section = 0; section < list->collectionView->numberOfSections(); ++section) {
            // Section numbers are not layer indices. A section may have no layer at all, and a
            // slot of the stack may be empty; both are passed over before the record is
            // dereferenced.
            auto index = list->layerIndexForSection(section);
            if (!index || !stack.layers[size_t(*index)])
                continue;
            // A row stands for a layer, and the label is looked for among the labels that layer
            // holds. The assertion after the tap then confirms that the row chose this label and
            // not another.
            auto shown = stack.labelsOf(*stack.layers[size_t(*index)]);
            if (std::find(shown.begin(), shown.end(), label) == shown.end())
                continue;
            host.tap(rowCenterOf(*list, section));
            settle(1);
            ASSERT_EQ(stack.currentlyEditingLabel, label) << "the row chose another label";
            return;
        }
        FAIL() << "no row of the list shows the label";
    }
    void backspace(int times)
    {
        // Only the key press belongs to the loop. With times 0, as in the emoji row of the table
        // below, no key is sent and the call merely settles.
        for (int key = 0; key < times; ++key)
            host.pressKey(ui::Key { ui::KeyCode::Backspace });
        settle(0.3);
    }
};

TEST_F(EditorUndoToOpening, WordsTypedIntoALabelChosenOnTheCardComeBackWithOneUndo)
{
    auto opening = editor->renderCardImage();
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    chooseOnTheCard(name);
    // Choosing the label might itself leave something to undo. Only if the button was off before
    // the typing does finding it off after one undo prove that the run was a single step.
    bool undoOfferedBefore = editor->buttonRow().undoButton()->isEnabled();
    caretInto(name);
    // With the caret at the end, six Backspaces leave "Ornivel ", the letters make "Ornivel Łąki",
    // one more Backspace gives "Ornivel Łąk" and the last keys "Ornivel Łąki!". The Backspace
    // between letters checks that mixing deletion and insertion does not split the run.
    backspace(6);
    host.typeText("Łąki");
    backspace(1);
    host.typeText("i!");
    settle(0.5);
    auto typed = name->labelTextView->text();
    ASSERT_NE(typed, "Ornivel Studio") << "the keys changed nothing";
    auto changed = editor->renderCardImage();
    ASSERT_FALSE(samePicture(changed, opening)) << "the typed words do not show";

    ASSERT_TRUE(editor->buttonRow().undoButton()->isEnabled()) << "the typing is no step";
    press(editor->buttonRow().undoButton());
    EXPECT_EQ(name->labelTextView->text(), "Ornivel Studio") << "one undo takes back the whole run of keys";
    if (!undoOfferedBefore) {
        EXPECT_FALSE(editor->buttonRow().undoButton()->isEnabled()) << "the run took more than one step";
    }
    // The text is already back; this takes off whatever steps choosing the label may have left, so
    // that the picture is compared at the true start of the history.
    undoAll();
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo gives the card its words back";
    while (editor->buttonRow().redoButton()->isEnabled())
        press(editor->buttonRow().redoButton());
    EXPECT_EQ(name->labelTextView->text(), typed) << "redo types the words again";
}

// One label framed on the card, another chosen in the layer list, its caret
// from a tap on it: the keys typed into it, however its editing ends, are
// undone back to the opening.
TEST_F(EditorUndoToOpening, WordsTypedIntoALabelChosenInTheListWhileAnotherWasFramedComeBack)
{
    // Undo means that nothing ends the editing first: the Undo button is pressed while the caret
    // is still in the label. The other two endings close the editing before any undo.
    enum class Ending { Undo, TapOnTheCard, TextTab };
    struct Keys {
        const char* name;
        const char* typed;
        int backspaces;
        Ending ending;
    };
    // The typed text goes in before the Backspaces. In the fourth row the Backspace takes the "x"
    // away again and leaves the sparkle, so the label still differs from its opening words. The
    // first row's thumb is two code points, a hand and its skin tone.
    const Keys table[] = {
        { "an emoji, then Undo", "\U0001F44D\U0001F3FD\u2728", 0, Ending::Undo },
        { "a letter, then Undo", "x", 0, Ending::Undo },
        { "Backspace, then Undo", "", 3, Ending::Undo },
        { "an emoji and a letter, a Backspace, the card tapped", "\u2728x", 1, Ending::TapOnTheCard },
        { "a letter, the text tab closed", "x", 0, Ending::TextTab },
    };
    auto opening = editor->renderCardImage();
    auto name = labelShowing("Ornivel Studio");
    auto slogan = labelShowing("Good cards");
    ASSERT_TRUE(name && slogan);
    // All rows run on the same card against the one opening picture, so each pass must undo
    // completely or the next starts from a changed card. The trace names the row in a failure.
    for (auto& keys : table) {
        SCOPED_TRACE(keys.name);
        // The order sets up the case: the first label is framed by a tap, then the choice moves to
        // the second through the list, without the first being dismissed on the card.
        chooseOnTheCard(name);
        chooseInTheList(slogan);
        host.tap(middleOf(slogan));
        settle(0.5);
        ASSERT_TRUE(slogan->labelTextView->isFirstResponder()) << "the label took no caret";
        if (*keys.typed)
            host.typeText(keys.typed);
        backspace(keys.backspaces);
        settle(0.5);
        ASSERT_NE(slogan->labelTextView->text(), "Good cards") << "the keys changed nothing";
        if (keys.ending == Ending::TapOnTheCard) {
            // A point close to the card's corner, away from both labels, so the tap ends the
            // editing rather than choosing one of them.
            host.tap(onCard({ 4, 4 }));
            settle(1);
        } else if (keys.ending == Ending::TextTab) {
            // chooseOnTheCard left the text tab open, so this press closes it.
            press(editor->panels().textToolButton());
        }
        ASSERT_FALSE(samePicture(editor->renderCardImage(), opening)) << "the typed words do not show";

        undoAll();
        EXPECT_EQ(slogan->labelTextView->text(), "Good cards") << "undo leaves the typed words";
        EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo gives the card its words back";
    }
}

// Seven Backspaces turn "Ornivel Studio" into "Ornivel", the swatch is a step between, and "
// Kraków" makes "Ornivel Kraków". The history is then three steps: keys, colour, keys.
TEST_F(EditorUndoToOpening, KeysAfterAnotherStepAreARunOfTheirOwn)
{
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    chooseOnTheCard(name);
    caretInto(name);
    backspace(7);
    auto firstRun = name->labelTextView->text();
    ASSERT_EQ(firstRun, "Ornivel");
    // A swatch recolours the label between the two runs.
    auto colour = name->labelTextView->foregroundColor();
    editortest::tapSwatch(host, *editor->paintTools().colorMenus().mainColorPickerView(), 40);
    ASSERT_NE(name->labelTextView->foregroundColor(), colour) << "the swatch did not recolour the label";
    // The caret may or may not survive the tap on the swatch. It is put back only if lost, since
    // the second run has to go into the same label.
    if (!name->labelTextView->isFirstResponder())
        caretInto(name);
    host.typeText(" Kraków");
    settle(0.5);
    ASSERT_EQ(name->labelTextView->text(), "Ornivel Kraków");
    press(editor->buttonRow().undoButton());
    EXPECT_EQ(name->labelTextView->text(), firstRun) << "the second run is undone alone";
    // The first of these two presses takes back the colour, the second the Backspaces.
    press(editor->buttonRow().undoButton());
    press(editor->buttonRow().undoButton());
    EXPECT_EQ(name->labelTextView->text(), "Ornivel Studio") << "then the first";
}

TEST_F(EditorUndoToOpening, ALabelDraggedRightAfterTheTapThatChoseItGoesBackWithUndo)
{
    auto opening = editor->renderCardImage();
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    // chooseOnTheCard is not used here because it settles for a full second after its tap. The
    // drag has to follow after only 0.2 seconds, while the choice is still fresh.
    press(editor->panels().textToolButton());
    auto from = middleOf(name);
    host.tap(from);
    host.advance(0.2);
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, name) << "the tap chose another label";
    host.drag(from, { from.x - 60, from.y - 40 }, 8, 0.3);
    settle(1);
    ASSERT_FALSE(samePicture(editor->renderCardImage(), opening)) << "the drag did not move the name";

    undoAll();
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo leaves the name where the drag put it";
}

TEST_F(EditorUndoToOpening, AFontChosenFromTheTextBarIsOneStep)
{
    auto opening = editor->renderCardImage();
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    auto font = name->labelTextView->fontName();
    chooseOnTheCard(name);
    // The strip acts on the chosen label, so the choice comes first. The new font is read back
    // afterwards instead of being named, which leaves the test independent of the order of fonts
    // in the strip.
    swipeTheFontStrip();
    ASSERT_NE(name->labelTextView->fontName(), font) << "the strip chose no other font";
    auto chosen = name->labelTextView->fontName();
    auto changed = editor->renderCardImage();
    ASSERT_FALSE(samePicture(changed, opening)) << "the new font does not show";

    ASSERT_TRUE(editor->buttonRow().undoButton()->isEnabled()) << "the font is no step";
    undoAll();
    EXPECT_EQ(name->labelTextView->fontName(), font);
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo gives the label its font back";
    while (editor->buttonRow().redoButton()->isEnabled())
        press(editor->buttonRow().redoButton());
    EXPECT_EQ(name->labelTextView->fontName(), chosen) << "redo chooses the font again";
    EXPECT_TRUE(samePicture(editor->renderCardImage(), changed)) << "redo shows the new font as it was";
}

TEST_F(EditorUndoToOpening, TheCodeAddedWithTheQRStripsPlusGoesWithUndoAndComesBackWithRedo)
{
    auto opening = editor->renderCardImage();
    ASSERT_TRUE(cardcontact::write(editor->sideState().drawingID, "BEGIN:VCARD\nVERSION:3.0\nN:Doe;Jane\nEND:VCARD"));
    press(editor->qrPanel().qrButton(), 0.5);
    auto picker = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(picker) << "the QR button opened no strip";
    // The strip's first item is the "+".
    auto plus = picker->collectionView->layoutAttributesForItem({ 0, 0 });
    ASSERT_TRUE(plus);
    // The item's centre is in the collection view's own coordinates, while the host taps in screen
    // ones; converting to a null view bridges the two.
    host.tap(picker->collectionView->convertPoint(plus->center(), nullptr));
    settle(1);
    press(editor->qrPanel().qrButton(), 0.5);
    auto added = editor->renderCardImage();
    ASSERT_FALSE(samePicture(added, opening)) << "\"+\" put no code on the card";

    ASSERT_TRUE(editor->buttonRow().undoButton()->isEnabled()) << "the added code is no step";
    undoAll();
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo takes the code off the card";
    // Without this check a missing redo step would skip the loop silently and show up only as a
    // picture that differs.
    ASSERT_TRUE(editor->buttonRow().redoButton()->isEnabled());
    while (editor->buttonRow().redoButton()->isEnabled())
        press(editor->buttonRow().redoButton());
    EXPECT_TRUE(samePicture(editor->renderCardImage(), added)) << "redo puts the code back";
}

TEST_F(EditorUndoToOpening, ALogoRecolouredFromTheSwatchStripTakesItsColourBack)
{
    auto opening = editor->renderCardImage();
    auto logo = layerNamed("Vector");
    ASSERT_TRUE(logo);
    // The design tab open, the logo chosen, a blue swatch of the strip.
    press(editor->panels().vectorTabButton());
    host.tap(middleOf(logo->imageView));
    settle(0.5);
    ASSERT_EQ(editor->activeLayerImageView(), logo->imageView);
    editortest::tapSwatch(host, *editor->paintTools().colorMenus().mainColorPickerView(), 40);
    auto recoloured = editor->renderCardImage();
    ASSERT_FALSE(samePicture(recoloured, opening)) << "the swatch recoloured the logo";

    // Exactly one press also means that opening the design tab and choosing the logo recorded
    // nothing. That is why a single redo is enough below.
    EXPECT_EQ(undoAll(), 1) << "the recolour is one step";
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo gives the logo its colour back";
    press(editor->buttonRow().redoButton());
    EXPECT_TRUE(samePicture(editor->renderCardImage(), recoloured)) << "redo recolours it again";
}

}

// The frame closed by the transform tab or by its own close button ends the
// label's editing: the drag made while it was open is still one undo step.
TEST_F(EditorUndoToOpening, ALabelDraggedThenItsFrameClosedGoesBackWithUndo)
{
    // Both ways of closing run on one card, the second after the first has been undone. Label and
    // opening picture are taken anew in each pass, and chooseOnTheCard copes with the text tab
    // being open or closed.
    for (bool byTab : { true, false }) {
        SCOPED_TRACE(byTab ? "closed by the transform tab" : "closed by the frame's close button");
        auto opening = editor->renderCardImage();
        auto name = labelShowing("Ornivel Studio");
        ASSERT_TRUE(name);
        chooseOnTheCard(name);
        auto from = middleOf(name);
        host.drag(from, { from.x - 60, from.y - 40 }, 8, 0.3);
        settle(1);
        ASSERT_FALSE(samePicture(editor->renderCardImage(), opening)) << "the drag did not move the name";
        press(byTab ? editor->panels().transformLayerButton() : editor->layerFrame().closeLayerButton());
        settle(1);
        // The label must have left editing before the undo, otherwise the test would exercise an
        // undo with the frame open instead of a step kept past the closing.
        ASSERT_FALSE(editor->layerStack().currentlyEditingLabel) << "the frame did not close";

        undoAll();
        EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo leaves the name where the drag put it";
    }
}

// A label dragged and its drag undone stands where it opened; the transform
// tab frames it again and Undo is pressed at once: the frame's start was the
// one the drag had left, so the undone drag was recorded anew and the press
// put the label back where the drag had taken it.
TEST_F(EditorUndoToOpening, ALabelFramedAgainAfterItsDragWasUndoneStaysWhereItOpened)
{
    auto opening = editor->renderCardImage();
    auto name = labelShowing("Ornivel Studio");
    ASSERT_TRUE(name);
    // This centre is in the label's parent's coordinates and serves only for comparison; the drag
    // below uses middleOf, which gives the point on the screen.
    auto openedAt = name->center();
    chooseOnTheCard(name);
    auto from = middleOf(name);
    host.drag(from, { from.x - 60, from.y - 40 }, 8, 0.3);
    settle(1);
    ASSERT_NE(name->center(), openedAt) << "the drag did not move the name";
    press(editor->buttonRow().undoButton());
    ASSERT_EQ(name->center(), openedAt) << "Undo did not take the drag back";

    press(editor->panels().transformLayerButton());
    ASSERT_EQ(editor->layerStack().currentlyEditingLabel, name) << "the transform tab framed another layer";
    // Nothing was moved since the frame opened, so this press has no drag to take back and the
    // centre must stay equal to openedAt. The undoAll after it clears any other step before the
    // pictures are compared.
    press(editor->buttonRow().undoButton());
    EXPECT_EQ(name->center(), openedAt) << "Undo brought back the drag it had taken back";
    undoAll();
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo leaves the name where the drag put it";
}
