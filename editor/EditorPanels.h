#pragma once

// The editor's side and bottom panels: the card's two container views, the
// bottom menu with its tab buttons and active-tab mark, the layer list and
// its settings pop-up, and the design-pattern panel that the wallpaper, icon
// and vector tabs open. It knows which panel is open (isChildViewShowing,
// isRightTabsShowing) and places a tapped pattern on the card; it answers the
// design-pattern panel. The bars and the design patterns are roles of their
// own, held by the panels. The screen owns it; it holds the parts it calls and
// reaches the screen's own through its `ScreenSurroundings`, and what it
// schedules captures the part weakly.

#include "editor/EditorBars.h"
#include "editor/EditorDesignPatterns.h"
#include "editor/PanelsRole.h"
#include "editor/layers/QVBrushSettingsViewController.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class View;
class ViewController;
}

namespace ornivel {

class QVLayersSettingsVC;
class QVLayersViewController;

class EditorPanels : public QVBrushSettingsViewControllerDelegate, public std::enable_shared_from_this<EditorPanels> {
public:
    using Parts = EditorPanelsParts;

    // The views the editor's scene makes for the panels; the view tree owns
    // those held weakly.
    struct Outlets {
        std::weak_ptr<ui::View> layerContainerView;
        std::weak_ptr<ui::View> layerContainerViewMain;
        std::shared_ptr<ui::View> bottomMenuView;
        std::weak_ptr<ui::Button> vectorTabButton;
        std::weak_ptr<ui::Button> saveTabButton;
        std::weak_ptr<ui::Button> importTabButton;
        std::weak_ptr<ui::Button> backgroundTabButton;
        std::weak_ptr<ui::Button> textButtonAdd;
        // The text tab (the painting tools' pen4button) and the quick transform's tab.
        std::shared_ptr<ui::Button> textToolButton;
        std::shared_ptr<ui::Button> transformLayerButton;
        std::shared_ptr<ui::Button> toggleLayersButton;
        std::weak_ptr<ui::ImageView> activeTabIndicator;
    };

    // `screen` is the editor screen's own and `side` the card side's state
    // (whether the card changed); both outlive the part.
    EditorPanels(const ScreenSurroundings& screen, CardSideState& side, Parts parts);
    ~EditorPanels() override;

    void connect(Outlets outlets) { m_outlets = std::move(outlets); }
    // Test harnesses build parts of the scene themselves and connect only those.
    Outlets& outlets() { return m_outlets; }
    // The card (layerContainerViewMain) and the view its layers lie in.
    std::shared_ptr<ui::View> layerContainerView() const;
    std::shared_ptr<ui::View> layerContainerViewMain() const;
    const std::shared_ptr<ui::View>& bottomMenuView() const { return m_outlets.bottomMenuView; }
    std::shared_ptr<ui::Button> vectorTabButton() const;
    std::shared_ptr<ui::Button> saveTabButton() const;
    std::shared_ptr<ui::Button> importTabButton() const;
    std::shared_ptr<ui::Button> backgroundTabButton() const;
    std::shared_ptr<ui::Button> textButtonAdd() const;
    const std::shared_ptr<ui::Button>& toggleLayersButton() const { return m_outlets.toggleLayersButton; }
    const std::shared_ptr<ui::Button>& textToolButton() const { return m_outlets.textToolButton; }
    const std::shared_ptr<ui::Button>& transformLayerButton() const { return m_outlets.transformLayerButton; }
    std::shared_ptr<ui::ImageView> activeTabIndicator() const;

    // The layer list and its settings pop-up with the full-screen button
    // behind it that closes it; made by setUpSidePanels.
    const std::shared_ptr<QVLayersViewController>& layersViewController() const { return m_layersViewController; }
    const std::shared_ptr<QVLayersSettingsVC>& settingsPopUp() const { return m_settingsPopUp; }
    const std::shared_ptr<ui::Button>& closeSettingsPopUpButton() const { return m_closeSettingsPopUpButton; }

    // The panels' roles, each a class of its own held by the panels.
    EditorBars& bars() { return m_bars; }
    EditorDesignPatterns& designPatterns() { return m_designPatterns; }
    const EditorDesignPatterns& designPatterns() const { return m_designPatterns; }

    // A bottom-menu panel is open; the text panel is open.
    bool isChildViewShowing() const { return m_isChildViewShowing; }
    void setChildViewShowing(bool showing) { m_isChildViewShowing = showing; }
    bool isRightTabsShowing() const { return m_isRightTabsShowing; }
    // A side or bottom panel is open.
    bool isPanelOpen() const { return m_isChildViewShowing || m_isRightTabsShowing; }
    void setRightTabsShowing(bool showing) { m_isRightTabsShowing = showing; }
    // The vector panel's dismiss flag. Closing the vector panel (by its tab or a
    // turn of the device) and placing a vector design clear it, and nothing sets
    // it, so it stays false and no step depends on it.
    void clearVectorDismiss() { m_setVectorDismiss = false; }

    // Side panels: the hidden layer list, its close button and settings
    // pop-up become children of the editor, then the painting is asked for.
    void setUpSidePanels();
    // The layer list, its pop-up and close button when made outside setUpSidePanels.
    void adoptLayerPanels(std::shared_ptr<QVLayersViewController> list, std::shared_ptr<QVLayersSettingsVC> popUp,
        std::shared_ptr<ui::Button> closeButton)
    {
        m_layersViewController = std::move(list);
        m_settingsPopUp = std::move(popUp);
        m_closeSettingsPopUpButton = std::move(closeButton);
    }

    // Bottom menu panels.
    void showWallpapers();
    void showIconsDesigns();
    void showVectorDesigns();
    // The name of the panel closeActivePanel closes: the open tab's, or
    // "Text" for the text tools a turn left showing when it cleared their tab.
    std::string openPanelName() const;
    void closeActivePanel();
    // The same, as the text tools and colour panels name it.
    void closeOpenPanels() { closeActivePanel(); }
    void swipeDownMenuClose() override;
    void saveMenuActionSave();
    // The tab buttons take no taps for a moment, so a quick second tap
    // cannot open a panel while one slides; the vector tab's title shows
    // whether its panel is the open one.
    void lockTabButtonsBriefly();
    void highlightBottomTab(const std::string& openTab);
    // After a panel or menu closes: the same guard, and the vector tab's title
    // back to its normal colour (whatever tab name is passed).
    void resetVectorTabTitleColor(const std::string& /*tabName*/ = {}) { highlightBottomTab({}); }

    // A tile of the design-pattern panel was tapped: the design patterns place it.
    void applyDesignPattern(bool apply) override;

private:
    friend class PanelsRole;
    void openDesignTab(const std::string& tabValue, const std::string& panelTabName);
    // Runs `step` on the main queue after `delay` seconds unless the part is gone.
    void runLater(double delay, std::function<void(EditorPanels&)> step);

    const ScreenSurroundings& m_screen;
    CardSideState& m_side;
    Parts m_parts;
    Outlets m_outlets;
    std::shared_ptr<QVLayersViewController> m_layersViewController;
    std::shared_ptr<QVLayersSettingsVC> m_settingsPopUp;
    std::shared_ptr<ui::Button> m_closeSettingsPopUpButton;
    bool m_isChildViewShowing { false };
    bool m_isRightTabsShowing { false };
    bool m_setVectorDismiss { false };
    EditorBars m_bars { *this };
    EditorDesignPatterns m_designPatterns { *this };
};

} // namespace ornivel
