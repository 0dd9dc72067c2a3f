// Tests that tapping a layer on the card makes it active and frames it.
#include "EditorHarness.h"

namespace {

class LayerSelection : public EditorHarness {};

TEST_F(LayerSelection, TappingALayerOnTheCardMakesItActiveAndFramesIt)
{
    auto red = addPictureLayer("Vector", gfx::Color::red(), { 80, 100 });
    auto blue = addPictureLayer("Vector", gfx::Color::blue(), { 250, 100 });
    editor->layerStack().activeLayerIndex = 0;
    host.tap(onCard({ 80, 100 }));
    settle();
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 1);
    EXPECT_EQ(editor->activeLayerImageView(), red->imageView);
    EXPECT_FALSE(border->isHidden());
    EXPECT_EQ(border->frame(), red->imageView->frame());
    (void)blue;
}

}
