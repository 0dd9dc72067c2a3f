// The editor's chrome by touch: the import tab with photo access refused and
// with the photo picker cancelled, and the wallpaper colour picker that takes
// the design panel's place and goes with a swipe down; the colour tab's
// panel, its "Transparent" and the white it gives a clear card.
#include "EditorTouchSteps.h"
#include "editor/EditorPanels.h"

#include "editor/EditorPaintTools.h"
#include "components/SwatchColorPicker.h"
#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/CPColorMapView.h"
#include "editor/paint/CPColorPickerView.h"
#include "editor/EditorColorMenus.h"
#include "platform/ui/Button.h"
#include "storage/QVDrawingLayer.h"
#include "platform/sys/PhotoLibrary.h"
#include "platform/ui/AlertController.h"

#include <algorithm>
#include <chrono>
#include <thread>

using namespace ornivel;

namespace {

class EditorChromeTouch : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
    void TearDown() override
    {
        sys::PhotoLibrary::shared().setAuthorizationStatusOverride(std::nullopt);
        EditorTouchSteps::TearDown();
    }
    // The photo library answers on its own queue.
    void waitForTheLibrary()
    {
        for (int turn = 0; turn < 20; ++turn) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            settle(0.1);
        }
        settle(0.5);
    }
    // The photo picker, presented or shown inside the editor: its title.
    static bool pickerShown() { return bool(shownTitled("Photos")); }
};

TEST_P(EditorChromeTouch, RefusedPhotoAccessSaysWhereToAllowItAndOpensNoPicker)
{
    sys::PhotoLibrary::shared().setAuthorizationStatusOverride(sys::PhotoAuthorizationStatus::Denied);
    press(editor->panels().importTabButton());
    waitForTheLibrary();
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(editor->presentedViewController());
    ASSERT_TRUE(alert) << "the refusal is told";
    EXPECT_EQ(alert->title(), "Access Denied");
    EXPECT_EQ(alert->message(), "Please go to Settings > Privacy > Photos and allow access to your photo library.");
    EXPECT_FALSE(pickerShown());
    saveScreen(std::string("editor-photo-access-denied-") + GetParam() + ".png");
    pressTitled("OK");
    EXPECT_FALSE(editor->presentedViewController());
}

TEST_P(EditorChromeTouch, CancellingThePhotoPickerLeavesTheCardAsItWas)
{
    sys::PhotoLibrary::shared().setAuthorizationStatusOverride(sys::PhotoAuthorizationStatus::Authorized);
    auto records = editor->layerStack().layers;
    press(editor->panels().importTabButton());
    waitForTheLibrary();
    ASSERT_TRUE(pickerShown()) << "access given, the picker opens";
    pressTitled("Cancel");
    settle();
    EXPECT_FALSE(pickerShown()) << "the picker went away";
    EXPECT_EQ(editor->layerStack().layers, records);
}

TEST_P(EditorChromeTouch, TheWallpaperColourPickerTakesThePanelsPlaceAndASwipeDownPutsItAway)
{
    auto card = editor->panels().layerContainerViewMain();
    card->setBackgroundColor(gfx::Color::clear());
    press(editor->panels().vectorTabButton());
    auto panel = designPanel();
    ASSERT_TRUE(panel);
    double panelHeight = panel->frame().height();
    // What the side panels' layout does for a picker that was showing.
    editor->showWallpaperColorPicker();
    settle(1);
    EXPECT_FALSE(designPanel()) << "the design panel made way";
    auto picker = editor->paintTools().colorMenus().wallpaperColorPickerView();
    ASSERT_TRUE(picker);
    auto shown = picker->view();
    EXPECT_EQ(shown->superview(), editor->view());
    EXPECT_TRUE(picker->isWallpaperView);
    EXPECT_EQ(picker->heightValue, uint64_t(panelHeight));
    EXPECT_EQ(picker->widthValue, uint64_t(editor->view()->frame().width()));
    EXPECT_EQ(card->backgroundColor(), gfx::Color::white()) << "a clear card turns white";
    EXPECT_EQ(picker->color, gfx::Color::white());
    EXPECT_TRUE(editor->paintTools().colorMenus().wallpaperColorPickerShowing());
    EXPECT_TRUE(editor->sideState().didUserMakeChanges);
    EXPECT_TRUE(editor->paintTools().colorMenus().mainColorPickerView()->isHidden()) << "the swatch strip makes way";
    saveScreen(std::string("editor-wallpaper-colour-") + GetParam() + ".png");

    auto from = shown->convertPoint({ shown->bounds().midX(), 20 }, nullptr);
    host.drag(from, { from.x, from.y + 120 }, 6, 0.1);
    settle(1);
    EXPECT_FALSE(shown->superview()) << "the picker slid away";
    EXPECT_FALSE(editor->paintTools().colorMenus().wallpaperColorPickerShowing());
}

