// The editor turned with the device: the window takes the new shape, the
// platform posts the device's orientation change, and the editor lays its
// strip, work area, layer list and open design tab out again.
#include "EditorTouchSteps.h"
#include "editor/EditorZoom.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "components/ValueStepper.h"
#include "tests/support/ScreenChecker.h"
#include "templates/QRTemplateSelectionViewController.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/EditorPaintTools.h"
#include "editor/PenPicker.h"
#include "editor/PXQuorvinBrushController.h"
#include "editor/PXQuorvinBrushesController.h"
#include "painting/ui/PXBar.h"
#include "painting/ui/PXBarItem.h"
#include "painting/ui/PXColorComparator.h"
#include "painting/ui/PXColorSlider.h"
#include "painting/ui/PXPropertyCell.h"
#include "painting/ui/PXStampPicker.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "editor/EditorEffects.h"
#include "platform/kit/ImageFilterViewController.h"
#include "platform/kit/ValuePopUpSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

#include "editor/layers/QVLayersViewController.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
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

namespace {

// A tablet's window made wider than tall and back, as a person drags its
// edges: with each panel open the undo, redo and zoom buttons and the QR
// button stand inside the window, off the card, off the top bar and off the
// open panel; the text tools' "+T" stays inside the window.
class TabletWindowTurned : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
    void reshape(bool wide)
    {
        auto size = window->bounds().size;
        double longSide = std::max(size.width, size.height), shortSide = std::min(size.width, size.height);
        host.resizeWindow(wide ? longSide : shortSide, wide ? shortSide : longSide);
        settle(2);
    }
    static gfx::Rect inWindow(const std::shared_ptr<ui::View>& view) { return view->convertRect(view->bounds(), nullptr); }
    // A long press on the eraser drops the pen picker down, or sends it up.
    void longPressTheEraser()
    {
        auto point = middleOf(editor->paintTools().eraserButton());
        host.touchDown(1, point);
        host.advance(0.8);
        host.touchUp(1, point);
        settle(2);
    }
    void expectControlsInPlace(const std::string& when, const std::shared_ptr<ui::View>& panel)
    {
        auto bounds = window->bounds();
        auto card = inWindow(editor->panels().layerContainerViewMain());
        auto top = editor->topBGView.lock();
        ASSERT_TRUE(top);
        double topBar = inWindow(top).maxY();
        auto qr = editor->qrPanel().qrButton();
        // The QR button's plate, the part that shows and takes touches.
        auto qrBox = inWindow(qr);
        double plate = qrBox.height() * kQRPlateSide / 50;
        gfx::Rect qrPlate { qrBox.midX() - plate / 2, qrBox.midY() - plate / 2, plate, plate };
        std::vector<std::pair<std::string, gfx::Rect>> controls { { "the QR button", qrPlate } };
        for (const auto& [name, button] : { std::pair { "undo", editor->buttonRow().undoButton() }, std::pair { "redo", editor->buttonRow().redoButton() },
                 std::pair { "zoom out", editor->buttonRow().zoomMinusButton() }, std::pair { "zoom in", editor->buttonRow().zoomPlusButton() } })
            controls.push_back({ name, inWindow(button) });
        for (const auto& [name, box] : controls) {
            EXPECT_TRUE(bounds.contains(box)) << when << ": " << name << " at " << box.minX() << "," << box.minY() << " is not inside the window";
            EXPECT_FALSE(box.intersects(card)) << when << ": " << name << " at y " << box.minY() << "..." << box.maxY() << " lies on the card (y "
                                               << card.minY() << "..." << card.maxY() << ")";
            EXPECT_GE(box.minY(), topBar) << when << ": " << name << " lies on the top bar";
            if (panel) {
                EXPECT_FALSE(box.intersects(inWindow(panel))) << when << ": " << name << " lies on the open panel";
            }
        }
        if (panel) {
            EXPECT_LE(card.maxY(), inWindow(panel).minY() + 0.5) << when << ": the open panel covers the card";
        }
    }
};

