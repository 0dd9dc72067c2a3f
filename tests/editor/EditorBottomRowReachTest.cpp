// The undo and redo buttons take their taps whatever bottom panel is open:
// the QR button beside them takes touches only where its plate shows, the
// layer list stands on the bottom menu (also after the filter screen) under
// the row, and the designs' colour strip does not come back once their tab
// closed. On every phone and tablet profile.
#include "EditorOnDevice.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/LayerFrame.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/EditorPaintTools.h"
#include "platform/kit/ImageFilterViewController.h"
#include "platform/base/UndoManager.h"
#include "platform/ui/Button.h"
#include "tests/support/ScreenChecker.h"

using namespace ornivel;

namespace {

class EditorBottomRowReach : public EditorOnDevice {
protected:
    // A tap at the upper part of each circle (where the QR button's box
    // reached) goes to the button, not to the QR button beside it.
    void expectTheRowTakesItsTaps(const std::string& when)
    {
        for (const auto& [name, button] : { std::pair { "undo", editor->buttonRow().undoButton() }, std::pair { "redo", editor->buttonRow().redoButton() } }) {
            ASSERT_TRUE(button);
            auto box = inWindow(button);
            host.tap({ box.midX(), box.minY() + box.height() * 0.2 });
            settle(1);
            EXPECT_FALSE(editor->qrPanel().qrTemplateSelectionViewController())
                << when << ": a tap on the upper part of the " << name << " button opened the QR strip";
            if (editor->qrPanel().qrTemplateSelectionViewController()) {
                press(editor->qrPanel().qrButton());
                settle(1);
            }
        }
    }
    // The open layer list stands on the bottom menu and off the row.
    void expectTheListInPlace(const std::string& when)
    {
        auto list = editor->panels().layersViewController();
        ASSERT_TRUE(list);
        auto shown = inWindow(list->view());
        auto menu = inWindow(editor->panels().bottomMenuView());
        EXPECT_NEAR(shown.maxY(), menu.minY(), 0.5) << when << ": the list does not stand on the bottom menu";
        for (const auto& button : { editor->buttonRow().undoButton(), editor->buttonRow().redoButton(),
                 editor->buttonRow().zoomMinusButton(), editor->buttonRow().zoomPlusButton() }) {
            auto box = inWindow(button);
            EXPECT_FALSE(box.intersects(shown)) << when << ": the list at y " << shown.minY() << " covers a button of the row at y "
                                                << box.minY() << "..." << box.maxY();
        }
    }
};

TEST_P(EditorBottomRowReach, TheQRButtonLeavesTheRowItsTapsWithEveryPanel)
{
    expectTheRowTakesItsTaps("no panel");
    struct Tab {
        const char* name;
        std::shared_ptr<ui::View> button;
    };
    for (auto& tab : std::vector<Tab> { { "the layer list", editor->panels().toggleLayersButton() },
             { "the colours", editor->panels().backgroundTabButton() }, { "the designs", editor->panels().vectorTabButton() } }) {
        press(tab.button);
        settle();
        expectTheRowTakesItsTaps(std::string("with ") + tab.name + " open");
        press(tab.button);
        settle();
    }
}

TEST_P(EditorBottomRowReach, TheLayerListStandsOnTheMenuUnderTheRowAlsoAfterTheFilterScreen)
{
    press(editor->panels().toggleLayersButton());
    settle();
    expectTheListInPlace("opened");
    press(editor->panels().toggleLayersButton());
    // A design on the card, filtered on the filter screen.
    auto pattern = placeVectorPattern(2);
    ASSERT_TRUE(pattern);
    press(editor->layerFrame().resizeOkButton());
    host.tap(onCard(pattern->imageView->center()));
    settle();
    press(editor->effects().efxButton());
    settle();
    ASSERT_TRUE(editor->effects().efxViewController()) << "no filter screen";
    pressTitled("Invert");
    pressTitled("Done");
    settle();
    if (editor->panels().layersViewController()->view()->isHidden())
        press(editor->panels().toggleLayersButton());
    settle();
    expectTheListInPlace("after the filter screen");
}

TEST_P(EditorBottomRowReach, QuickTapsOnTheDesignsTabLeaveNoColourStripBehind)
{
    // The designs open, and the layer list is asked for before their strip came.
    press(editor->panels().vectorTabButton(), 0.2);
    press(editor->panels().toggleLayersButton(), 0.2);
    settle(2);
    EXPECT_NE(editor->activeTabName, "Vector");
    auto strip = editor->paintTools().colorMenus().mainColorPickerView();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isHidden()) << "the designs' colour strip came back after their tab closed";
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorBottomRowReach,
    ::testing::Values("iphone-se", "iphone-8", "iphone-xr", "ipad", "ipad-pro-12.9"), deviceTestName);

}
