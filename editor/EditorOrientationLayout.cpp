// The editor's layout after a turn of the device: every portrait or landscape turn lays
// out the edge strip, the work area, the text tools, the side panels and the
// layer list again, and reopens the design tab that was open.
#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/EditorOrientation.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"

#include "components/ValueStepper.h"
#include "editor/layers/QVLayersViewController.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

ui::InterfaceOrientationMask QVDrawingViewController::supportedInterfaceOrientations() const
{
    return ui::InterfaceOrientationMask::All;
}

void QVDrawingViewController::orientationChanged(const base::Notification*)
{
    layoutForDeviceOrientation();
}

void QVDrawingViewController::layoutForDeviceOrientation()
{
    auto o = ui::Device::current().orientation();
    if (!orientation().noteTurn(o))
        return;

    auto root = view();
    auto touch = touchView.lock();
    auto scroll = zoom().projectScrollView();
    auto container = panels().layerContainerView();
    double w = root->frame().width();
    double h = root->frame().height();

    // The strip beside the sensor housing.
    if (editor::isTallPhoneClass() && touch) {
        orientation().placeNotchBackground(o, { w, h }, touch->frame().height());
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
        orientation().noteCardBounds(container->bounds());

    // The text tools panel ends at the top of the bottom menu.
    double shortSide = std::min(root->frame().width(), root->frame().height());
    double menuY = panels().bottomMenuView() ? panels().bottomMenuView()->frame().origin.y : h;
    textToolBar().layoutForOrientation(menuY, shortSide, touch ? std::optional<double>(touch->center().x) : std::nullopt);

    panelToggles().relayoutPanelsAfterRotation();
    reopenActiveDesignTab();
    zoom().scheduleZoomToFit(0);

    // The layer list is 100 high after a turn, on every device.
    if (auto list = panels().layersViewController()) {
        list->yValue = int64_t(menuY - 100);
        list->widthValue = touch ? touch->frame().width() : w;
        list->xValue = 0;
        list->heightValue = 100;
        list->view()->setFrame({ 0, menuY - 100, list->widthValue, 100 });
    }
    textToolBar().placeFontIndicator();
}

void QVDrawingViewController::reopenActiveDesignTab()
{
    base::log(activeTabName);
    auto name = activeTabName;
    closeActiveDesignTab();
    if (name == "Wallpaper")
        panels().showWallpapers();
    else if (name == "Brand")
        panels().showIconsDesigns();
    else if (name == "Vector")
        showVectorDesigns();
}

void QVDrawingViewController::closeActiveDesignTab()
{
    auto removePanel = [this] {
        auto root = view();
        if (auto panel = panels().shownDesignPanelView()) {
            panel->setCenter({ panel->center().x, panel->center().y + root->frame().height() });
            panel->removeFromSuperview();
        }
    };
    if (activeTabName == "Text") {
        panels().setRightTabsShowing(false);
        activeTabName.clear();
        resetVectorTabTitleColor("");
        return;
    }
    removePanel();
    if (activeTabName == "Vector") {
        paintTools().setToolsMenuActive(false);
        panels().setRightTabsShowing(false);
        activeTabName.clear();
        resetVectorTabTitleColor("");
        panels().setChildViewShowing(false);
        return;
    }
    activeTabName.clear();
    resetVectorTabTitleColor("");
    panels().setChildViewShowing(false);
}
