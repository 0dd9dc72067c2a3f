// The card editor's layer list and custom colour panel toggles, the buttons
// above an open panel, and the re-layout of open panels after a turn.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"

#include "editor/paint/CPSampleColorPickerViewController.h"
#include "editor/paint/PXQuorvinBrushesController.h"
#include "platform/base/Log.h"
#include "platform/gfx/Path.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double kPanelRetryDelay = 0.45;

// The custom colour panel's frame numbers by device: its height above the bottom bar.
double customColorPanelHeight()
{
    if (editor::isPad())
        return editor::isLargePadPro() ? 230 : 170;
    return editor::isTallPhoneClass() ? 150 : 120;
}

// How far the row of bottom buttons sits lower than the base line, by device.
double bottomButtonsDrop()
{
    if (editor::isPad()) {
        switch (editor::padClass()) {
        case IPadDeviceType::iPadProDevice:
            return 20;
        case IPadDeviceType::iPadProDevice105:
            return 30;
        default:
            return 45;
        }
    }
    return editor::isSixClassPhone() ? 20 : 0;
}

}

void QVDrawingViewController::setSelectedProjectColor(const gfx::Color& color)
{
    char line[32];
    std::snprintf(line, sizeof line, "%d %d", titleEditingActive ? 1 : 0, toolsMenuActive ? 1 : 0);
    base::log(line);
    if (auto card = layerContainerViewMain.lock())
        card->setBackgroundColor(color);
    didUserMakeChanges = true;
}

void QVDrawingViewController::toggleLayersView()
{
    auto list = layersViewController;
    if (!list)
        return;
    auto listView = list->view();
    auto root = view();
    auto touch = touchView.lock();
    double touchWidth = touch ? touch->frame().width() : root->frame().width();
    auto designPanel = shownDesignPanelView();
    auto strip = mainColorPickerView;
    auto indicator = activeTabIndicator.lock();

    if (listView->isHidden()) {
        if (isChildViewShowing || isRightTabsShowing || customColorPickerShowing) {
            closeActivePanel();
            if (customColorPickerShowing)
                closeCustomColorMenu();
            afterDelay(kPanelRetryDelay, [](QVDrawingViewController& self) { self.toggleLayersView(); });
            return;
        }
        activeTabName = "LayersPreview";
        isChildViewShowing = true;
        if (indicator && indicator->isHidden() && toggleLayersButton) {
            indicator->setCenter({ toggleLayersButton->center().x, indicator->center().y });
            indicator->setHidden(false);
        }
        bounceTabButton(toggleLayersButton);
        double width = root->frame().width();
        listView->setCenter({ width + listView->frame().width(), listView->center().y });
        listView->setHidden(false);
        double panelHeight = listView->frame().height();
        ui::View::animate(0.2, [weak = weakEditor(), panelHeight] {
            if (auto self = weak.lock()) {
                self->placeLayersPanel(true);
                self->layoutBottomButtons(panelHeight);
            }
        }, [designPanel, strip, listView, touchWidth](bool) {
            double width = touchWidth - listView->frame().width();
            if (designPanel)
                designPanel->setFrame({ 0, designPanel->frame().origin.y, width, designPanel->frame().height() });
            if (strip && !strip->isHidden())
                strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, width, strip->frame().height() });
        });
        return;
    }

    activeTabName.clear();
    isChildViewShowing = false;
    bounceTabButton(toggleLayersButton);
    if (indicator)
        indicator->setHidden(true);
    double width = root->frame().width();
    ui::View::animate(0.2, [weak = weakEditor(), listView, width] {
        listView->setCenter({ width + listView->frame().width(), listView->center().y });
        if (auto self = weak.lock())
            self->layoutBottomButtons(0);
    }, [listView](bool) { listView->setHidden(true); });
    if (designPanel)
        designPanel->setFrame({ 0, designPanel->frame().origin.y, touchWidth, designPanel->frame().height() });
    if (strip && !strip->isHidden())
        strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, touchWidth, strip->frame().height() });
}

void QVDrawingViewController::placeLayersPanel(bool onScreen)
{
    auto list = layersViewController;
    if (!list)
        return;
    auto listView = list->view();
    auto root = view();
    double menuY = bottomMenuView ? bottomMenuView->frame().origin.y : root->frame().height();
    if (onScreen) {
        list->xValue = 0;
        list->yValue = static_cast<int64_t>(menuY - 100);
        listView->setCenter({ list->widthValue * 0.5, menuY - double(list->heightValue / 2) });
        return;
    }
    listView->setCenter({ root->frame().width() + list->widthValue / 2, listView->center().y });
    if (!editor::isPad() && editor::isTallPhoneClass())
        list->xValue = static_cast<int64_t>(root->frame().width() + list->widthValue);
    if (textBlackOverview && !textBlackOverview->isHidden())
        closeTextToolBar();
}

