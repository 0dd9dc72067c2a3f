// A text layer's view stands sized, turned and scaled as its own label
// stands, so that what Save writes of the layer is what opening the side
// places; another label laid out on the same centre leaves it alone.
#include "LabelTouchSteps.h"

#include "editor/EditorButtonRow.h"
#include "editor/text/LabelPairing.h"
#include "platform/ui/ImageView.h"

namespace {

class LabelLayerView : public LabelTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        LabelTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
    static bool sameTurnAndScale(const gfx::AffineTransform& one, const gfx::AffineTransform& other)
    {
        return std::abs(one.a - other.a) < 1e-6 && std::abs(one.b - other.b) < 1e-6 && std::abs(one.c - other.c) < 1e-6
            && std::abs(one.d - other.d) < 1e-6;
    }
    // The words of each label whose layer's view has not its text's size or
    // is not turned and scaled as the label is.
    std::vector<std::string> layersApartFromTheirLabels() const
    {
        std::vector<std::string> apart;
        auto& stack = editor->layerStack();
        auto paired = labelpairing::labelsOfRecords(stack.layers, stack.labels);
        for (size_t index = 0; index < paired.size(); ++index) {
            auto& label = paired[index];
            if (!label)
                continue;
            auto& view = *stack.layers[index]->imageView;
            auto size = view.bounds().size, want = label->labelTextView->bounds().size;
            if (!sameTurnAndScale(view.transform(), label->transform()) || std::abs(size.width - want.width) > 0.01
                || std::abs(size.height - want.height) > 0.01)
                apart.push_back(label->labelTextView->text());
        }
        return apart;
    }
};

// The words typed into a new label taken back with Undo once the text tab
// is closed: the label lays itself out again with none being edited, and
// its layer, still the chosen one, follows it.
TEST_P(LabelLayerView, AnUndoneLabelKeepsItsLayerTurnedAndScaledAsItIsAndSaveWritesIt)
{
    auto [label, record] = addLabel("Hello");
    ASSERT_TRUE(label);
    ASSERT_FALSE(label->transform().isIdentity()) << "a new label stands unscaled";
    press(editor->panels().textToolButton());
    press(editor->buttonRow().undoButton());
    ASSERT_NE(label->labelTextView->text(), "Hello") << "Undo left the typed words";
    EXPECT_EQ(layersApartFromTheirLabels(), std::vector<std::string> {});

    auto id = saveWithTheSaveTab();
    int texts = 0;
    for (auto& layer : storedSide(id).layers) {
        if (!layer.label)
            continue;
        ++texts;
        ASSERT_TRUE(layer.attributes);
        EXPECT_TRUE(sameTurnAndScale(layer.attributes->transform, layer.label->viewTransform))
            << "the layer is stored otherwise turned or scaled than its label";
    }
    EXPECT_EQ(texts, 1);
}

// Two labels added on one centre, the older one chosen in the layer list,
// then Undo takes the newer one's words back: the newer label lays itself
// out again, and the chosen layer, on the same centre, is not its layer.
TEST_P(LabelLayerView, ALabelUndoneWhileAnotherOnItsCentreIsChosenLeavesThatLayerAsItWas)
{
    auto [older, olderRecord] = addLabel("Older");
    ASSERT_TRUE(older);
    auto [newer, newerRecord] = addLabel("Newer and much longer words");
    ASSERT_TRUE(newer);
    ASSERT_TRUE(labelpairing::sameCentre(older->center(), newer->center())) << "the second label was moved";
    press(editor->panels().textToolButton());
    auto list = openLayerList();
    ASSERT_TRUE(list);
    tapListRow(list, olderRecord);
    ASSERT_EQ(editor->layerStack().activeRecord(), olderRecord) << "the list's row did not choose the older label's layer";
    press(editor->buttonRow().undoButton());
    ASSERT_NE(newer->labelTextView->text(), "Newer and much longer words") << "Undo left the newer words";
    EXPECT_EQ(layersApartFromTheirLabels(), std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Devices, LabelLayerView, ::testing::Values("iphone-8", "ipad-pro-11"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });

}
