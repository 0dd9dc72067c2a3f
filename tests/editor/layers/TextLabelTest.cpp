// Tests of text labels: adding one from the defaults, typing, styling and selection.
#include "EditorHarness.h"
#include "tests/editor/SwatchTap.h"
#include "editor/LayerFrame.h"

#include "editor/EditorPaintTools.h"
#include "platform/ui/CollectionView.h"

#include <algorithm>
#include <fstream>

using namespace ornivel;

namespace {

// Gives each test a card with a wallpaper and one text label, made through the editor's own add
// button so that the label, its layer record and the text tool bar are joined as they are in use.
class TextLabels : public EditorHarness {
protected:
    void SetUp() override
    {
        EditorHarness::SetUp();
        addPictureLayer("Wallpaper", gfx::Color::rgb(0.16, 0.29, 0.47), { 175, 100 }, 400);
        // Shadows show as soon as a colour is chosen.
        auto defaults = editor->textToolBar().defaults();
        // Has to be set before the tap below, because the new label takes its look from the
        // defaults at that moment.
        defaults.defaultShadowTransparency = 100;
        editor->textToolBar().setDefaults(defaults);
        host.tap(textAdd->convertPoint({ 25, 15 }, nullptr));
        settle();
        // Guards the access to labels[0]; without a label the test body is skipped.
        ASSERT_EQ(editor->layerStack().labels.size(), 1u);
        label = editor->layerStack().labels[0];
    }
    // Taps the swatch at an index of the strip.
    gfx::Color tapSwatch(int index) { return editortest::tapSwatch(host, *editor->paintTools().colorMenus().mainColorPickerView(), index); }
    // Each direct action is its own turn of the run loop, as a button press is.
    template<typename F>
    void act(F action)
    {
        action();
        // The pause closes the action's turn before the next begins. Without it, neighbouring
        // changes could fall into one undo step and the count in the styling test would no longer
        // hold.
        settle(0.6);
    }
    // Reads through the label on each call, so it can be used only once the set-up has found one.
    QVAttributedTextView& text() { return *label->labelTextView; }
    std::shared_ptr<QVStickerLabelView> label;
};

TEST_F(TextLabels, AddingALabelMakesATextLayerFromTheDefaults)
{
    ASSERT_EQ(editor->layerStack().layers[0]->layerName, "Text");
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 0);
    EXPECT_EQ(editor->layerStack().currentlyEditingLabel, label);
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(text().fontName(), "AvenirNext-Medium");
    EXPECT_EQ(text().foregroundColor(), gfx::Color::white());
    EXPECT_EQ(text().alignment(), gfx::TextAlignment::Center);
    // The label and its layer record's view are separate views that must share a centre; tests
    // that move or refit the label check or restore this.
    EXPECT_EQ(label->center(), editor->layerStack().layers[0]->imageView->center());
    EXPECT_TRUE(editor->textToolBar().titleEditingActive());
    // Showing the label's colour selects its swatch without recolouring it.
    EXPECT_EQ(text().foregroundColor(), gfx::Color::white());
}

TEST_F(TextLabels, SelectingALabelLeavesItsOpacityAlone)
{
    // 0.579 is no whole per cent on purpose. The stepper shows 57, cut off and not rounded, so if
    // showing the value also wrote it back, the alpha would drop to 0.57 and the exact comparison
    // would fail.
    text().setAlpha(0.579);
    editor->textToolBar().syncTextControlsWithLabel();
    settle();
    EXPECT_DOUBLE_EQ(text().alpha(), 0.579);
    EXPECT_EQ(editor->textToolBar().stepper()->value(), 57);
}

TEST_F(TextLabels, ShowingTheDefaultColoursSwatchNamesTheDefaultColour)
{
    editor->textToolBar().syncTextControlsWithLabel();
    auto& colors = editor->paintTools().colorMenus().mainColorPickerView()->colors();
    // The start-up index 9 names another colour: it becomes the white swatch's, or none.
    auto index = editor->textToolBar().defaults().defaultLabelColorIndex;
    // An index of none would be negative; both bounds are checked before colors is indexed with
    // it.
    ASSERT_GE(index, 0);
    ASSERT_LT(index, static_cast<int64_t>(colors.size()));
    EXPECT_EQ(colors[index].rgba(), gfx::Color::white().rgba());
    EXPECT_EQ(editor->paintTools().colorMenus().mainColorPickerView()->selectedIndex()->item, index);
    EXPECT_EQ(text().foregroundColor(), gfx::Color::white());
}

TEST_F(TextLabels, TypingIntoTheLabelIncludingACharacterOutsideTheBasicPlane)
{
    host.tap(label->convertPoint({ label->bounds().midX(), label->bounds().midY() }, nullptr));
    settle();
    // The tap may already have started the editing; the keyboard focus is taken by hand only if it
    // has not.
    if (!text().isFirstResponder()) {
        ASSERT_TRUE(text().becomeFirstResponder());
    }
    host.typeText("Ornivel ");
    host.typeText("\xF0\x9F\x8E\xA8");
    host.typeText("!");
    EXPECT_EQ(text().text(), "Ornivel \xF0\x9F\x8E\xA8!");
    // Ranges count UTF-16 units: 8 for the word and its space, 2 for the surrogate pair and 1 for
    // the exclamation mark make 11. Counting characters would give 10 and counting UTF-8 bytes 13.
    EXPECT_EQ(text().selectedRange(), (gfx::TextRange { 11, 0 }));
    // The record's view follows the label.
    EXPECT_EQ(editor->layerStack().layers[0]->imageView->center(), label->center());
}

