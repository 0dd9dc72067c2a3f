// Tests of the eraser's hint banner.
#include "tests/editor/EditorFixture.h"
#include "editor/LayerFrame.h"

#include "editor/EditorPaintTools.h"
#include "platform/ui/Label.h"

using namespace ornivel;

namespace {

// Checks that the hint banner shows, ignores a second request while it is up and removes itself,
// and what it says when the eraser has no layer to work on. Each test starts with a card open on
// an iPhone X. SetUp asserts that the label exists, because banner() dereferences it.
class HintBanner : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        useDevice("iphone-x");
        openEditor(kUSCard);
        ASSERT_TRUE(editor->paintTools().hintBanner().infoLabelBlockErasing());
    }
    ui::Label& banner() { return *editor->paintTools().hintBanner().infoLabelBlockErasing(); }
};

TEST_F(HintBanner, FadesInHoldsAndLeavesAndDropsRequestsWhileShowing)
{
    editor->paintTools().hintBanner().showHintBanner("Please select Vector Layer to apply Effects");
    EXPECT_FALSE(banner().isHidden());
    EXPECT_EQ(banner().tag(), 94);
    EXPECT_EQ(banner().superview(), editor->view());
    EXPECT_EQ(banner().alpha(), 1.0);

    // A request while the banner shows changes nothing, not even the text.
    host.advance(1.0);
    editor->paintTools().hintBanner().showEraseStartHint();
    EXPECT_EQ(banner().text(), "Please select Vector Layer to apply Effects");

    // 1.0 + 2.5 = 3.5 seconds after the request the banner is hidden and out of the view tree, so
    // the next request is accepted.
    host.advance(2.5);
    EXPECT_TRUE(banner().isHidden());
    EXPECT_EQ(banner().superview(), nullptr);

    editor->paintTools().hintBanner().showEraseStartHint();
    EXPECT_EQ(banner().text(), "Tap and move your finger\nto start erasing");
    host.advance(0.5);
    saveScreen("editor-hint-banner.png");
}

TEST_F(HintBanner, EraserWithoutASelectedLayerSaysWhatToDo)
{
    // A hidden border means that no layer is framed.
    if (auto border = editor->layerFrame().resizingBorderView())
        border->setHidden(true);
    editor->paintTools().chooseEraserTool();
    EXPECT_EQ(banner().text(), "Tap on layer you wish modify \n then tap on Eraser");
    EXPECT_NE(editor->paintTools().activeDrawingToolName(), "Eraser");
}

}