void QVDrawingViewController::layoutBottomButtons(double panelHeight)
{
    auto touch = touchView.lock();
    auto undo = undoButton.lock();
    auto redo = redoButton.lock();
    auto minus = zoomMinusButton.lock();
    auto plus = zoomPlusButton.lock();
    if (!touch || !undo || !redo)
        return;
    double toolBar = textBlackOverview ? textBlackOverview->frame().height() : 0;
    double base = panelHeight != 0 ? touch->frame().maxY() - toolBar
                                   : (bottomMenuView ? bottomMenuView->frame().origin.y : touch->frame().maxY()) - toolBar;
    base += bottomButtonsDrop();
    double y = base - panelHeight;
    double m = y + undo->frame().height() * 0.125;
    double c = view()->center().x;
    if (qrButton)
        qrButton->setCenter({ c, m - 50 });
    undo->setCenter({ c - undo->frame().width() / 1.5, m });
    redo->setCenter({ c + redo->frame().width() / 1.5, m });
    if (minus)
        minus->setCenter({ undo->center().x - minus->frame().width() * 1.4, y });
    if (plus)
        plus->setCenter({ redo->center().x + plus->frame().width() * 1.4, y });
}

void QVDrawingViewController::showCustomColorMenu()
{
    if (mainColorPickerView && !mainColorPickerView->isHidden())
        toggleMainColorPicker();
    auto indicator = activeTabIndicator.lock();
    if (customColorPickerShowing) {
        layoutBottomButtons(0);
        closeCustomColorMenu();
        if (indicator)
            indicator->setHidden(true);
        return;
    }
    if (isChildViewShowing || isRightTabsShowing) {
        closeActivePanel();
        if (layersViewController && !layersViewController->view()->isHidden())
            toggleLayersView();
        afterDelay(kPanelRetryDelay, [](QVDrawingViewController& self) { self.showCustomColorMenu(); });
        return;
    }
    auto tab = backgroundTabButton.lock();
    if (indicator && indicator->isHidden() && tab) {
        indicator->setCenter({ tab->center().x, indicator->center().y });
        indicator->setHidden(false);
    }
    bounceTabButton(tab);
    activeTabName = "Color Picker";
    isChildViewShowing = true;
    customColorPickerShowing = true;

    auto screen = panelFromStoryboard<CPSampleColorPickerViewController>("ToolSettingsBarView");
    customColorPickerView = screen;
    auto root = view();
    double barY = bottomMenuView ? bottomMenuView->frame().origin.y : root->frame().height();
    double height = customColorPanelHeight();
    screen->yValue = static_cast<uint64_t>(std::max(0.0, barY - height));
    screen->heightValue = static_cast<uint64_t>(height);
    screen->xValue = 0;
    screen->widthValue = static_cast<uint64_t>(root->frame().width());
    screen->isWallpaperView = true;
    auto card = layerContainerViewMain.lock();
    auto cardColor = card ? card->backgroundColor() : std::nullopt;
    if (!cardColor || *cardColor == gfx::Color::clear() || cardColor->alpha() == 0) {
        screen->color = gfx::Color::white();
        if (card)
            card->setBackgroundColor(gfx::Color::white());
    } else {
        screen->color = *cardColor;
    }
    screen->delegate = std::static_pointer_cast<CPColorPickerViewControllerDelegate>(sharedEditor());
    if (bottomMenuView)
        root->insertSubview(screen->view(), bottomMenuView);
    else
        root->addSubview(screen->view());
    if (!editor::isPad() && editor::isTallPhoneClass() && notchBackground)
        root->bringSubviewToFront(notchBackground);
    auto layer = screen->view()->layer();
    layer->setShadowOffset({ 0, -1 });
    layer->setShadowRadius(editor::isLargePadPro() ? 5.5 : 3.5);
    layer->setShadowOpacity(0.15);
    layer->setMasksToBounds(false);
    ui::View::animate(0.2, [weak = weakEditor(), height] {
        if (auto self = weak.lock()) {
            self->layoutBottomButtons(height);
            self->layerFrame().placeResizeButtonsAtBottom();
        }
    });
}

