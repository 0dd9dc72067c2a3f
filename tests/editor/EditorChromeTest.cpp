// Tests of the editor's chrome: leaving without changes, clean-up, the resize handles, the transparent background.
#include "EditorFixture.h"
#include "editor/EditorZoom.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorQRPanel.h"
#include "editor/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "editor/EditorPaintTools.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"

using namespace ornivel;

namespace {

TEST_F(EditorFixture, SavingWithoutChangesAsksTheOpenerToCloseThenToRefreshItsMockups)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    ASSERT_FALSE(editor->sideState().didUserMakeChanges);
    auto save = editor->panels().saveTabButton();
    ASSERT_TRUE(save);
    // The centre is in the superview's coordinates, while the tap needs window coordinates;
    // converting to nullptr gives those.
    host.tap(save->superview()->convertPoint(save->center(), nullptr));
    EXPECT_EQ(opener->messages, (std::vector<std::string> { "closeEditView", "updateMockupImage" }));
}

TEST_F(EditorFixture, CleaningUpReleasesEverythingOnceAndLeavesTheScreen)
{
    useDevice("ipad");
    openEditor(kEUCard, "P1");
    // Held in a local so that the view can still be asked for its superview after the clean-up has
    // taken it off the screen.
    auto view = editor->view();
    ASSERT_TRUE(view->superview());
    // Capturing starts only after the editor has opened, so the exact comparison below sees
    // nothing but the clean-up's own lines.
    base::LogCapture log;
    editor->cleanEditView();
    EXPECT_TRUE(editor->sideState().isCacheCleared);
    EXPECT_TRUE(editor->layerStack().layers.empty());
    EXPECT_TRUE(editor->layerStack().labels.empty());
    EXPECT_EQ(editor->sideState().drawingID, "");
    EXPECT_FALSE(view->superview());
    EXPECT_FALSE(editor->undoManager()->canUndo());
    // The second call finds isCacheCleared set and adds only the last log line. The first two
    // lines appearing once show that the release did not run again.
    editor->cleanEditView();
    EXPECT_EQ(log.lines(), (std::vector<std::string> { "clean Edit Viewcontroller", "Old Views released from memory",
                               "aleready cleaned" }));
}

TEST_F(EditorFixture, TheResizeHandlesSitOnTheFramesCornersInsetByHalfTheBorder)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    auto border = editor->layerFrame().resizingBorderView();
    // Width and frame are both set before the layout call, which works from them. Half of the 4
    // point border is the inset of 2 in every expected centre.
    border->layer()->setBorderWidth(4);
    border->setFrame({ 50, 60, 200, 100 });
    editor->layerFrame().layoutResizeHandles();
    // The circles are placed in the border view's own coordinates: 200 - 2 = 198 across, and 2 or
    // 100 - 2 = 98 down.
    EXPECT_EQ(editor->layerFrame().resizingCircleRightUp()->center(), gfx::Point(198, 2));
    EXPECT_EQ(editor->layerFrame().resizingCircleLeftDown()->center(), gfx::Point(2, 98));
    EXPECT_EQ(editor->layerFrame().resizingCircleRightDown()->center(), gfx::Point(198, 98));
    // The buttons use the coordinates the border's frame is given in, so its origin is added: 50 +
    // 198 = 248 and 60 + 98 = 158, or 50 + 2 = 52 on the left. Delete shares its centre with the
    // right resize button, and close with the left one.
    EXPECT_EQ(editor->layerFrame().resizingCircleRightDownButton()->center(), gfx::Point(248, 158));
    EXPECT_EQ(editor->layerFrame().deleteLayerButton()->center(), gfx::Point(248, 158));
    EXPECT_EQ(editor->layerFrame().resizingCircleLeftDownButton()->center(), gfx::Point(52, 158));
    EXPECT_EQ(editor->layerFrame().closeLayerButton()->center(), gfx::Point(52, 158));
}

TEST_F(EditorFixture, ATransparentBackgroundClearsTheCardAndMarksItChanged)
{
    useDevice("iphone-8");
    openEditor(kUSCard);
    // Set to true first, so that finding it false afterwards proves the call reset it.
    editor->sideState().userDidChangeBackgroundColor = true;
    editor->setTransparentBackground();
    EXPECT_EQ(editor->panels().layerContainerViewMain()->backgroundColor(), gfx::Color::clear());
    EXPECT_FALSE(editor->sideState().userDidChangeBackgroundColor);
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);
}

