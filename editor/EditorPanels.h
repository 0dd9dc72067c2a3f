#pragma once

// The editor's side and bottom panels: the card's two container views, the
// bottom menu with its tab buttons and active-tab mark, the layer list and
// its settings pop-up, and the design-pattern panel that the wallpaper, icon
// and vector tabs open. It knows which panel is open (isChildViewShowing,
// isRightTabsShowing) and places a tapped pattern on the card.

#include "platform/gfx/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {
class Button;
class ImageView;
class View;
}

class QVBrushSettingsViewController;
class QVDrawingViewController;
class QVLayersSettingsVC;
class QVLayersViewController;

class EditorPanels {
public:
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

    // The editor owns its panels; the reference lives as long as the part.
    explicit EditorPanels(QVDrawingViewController& editor);
    ~EditorPanels();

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

    // A bottom-menu panel is open; the text panel is open.
    bool isChildViewShowing() const { return m_isChildViewShowing; }
    void setChildViewShowing(bool showing) { m_isChildViewShowing = showing; }
    bool isRightTabsShowing() const { return m_isRightTabsShowing; }
    void setRightTabsShowing(bool showing) { m_isRightTabsShowing = showing; }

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
    void closeActivePanel();
    void swipeDownMenuClose();
    void saveMenuActionSave();

    // Design-pattern layers.
    void showDesignPatternPanel(const std::string& tabName);
    void applyDesignPattern(bool apply);
    void applyVectorDesign();
    // The design-pattern panel's view while it is on screen, else null. Found
    // through the panel itself: a tag lookup also meets the font strip's rows.
    std::shared_ptr<ui::View> shownDesignPanelView() const;

private:
    void openDesignTab(const std::string& tabValue, const std::string& panelTabName, void (EditorPanels::*action)());
    // The image view a design pattern lands on: the empty active layer,
    // renamed for the tab, or a new layer.
    std::shared_ptr<ui::ImageView> prepareDesignTarget(bool vectorTab);
    void placePatternPicture(const gfx::Image& picture, bool fit);
    // Half a second after a pattern lands: the resize frame with its buttons.
    void showFrameAfterPattern(bool attachTaps);

    QVDrawingViewController& m_editor;
    Outlets m_outlets;
    std::shared_ptr<QVLayersViewController> m_layersViewController;
    std::shared_ptr<QVLayersSettingsVC> m_settingsPopUp;
    std::shared_ptr<ui::Button> m_closeSettingsPopUpButton;
    // The design-pattern panel while its view is shown (tag 84).
    std::shared_ptr<QVBrushSettingsViewController> m_designPanel;
    bool m_isChildViewShowing { false };
    bool m_isRightTabsShowing { false };
};