TEST_P(TabletWindowTurned, TheRowAndTheQRButtonKeepOffTheCardWithEveryPanel)
{
    struct Tab {
        const char* name;
        std::shared_ptr<ui::Button> button;
        std::function<std::shared_ptr<ui::View>()> panel;
    };
    auto& panels = editor->panels();
    std::vector<Tab> tabs {
        { "no panel", nullptr, [] { return nullptr; } },
        { "the colours", panels.backgroundTabButton(), [this] {
             auto picker = editor->paintTools().colorMenus().wallpaperColorPickerView();
             return picker && picker->isViewLoaded() ? picker->view() : nullptr;
         } },
        { "the designs", panels.vectorTabButton(), [this] { return designPanel(); } },
        { "the layer list", panels.toggleLayersButton(), [this] { return editor->panels().layersViewController()->view(); } },
        { "the text tools", panels.textToolButton(), [this] { return editor->textToolBar().textBlackOverview(); } },
    };
    for (bool turnedBack : { false, true }) {
        reshape(true);
        if (turnedBack) {
            reshape(false);
            reshape(true);
        }
        std::string shape = turnedBack ? "turned upright and back, " : "turned, ";
        for (auto& tab : tabs) {
            if (tab.button)
                press(tab.button, 1.5);
            expectControlsInPlace(shape + "with " + tab.name + " open", tab.panel());
            if (tab.button == panels.textToolButton()) {
                auto add = panels.textButtonAdd();
                ASSERT_TRUE(add);
                EXPECT_TRUE(window->bounds().contains(inWindow(add))) << shape << "the \"+T\" button lies outside the window";
            }
            if (tab.button)
                press(tab.button, 1.5);
        }
    }
    saveScreen(std::string("editor-turned-") + GetParam() + ".png");
}

// The text tools open while the window turns: the opacity stepper and its
// caption stay clear of the mode buttons ("A", "S", "O"), as they stood
// before the turn and after turning back.
TEST_P(TabletWindowTurned, TheTextToolsStepperKeepsOffTheModeButtons)
{
    press(editor->panels().textToolButton(), 1.5);
    auto& bar = editor->textToolBar();
    ASSERT_TRUE(bar.stepper() && bar.stepperLabel());
    auto expectApart = [&](const std::string& when) {
        for (const auto& [name, button] : { std::pair { "A", bar.titleEditButton() }, std::pair { "S", bar.shadowEditButton() },
                 std::pair { "O", bar.strokeEditButton() } }) {
            ASSERT_TRUE(button);
            std::pair<const char*, std::shared_ptr<ui::View>> controls[] { { "the stepper", bar.stepper() }, { "its caption", bar.stepperLabel() } };
            for (const auto& [what, control] : controls) {
                auto box = inWindow(control);
                auto under = inWindow(button);
                auto both = box.intersection(under);
                EXPECT_FALSE(!both.isNull() && both.width() > 1 && both.height() > 1)
                    << when << ": " << what << " (x " << box.minX() << "..." << box.maxX() << ") lies on \"" << name << "\" (x "
                    << under.minX() << "..." << under.maxX() << ")";
            }
        }
    };
    expectApart("upright");
    reshape(true);
    expectApart("turned");
    reshape(false);
    expectApart("turned back");
}

// The text tools open while the window turns, and turns back: the row and
// the QR button stay off the tools, as when the tools open after a turn.
TEST_P(TabletWindowTurned, TheRowKeepsOffTheTextToolsOpenOverATurn)
{
    press(editor->panels().textToolButton(), 1.5);
    for (bool wide : { true, false }) {
        reshape(wide);
        expectControlsInPlace(wide ? "turned with the text tools open" : "turned back with the text tools open",
            editor->textToolBar().textBlackOverview());
    }
}

// A label added with "+T" and edited while the window turns: the narrower
// text tools of the turn leave the font strip longer than their dark ground,
// and its white samples must not show on the light screen beside it.
TEST_P(TabletWindowTurned, TheFontSamplesStayOnTheTextToolsOverATurn)
{
    press(editor->panels().textToolButton(), 1.5);
    press(editor->panels().textButtonAdd(), 1.5);
    reshape(true);
    testsupport::ScreenChecker checker;
    auto findings = checker.check(*window);
    std::erase_if(findings, [](const testsupport::ScreenFinding& finding) {
        return finding.fault != testsupport::ScreenFault::LowContrast || finding.view.find("Sample") == std::string::npos;
    });
    EXPECT_TRUE(findings.empty()) << testsupport::ScreenChecker::describe(findings);
}