TEST_F(EditorFixture, ABackgroundSetUpSkipsTheInteractiveChromeButStillFinishesLoading)
{
    useDevice("iphone-8");
    // The last argument turns the interactive set-up off: the colour picker and the resize circles
    // are then never made, so code running in this mode has to expect null from their getters.
    openEditor(kUSCard, {}, false);
    EXPECT_FALSE(editor->paintTools().colorMenus().mainColorPickerView());
    EXPECT_FALSE(editor->layerFrame().resizingCircleLeftUp());
    EXPECT_TRUE(editor->isFinishedLoading);
    EXPECT_GT(editor->zoom().projectScrollView()->zoomScale(), 0);
}

}

namespace {

struct ChromeCase {
    const char* device;
    CardSize card;
};

// GoogleTest finds this through the parameter's namespace and prints the device and card in a
// failure message, so it must stay beside ChromeCase.
void PrintTo(const ChromeCase& c, std::ostream* out) { *out << c.device << " " << c.card.name; }

class EditorChromeLayout : public EditorFixture, public ::testing::WithParamInterface<ChromeCase> {
protected:
    gfx::Rect onScreen(const std::shared_ptr<ui::View>& view)
    {
        // A frame is relative to the superview, so views with different parents can be compared
        // only after this conversion to window coordinates. The view must have a superview.
        return view->superview()->convertRect(view->frame(), nullptr);
    }
};

// The QR symbol sits between the fitted card and the undo and zoom row,
// touching neither.
TEST_P(EditorChromeLayout, TheQRSymbolKeepsClearOfTheCardAndTheButtonRow)
{
    useDevice(GetParam().device);
    openEditor(GetParam().card);
    auto qr = editor->qrPanel().qrButton();
    ASSERT_TRUE(qr && qr->imageView());
    auto symbol = onScreen(qr->imageView());
    // A symbol without width could pass the overlap checks below without showing anything.
    ASSERT_GT(symbol.width(), 0);
    auto card = onScreen(editor->panels().layerContainerViewMain());
    EXPECT_FALSE(symbol.intersects(card)) << "card bottom " << card.maxY() << ", symbol top " << symbol.minY();
    auto& row = editor->buttonRow();
    for (auto& button : { row.undoButton(), row.redoButton(), row.zoomMinusButton(), row.zoomPlusButton() }) {
        ASSERT_TRUE(button);
        // This rectangle hides the outer row only inside the loop body; the list of buttons was
        // built from the outer one beforehand.
        auto row = onScreen(button);
        EXPECT_FALSE(symbol.intersects(row)) << "row top " << row.minY() << ", symbol bottom " << symbol.maxY();
    }
    EXPECT_LT(symbol.maxY(), onScreen(editor->panels().bottomMenuView()).minY());
    // The expectations above do not end the test when they fail, so the picture is saved for a bad
    // layout too. Device and card are both in the file name, which keeps the two iphone-x cases
    // apart.
    saveScreen(std::string("editor-chrome-") + GetParam().device + "-" + GetParam().card.name + ".png");
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorChromeLayout,
    ::testing::Values(ChromeCase { "iphone-se", kUSCard }, ChromeCase { "iphone-8", kUSCard }, ChromeCase { "iphone-8-plus", kEUCard },
        ChromeCase { "iphone-x", kUSCard }, ChromeCase { "iphone-x", kEUCard }, ChromeCase { "iphone-xs-max", kUSCard },
        ChromeCase { "ipad", kUSCard }, ChromeCase { "ipad-air", kEUCard }, ChromeCase { "ipad-pro-11", kUSCard },
        ChromeCase { "ipad-pro-12.9", kEUCard }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so hyphens and dots are
        // dropped: "ipad-pro-12.9" becomes "ipadpro129", followed by the card's name. Names must
        // also stay unique, so a device may be listed again only with another card.
        std::string name = std::string(info.param.device) + info.param.card.name;
        std::erase_if(name, [](char c) { return c == '-' || c == '.'; });
        return name;
    });

}
