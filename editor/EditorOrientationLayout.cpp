// The editor's layout after a turn of the device: every portrait or landscape turn lays
// out the edge strip, the work area, the text tools, the side panels and the
// layer list again, and reopens the design tab that was open.
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/EditorColorMenus.h"
#include "editor/EditorPaintTools.h"
#include "platform/ui/ViewController.h"

#include "editor/shared/EditorDevice.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/EditorPanelToggles.h"

#include "platform/base/Log.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <utility>

namespace ornivel {

void EditorOrientation::layoutForDeviceOrientation()
{
    auto root = m_screen.controller.view();
    // Covered, the editor's view is out of the window and keeps the shape
    // it had: laid out now, the chrome would take that shape's places and
    // stand outside the turned window once uncovered. The turn waits.
    if (!root->window()) {
        m_turnMissedWhileCovered = true;
        return;
    }
    auto o = ui::Device::current().orientation();
    if (!noteTurn(o))
        return;

    auto touch = m_screen.workArea();
    auto scroll = m_parts.zoom->projectScrollView();
    auto container = m_parts.panels->layerContainerView();
    double w = root->frame().width();
    double h = root->frame().height();

    // The strip beside the sensor housing.
    if (editor::isTallPhoneClass() && touch) {
        placeNotchBackground(o, { w, h }, touch->frame().height());
        if (o == ui::DeviceOrientation::LandscapeLeft)
            touch->setFrame({ 30, 0, w - 30, h - 15 });
        else if (o == ui::DeviceOrientation::LandscapeRight)
            touch->setFrame({ 0, 0, w - 30, h - 15 });
        else
            touch->setFrame({ 0, 30, w, h - 45 });
    }
    if (scroll)
        scroll->setFrame({ 0, 0, w, h });
    if (container)
        noteCardBounds(container->bounds());

    // The text tools panel ends at the top of the bottom menu.
    double shortSide = std::min(root->frame().width(), root->frame().height());
    auto menu = m_parts.panels->bottomMenuView();
    double menuY = menu ? menu->frame().origin.y : h;
    auto& bar = *m_parts.textBar;
    bar.layoutForOrientation(menuY, shortSide, touch ? std::optional<double>(touch->center().x) : std::nullopt);
    // The swatch strip spans the work area of the new shape: kept at the old
    // width, it ran past the edge of a narrower window.
    m_parts.tools->colorMenus().fitMainColorPickerToWidth(touch ? touch->frame().width() : w, w);

    auto& toggles = *m_parts.toggles;
    toggles.relayoutPanelsAfterRotation();
    reopenActiveDesignTab();

    // The layer list is 100 high after a turn, on every device.
    if (auto list = m_parts.panels->layersViewController()) {
        list->yValue = int64_t(menuY - 100);
        list->widthValue = touch ? touch->frame().width() : w;
        list->xValue = 0;
        list->heightValue = 100;
        list->view()->setFrame({ 0, menuY - 100, list->widthValue, 100 });
    }
    bar.placeFontIndicator();

    // The card is fitted again, and the undo and zoom row and the QR button
    // laid out beside it: left where they were, they would lie on the card
    // or off the screen.
    toggles.fitCardBesideRow(*m_parts.zoom);
}

void EditorOrientation::layoutTurnMissedWhileCovered()
{
    if (!std::exchange(m_turnMissedWhileCovered, false))
        return;
    layoutForDeviceOrientation();
}

void EditorOrientation::reopenActiveDesignTab()
{
    base::log(m_screen.openTabName());
    auto name = m_screen.openTabName();
    closeActiveDesignTab();
    if (name == "Wallpaper")
        m_parts.panels->showWallpapers();
    else if (name == "Brand")
        m_parts.panels->showIconsDesigns();
    else if (name == "Vector")
        m_parts.panels->showVectorDesigns();
}

void EditorOrientation::closeActiveDesignTab()
{
    auto tabName = m_screen.openTabName();
    auto closeTab = [this] {
        m_screen.nameOpenTab({});
        m_parts.panels->resetVectorTabTitleColor("");
    };
    // The layer list is no design tab: it stays open through the turn, laid
    // out again above the menu. Marked closed, it stayed showing while the
    // next tab opened its panel over or beside it.
    if (tabName == "LayersPreview")
        return;
    // A turn keeps the text tools showing but clears their tab's name: on
    // the next turn they are still the open panel, and the panels' state
    // keeps saying so. Marked closed, the next tab opened without closing
    // them and they showed above its panel.
    if (tabName == "Text" || (tabName.empty() && m_parts.textBar->isShown())) {
        m_parts.panels->setRightTabsShowing(false);
        closeTab();
        return;
    }
    if (auto panel = m_parts.panels->designPatterns().shownDesignPanelView()) {
        panel->setCenter({ panel->center().x, panel->center().y + m_screen.controller.view()->frame().height() });
        panel->removeFromSuperview();
    }
    if (tabName == "Vector") {
        m_parts.tools->colorMenus().setToolsMenuActive(false);
        m_parts.panels->setRightTabsShowing(false);
        m_parts.panels->clearVectorDismiss();
    }
    closeTab();
    m_parts.panels->setChildViewShowing(false);
}

} // namespace ornivel
