/*
 * Builds a card editor by hand in a headless 414 by 896 window, so that tests can drive it with
 * touches and look at the views and layer records that result. Set-up goes from the outside in:
 * shared state is reset, the views are made, the editor's parts are given those views, and then
 * gestures, text defaults, the layer list and the pop-up are connected. Tests act through the host
 * and let its clock run with the settling helper before they read results. The card's subviews and
 * the editor's layer records describe the same stack and have to be changed together.
 */
#pragma once

#include "components/SwatchColorPicker.h"
#include "editor/CardGestureRules.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorZoom.h"
#include "editor/EditorPanels.h"
#include "components/SWPalette.h"
#include "components/ValueStepper.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/LayerFrame.h"
#include "editor/layers/LayerParking.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/HeadlessHost.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RenderTracker.h"
#include "platform/ui/RotationGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "platform/gfx/ImageContext.h"
#include "storage/QVDrawingLayer.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace ornivel;

// The card editor's view tree as far as layers and text need it: the card
// (layer container inside the zoomable scroll view), the selection frame and
// its buttons, the undo buttons, the text mode buttons, the swatch strip,
// the layer list and the settings pop-up, wired to the editor as its
// start-up wires them.
class EditorHarness : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These objects are shared by the whole process, so they are reset before the window is
        // made; otherwise one test's state would reach the next.
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
        ui::Device::current().resetForTesting();
        ui::RenderTracker::shared().resetForTesting();
        window = ui::Window::create(gfx::Rect(0, 0, 414, 896));
        window->makeKeyAndVisible();

        editor = QVDrawingViewController::create();
        root = ui::View::create(window->bounds());
        root->setBackgroundColor(gfx::Color::rgb8(0x2b, 0x2b, 0x2b));
        editor->setView(root);
        window->setRootViewController(editor);

        touch = ui::View::create(root->bounds());
        root->addSubview(touch);
        scroll = ui::ScrollView::create({ 0, 80, 414, 500 });
        scroll->setScrollEnabled(false);
        root->addSubview(scroll);
        // Centred across the scroll view: 32 + 350 + 32 = 414. With the scroll view at y 80 and no
        // scrolling, the card's corner is at (32, 220) in the window, so the card's point (10, 10)
        // is touched at (42, 230).
        cardMain = ui::View::create({ 32, 140, 350, 200 });
        cardMain->setBackgroundColor(gfx::Color::white());
        scroll->addSubview(cardMain);
        card = ui::View::create(cardMain->bounds());
        card->setTag(999);
        cardMain->addSubview(card);
        border = ui::ImageView::create();
        border->setHidden(true);
        border->layer()->setBorderColor(gfx::Color::rgb8(0x2F, 0x2E, 0x2C));
        border->layer()->setBorderWidth(1);
        // The selection frame is the container's first subview and has to stay its last, in front
        // of the layers; the helper that adds picture layers counts on this.
        card->addSubview(border);

        okButton = button("OK", { 120, 780, 50, 50 });
        deleteButton = button("X", { 240, 780, 50, 50 });
        undoButton = button("Undo", { 10, 30, 60, 30 });
        redoButton = button("Redo", { 80, 30, 60, 30 });
        titleButton = button("T", { 10, 600, 40, 30 });
        strokeButton = button("S", { 60, 600, 40, 30 });
        shadowButton = button("Sh", { 110, 600, 40, 30 });
        deleteLayer = button("-", { 0, 0, 20, 20 });
        closeLayer = button("x", { 0, 0, 20, 20 });
        // The button helper has put these two into the root view. Adding them here moves them, and
        // their frames are then read in the card's coordinates.
        cardMain->addSubview(deleteLayer);
        cardMain->addSubview(closeLayer);
        deleteLayer->setHidden(true);
        closeLayer->setHidden(true);
        textAdd = button("+T", { 300, 30, 50, 30 });
        wire(okButton, [](QVDrawingViewController& e) { e.layerFrame().resizeOKButtonPressed(); });
        wire(deleteButton, [](QVDrawingViewController& e) { e.layerFrame().resizeDeleteButtonPressed(); });
        wire(closeLayer, [](QVDrawingViewController& e) { e.layerFrame().closeLayerButtonPressed(); });
        wire(deleteLayer, [](QVDrawingViewController& e) { e.layerFrame().deleteLayerButtonPressed(); });
        wire(textAdd, &QVDrawingViewController::textButtonAddAction);

        editor->zoom().setProjectScrollView(scroll);
        editor->panels().outlets().layerContainerViewMain = cardMain;
        editor->panels().outlets().layerContainerView = card;
        editor->touchView = touch;
        editor->layerFrame().setFrameViews(border, deleteLayer, closeLayer);
        editor->layerFrame().setResizeButtons(okButton, deleteButton);
        editor->buttonRow().setButtons(undoButton, redoButton, nullptr, nullptr);
        editor->textToolBar().connectModeButtons(titleButton, shadowButton, strokeButton);
        editor->panels().outlets().textButtonAdd = textAdd;
        editor->undoManager()->setLevelsOfUndo(99);

        auto& frame = editor->layerFrame();
        std::shared_ptr<ui::GestureRecognizerDelegate> asDelegate = editor->gestureRules();
        frame.makeGestures(asDelegate);
        for (auto recognizer : std::initializer_list<std::shared_ptr<ui::GestureRecognizer>> { frame.pan(), frame.pinch(), frame.rotate() })
            recognizer->setDelegate(asDelegate);

        editor->paintTools().colorMenus().setMainColorPickerView(SwatchColorPicker::create({ 0, 640, 414, 44 }));
        editor->paintTools().colorMenus().mainColorPickerView()->setDelegate(editor->paintTools().shared_from_this());
        root->addSubview(editor->paintTools().colorMenus().mainColorPickerView());
        auto stepper = ValueStepper::create({ 250, 600, 140, 30 });
        // The maximum goes first, so that 100 is within the range when the value is set.
        stepper->setMaximumValue(100);
        stepper->setValue(100);
        root->addSubview(stepper);
        editor->textToolBar().setStepper(stepper);

        // Text defaults as start-up sets them, but with an opaque outline and no shadow.
        auto defaults = TextStyleDefaults::atStartUp();
        defaults.defaultStrokeTransparency = 100;
        defaults.defaultShadowTransparency = 0;
        defaults.currentTextAlignment = gfx::TextAlignment::Center;
        editor->textToolBar().setDefaults(defaults);

        list = QVLayersViewController::create();
        list->delegate = editor->layerStack().weak_from_this();
        // Position and size are given before the list's view is first asked for below.
        list->xValue = 0;
        list->yValue = 690;
        list->widthValue = 414;
        list->heightValue = 80;
        editor->addChild(list);
        root->addSubview(list->view());

        popUp = QVLayersSettingsVC::create();
        editor->addChild(popUp);
        root->addSubview(popUp->view());
        popUp->view()->setHidden(true);
        editor->panels().adoptLayerPanels(list, popUp, ui::Button::create(ui::ButtonType::Custom));
        // The close button covers the whole root view and starts hidden along with the pop-up.
        // Left visible, it would lie over the card and the other buttons and take their taps.
        editor->panels().closeSettingsPopUpButton()->setFrame(root->bounds());
        editor->panels().closeSettingsPopUpButton()->setHidden(true);
        root->insertSubview(editor->panels().closeSettingsPopUpButton(), popUp->view());
        settle();
    }

    void TearDown() override
    {
        // Undo actions can keep objects of the test alive, so they are dropped while the editor
        // still exists. The window goes before the application state it belongs to is reset.
        editor->undoManager()->removeAllActions();
        window->setHidden(true);
        window.reset();
        ui::Application::shared().resetForTesting();
        ui::Screen::main().resetForTesting();
    }

    // Needs the root view to exist, and adds the button on top of what is already there.
    std::shared_ptr<ui::Button> button(const char* title, gfx::Rect frame)
    {
        auto b = ui::Button::create(ui::ButtonType::System);
        b->setFrame(frame);
        b->setTitle(title, ui::ControlState::Normal);
        root->addSubview(b);
        return b;
    }

    // The action holds the editor weakly. The editor owns the root view, which owns the button,
    // which owns the action, so a strong reference would close a circle and none of them would be
    // freed. If the editor is gone, the press does nothing.
    void wire(const std::shared_ptr<ui::Button>& control, std::function<void(QVDrawingViewController&)> action)
    {
        std::weak_ptr<QVDrawingViewController> weak = editor;
        control->addTarget(editor.get(), ui::ControlEvent::TouchUpInside, [weak, action](ui::Control&) {
            if (auto e = weak.lock())
                action(*e);
        });
    }

    // Commits a running transform with the frame's close button.
    void pressClose()
    {
        // The close button is hidden at start-up, so a test must have begun a transform before
        // calling this. A failure here leaves only the helper, and the test itself goes on.
        ASSERT_FALSE(closeLayer->isHidden());
        // (10, 10) is the middle of the 20 by 20 button.
        host.tap(closeLayer->convertPoint({ 10, 10 }, nullptr));
        settle(0.5);
    }

    // A picture layer: a coloured square of `size` centred at `center` on the card, added on top.
    std::shared_ptr<QVDrawingLayer> addPictureLayer(const char* name, gfx::Color color, gfx::Point center, double size = 60)
    {
        auto record = std::make_shared<QVDrawingLayer>();
        // The number is the count of layers so far: "layer-0", then "layer-1". The ids stay
        // distinct as long as layers are only added.
        record->layerID = std::string("layer-") + std::to_string(editor->layerStack().layers.size());
        record->layerName = name;
        record->visible = true;
        // Scale 1 makes one pixel per point, so the picture fills its image view without being
        // resampled.
        gfx::ImageContext context({ size, size }, false, 1);
        context.context().setFillColor(color);
        context.context().fillRect({ 0, 0, size, size });
        record->imageView = ui::ImageView::create({ 0, 0, size, size });
        record->imageView->setImage(context.image());
        record->imageView->setCenter(center);
        // Goes just below the last subview, the selection frame. With only the frame there the
        // index is 0 and the frame moves up to 1; the next layer goes in at 1. The container must
        // never be empty here, as the index would then fall below zero.
        card->insertSubview(record->imageView, card->subviews().size() - 1);
        // Records run from front to back while subviews run from back to front, so the new top
        // layer is put first here.
        editor->layerStack().layers.insert(editor->layerStack().layers.begin(), record);
        // Takes no layer as an argument, so the new record has to be in the editor's list before
        // this call.
        editor->attachLayerTapRecognizers();
        return record;
    }

    // A point of the card in window coordinates.
    gfx::Point onCard(gfx::Point p) const { return card->convertPoint(p, nullptr); }

    // Pending work runs first, then the clock moves on, so that timers and animations started by
    // that work get their time as well.
    void settle(double seconds = 1.5)
    {
        host.runUntilIdle();
        host.advance(seconds);
    }

    // Declared first and so destroyed last: the host outlives the window, the editor and the
    // views.
    ui::HeadlessHost host;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<QVDrawingViewController> editor;
    std::shared_ptr<ui::View> root, touch, cardMain, card;
    std::shared_ptr<ui::ScrollView> scroll;
    std::shared_ptr<ui::ImageView> border;
    std::shared_ptr<ui::Button> okButton, deleteButton, undoButton, redoButton, titleButton, strokeButton, shadowButton,
        deleteLayer, closeLayer, textAdd;
    std::shared_ptr<QVLayersViewController> list;
    std::shared_ptr<QVLayersSettingsVC> popUp;
};