void QVDrawingViewController::closeCustomColorMenu()
{
    bounceTabButton(backgroundTabButton.lock());
    auto screen = customColorPickerView;
    auto root = view();
    double height = root->frame().height();
    std::shared_ptr<ui::View> panel = screen && screen->isViewLoaded() ? screen->view() : nullptr;
    ui::View::animate(0.2, [weak = weakEditor(), panel, height] {
        if (panel)
            panel->setCenter({ panel->center().x, height });
        if (auto self = weak.lock())
            self->layoutBottomButtons(0);
    }, [weak = weakEditor(), panel](bool) {
        if (panel)
            panel->removeFromSuperview();
        auto self = weak.lock();
        if (!self)
            return;
        self->customColorPickerShowing = false;
        ui::View::animate(0.2, [weak] {
            if (auto editor = weak.lock())
                editor->layerFrame().placeResizeButtonsAtBottom();
        });
    });
    activeTabName.clear();
    isChildViewShowing = false;
}

void QVDrawingViewController::relayoutPanelsAfterRotation()
{
    auto root = view();
    double height = root->frame().height();
    if (penPickerController && penPickerControllerIMV && !penPickerControllerIMV->isHidden()) {
        layoutPenPicker(false, true);
        penPickerControllerIMV->setHidden(true);
        afterDelay(0.5, [](QVDrawingViewController& self) {
            auto root = self.view();
            double viewWidth = root->frame().width();
            bool portrait = viewWidth < root->frame().height();
            double margin = (portrait ? self.penPickerPortraitWidth : self.penPickerLandscapeWidth).value_or(0);
            double panelHeight = self.penPickerHeight.value_or(0);
            auto panel = self.penPickerControllerIMV;
            if (!panel || !self.penPickerController)
                return;
            panel->setFrame({ margin / 2, -180, viewWidth - margin, panelHeight });
            auto picker = self.penPickerController->view();
            picker->setFrame({ 0, 0, viewWidth - margin, panelHeight });
            auto mask = ui::ShapeLayer::create();
            mask->setPath(gfx::Path::roundedRect(picker->bounds(), gfx::CornerRadii { 0, 0, 15, 15 }));
            picker->layer()->setMask(mask);
            panel->setHidden(false);
            ui::View::animate(0.3, [weak = self.weakEditor()] {
                if (auto editor = weak.lock())
                    editor->layoutPenPicker(true, true);
            });
        });
    }
    if (closeSettingsPopUpButton)
        closeSettingsPopUpButton->setFrame(root->frame());
    if (auto list = layersViewController) {
        auto listView = list->view();
        listView->setCenter({ list->widthValue / 2, listView->center().y });
        list->xValue = 0;
        double menuY = bottomMenuView ? bottomMenuView->frame().origin.y : height;
        list->yValue = static_cast<int64_t>(menuY - 100);
    }
    auto slideOut = [](const std::shared_ptr<CPSampleColorPickerViewController>& screen, std::function<void()> done) {
        std::shared_ptr<ui::View> panel = screen && screen->isViewLoaded() ? screen->view() : nullptr;
        double screenHeight = ui::Screen::main().bounds().height();
        ui::View::animate(0.1, [panel, screenHeight] {
            if (panel)
                panel->setCenter({ panel->center().x, screenHeight + panel->frame().height() });
        }, [panel, screen, done](bool) {
            if (panel)
                panel->removeFromSuperview();
            if (screen)
                screen->removeFromParent();
            done();
        });
    };
    if (customColorPickerShowing) {
        slideOut(customColorPickerView, [weak = weakEditor()] {
            if (auto self = weak.lock())
                self->customColorPickerShowing = false;
        });
        afterDelay(0.6, [](QVDrawingViewController& self) { self.showCustomColorMenu(); });
    }
    if (wallpaperColorPickerShowing) {
        slideOut(wallpaperColorPickerView, [weak = weakEditor()] {
            if (auto self = weak.lock())
                self->wallpaperColorPickerShowing = false;
        });
        afterDelay(0.6, [](QVDrawingViewController& self) { self.showWallpaperColorPicker(); });
    }
    if (auto popUp = settingsPopUp) {
        auto popUpView = popUp->view();
        bool pad = editor::isPad();
        popUpView->setFrame(pad ? gfx::Rect { 0, 0, 220, 357 } : gfx::Rect { 0, 0, 153, 250 });
        if (popUpView->alpha() != 0 && layersViewController) {
            auto listFrame = layersViewController->view()->frame();
            popUpView->setCenter({ listFrame.origin.x - popUpView->frame().width() / 2 - 10, listFrame.origin.y + 80 });
        }
    }
}
