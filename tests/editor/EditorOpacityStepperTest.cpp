// The text bar's "Opacity" stepper in the outline and shadow modes shows the
// opacity the label being edited has, also once an undo or a redo has
// given the label back an earlier look.
#include "LabelTouchSteps.h"

#include "components/ValueStepper.h"
#include "editor/EditorButtonRow.h"
#include "platform/ui/Layer.h"
#include "tests/support/DeviceTestName.h"

using namespace ornivel;

namespace {

// A mode of the text bar with an opacity of its own, and that opacity as the
// label shows it, in per cent.
struct OpacityMode {
    const char* name;
    std::shared_ptr<ui::Button> (EditorTextToolBar::*button)() const;
    double (*shown)(const QVStickerLabelView&);
};

double outlineOpacity(const QVStickerLabelView& label)
{
    auto stroke = label.labelTextView->strokeColor();
    return stroke ? stroke->alpha() * 100 : -1;
}

double shadowOpacity(const QVStickerLabelView& label) { return label.layer()->shadowOpacity() * 100; }

const OpacityMode kModes[] = {
    { "outline", &EditorTextToolBar::strokeEditButton, outlineOpacity },
    { "shadow", &EditorTextToolBar::shadowEditButton, shadowOpacity },
};

class OpacityStepper : public LabelTouchStepsOnDevice {
protected:
    double stepperValue() { return bar().stepper()->value(); }
};

// The mode's size slider dragged (an undo step), undone and redone; then,
// the label chosen again, the slider dragged, the stepper lowered (no step)
// and the drag undone and redone once more: each time the stepper reads the opacity the label
// shows. The undo ends the label's editing: a tap on it takes it up again.
TEST_P(OpacityStepper, ShowsTheLabelsOpacityAfterUndoAndRedoOfASizeDrag)
{
    auto [label, record] = addLabel("Opaque");
    ASSERT_TRUE(label);
    auto undo = editor->buttonRow().undoButton();
    auto redo = editor->buttonRow().redoButton();
    auto undoAndRedo = [&](const OpacityMode& mode, const char* step) {
        SCOPED_TRACE(step);
        double now = mode.shown(*label);
        ASSERT_TRUE(undo->isEnabled());
        press(undo);
        EXPECT_NEAR(stepperValue(), mode.shown(*label), 0.5) << "after undo the stepper reads another opacity than the label's";
        ASSERT_TRUE(redo->isEnabled());
        press(redo);
        ASSERT_NEAR(mode.shown(*label), now, 1e-6) << "the redo did not bring back the opacity";
        EXPECT_NEAR(stepperValue(), now, 0.5) << "after redo the stepper reads another opacity than the label's";
    };
    auto chooseIn = [&](const OpacityMode& mode) {
        if (editor->layerStack().currentlyEditingLabel != label) {
            host.tap(middleOf(label));
            settle(1);
        }
        ASSERT_EQ(editor->layerStack().currentlyEditingLabel, label) << "the tap did not choose the label";
        press((bar().*mode.button)());
        ASSERT_TRUE(label->labelTextView->strokeColor()) << "the new label has no outline colour";
        EXPECT_NEAR(stepperValue(), mode.shown(*label), 0.5) << "the mode opened on another opacity";
    };
    for (auto& mode : kModes) {
        SCOPED_TRACE(mode.name);
        chooseIn(mode);
        slide(bar().sizeSlider(), 0.5);
        undoAndRedo(mode, "the drag alone");

        chooseIn(mode);
        slide(bar().sizeSlider(), 0.8);
        double before = mode.shown(*label);
        for (int step = 0; step < 3; ++step)
            press(bar().stepper()->decreaseButton(), 0.3);
        ASSERT_LT(mode.shown(*label), before) << "the stepper did not lower the opacity";
        undoAndRedo(mode, "the drag, then the stepper lowered");
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, OpacityStepper, ::testing::Values("iphone-se", "iphone-8", "ipad-pro-11"),
    [](const auto& info) { return testsupport::deviceTestName(info.param); });

}