// The text tools' swatch strip, then the QR strip (which takes the text
// tools' place), open while the window turns: each stays inside the window,
// the swatches on the text tools and the QR strip on the bottom menu.
TEST_P(TabletWindowTurned, OpenStripsKeepToTheBottomOverATurn)
{
    press(editor->panels().textToolButton(), 1.5);
    auto swatches = std::shared_ptr<ui::View>(editor->paintTools().colorMenus().mainColorPickerView());
    ASSERT_TRUE(swatches && !swatches->isHidden()) << "the text tools showed no swatches";
    for (bool wide : { true, false }) {
        reshape(wide);
        std::string shape = wide ? "turned" : "turned back";
        auto bounds = window->bounds();
        auto strip = inWindow(swatches);
        auto bar = inWindow(editor->textToolBar().textBlackOverview());
        EXPECT_TRUE(bounds.contains(strip)) << shape << ": the swatches at y " << strip.minY() << "..." << strip.maxY()
                                            << " are not inside the window (" << bounds.height() << " high)";
        EXPECT_NEAR(strip.maxY(), bar.minY(), 1) << shape << ": the swatches do not stand on the text tools";
    }
    press(editor->qrPanel().qrButton(), 1.5);
    auto qrStrip = editor->qrPanel().qrTemplateSelectionViewController();
    ASSERT_TRUE(qrStrip) << "the QR strip did not open";
    for (bool wide : { true, false }) {
        reshape(wide);
        std::string shape = wide ? "turned" : "turned back";
        auto bounds = window->bounds();
        auto qr = inWindow(qrStrip->view());
        auto menu = inWindow(editor->panels().bottomMenuView());
        EXPECT_TRUE(bounds.contains(qr)) << shape << ": the QR strip at y " << qr.minY() << "..." << qr.maxY() << " is not inside the window";
        EXPECT_NEAR(qr.maxY(), menu.minY(), 1) << shape << ": the QR strip does not stand on the bottom menu";
    }
}

// The text tools open while the window turns (the turn closes their tab and
// leaves them showing), then their tab tapped again: the tools come back
// with their swatches inside the window, and none waits shown beside it.
TEST_P(TabletWindowTurned, TheTextToolsTappedAgainAfterATurnBringTheirSwatches)
{
    press(editor->panels().textToolButton(), 1.5);
    reshape(true);
    press(editor->panels().textToolButton(), 1.5);
    auto swatches = std::shared_ptr<ui::View>(editor->paintTools().colorMenus().mainColorPickerView());
    ASSERT_TRUE(swatches);
    EXPECT_FALSE(swatches->isHidden()) << "the text tools showed no swatches";
    auto strip = inWindow(swatches);
    EXPECT_TRUE(window->bounds().contains(strip)) << "the swatches lie at x " << strip.minX() << "..." << strip.maxX() << " in a window "
                                                  << window->bounds().width() << " wide";
    testsupport::ScreenChecker checker;
    auto findings = checker.check(*window);
    std::erase_if(findings, [](const testsupport::ScreenFinding& finding) { return finding.fault != testsupport::ScreenFault::OutsideWindow; });
    EXPECT_TRUE(findings.empty()) << testsupport::ScreenChecker::describe(findings);
}

// A label edited in the text tools of a turned window, in the shadow mode
// and then the outline mode, upright and turned back: every control the
// mode brings (the size slider, the offset sliders, the underline buttons
// and their captions) lies whole on the tools' dark ground, which cuts off
// what lies past it. The turn makes a tablet's tools narrower. The turn
// back comes in the outline mode; the font strip's dot stays away with the
// strip.
TEST_P(TabletWindowTurned, TheShadowAndOutlineControlsStayOnTheTextToolsOverATurn)
{
    press(editor->panels().textToolButton(), 1.5);
    press(editor->panels().textButtonAdd(), 1.5);
    auto& bar = editor->textToolBar();
    ASSERT_TRUE(bar.textBlackOverviewBackground() && bar.shadowEditButton() && bar.strokeEditButton());
    auto expectOnTheTools = [&](const std::string& when, std::initializer_list<std::pair<const char*, std::shared_ptr<ui::View>>> controls) {
        auto ground = inWindow(bar.textBlackOverviewBackground());
        for (const auto& [name, control] : controls) {
            ASSERT_TRUE(control) << name;
            EXPECT_FALSE(control->isHidden()) << when << ": " << name << " is not shown";
            auto box = inWindow(control);
            EXPECT_TRUE(box.minX() >= ground.minX() - 0.5 && box.maxX() <= ground.maxX() + 0.5)
                << when << ": " << name << " lies at x " << box.minX() << "..." << box.maxX() << ", the tools at x " << ground.minX()
                << "..." << ground.maxX();
        }
    };
    // The font strip's dot marks the chosen font: it leaves with the strip.
    auto expectNoFontDot = [&](const std::string& when) {
        auto dot = bar.activeFontIndicator();
        ASSERT_TRUE(dot);
        auto box = inWindow(dot);
        EXPECT_TRUE(dot->isHidden() || !box.intersects(inWindow(bar.textBlackOverviewBackground())))
            << when << ": the font strip's dot shows at x " << box.midX() << " without the strip";
    };
    for (bool wide : { true, false }) {
        reshape(wide);
        std::string shape = wide ? "turned" : "turned back";
        if (!wide)
            expectNoFontDot("turned back in the outline mode");
        press(bar.shadowEditButton(), 1.5);
        expectNoFontDot(shape + ", shadow");
        expectOnTheTools(shape + ", shadow", { { "the shadow size slider", bar.sizeSlider() }, { "\"Shadow Size\"", bar.sizeSliderLabel() },
                                                 { "the offset X slider", bar.offsetXSlider() }, { "\"Offset X\"", bar.offsetXSliderLabel() },
                                                 { "the offset Y slider", bar.offsetYSlider() }, { "\"Offset Y\"", bar.offsetYSliderLabel() } });
        press(bar.strokeEditButton(), 1.5);
        expectOnTheTools(shape + ", outline", { { "the stroke size slider", bar.sizeSlider() }, { "\"Stroke Size\"", bar.sizeSliderLabel() },
                                                  { "no underline", bar.underlineNone() }, { "one underline", bar.underlineSingle() },
                                                  { "two underlines", bar.underlineDouble() } });
        press(bar.titleEditButton(), 1.5);
        press(bar.strokeEditButton(), 1.5);
    }
}

