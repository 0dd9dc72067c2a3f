// Text on the card through the editor's own controls: the text tab, the add
// button, typing into the label, the styling buttons and sliders, and the
// undo button taking the styling back.
#include "LabelTouchSteps.h"
#include "editor/EditorButtonRow.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "components/SwatchColorPicker.h"
#include "components/ValueStepper.h"
#include "editor/text/QVAttributedTextView.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/QVDrawingLayer.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/gfx/Contrast.h"

using namespace ornivel;

namespace {

class EditorTextTouch : public LabelTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LabelTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
        press(editor->panels().textToolButton());
        ASSERT_EQ(editor->activeTabName, "Text");
        press(editor->panels().textButtonAdd());
        ASSERT_EQ(editor->layerStack().labels.size(), 1u);
        label = editor->layerStack().labels[0];
    }
    QVAttributedTextView& text() { return *label->labelTextView; }
    std::shared_ptr<QVStickerLabelView> label;
};

TEST_P(EditorTextTouch, TheAddButtonMakesASelectedTextLayerThatTakesTyping)
{
    ASSERT_EQ(editor->layerStack().layers[0]->layerName, "Text");
    EXPECT_EQ(editor->layerStack().currentlyEditingLabel, label);
    EXPECT_TRUE(editor->textToolBar().titleEditingActive());
    EXPECT_FALSE(editor->layerFrame().resizingBorderView()->isHidden());

    host.tap(middleOf(label));
    settle(0.3);
    ASSERT_TRUE(text().isFirstResponder());
    host.typeText("Ornivel ");
    host.typeText("\xF0\x9F\x8E\xA8");
    host.typeText("!");
    EXPECT_EQ(text().text(), "Ornivel \xF0\x9F\x8E\xA8!");
    EXPECT_EQ(text().selectedRange(), (gfx::TextRange { 11, 0 }));
    EXPECT_EQ(editor->layerStack().layers[0]->imageView->center(), label->center()) << "the record's view follows the label";

    // The keyboard closing puts the frame back around the label.
    text().resignFirstResponder();
    settle(0.5);
    EXPECT_FALSE(editor->layerFrame().resizingBorderView()->isHidden());
    EXPECT_FALSE(label->isUserInteractionEnabled());
    saveScreen(std::string("editor-text-typed-") + GetParam() + ".png");
}

TEST_P(EditorTextTouch, StylingFromTheToolBarAndTakingItBackWithUndo)
{
    text().becomeFirstResponder();
    host.typeText("Ornivel");
    text().resignFirstResponder();
    settle();
    auto before = text().textAttributes;
    auto alignmentBefore = text().alignment();
    auto shadowBefore = label->layer()->shadowColor();
    auto shadowOffsetBefore = label->layer()->shadowOffset();

    auto titleColour = tapSwatch(40);
    EXPECT_EQ(text().foregroundColor(), titleColour);

    press(editor->textToolBar().strokeEditButton());
    EXPECT_TRUE(editor->textToolBar().strokeEditingActive());
    auto strokeColour = tapSwatch(200);
    EXPECT_EQ(text().strokeColor(), strokeColour);
    slide(editor->textToolBar().sizeSlider(), 0.5);
    EXPECT_LT(text().strokeWidth(), -2);
    saveScreen(std::string("editor-text-stroke-mode-") + GetParam() + ".png");
    press(editor->textToolBar().underlineSingle());
    EXPECT_EQ(text().underline(), gfx::UnderlineStyle::Single);

    press(editor->textToolBar().shadowEditButton());
    EXPECT_TRUE(editor->textToolBar().shadowEditingActive());
    EXPECT_EQ(editor->textToolBar().sizeSliderLabel()->text(), "Shadow Size");
    auto shadowColour = tapSwatch(120);
    EXPECT_EQ(label->layer()->shadowColor(), shadowColour);
    slide(editor->textToolBar().offsetXSlider(), 0.8);
    EXPECT_GT(label->layer()->shadowOffset().width, 2);

    press(editor->textToolBar().AlignmentEditButton());
    EXPECT_EQ(text().alignment(), gfx::TextAlignment::Right);
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);
    saveScreen(std::string("editor-text-styled-") + GetParam() + ".png");

    auto undo = editor->buttonRow().undoButton();
    for (int presses = 0; presses < 20 && undo->isEnabled() && text().alignment() != alignmentBefore; ++presses)
        press(undo, 0.7);
    for (int presses = 0; presses < 20 && undo->isEnabled() && text().textAttributes.foregroundColor != before.foregroundColor; ++presses)
        press(undo, 0.7);
    EXPECT_EQ(text().textAttributes.foregroundColor, before.foregroundColor);
    EXPECT_EQ(text().strokeColor(), before.strokeColor);
    EXPECT_EQ(text().strokeWidth(), before.strokeWidth);
    EXPECT_EQ(text().underline(), gfx::UnderlineStyle::None);
    EXPECT_EQ(text().alignment(), alignmentBefore);
    EXPECT_EQ(label->layer()->shadowColor(), shadowBefore);
    EXPECT_EQ(label->layer()->shadowOffset(), shadowOffsetBefore);
    EXPECT_EQ(text().text(), "Ornivel") << "undoing the styling keeps the text";
}

