// The card editor as the desktop window drives it: the window's shape turns
// the device (a tablet's window wider than tall lays the editor out in
// landscape as its orientation layout says), the wheel with Ctrl zooms the
// card with a pinch about the pointer and the wheel alone pans it with two
// fingers, and a label's keyboard bar shows where it can be clicked.
#include "EditorTouchSteps.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"

#include "editor/EditorTextToolBar.h"
#include "editor/text/QVStickerLabelView.h"
#include "editor/LayerFrame.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesktopGestures.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "storage/QVDrawingLayer.h"

using namespace ornivel;

namespace {

class EditorOnTheDesktop : public EditorTouchSteps { };

TEST_F(EditorOnTheDesktop, ATabletTurnedToLandscapeIsLaidOutForIt)
{
    useDevice("ipad-pro-11");
    openEditor(kUSCard);
    host.setOrientation(ui::DeviceOrientation::LandscapeLeft);
    host.advance(0.5);
    ASSERT_TRUE(editor->orientation().deviceOrientation());
    EXPECT_EQ(*editor->orientation().deviceOrientation(), ui::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(editor->orientation().isShowingLandscapeView());
    auto root = editor->view()->frame();
    EXPECT_EQ(root.size, gfx::Size(1194, 834)) << "the editor did not follow the turned window";
    auto scroll = editor->zoom().projectScrollView();
    ASSERT_TRUE(scroll);
    EXPECT_EQ(scroll->frame(), gfx::Rect(0, 0, 1194, 834));
    // The text tools panel of an 11-inch Pro: the short side less 400 wide,
    // 170 high, ending on the bottom menu (where the text tools show it)
    // and centred on the touch area.
    auto panel = editor->textToolBar().textBlackOverview();
    auto menu = editor->panels().bottomMenuView();
    ASSERT_TRUE(panel && menu);
    EXPECT_EQ(panel->frame().size, gfx::Size(834 - 400, 170));
    EXPECT_EQ(editor->textToolBar().tempTextBlackOverviewCenter(),
        gfx::Point(editor->touchView.lock()->center().x, menu->frame().minY() - 170 + 85));
    // The layer list: 100 high over the bottom menu, the touch area's width.
    auto layers = editor->panels().layersViewController();
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->view()->frame(),
        gfx::Rect(0, std::trunc(menu->frame().minY()) - 100, editor->touchView.lock()->frame().width(), 100));
    saveScreen("editor-tablet-landscape.png");
}

TEST_F(EditorOnTheDesktop, CtrlAndTheWheelZoomTheCardAndTheWheelPansIt)
{
    useDevice("iphone-xr");
    openEditor(kUSCard);
    auto scroll = editor->zoom().projectScrollView();
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(scroll && card);
    ui::DesktopGestures gestures(host.touchInput());
    auto pointer = card->convertPoint(card->bounds().center(), nullptr);
    double before = scroll->zoomScale();
    gestures.wheel(pointer, 0, 3, true);
    host.advance(0.3);
    EXPECT_GT(scroll->zoomScale(), before) << "turning the wheel away with Ctrl zooms in";
    double zoomed = scroll->zoomScale();
    gestures.wheel(pointer, 0, -3, true);
    host.advance(0.3);
    EXPECT_LT(scroll->zoomScale(), zoomed) << "turning it back zooms out";

    auto offset = scroll->contentOffset();
    double zoom = scroll->zoomScale();
    auto layers = editor->layerStack().layers.size();
    gestures.wheel(pointer, 0, -1, false);
    host.advance(0.3);
    EXPECT_EQ(scroll->zoomScale(), zoom) << "a pan zoomed";
    EXPECT_GT(scroll->contentOffset().y, offset.y) << "turning the wheel towards the user scrolls the card up";
    EXPECT_EQ(editor->layerStack().layers.size(), layers) << "the pan drew on the card";
}

// Ctrl with the wheel over the card away from its middle, while a layer is
// framed: the card grows by the wheel's steps, the card's point under the
// pointer stays under it, and the layer is left as it was. The plain wheel
// turned away then brings the card down, past the scroll view's top.
TEST_F(EditorOnTheDesktop, CtrlAndTheWheelZoomTheCardAboutThePointerAndLeaveAFramedLayerAlone)
{
    useDevice("iphone-xr");
    openEditor(kUSCard);
    auto layer = placeVectorPattern(0);
    ASSERT_TRUE(layer && layer->imageView);
    ASSERT_TRUE(editor->layerFrame().isShowing());
    auto layerTransform = layer->imageView->transform();
    auto layerCenter = layer->imageView->center();
    auto scroll = editor->zoom().projectScrollView();
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_TRUE(scroll && card);
    auto shown = card->convertRect(card->bounds(), nullptr);
    gfx::Point pointer { shown.minX() + shown.width() * 0.2, shown.minY() + shown.height() * 0.25 };
    auto underPointer = card->convertPointFrom(pointer, nullptr);
    double before = scroll->zoomScale();
    ui::DesktopGestures gestures(host.touchInput());
    gestures.wheel(pointer, 0, 2, true);
    host.advance(0.5);
    double notches = ui::DesktopGestures::notchZoom * ui::DesktopGestures::notchZoom;
    EXPECT_NEAR(scroll->zoomScale(), before * notches, 1e-9);
    auto kept = card->convertPoint(underPointer, nullptr);
    EXPECT_NEAR(kept.x, pointer.x, 0.5) << "the card's point left the pointer";
    EXPECT_NEAR(kept.y, pointer.y, 0.5) << "the card's point left the pointer";
    EXPECT_EQ(layer->imageView->transform(), layerTransform) << "the zoom scaled the framed layer";
    EXPECT_EQ(layer->imageView->center(), layerCenter) << "the zoom moved the framed layer";
    EXPECT_EQ(scroll->minimumZoomScale(), scroll->zoomScale()) << "closed limits: the view cannot zoom by itself";
    EXPECT_EQ(scroll->maximumZoomScale(), scroll->zoomScale());
    saveScreen("editor-desktop-ctrl-wheel-zoomed.png");

    double top = card->convertRect(card->bounds(), nullptr).minY();
    gestures.wheel(pointer, 0, 1, false);
    host.advance(0.5);
    EXPECT_GT(card->convertRect(card->bounds(), nullptr).minY(), top + 10) << "turning the wheel away did not bring the card down";
}

// With a hardware keyboard, the label being edited brings its bar (<, >,
// Done) along at the bottom of the window, and Done there ends the editing.
TEST_F(EditorOnTheDesktop, ALabelsKeyboardBarShowsAndItsDoneEndsTheEditing)
{
    ui::Application::shared().setHasOnScreenKeyboard(false);
    useDevice("iphone-xr");
    openEditor(kUSCard);
    host.tap(editor->panels().textToolButton()->superview()->convertPoint(editor->panels().textToolButton()->center(), nullptr));
    host.advance(0.8);
    auto add = editor->panels().textButtonAdd();
    ASSERT_TRUE(add);
    host.tap(add->superview()->convertPoint(add->center(), nullptr));
    host.advance(0.8);
    auto label = editor->layerStack().currentlyEditingLabel;
    ASSERT_TRUE(label);
    host.tap(label->convertPoint(label->bounds().center(), nullptr));
    host.advance(0.3);
    ASSERT_TRUE(label->labelTextView->isFirstResponder());
    auto bar = label->keyboardToolbar;
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->window(), window) << "the keyboard bar is not shown";
    auto frame = bar->convertRect(bar->bounds(), nullptr);
    EXPECT_EQ(frame.maxY(), window->bounds().maxY());
    EXPECT_EQ(frame.width(), window->bounds().width());
    host.typeText("Hi");
    saveScreen("editor-desktop-keyboard-bar.png");
    // Done sits at the bar's right end.
    host.tap({ frame.maxX() - 30, frame.midY() });
    host.advance(0.5);
    EXPECT_FALSE(label->labelTextView->isFirstResponder()) << "Done on the bar did not end the editing";
    EXPECT_EQ(bar->window(), nullptr) << "the bar stayed after the editing ended";
}

}