// A label edited in the outline mode of a turned window, the mode chosen
// before the turn or after it: the underline buttons it brings stay clear
// of the mode buttons ("A", "S", "O") and the opacity stepper. The turned
// tools are narrower, and a row in their middle reached over "S" and "O".
TEST_P(TabletWindowTurned, TheUnderlineButtonsKeepOffTheModeButtonsOverATurn)
{
    press(editor->panels().textToolButton(), 1.5);
    press(editor->panels().textButtonAdd(), 1.5);
    auto& bar = editor->textToolBar();
    ASSERT_TRUE(bar.titleEditButton() && bar.shadowEditButton() && bar.strokeEditButton() && bar.stepper());
    auto expectApart = [&](const std::string& when) {
        std::pair<const char*, std::shared_ptr<ui::View>> underlines[] { { "no underline", bar.underlineNone() },
            { "one underline", bar.underlineSingle() }, { "two underlines", bar.underlineDouble() } };
        std::pair<const char*, std::shared_ptr<ui::View>> others[] { { "\"A\"", bar.titleEditButton() },
            { "\"S\"", bar.shadowEditButton() }, { "\"O\"", bar.strokeEditButton() }, { "the stepper", bar.stepper() } };
        for (const auto& [name, underline] : underlines) {
            ASSERT_TRUE(underline) << name;
            EXPECT_FALSE(underline->isHidden()) << when << ": " << name << " is not shown";
            auto box = inWindow(underline);
            for (const auto& [otherName, other] : others) {
                auto under = inWindow(other);
                auto both = box.intersection(under);
                EXPECT_TRUE(both.isNull() || both.width() <= 0.5 || both.height() <= 0.5)
                    << when << ": " << name << " (" << box.minX() << "," << box.minY() << " " << box.width() << " x " << box.height()
                    << ") lies on " << otherName << " (" << under.minX() << "," << under.minY() << " " << under.width() << " x "
                    << under.height() << ")";
            }
        }
    };
    press(bar.strokeEditButton(), 1.5);
    expectApart("upright");
    reshape(true);
    expectApart("turned in the outline mode");
    press(bar.titleEditButton(), 1.5);
    press(bar.strokeEditButton(), 1.5);
    expectApart("turned, the outline mode chosen again");
    reshape(false);
    expectApart("turned back");
}

// A tab's panel open while the window turns, and turns back: the mark
// under the open tab follows its tab, which keeps its share of the menu's
// width; left where it stood, it marked no tab or the one beside.
TEST_P(TabletWindowTurned, TheOpenTabsMarkFollowsItsTabOverATurn)
{
    auto& panels = editor->panels();
    struct Tab { const char* name; std::shared_ptr<ui::Button> button; };
    for (const auto& tab : { Tab { "the text tools", panels.textToolButton() }, Tab { "the layer list", panels.toggleLayersButton() },
             Tab { "the colours", panels.backgroundTabButton() } }) {
        ASSERT_TRUE(tab.button) << tab.name;
        press(tab.button, 1.5);
        for (bool wide : { true, false }) {
            reshape(wide);
            auto mark = panels.activeTabIndicator();
            ASSERT_TRUE(mark);
            if (mark->isHidden())
                continue;
            // The mark, narrower than its tab, takes a share of the new width a
            // little unlike the tab's own: a point or two off its middle, not a tab away.
            EXPECT_NEAR(inWindow(mark).midX(), inWindow(tab.button).midX(), 2)
                << tab.name << ", " << (wide ? "turned" : "turned back") << ": the mark stands away from its tab";
        }
        press(tab.button, 1.5);
    }
}