// A label takes the keyboard's copy, cut and paste: pasted text is an edit
// of the label like typing (it replaces the sample text of a fresh label),
// and what is copied from a label can be pasted into another program.
TEST_P(EditorTextTouch, ALabelTakesCopyCutAndPasteFromTheKeyboard)
{
    host.tap(middleOf(label));
    settle(0.3);
    ASSERT_TRUE(text().isFirstResponder());
    ASSERT_EQ(text().text(), QVStickerLabelView::sampleText);
    ui::Clipboard::current().setText("Ornivel Design");
    host.pressKey({ ui::KeyCode::Character, "v", ui::KeyModifier::Control });
    EXPECT_EQ(text().text(), "Ornivel Design") << "the paste did not replace the sample text";

    host.pressKey({ ui::KeyCode::Character, "a", ui::KeyModifier::Control });
    host.pressKey({ ui::KeyCode::Character, "c", ui::KeyModifier::Control });
    EXPECT_EQ(ui::Clipboard::current().text(), "Ornivel Design");
    host.pressKey({ ui::KeyCode::Character, "x", ui::KeyModifier::Control });
    EXPECT_EQ(text().text(), "");
    EXPECT_EQ(ui::Clipboard::current().text(), "Ornivel Design");
    host.pressKey({ ui::KeyCode::Character, "v", ui::KeyModifier::Control });
    host.pressKey({ ui::KeyCode::Character, "v", ui::KeyModifier::Control });
    EXPECT_EQ(text().text(), "Ornivel DesignOrnivel Design");
    settle(0.3);
    EXPECT_EQ(editor->layerStack().layers[0]->imageView->center(), label->center()) << "the record's view did not follow the pasted text";
}

// The underline buttons lie on the dark text panel: the chosen style's button
// draws in an ink that reads there (3:1, as for graphics), and stands apart
// from the two it is not.
TEST_P(EditorTextTouch, TheChosenUnderlineStyleReadsOnTheDarkPanel)
{
    press(editor->textToolBar().strokeEditButton());
    ASSERT_TRUE(editor->textToolBar().strokeEditingActive());
    ASSERT_EQ(text().underline(), gfx::UnderlineStyle::None);
    auto panel = editor->textToolBar().textBlackOverviewBackground();
    ASSERT_TRUE(panel && panel->backgroundColor());
    const double ground = gfx::relativeLuminance(*panel->backgroundColor());
    auto screen = host.renderScreen(2);
    // The ink of a button: its pixel that stands furthest from the panel.
    auto strongestInk = [&](const std::shared_ptr<ui::Button>& button) {
        auto frame = button->convertRect(button->bounds(), nullptr);
        double best = 1;
        for (int y = int(frame.minY() * 2); y < int(frame.maxY() * 2); ++y)
            for (int x = int(frame.minX() * 2); x < int(frame.maxX() * 2); ++x)
                best = std::max(best, gfx::contrastRatio(gfx::relativeLuminanceOfPixel(screen.pixelARGB(x, y)), ground));
        return best;
    };
    double chosen = strongestInk(editor->textToolBar().underlineNone());
    EXPECT_GE(chosen, 3) << "the chosen underline style is lost on the panel";
    for (const auto& other : { editor->textToolBar().underlineSingle(), editor->textToolBar().underlineDouble() })
        EXPECT_GT(chosen, strongestInk(other) * 1.5) << "the chosen underline style looks like the others";
}

// The outline and shadow modes, each with the button that opens it and the
// size its slider gives the label.
struct TextMode {
    const char* name;
    std::shared_ptr<ui::Button> (EditorTextToolBar::*button)() const;
    double (*size)(const QVStickerLabelView&);
};

const TextMode kSizedModes[] = {
    { "outline", &EditorTextToolBar::strokeEditButton, [](const QVStickerLabelView& label) { return label.labelTextView->strokeWidth(); } },
    { "shadow", &EditorTextToolBar::shadowEditButton, [](const QVStickerLabelView& label) { return label.layer()->shadowRadius(); } },
};

// Undo or redo pressed while the outline or the shadow mode is open ends the
// label's editing: the bar's controls then dim and take no finger, as with
// no label edited, and a drag on the size slider changes the label no more.
TEST_P(EditorTextTouch, UndoAndRedoInTheOutlineOrShadowModeDimTheControlsWithTheEditingEnded)
{
    auto& bar = editor->textToolBar();
    for (auto& mode : kSizedModes) {
        for (bool redo : { false, true }) {
            SCOPED_TRACE(std::string(mode.name) + (redo ? ", redo" : ", undo"));
            if (editor->layerStack().currentlyEditingLabel != label) {
                host.tap(middleOf(label));
                settle(1);
            }
            ASSERT_EQ(editor->layerStack().currentlyEditingLabel, label) << "the tap did not choose the label";
            press((bar.*mode.button)());
            if (!redo)
                slide(bar.sizeSlider(), 0.6);
            ASSERT_FALSE(editor->layerFrame().resizingBorderView()->isHidden()) << "the label is not framed";
            auto button = redo ? editor->buttonRow().redoButton() : editor->buttonRow().undoButton();
            ASSERT_TRUE(button->isEnabled());
            press(button);
            ASSERT_FALSE(editor->layerStack().currentlyEditingLabel) << "the label is still edited";
            for (auto& control : std::initializer_list<std::shared_ptr<ui::Control>> { bar.sizeSlider(), bar.stepper(), (bar.*mode.button)(), bar.titleEditButton() }) {
                EXPECT_FALSE(control->isEnabled()) << "a control stays enabled with no label edited";
                EXPECT_LT(control->alpha(), 0.5) << "a control is not dimmed with no label edited";
            }
            double size = mode.size(*label);
            slide(bar.sizeSlider(), redo ? 0.1 : 0.9);
            EXPECT_EQ(mode.size(*label), size) << "the size slider changed a label not edited";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorTextTouch, ::testing::Values("iphone-8", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