INSTANTIATE_TEST_SUITE_P(Devices, EditorChromeTouch, ::testing::Values("iphone-x", "ipad-air"),
    [](auto const& info) { return std::string(info.param[1] == 'p' && info.param[2] == 'h' ? "phone" : "tablet"); });


// The colour tab's panel: its "Transparent" button under the colour box ends
// where the colour grid begins, so a tap on the grid's bottom-left tile,
// beside the button, colours the card rather than clearing it.
class ColourPanelTransparent : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        openEditor(kUSCard);
    }
};

TEST_P(ColourPanelTransparent, KeepsOffTheColourGridSoItsCornerTileColoursTheCard)
{
    press(editor->panels().backgroundTabButton(), 1.5);
    auto screen = editor->paintTools().colorMenus().customColorPickerView();
    ASSERT_TRUE(screen && screen->isViewLoaded() && screen->view()->window()) << "the colour tab opened no colour panel";
    auto clear = screen->clearButton.lock();
    ASSERT_TRUE(clear && !clear->isHidden()) << "the colour panel shows no \"Transparent\"";
    auto grid = screen->colorPickerView->colorMapView();
    auto button = clear->convertRect(clear->bounds(), nullptr);
    auto tiles = grid->convertRect(grid->bounds(), nullptr);
    auto overlap = button.intersection(tiles);
    EXPECT_TRUE(overlap.isNull() || overlap.isEmpty()) << "\"Transparent\" (x " << button.minX() << "..." << button.maxX() << ") reaches "
                                                        << overlap.width() << " points over the colour grid (from x " << tiles.minX() << ")";

    saveScreen(std::string("editor-colour-panel-") + GetParam() + ".png");
    auto card = editor->panels().layerContainerViewMain();
    ASSERT_LT(button.midY(), tiles.maxY()) << "the grid's corner tile lies beside the button";
    host.tap({ tiles.minX() + 1, button.midY() });
    settle(1);
    EXPECT_NE(card->backgroundColor(), gfx::Color::clear()) << "a tap on the grid's corner tile cleared the card";
    EXPECT_EQ(card->backgroundColor(), screen->colorPickerView->color()) << "the card did not take the tapped tile's colour";
}

INSTANTIATE_TEST_SUITE_P(Devices, ColourPanelTransparent, ::testing::Values("iphone-se", "iphone-8", "iphone-x", "ipad", "ipad-pro-11"),
    [](auto const& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The colour tab turns a clear card white as it opens: the white the card
// then shows is what Save keeps and what the side opens with next time.
constexpr gfx::RGBA kWhite { 1, 1, 1, 1 };

class ColourPanelWhiteCard : public EditorTouchSteps, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        EditorTouchSteps::SetUp();
        useDevice(GetParam());
        m_id = makePremadeCard();
        openEditor(kUSCard, m_id);
    }
    // Save, as the person taps it; the editor closes and the side opens again.
    void saveAndReopen()
    {
        press(editor->panels().saveTabButton(), 1.5);
        editor->cleanEditView();
        editor.reset();
        settle(0.5);
        openEditor(kUSCard, m_id);
    }
    // The card's colour as it shows (white read from a file is RGB, not grey);
    // a card without one shows clear.
    gfx::RGBA cardColour() const
    {
        auto colour = editor->panels().layerContainerViewMain()->backgroundColor().value_or(gfx::Color::clear());
        return colour.rgba().value_or(gfx::RGBA {});
    }

    std::string m_id;
};

TEST_P(ColourPanelWhiteCard, AClearedCardTheColourTabTurnedWhiteIsSavedWhite)
{
    press(editor->panels().backgroundTabButton(), 1.5);
    pressTitled("Transparent");
    saveAndReopen();
    ASSERT_EQ(cardColour().alpha, 0) << "\"Transparent\" was not kept";

    press(editor->panels().backgroundTabButton(), 1.5);
    ASSERT_EQ(cardColour(), kWhite) << "the colour tab left the clear card as it was";
    saveAndReopen();
    EXPECT_EQ(cardColour(), kWhite) << "the white card the editor showed at Save opened again without it";
}

INSTANTIATE_TEST_SUITE_P(Devices, ColourPanelWhiteCard, ::testing::Values("iphone-8", "ipad"),
    [](auto const& info) {
        std::string name = info.param;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}