// The designs, opened and closed while the window is wide, widen the
// swatch strip to the wide window; the text tools opened then and the window
// turned upright: the strip takes the upright window's width, its swatches
// all inside the window.
TEST_P(TabletWindowTurned, TheSwatchesTakeTheWindowsWidthOverATurn)
{
    reshape(true);
    press(editor->panels().vectorTabButton(), 1.5);
    press(editor->panels().vectorTabButton(), 1.5);
    press(editor->panels().textToolButton(), 1.5);
    auto swatches = std::shared_ptr<ui::View>(editor->paintTools().colorMenus().mainColorPickerView());
    ASSERT_TRUE(swatches && !swatches->isHidden()) << "the text tools showed no swatches";
    for (bool wide : { false, true, false }) {
        reshape(wide);
        std::string shape = wide ? "turned wide" : "turned upright";
        auto bounds = window->bounds();
        auto strip = inWindow(swatches);
        EXPECT_NEAR(strip.minX(), bounds.minX(), 1) << shape << ": the swatches start at x " << strip.minX();
        EXPECT_LE(strip.maxX(), bounds.maxX() + 0.5) << shape << ": the swatches end at x " << strip.maxX() << ", past the window "
                                                     << bounds.width() << " wide";
        // Across the work area, which may leave a margin at the side.
        EXPECT_GE(strip.width(), bounds.width() - 40) << shape << ": the swatches are " << strip.width() << " wide in a window "
                                                      << bounds.width() << " wide";
    }
}

// The undo and zoom row stands over the open QR strip, off it and no higher
// than it stands over the bottom menu (lower when it keeps off the card),
// before and after each turn of the window.
TEST_P(TabletWindowTurned, TheRowStandsOverTheQRStripOverATurn)
{
    auto rowBottom = [this] {
        auto& row = editor->buttonRow();
        double bottom = 0;
        for (auto const& button : { row.undoButton(), row.redoButton(), row.zoomMinusButton(), row.zoomPlusButton() })
            bottom = std::max(bottom, inWindow(button).maxY());
        return bottom;
    };
    double overMenu = inWindow(editor->panels().bottomMenuView()).minY() - rowBottom();
    press(editor->qrPanel().qrButton(), 1.5);
    ASSERT_TRUE(editor->qrPanel().stripView()) << "the QR strip did not open";
    for (std::string shape : { "opened", "turned", "turned back" }) {
        if (shape != "opened")
            reshape(shape == "turned");
        auto strip = editor->qrPanel().stripView();
        ASSERT_TRUE(strip) << shape << ": the QR strip closed";
        double overStrip = inWindow(strip).minY() - rowBottom();
        EXPECT_GE(overStrip, 0) << shape << ": the row reaches " << -overStrip << " down onto the strip";
        EXPECT_LE(overStrip, overMenu + 1) << shape << ": the row stands " << overStrip << " above the strip, higher than the "
                                           << overMenu << " it stands above the menu with no panel open";
    }
}

// The line along the bottom menu's top edge reaches across the whole menu
// once the window is turned wider than tall, and back again.
TEST_P(TabletWindowTurned, TheMenusTopLineSpansTheWindowOverATurn)
{
    for (bool wide : { true, false }) {
        reshape(wide);
        std::string shape = wide ? "turned" : "turned back";
        auto screen = host.renderScreen();
        auto bounds = window->bounds();
        double scale = screen.pixelWidth() / bounds.width();
        auto menu = inWindow(editor->panels().bottomMenuView());
        auto pixel = [&](double x, double y) { return screen.pixelARGB(int(x * scale), int(y * scale)); };
        double onLine = menu.minY() + 1;
        ASSERT_NE(pixel(4, onLine), pixel(4, menu.minY() + 6)) << shape << ": the menu shows no line along its top";
        for (double x : { bounds.width() / 2, bounds.width() - 4 })
            EXPECT_EQ(pixel(x, onLine), pixel(4, onLine)) << shape << ": the menu's top line stops before x " << x << " of " << bounds.width();
    }
}

// The pen picker, dropped from the top bar by a long press on the eraser,
// keeps off the card in a turned window: the card is fitted again below it
// (and the row), and again to the room it leaves once it goes up.
TEST_P(TabletWindowTurned, ThePenPickerKeepsOffTheCard)
{
    reshape(true);
    auto eraser = editor->paintTools().eraserButton();
    ASSERT_TRUE(eraser);
    double cardHeightBefore = inWindow(editor->panels().layerContainerViewMain()).height();
    longPressTheEraser();
    auto panel = editor->paintTools().penPicker().penPickerControllerIMV();
    ASSERT_TRUE(panel && !panel->isHidden()) << "the pen picker did not open";
    auto picker = inWindow(panel);
    auto card = inWindow(editor->panels().layerContainerViewMain());
    EXPECT_GT(picker.height(), 0);
    EXPECT_GE(card.minY(), picker.maxY()) << "the pen picker (y " << picker.minY() << "..." << picker.maxY()
                                          << ") lies on the card (y " << card.minY() << "..." << card.maxY() << ")";
    expectControlsInPlace("the pen picker open", nullptr);
    longPressTheEraser();
    EXPECT_TRUE(panel->isHidden()) << "the pen picker did not close";
    EXPECT_NEAR(inWindow(editor->panels().layerContainerViewMain()).height(), cardHeightBefore, 1)
        << "the card did not take back its room once the pen picker went up";
    expectControlsInPlace("the pen picker closed again", nullptr);
}

