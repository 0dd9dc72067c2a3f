// The editor turned with the device: the window takes the new shape, the
// platform posts the device's orientation change, and the editor lays its
// strip, work area, layer list and open design tab out again.
#include "EditorTouchSteps.h"
#include "editor/EditorZoom.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"

#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

using namespace ornivel;

namespace {

class EditorOrientation : public EditorTouchSteps {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice("iphone-x");
        openEditor(kUSCard);
    }
    // The window and the editor take the landscape shape, then the device says it turned.
    void turn(ui::DeviceOrientation orientation)
    {
        auto size = window->bounds().size;
        gfx::Rect landscape { 0, 0, std::max(size.width, size.height), std::min(size.width, size.height) };
        window->setFrame(landscape);
        root->view()->setFrame(landscape);
        editor->view()->setFrame(landscape);
        ui::Device::current().setOrientation(orientation);
        settle(1);
    }
};

TEST_F(EditorOrientation, TurningToLandscapePutsTheStripBesideTheHousingAndLaysTheWorkAreaOutAgain)
{
    press(editor->panels().toggleLayersButton());
    press(editor->panels().toggleLayersButton());
    turn(ui::DeviceOrientation::LandscapeLeft);

    auto w = editor->view()->frame().width();
    auto h = editor->view()->frame().height();
    ASSERT_GT(w, h);
    EXPECT_TRUE(editor->orientation().isShowingLandscapeView());
    EXPECT_EQ(editor->orientation().notchBackground()->frame(), (gfx::Rect { 0, 0, 30, h }));
    auto touch = editor->touchView.lock();
    EXPECT_EQ(touch->frame(), (gfx::Rect { 30, 0, w - 30, h - 15 }));
    auto scroll = editor->zoom().projectScrollView();
    EXPECT_EQ(scroll->frame(), (gfx::Rect { 0, 0, w, h }));
    // The layer list is 100 high right above the bottom menu.
    auto list = editor->panels().layersViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->view()->frame().height(), 100);
    EXPECT_NEAR(list->view()->frame().maxY(), editor->panels().bottomMenuView()->frame().origin.y, 1e-6);
    saveScreen("editor-landscape-iphone-x.png");

    // The other way round puts the strip at the right edge.
    ui::Device::current().setOrientation(ui::DeviceOrientation::LandscapeRight);
    settle(1);
    EXPECT_EQ(editor->orientation().notchBackground()->frame(), (gfx::Rect { w - 30, 0, 30, h }));
    EXPECT_EQ(touch->frame(), (gfx::Rect { 0, 0, w - 30, h - 15 }));
}

}
