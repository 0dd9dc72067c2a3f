// Undo pressed until nothing is left gives back the picture the side opened
// with, pixel for pixel: a card made from a premade layout, changed by a
// finger, then undone from the button row.
#include "EditorTouchSteps.h"
#include "SwatchTap.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorPaintTools.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/ImageView.h"

using namespace ornivel;

namespace {

bool samePicture(const gfx::Image& a, const gfx::Image& b)
{
    return a.pngData() == b.pngData();
}

class EditorUndoToOpening : public EditorTouchSteps {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("ipad-pro-11");
        auto id = makePremadeCard();
        ASSERT_FALSE(id.empty());
        openEditor(kUSCard, id);
    }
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
        while (editor->buttonRow().undoButton()->isEnabled() && presses < 20) {
            press(editor->buttonRow().undoButton());
            ++presses;
        }
        return presses;
    }
};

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

    EXPECT_EQ(undoAll(), 1) << "the recolour is one step";
    EXPECT_TRUE(samePicture(editor->renderCardImage(), opening)) << "undo gives the logo its colour back";
    press(editor->buttonRow().redoButton());
    EXPECT_TRUE(samePicture(editor->renderCardImage(), recoloured)) << "redo recolours it again";
}

}