// Each screen shown over the editor, open while the window turns and turns
// back: everything it shows stands inside the window of the new shape, and
// its own controls still answer touches there.
TEST_P(TabletWindowTurned, ScreensOverTheEditorFollowATurn)
{
    struct Screen {
        const char* name;
        std::function<std::shared_ptr<ui::View>()> open;
        // Touches on the turned and turned-back screen; the last closes it.
        std::function<void(bool wide)> use;
        std::function<void()> close;
    };
    // A design on the card, framed and let go: a picture the screens can work on.
    auto placeDesign = [this] {
        bool placed = placeVectorPattern(2) != nullptr;
        if (placed)
            press(editor->layerFrame().resizeOkButton());
        return placed;
    };
    std::vector<Screen> screens {
        { "the effects screen",
            [this, placeDesign]() -> std::shared_ptr<ui::View> {
                if (!placeDesign())
                    return nullptr;
                press(editor->effects().efxButton());
                if (shownTitled("Apply Effect"))
                    pressTitled("Apply Effect");
                auto filter = editor->effects().efxViewController();
                if (!filter)
                    return nullptr;
                pressTitled("Fade");
                return filter->view();
            },
            [this](bool wide) {
                auto filter = editor->effects().efxViewController();
                ASSERT_TRUE(filter);
                // The chosen effect stays chosen; another is chosen by a touch.
                const char* kept = wide ? "Fade" : "Invert";
                const char* next = wide ? "Invert" : "Fade";
                auto chosen = std::dynamic_pointer_cast<ui::Button>(shownTitled(kept));
                ASSERT_TRUE(chosen);
                EXPECT_TRUE(chosen->isSelected()) << "\"" << kept << "\" is no longer chosen";
                pressTitled(next);
                auto touched = std::dynamic_pointer_cast<ui::Button>(shownTitled(next));
                ASSERT_TRUE(touched);
                EXPECT_TRUE(touched->isSelected()) << "a touch on \"" << next << "\" did not choose it";
            },
            [this] {
                pressTitled("Cancel");
                EXPECT_FALSE(editor->effects().efxViewController()) << "Cancel did not close the effects screen";
            } },
        { "the layer settings",
            [this, placeDesign]() -> std::shared_ptr<ui::View> {
                if (!placeDesign())
                    return nullptr;
                press(editor->panels().toggleLayersButton());
                auto list = editor->panels().layersViewController();
                if (!list || list->collectionView->numberOfSections() == 0)
                    return nullptr;
                auto popUp = openSettingsOfRow(*list, list->collectionView->numberOfSections() - 1);
                return popUp ? popUp->view() : nullptr;
            },
            [this](bool) {
                // A finger on the opacity slider reaches it.
                auto slider = editor->panels().settingsPopUp()->sliderOpacity;
                ASSERT_TRUE(slider);
                auto reached = window->hitTest(middleOf(slider), nullptr);
                EXPECT_TRUE(reached && (reached == slider || reached->isDescendant(*slider))) << "no touch reaches the opacity slider";
            },
            [this] {
                press(editor->panels().closeSettingsPopUpButton());
                press(editor->panels().toggleLayersButton());
            } },
    };
    // Everything shown in the screen, in the window.
    auto expectInside = [this](const std::string& when, const std::shared_ptr<ui::View>& screen) {
        auto bounds = window->bounds();
        std::function<void(const std::shared_ptr<ui::View>&)> visit = [&](const std::shared_ptr<ui::View>& view) {
            if (view->isHidden() || view->alpha() <= 0.01 || view->bounds().width() <= 0 || view->bounds().height() <= 0)
                return;
            auto box = inWindow(view);
            EXPECT_TRUE(bounds.insetBy(-0.5, -0.5).contains(box)) << when << ": a " << typeid(*view).name() << " at " << box.minX() << ","
                                                                   << box.minY() << " (" << box.width() << " x " << box.height()
                                                                   << ") stands outside the " << bounds.width() << " x "
                                                                   << bounds.height() << " window";
            for (const auto& subview : view->subviews())
                visit(subview);
        };
        visit(screen);
    };
    // The editor's own controls, uncovered again, inside the window.
    auto expectEditorInside = [this](const std::string& when) {
        testsupport::ScreenChecker checker;
        auto findings = checker.check(*window);
        std::erase_if(findings, [](const testsupport::ScreenFinding& finding) { return finding.fault != testsupport::ScreenFault::OutsideWindow; });
        EXPECT_TRUE(findings.empty()) << when << ": " << testsupport::ScreenChecker::describe(findings);
    };
    for (auto& screen : screens) {
        auto view = screen.open();
        ASSERT_TRUE(view) << screen.name << " did not open";
        // Turned, turned back and turned again: the screen closes in the turned window.
        for (bool wide : { true, false, true }) {
            reshape(wide);
            std::string when = std::string(screen.name) + (wide ? ", turned" : ", turned back");
            expectInside(when, view);
            screen.use(wide);
        }
        screen.close();
        settle(1);
        expectEditorInside(std::string(screen.name) + " closed in the turned window");
        reshape(false);
    }
}