TEST_F(TextLabels, StylingAndUndoingTheStyling)
{
    text().becomeFirstResponder();
    host.typeText("Ornivel");
    // Typing ends before the snapshots and the step count are taken, so that its own undo steps
    // stay out of the styling's count.
    text().resignFirstResponder();
    settle();
    auto before = text().textAttributes;
    auto shadowBefore = label->layer()->shadowColor();
    size_t stepsBefore = editor->undoManager()->undoCount();

    auto titleColour = tapSwatch(40);
    EXPECT_EQ(text().foregroundColor(), titleColour);
    // The editing mode decides what the next swatch colours: the title at first, the stroke after
    // this call, the shadow after seUpForShadowEditing.
    act([&] { editor->textToolBar().seUpforStrokeEditing(); });
    auto strokeColour = tapSwatch(200);
    EXPECT_EQ(text().strokeColor(), strokeColour);
    act([&] { editor->textToolBar().sizeSliderChanged(3); });
    // The slider's 3 is stored with its sign turned.
    EXPECT_EQ(text().strokeWidth(), -3);
    act([&] { editor->textToolBar().seUpForShadowEditing(); });
    auto shadowColour = tapSwatch(120);
    EXPECT_EQ(label->layer()->shadowColor(), shadowColour);
    act([&] { editor->textToolBar().offsetWidthSliderChanged(3); });
    act([&] { editor->textToolBar().offsetHeightSliderChanged(4); });
    // The two sliders set one offset between them, so the height change must keep the width of 3
    // set just before.
    EXPECT_EQ(label->layer()->shadowOffset(), (gfx::Size { 3, 4 }));
    // Entering alignment editing itself moves the alignment on, here from centre to right, and so
    // counts as a step, unlike the switches to stroke and shadow.
    act([&] { editor->textToolBar().seUpforAlignmentEditing(); });
    EXPECT_EQ(text().alignment(), gfx::TextAlignment::Right);
    act([&] { editor->textToolBar().setUnderlineStyleSingle(); });
    EXPECT_EQ(text().underline(), gfx::UnderlineStyle::Single);
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);

    size_t styled = editor->undoManager()->undoCount() - stepsBefore;
    // Three colours, the stroke width, two shadow offsets, the alignment and the underline make 8.
    // Switching to stroke or shadow editing adds none.
    EXPECT_EQ(styled, 8u);
    auto styledAttributes = text().textAttributes;
    // Undoes just the styling's steps; whatever the set-up and the typing registered stays on the
    // stack.
    for (size_t i = 0; i < styled; ++i)
        editor->undoManager()->undo();
    EXPECT_EQ(text().textAttributes.foregroundColor, before.foregroundColor);
    EXPECT_EQ(text().strokeColor(), before.strokeColor);
    EXPECT_EQ(text().underline(), gfx::UnderlineStyle::None);
    EXPECT_EQ(text().alignment(), gfx::TextAlignment::Center);
    EXPECT_EQ(label->layer()->shadowColor(), shadowBefore);
    for (size_t i = 0; i < styled; ++i)
        editor->undoManager()->redo();
    // Compares the whole set of attributes, so a redo that restores only some of them fails.
    EXPECT_EQ(text().textAttributes, styledAttributes);
}

TEST_F(TextLabels, RendersACardWithStyledText)
{
    text().becomeFirstResponder();
    host.typeText("Ornivel \xE2\x98\x85");
    text().resignFirstResponder();
    settle();
    // The size is set on the text view directly, past the tool bar, so the label has to be
    // refitted and its layer's view centred on it again by hand.
    text().setFontSize(110);
    label->refitToText();
    editor->layerStack().layers[0]->imageView->setCenter(label->center());
    tapSwatch(60);
    act([&] { editor->textToolBar().seUpforStrokeEditing(); });
    tapSwatch(180);
    act([&] { editor->textToolBar().sizeSliderChanged(3); });
    act([&] { editor->textToolBar().seUpForShadowEditing(); });
    // The darkest swatch, for a shadow that shows on the dark card.
    auto& colors = editor->paintTools().colorMenus().mainColorPickerView()->colors();
    // A plain sum of the channels is enough to rank the swatches. A colour without RGBA values
    // counts as white, so it cannot win over a darker one.
    auto luminance = [](const gfx::Color& c) { auto rgba = c.rgba().value_or(gfx::RGBA { 1, 1, 1, 1 }); return rgba.red + rgba.green + rgba.blue; };
    auto darkest = std::min_element(colors.begin(), colors.end(), [&](auto& x, auto& y) { return luminance(x) < luminance(y); });
    // The distance from the start of the colours is the swatch's index in the strip.
    tapSwatch(static_cast<int>(darkest - colors.begin()));
    act([&] { editor->textToolBar().offsetWidthSliderChanged(3); });
    act([&] { editor->textToolBar().offsetHeightSliderChanged(3); });
    // This comes while shadow editing is on, whereas the 3 above was given in stroke editing;
    // swapping the order would change which setting each number reaches.
    act([&] { editor->textToolBar().sizeSliderChanged(1); });
    act([&] { editor->textToolBar().setUnderlineStyleSingle(); });
    // The frame is put away before the pictures are taken, so they show the card without its
    // handles.
    editor->layerFrame().dismissResizeBorder();
    settle();
    auto picture = cardMain->snapshotImage(2, true);
    ASSERT_FALSE(picture.isNull());
    auto png = picture.pngData();
    std::ofstream(testsupport::artifactPath("styled-text-card.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(host.writeScreen(testsupport::artifactPath("styled-text-editor.png")));
}

}
