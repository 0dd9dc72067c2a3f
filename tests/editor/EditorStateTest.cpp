// Tests of a fresh editor's start values.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorUndoRedo.h"
#include "editor/EditorPaintTools.h"
#include "painting/render/PXCanvas.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

using namespace ornivel;

// Creates an editor without opening a card and checks what it holds straight away: the side, the
// tool, the layer stack, the text sizes and the frames of two info labels.
TEST(EditorState, AFreshEditorEditsTheFrontWithTheStartValues)
{
    auto editor = QVDrawingViewController::create();
    EXPECT_TRUE(editor->sideState().isFrontCardProject);
    EXPECT_EQ(editor->paintTools().activeDrawingToolName(), "Tool4");
    EXPECT_TRUE(editor->layerStack().layers.empty());
    EXPECT_TRUE(editor->layerStack().labels.empty());
    // With no layers yet, index 0 refers to nothing, so it needs a bounds check before use.
    EXPECT_EQ(editor->layerStack().activeLayerIndex, 0);
    for (double size : { editor->premade.companyFontSize, editor->premade.sloganFontSize, editor->premade.nameTxtFontSize,
             editor->premade.titleTxtFontSize, editor->premade.locationTxtFontSize, editor->premade.telephoneTxtFontSize,
             editor->premade.emailTxtFontSize, editor->premade.urlTxtFontSize, editor->premade.extraTxtFontSize })
        EXPECT_EQ(size, 12.0);
    EXPECT_EQ(editor->paintTools().hintBanner().infoLabelBlockErasing()->frame(), gfx::Rect(0, 0, 240, 50));
    EXPECT_EQ(editor->undoRedo().infoLabelUndoRedo()->frame(), gfx::Rect(0, 0, 72, 40));
    EXPECT_TRUE(editor->paintTools().canvas());
    // Checked last, so it also proves that none of the getters called above loaded the view.
    EXPECT_FALSE(editor->isViewLoaded());
}