// The QR strip opened in the turned window and the window turned back
// upright: the strip is as high as when it was opened upright.
TEST_P(TabletWindowTurned, TheQRStripOpenedTurnedTakesItsUprightHeightOnceTurnedBack)
{
    auto& qr = editor->qrPanel();
    press(qr.qrButton(), 1.5);
    ASSERT_TRUE(qr.stripView()) << "the QR strip did not open";
    double upright = inWindow(qr.stripView()).height();
    press(qr.qrButton(), 1.5);
    ASSERT_TRUE(!qr.stripView() || qr.stripView()->isHidden() || !qr.stripView()->window()) << "the QR button did not close the strip";

    reshape(true);
    press(qr.qrButton(), 1.5);
    ASSERT_TRUE(qr.stripView()) << "the QR strip did not open in the turned window";
    reshape(false);
    ASSERT_TRUE(qr.stripView()) << "the QR strip closed on the turn";
    auto strip = inWindow(qr.stripView());
    EXPECT_NEAR(strip.height(), upright, 1) << "turned back, the strip opened turned is " << strip.height() << " high";
    EXPECT_NEAR(strip.maxY(), inWindow(editor->panels().bottomMenuView()).minY(), 1) << "the strip does not stand on the bottom menu";
}

// The brush editor, opened from the pen picker's Edit button, stays open
// while the window turns either way: once the picker has dropped down again
// in the new shape, everything the editor shows lies inside the picker's
// panel and the window, as it does when opened in that shape.
TEST_P(TabletWindowTurned, TheBrushEditorOpenOverATurnStaysInsideThePenPicker)
{
    auto eraser = editor->paintTools().eraserButton();
    ASSERT_TRUE(eraser);
    auto expectInsideThePicker = [&](const std::string& when, PXQuorvinBrushController& brushEditor, const std::shared_ptr<ui::View>& panel) {
        auto room = inWindow(panel).intersection(window->bounds()).insetBy(-0.5, -0.5);
        std::vector<std::pair<std::string, std::shared_ptr<ui::View>>> shown { { "the brush editor", brushEditor.view() },
            { "the stamps", brushEditor.picker->scrollView() }, { "the preview", brushEditor.preview },
            { "the colour comparator", brushEditor.colorComparator }, { "the alpha slider", brushEditor.alphaSlider },
            { "the opacity switch", brushEditor.opacitySwitch }, { "the size-speed switch", brushEditor.sizeSpeedSwitch },
            { "the property strip", brushEditor.propertyTable } };
        for (const auto& cell : brushEditor.propertyTable->visibleCells())
            if (auto row = std::dynamic_pointer_cast<px::PXPropertyCell>(cell))
                for (const auto& part : { std::static_pointer_cast<ui::View>(row->title()), std::static_pointer_cast<ui::View>(row->slider()),
                         std::static_pointer_cast<ui::View>(row->decrementButton()), std::static_pointer_cast<ui::View>(row->incrementButton()) })
                    shown.push_back({ "a property row's control", part });
        for (const auto& [name, view] : shown) {
            auto box = inWindow(view);
            EXPECT_TRUE(room.contains(box)) << GetParam() << ", " << when << ": " << name << " (x " << box.minX() << "..." << box.maxX() << ", y "
                                            << box.minY() << "..." << box.maxY() << ") runs past the pen picker (x " << room.minX() + 0.5
                                            << "..." << room.maxX() - 0.5 << ")";
        }
    };
    for (bool openedWide : { false, true }) {
        std::string shape = openedWide ? "wide" : "upright";
        reshape(openedWide);
        longPressTheEraser();
        auto panel = editor->paintTools().penPicker().penPickerControllerIMV();
        ASSERT_TRUE(panel && !panel->isHidden()) << shape << ": the pen picker did not open";
        pressTitled("Edit");
        auto brushes = editor->paintTools().penPicker().penPickerController();
        auto brushEditor = brushes ? brushes->brushController : nullptr;
        ASSERT_TRUE(brushEditor) << shape << ": the Edit button opened no brush editor";
        expectInsideThePicker("opened " + shape, *brushEditor, panel);
        reshape(!openedWide);
        ASSERT_FALSE(panel->isHidden()) << shape << ": the pen picker closed on the turn";
        expectInsideThePicker("opened " + shape + ", turned", *brushEditor, panel);
        saveScreen("brush-editor-opened-" + shape + "-turned-" + GetParam() + ".png");
        // Back ("‹ Brushes", drawn as a picture) leads to the list, and the picker goes up.
        auto const& items = brushEditor->topBar()->items();
        ASSERT_GE(items.size(), 2u);
        press(items[1]->activeView());
        longPressTheEraser();
        ASSERT_TRUE(panel->isHidden()) << shape << ": the pen picker did not close";
    }
}

