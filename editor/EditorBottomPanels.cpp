// The bottom menu's panels: which one is open (activeTabName), the three
// design-pattern tabs, closing whatever is open with the undo/redo/zoom row
// placed again, the swipe-down close and the save entry.
#include "editor/EditorDevice.h"
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "components/SwatchColorPicker.h"
#include "editor/layers/QVLayersViewController.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace {


}

void QVDrawingViewController::closeActivePanel()
{
    auto root = view();
    double width = root->frame().width();
    auto strip = paintTools().mainColorPickerView();
    auto touch = touchView.lock();
    ui::View::animate(0.4, [weak = weakEditor(), strip, width, touch] {
        auto self = weak.lock();
        if (!self)
            return;
        if (strip)
            strip->setCenter({ 1.5 * width, strip->center().y });
        auto cancel = self->layerFrame().resizeDeleteButton();
        auto ok = self->layerFrame().resizeOkButton();
        if (editor::isPad() && cancel && !cancel->isHidden() && touch) {
            double half = cancel->frame().width() / 2;
            cancel->setCenter({ touch->center().x + half + 5, touch->frame().height() - cancel->frame().height() });
            if (ok)
                ok->setCenter({ touch->center().x - half - 5, touch->frame().height() - ok->frame().height() });
        }
    });
    applyZoomButtonRowRule(0);

    auto panel = shownDesignPanelView();
    auto slideDesignPanelRight = [panel, width] {
        if (!panel)
            return;
        ui::View::animate(0.4, [panel, width] { panel->setCenter({ panel->center().x + width, panel->center().y }); },
            [panel](bool) { panel->removeFromSuperview(); });
    };

    if (activeTabName == "Color Picker") {
        activeTabName.clear();
        isChildViewShowing = false;
        paintTools().setCustomColorPickerShowing(false);
        auto screen = paintTools().customColorPickerView();
        std::shared_ptr<ui::View> picker = screen && screen->isViewLoaded() ? screen->view() : nullptr;
        double height = root->frame().height();
        ui::View::animate(0.2, [picker, height] {
            if (picker)
                picker->setCenter({ picker->center().x, height });
        }, [weak = weakEditor(), screen, picker](bool) {
            if (picker)
                picker->removeFromSuperview();
            if (screen)
                screen->removeFromParent();
            auto self = weak.lock();
            if (!self)
                return;
            self->paintTools().setCustomColorPickerShowing(false);
            ui::View::animate(0.2, [weak] {
                if (auto editor = weak.lock())
                    editor->layerFrame().placeResizeButtonsAtBottom();
            });
        });
        return;
    }
    if (activeTabName == "LayersPreview") {
        activeTabName.clear();
        isChildViewShowing = false;
        if (auto list = layersViewController) {
            auto listView = list->view();
            double viewWidth = width;
            ui::View::animate(0.2, [listView, viewWidth] {
                listView->setCenter({ viewWidth + listView->frame().width(), listView->center().y });
            }, [listView](bool) { listView->setHidden(true); });
        }
        if (panel && touch)
            panel->setFrame({ 0, panel->frame().origin.y, touch->frame().width(), panel->frame().height() });
        if (strip && !strip->isHidden() && touch)
            strip->setFrame({ strip->frame().origin.x, strip->frame().origin.y, touch->frame().width(), strip->frame().height() });
        return;
    }
    if (activeTabName == "Text") {
        activeTabName.clear();
        isChildViewShowing = false;
        if (currentlyEditingLabel) {
            textToolBar().seUpforTitleEditing();
            textToolBar().refreshTextToolControlsIfEditing();
        }
        ui::View::animate(0.15, [strip, width] {
            if (strip)
                strip->setCenter({ 1.5 * width, strip->center().y });
        }, [weak = weakEditor()](bool) {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto bar = self->textToolBar().textBlackOverview())
                bar->setHidden(true);
            self->resetVectorTabTitleColor("");
            if (self->paintTools().isMainColorPickerShown())
                self->paintTools().toggleMainColorPicker();
        });
        return;
    }
    if (activeTabName == "Vector") {
        slideDesignPanelRight();
        paintTools().setToolsMenuActive(false);
        activeTabName.clear();
        resetVectorTabTitleColor("");
        if (strip && !strip->isHidden())
            paintTools().toggleMainColorPicker();
        return;
    }
    slideDesignPanelRight();
    activeTabName.clear();
    resetVectorTabTitleColor("");
    isChildViewShowing = false;
}

