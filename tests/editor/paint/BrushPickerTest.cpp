#include "tests/editor/EditorFixture.h"

#include "editor/paint/PXBarSlider.h"
#include "editor/paint/PXBrushCell.h"
#include "editor/paint/PXQuorvinBrushController.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXBrush.h"
#include "painting/render/PXProperty.h"
#include "painting/render/PXStampGenerator.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

px::PXActiveState& state()
{
    return px::PXActiveState::sharedInstance();
}

// What survives a restart: each brush's size, in order.
std::vector<float> brushWeights()
{
    std::vector<float> weights;
    for (auto const& brush : state().brushes())
        weights.push_back(brush->weight()->value());
    return weights;
}

class BrushPicker : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (const char* key : { "brushes", "brush", "eraser", "PXPaintColorKey" })
            base::UserDefaults::standard().removeObjectForKey(key);
        px::PXActiveState::resetSharedInstance();
        useDevice("iphone-x");
        openEditor({ "small", 1050, 600 });
        editor->setUpPaintingTools();
        picker = editor->penPickerController;
        ASSERT_TRUE(picker);
        editor->togglePencilPicker(true);
        host.advance(0.5);
        ASSERT_FALSE(editor->penPickerControllerIMV->isHidden());
    }
    void TearDown() override
    {
        picker.reset();
        EditorFixture::TearDown();
        px::PXActiveState::resetSharedInstance();
    }
    int rows() { return picker->brushTable->numberOfRows(0); }

    std::shared_ptr<PXQuorvinBrushesController> picker;
};

TEST_F(BrushPicker, AddsDuplicatesDeletesAndReordersBrushesThatSurviveARestart)
{
    size_t start = state().brushesCount();
    ASSERT_GE(start, 2u);
    EXPECT_EQ(rows(), int(start));
    saveScreen("pen-picker.png");

    picker->addBrush();
    host.advance(0.1);
    EXPECT_EQ(state().brushesCount(), start + 1);
    EXPECT_EQ(rows(), int(start + 1)) << "the list shows the new row";
    auto added = state().brush();
    EXPECT_EQ(picker->brushTable->indexPathForSelectedRow(), ui::IndexPath::forRow(int(state().indexOfActiveBrush()), 0));

    picker->duplicateBrush();
    host.advance(0.1);
    EXPECT_EQ(state().brushesCount(), start + 2);
    auto duplicate = state().brush();
    EXPECT_NE(duplicate, added);
    EXPECT_EQ(duplicate->weight()->value(), added->weight()->value());

    picker->deleteBrush();
    host.advance(0.1);
    EXPECT_EQ(state().brushesCount(), start + 1);
    EXPECT_EQ(rows(), int(start + 1));

    // Dragging the first row to the end moves the brush in the engine's list.
    auto first = state().brushAtIndex(0);
    picker->moveRow(*picker->brushTable, ui::IndexPath::forRow(0, 0), ui::IndexPath::forRow(int(start), 0));
    EXPECT_EQ(state().brushAtIndex(start), first);
    state().brushAtIndex(0)->weight()->setValue(77);

    auto order = brushWeights();
    editor->closePenPicker(); // saves the pen brushes
    host.advance(0.5);
    px::PXActiveState::resetSharedInstance(); // a restart
    state(); // reads the stored list; its brushes are configured on the next turn
    host.advance(0.1);
    EXPECT_EQ(brushWeights(), order);
    EXPECT_EQ(state().brushAtIndex(0)->weight()->value(), 77);
}

TEST_F(BrushPicker, TheLastBrushCannotBeDeleted)
{
    while (state().canDeleteBrush())
        picker->deleteBrush();
    host.advance(0.1);
    picker->deleteBrush();
    EXPECT_EQ(state().brushesCount(), 1u);
    EXPECT_EQ(rows(), 1);
}

TEST_F(BrushPicker, ChoosingARowMakesItsBrushActiveAndTellsTheEditor)
{
    picker->didSelectRow(*picker->brushTable, ui::IndexPath::forRow(1, 0));
    EXPECT_EQ(state().indexOfActiveBrush(), 1u);
    EXPECT_EQ(editor->indexOfActiveBrush, 1);
}

TEST_F(BrushPicker, TheSizeSliderSetsTheActiveBrushWeight)
{
    ASSERT_TRUE(picker->brushSlider);
    picker->brushSlider->setValue(37.9f);
    picker->takeBrushSizeFrom(*picker->brushSlider);
    EXPECT_FLOAT_EQ(state().brush()->weight()->value(), 37.9f);
    picker->incrementBrushSize();
    EXPECT_EQ(picker->brushSlider->value(), state().brush()->weight()->value());
}

TEST_F(BrushPicker, TheBrushEditorChangesAPropertyAndThePreviewFollows)
{
    picker->accessoryButtonTapped(*picker->brushTable, ui::IndexPath::forRow(0, 0));
    host.advance(0.8);
    auto brushEditor = picker->brushController;
    ASSERT_TRUE(brushEditor);
    auto brush = state().brushAtIndex(0);
    ASSERT_EQ(brushEditor->brush(), brush);
    EXPECT_EQ(brushEditor->view()->frame().origin.y, 0) << "slid down over the list";
    EXPECT_EQ(brushEditor->propertyTable->numberOfSections(), int(brush->numberOfPropertyGroups()));
    EXPECT_FALSE(brushEditor->propertyTable->visibleCells().empty()) << "the property strip shows its rows";
    saveScreen("brush-editor.png");
    auto before = brushEditor->preview->image().pngData();
    brush->weight()->setValue(brush->weight()->value() > 50 ? 10 : 90);
    host.advance(0.1);
    auto after = brushEditor->preview->image().pngData();
    EXPECT_NE(before, after) << "the preview shows the new size";

    // The size-speed switch writes minus one, the opacity switch one.
    brushEditor->sizeSpeedSwitch->setOn(true);
    brushEditor->toggleSizeSpeed(*brushEditor->sizeSpeedSwitch);
    EXPECT_EQ(brush->weightDynamics()->value(), -1.0f);
    brushEditor->opacitySwitch->setOn(true);
    brushEditor->toggleOpacity(*brushEditor->opacitySwitch);
    EXPECT_EQ(brush->intensityDynamics()->value(), 1.0f);

    brushEditor->goBack();
    host.advance(0.5);
    EXPECT_LT(brushEditor->view()->frame().maxY(), 1) << "back slides the editor away";
}

struct SliderCase {
    float value;
    float percentage;
};
class BarSliderScale : public ::testing::TestWithParam<SliderCase> { };
TEST_P(BarSliderScale, IsLogarithmicAndInvertible)
{
    auto const& c = GetParam();
    EXPECT_NEAR(PXBarSlider::percentageOf(c.value, 1, 100), c.percentage, 1e-4);
    EXPECT_NEAR(PXBarSlider::valueAt(c.percentage, 1, 100), c.value, 1e-3);
}
INSTANTIATE_TEST_SUITE_P(Table, BarSliderScale,
    ::testing::Values(SliderCase { 1, 0 }, SliderCase { 100, 1 }, SliderCase { 12, float(std::log(1 + 88.0 / 99) / std::log(9.0)) },
        SliderCase { 25.75f, 0.5f }));

}