// The pen picker moves Save aside while it is down; opened in one shape and
// closed in the other, it gives Save back to the middle of the top bar of
// the shape the window has now.
TEST_P(TabletWindowTurned, SaveComesBackToTheBarsMiddleWhenThePenPickerOpenOverATurnCloses)
{
    auto eraser = editor->paintTools().eraserButton();
    auto save = editor->panels().saveTabButton();
    ASSERT_TRUE(eraser && save);
    for (bool openedWide : { false, true }) {
        std::string shape = openedWide ? "wide" : "upright";
        reshape(openedWide);
        double homeY = inWindow(save).midY();
        longPressTheEraser();
        auto panel = editor->paintTools().penPicker().penPickerControllerIMV();
        ASSERT_TRUE(panel && !panel->isHidden()) << shape << ": the pen picker did not open";
        reshape(!openedWide);
        longPressTheEraser();
        ASSERT_TRUE(panel->isHidden()) << shape << ": the pen picker did not close";
        auto box = inWindow(save);
        EXPECT_NEAR(box.midX(), window->bounds().midX(), 1) << GetParam() << ", opened " << shape << ", closed turned";
        EXPECT_NEAR(box.midY(), homeY, 1) << GetParam() << ", opened " << shape << ", closed turned";
    }
}

// A panel open while the window turns, or turns wide and back upright: the
// text tools (the turn clears their tab and leaves them showing) or the layer
// list (it stays open, laid out again above the menu). Another panel's tab or
// the QR button tapped then closes it, as the same tap does in an upright
// window, and it shows neither beside nor above the panel that opens.
TEST_P(TabletWindowTurned, APanelOpenOverATurnGoesWhenAnotherPanelOpens)
{
    auto& panels = editor->panels();
    auto list = panels.layersViewController();
    ASSERT_TRUE(list);
    struct Panel {
        const char* name;
        std::shared_ptr<ui::Button> tab;
        std::shared_ptr<ui::View> view;
    } const openPanels[] {
        { "the text tools", panels.textToolButton(), editor->textToolBar().textBlackOverview() },
        { "the layer list", panels.toggleLayersButton(), list->view() },
    };
    std::pair<const char*, std::shared_ptr<ui::Button>> const taps[] {
        { "the layer list's tab", panels.toggleLayersButton() },
        { "the text tab", panels.textToolButton() },
        { "the colours' tab", panels.backgroundTabButton() },
        { "the designs' tab", panels.vectorTabButton() },
        { "the QR button", editor->qrPanel().qrButton() },
    };
    // The shapes the window takes, in turn, while the panel is open.
    struct Turns {
        const char* name;
        std::vector<bool> wide;
    } const turnsTable[] {
        { "upright", {} },
        { "turned", { true } },
        { "turned and back", { true, false } },
    };
    for (auto const& open : openPanels) {
        ASSERT_TRUE(open.view);
        for (auto const& turns : turnsTable) {
            for (auto& [name, button] : taps) {
                if (button == open.tab)
                    continue;
                press(open.tab, 1.5);
                ASSERT_FALSE(open.view->isHidden()) << open.name << " did not open";
                for (bool wide : turns.wide)
                    reshape(wide);
                EXPECT_FALSE(open.view->isHidden()) << turns.name << ": the turn closed " << open.name;
                press(button, 1.5);
                auto box = inWindow(open.view);
                EXPECT_TRUE(open.view->isHidden() || !box.intersects(window->bounds()))
                    << turns.name << ", " << name << " tapped: " << open.name << " still in view at x " << box.minX() << "..." << box.maxX()
                    << ", y " << box.minY() << "..." << box.maxY() << " in the " << window->bounds().height() << " high window";
                // The panel closed again, and the window upright, for the next tap.
                press(button, 1.5);
                if (!turns.wide.empty() && turns.wide.back())
                    reshape(false);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tablets, TabletWindowTurned, ::testing::Values("ipad", "ipad-pro-11", "ipad-pro-12.9"), [](const auto& info) {
    std::string name = info.param;
    for (auto& c : name)
        if (c == '-' || c == '.')
            c = '_';
    return name;
});

}