void QVDrawingViewController::openDesignTab(const std::string& tabValue, const std::string& panelTabName,
    void (QVDrawingViewController::*action)())
{
    bool vector = tabValue == "Vector";
    if (activeTabName == tabValue) {
        auto root = view();
        double width = root->frame().width();
        double height = root->frame().height();
        auto panel = shownDesignPanelView();
        auto strip = paintTools().mainColorPickerView();
        if (vector) {
            ui::View::animate(0.2, [weak = weakEditor(), panel, strip, width] {
                if (panel)
                    panel->setCenter({ panel->center().x + width, panel->center().y });
                if (strip)
                    strip->setCenter({ 1.5 * width, strip->center().y });
                if (auto self = weak.lock())
                    self->applyZoomButtonRowRule(0);
            }, [weak = weakEditor(), panel](bool) {
                if (panel)
                    panel->removeFromSuperview();
                auto self = weak.lock();
                if (!self)
                    return;
                ui::View::animate(0.2, [self] { self->layerFrame().placeResizeButtonsAtBottom(); });
                if (self->paintTools().isMainColorPickerShown())
                self->paintTools().toggleMainColorPicker();
            });
            activeTabName.clear();
            resetVectorTabTitleColor("");
            isChildViewShowing = false;
            if (auto indicator = activeTabIndicator.lock())
                indicator->setHidden(true);
            return;
        }
        ui::View::animate(0.2, [panel, strip, width, height] {
            if (panel)
                panel->setCenter({ panel->center().x, panel->center().y + height });
            if (strip && panel)
                strip->setCenter({ width / 2, panel->frame().height() + strip->frame().height() / 2 });
        }, [weak = weakEditor(), panel](bool) {
            if (panel)
                panel->removeFromSuperview();
            if (auto self = weak.lock())
                ui::View::animate(0.2, [self] { self->layerFrame().placeResizeButtonsAtBottom(); });
        });
        activeTabName.clear();
        resetVectorTabTitleColor("");
        isChildViewShowing = false;
        return;
    }
    if (isChildViewShowing || paintTools().customColorPickerShowing()) {
        closeActivePanel();
        afterDelay(0.45, [action](QVDrawingViewController& self) { (self.*action)(); });
        return;
    }
    // The mark moves under this tab even when another tab left it showing.
    if (vector) {
        if (auto indicator = activeTabIndicator.lock()) {
            if (auto tab = vectorTabButton.lock())
                indicator->setCenter({ tab->center().x, indicator->center().y });
            indicator->setHidden(false);
        }
    }
    activeTabName = tabValue;
    if (auto record = activeRecord(); record && record->imageView)
        record->imageView->setUserInteractionEnabled(false);
    showDesignPatternPanel(panelTabName);
    resetVectorTabTitleColor(activeTabName);
    if (!vector)
        return;

    // The swatch strip offers the vector tint.
    paintTools().setToolsMenuActive(true);
    if (!paintTools().mainColorPickerView())
        return;
    afterDelay(0.65, [](QVDrawingViewController& self) {
        if (self.paintTools().mainColorPickerView() && self.paintTools().mainColorPickerView()->isHidden())
            self.paintTools().toggleMainColorPicker();
    });
    if (auto record = activeRecord(); record && record->layerName == "Vector")
        return;
    if (!paintTools().defaultToolsColor()) {
        paintTools().mainColorPickerView()->selectSwatch(97);
        return;
    }
    auto const& colors = paintTools().mainColorPickerView()->colors();
    for (size_t i = colors.size(); i-- > 0;) {
        if (colors[i] == *paintTools().defaultToolsColor())
            paintTools().mainColorPickerView()->selectSwatch(int64_t(i));
    }
}

void QVDrawingViewController::showWallpapers()
{
    openDesignTab("Wallpaper", "brandWallpaper", &QVDrawingViewController::showWallpapers);
}

void QVDrawingViewController::showIconsDesigns()
{
    openDesignTab("Brand", "brandQR", &QVDrawingViewController::showIconsDesigns);
}

void QVDrawingViewController::showVectorDesigns()
{
    openDesignTab("Vector", "brandVector", &QVDrawingViewController::showVectorDesigns);
}

void QVDrawingViewController::swipeDownMenuClose()
{
    if (auto indicator = activeTabIndicator.lock())
        indicator->setHidden(true);
    closeActivePanel();
}

void QVDrawingViewController::saveMenuActionSave()
{
    // A save that failed has said why; the editor stays open with the edits.
    if (!didUserMakeChanges) {
        dismissEditView();
        return;
    }
    finishEditing([weak = weakEditor()](bool saved) {
        if (auto self = weak.lock(); self && saved)
            self->dismissEditView();
    });
}
