// The bottom menu's panels: which one is open (activeTabName), the three
// design-pattern tabs, closing whatever is open with the undo/redo/zoom row
// placed again, the swipe-down close and the save entry; the tab buttons'
// brief lock and the vector tab's title colour.
#include "editor/EditorDevice.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorPanels.h"
#include "editor/QVDrawingViewController.h"
#include "editor/EditorButtonRow.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "components/SwatchColorPicker.h"
#include "editor/layers/QVLayersViewController.h"
#include "storage/QVDrawingLayer.h"
#include "platform/base/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

void EditorPanels::closeActivePanel()
{
    auto root = m_editor.view();
    double width = root->frame().width();
    auto strip = m_editor.paintTools().mainColorPickerView();
    auto touch = m_editor.touchView.lock();
    ui::View::animate(0.4, [weak = m_editor.weakEditor(), strip, width, touch] {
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
    m_editor.buttonRow().applyZoomButtonRowRule(0);

    auto panel = shownDesignPanelView();
    auto slideDesignPanelRight = [panel, width] {
        if (!panel)
            return;
        ui::View::animate(0.4, [panel, width] { panel->setCenter({ panel->center().x + width, panel->center().y }); },
            [panel](bool) { panel->removeFromSuperview(); });
    };

    if (m_editor.activeTabName == "Color Picker") {
        m_editor.activeTabName.clear();
        setChildViewShowing(false);
        m_editor.paintTools().setCustomColorPickerShowing(false);
        auto screen = m_editor.paintTools().customColorPickerView();
        std::shared_ptr<ui::View> picker = screen && screen->isViewLoaded() ? screen->view() : nullptr;
        double height = root->frame().height();
        ui::View::animate(0.2, [picker, height] {
            if (picker)
                picker->setCenter({ picker->center().x, height });
        }, [weak = m_editor.weakEditor(), screen, picker](bool) {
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
    if (m_editor.activeTabName == "LayersPreview") {
        m_editor.activeTabName.clear();
        setChildViewShowing(false);
        if (auto list = layersViewController()) {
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
    if (m_editor.activeTabName == "Text") {
        m_editor.activeTabName.clear();
        setChildViewShowing(false);
        if (m_editor.layerStack().currentlyEditingLabel) {
            m_editor.textToolBar().seUpforTitleEditing();
            m_editor.textToolBar().refreshTextToolControlsIfEditing();
        }
        ui::View::animate(0.15, [strip, width] {
            if (strip)
                strip->setCenter({ 1.5 * width, strip->center().y });
        }, [weak = m_editor.weakEditor()](bool) {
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
    if (m_editor.activeTabName == "Vector") {
        slideDesignPanelRight();
        m_editor.paintTools().setToolsMenuActive(false);
        m_editor.activeTabName.clear();
        m_editor.resetVectorTabTitleColor("");
        if (strip && !strip->isHidden())
            m_editor.paintTools().toggleMainColorPicker();
        return;
    }
    slideDesignPanelRight();
    m_editor.activeTabName.clear();
    m_editor.resetVectorTabTitleColor("");
    setChildViewShowing(false);
}

void EditorPanels::openDesignTab(const std::string& tabValue, const std::string& panelTabName,
    void (EditorPanels::*action)())
{
    bool vector = tabValue == "Vector";
    if (m_editor.activeTabName == tabValue) {
        auto root = m_editor.view();
        double width = root->frame().width();
        double height = root->frame().height();
        auto panel = shownDesignPanelView();
        auto strip = m_editor.paintTools().mainColorPickerView();
        if (vector) {
            ui::View::animate(0.2, [weak = m_editor.weakEditor(), panel, strip, width] {
                if (panel)
                    panel->setCenter({ panel->center().x + width, panel->center().y });
                if (strip)
                    strip->setCenter({ 1.5 * width, strip->center().y });
                if (auto self = weak.lock())
                    self->buttonRow().applyZoomButtonRowRule(0);
            }, [weak = m_editor.weakEditor(), panel](bool) {
                if (panel)
                    panel->removeFromSuperview();
                auto self = weak.lock();
                if (!self)
                    return;
                ui::View::animate(0.2, [self] { self->layerFrame().placeResizeButtonsAtBottom(); });
                if (self->paintTools().isMainColorPickerShown())
                self->paintTools().toggleMainColorPicker();
            });
            m_editor.activeTabName.clear();
            m_editor.resetVectorTabTitleColor("");
            setChildViewShowing(false);
            if (auto indicator = activeTabIndicator())
                indicator->setHidden(true);
            return;
        }
        ui::View::animate(0.2, [panel, strip, width, height] {
            if (panel)
                panel->setCenter({ panel->center().x, panel->center().y + height });
            if (strip && panel)
                strip->setCenter({ width / 2, panel->frame().height() + strip->frame().height() / 2 });
        }, [weak = m_editor.weakEditor(), panel](bool) {
            if (panel)
                panel->removeFromSuperview();
            if (auto self = weak.lock())
                ui::View::animate(0.2, [self] { self->layerFrame().placeResizeButtonsAtBottom(); });
        });
        m_editor.activeTabName.clear();
        m_editor.resetVectorTabTitleColor("");
        setChildViewShowing(false);
        return;
    }
    if (isChildViewShowing() || m_editor.paintTools().customColorPickerShowing()) {
        closeActivePanel();
        m_editor.afterDelay(0.45, [action](QVDrawingViewController& self) { (self.panels().*action)(); });
        return;
    }
    // The mark moves under this tab even when another tab left it showing.
    if (vector) {
        if (auto indicator = activeTabIndicator()) {
            if (auto tab = vectorTabButton())
                indicator->setCenter({ tab->center().x, indicator->center().y });
            indicator->setHidden(false);
        }
    }
    m_editor.activeTabName = tabValue;
    if (auto record = m_editor.layerStack().activeRecord(); record && record->imageView)
        record->imageView->setUserInteractionEnabled(false);
    showDesignPatternPanel(panelTabName);
    m_editor.resetVectorTabTitleColor(m_editor.activeTabName);
    if (!vector)
        return;

    // The swatch strip offers the vector tint.
    m_editor.paintTools().setToolsMenuActive(true);
    if (!m_editor.paintTools().mainColorPickerView())
        return;
    m_editor.afterDelay(0.65, [](QVDrawingViewController& self) {
        if (self.paintTools().mainColorPickerView() && self.paintTools().mainColorPickerView()->isHidden())
            self.paintTools().toggleMainColorPicker();
    });
    if (auto record = m_editor.layerStack().activeRecord(); record && record->layerName == "Vector")
        return;
    if (!m_editor.paintTools().defaultToolsColor()) {
        m_editor.paintTools().mainColorPickerView()->selectSwatch(97);
        return;
    }
    auto const& colors = m_editor.paintTools().mainColorPickerView()->colors();
    for (size_t i = colors.size(); i-- > 0;) {
        if (colors[i] == *m_editor.paintTools().defaultToolsColor())
            m_editor.paintTools().mainColorPickerView()->selectSwatch(int64_t(i));
    }
}

void EditorPanels::showWallpapers()
{
    openDesignTab("Wallpaper", "brandWallpaper", &EditorPanels::showWallpapers);
}

void EditorPanels::showIconsDesigns()
{
    openDesignTab("Brand", "brandQR", &EditorPanels::showIconsDesigns);
}

void EditorPanels::showVectorDesigns()
{
    openDesignTab("Vector", "brandVector", &EditorPanels::showVectorDesigns);
}

void EditorPanels::swipeDownMenuClose()
{
    if (auto indicator = activeTabIndicator())
        indicator->setHidden(true);
    closeActivePanel();
}

void EditorPanels::saveMenuActionSave()
{
    // A save that failed has said why; the editor stays open with the edits.
    if (!m_editor.didUserMakeChanges) {
        m_editor.dismissEditView();
        return;
    }
    m_editor.cardSide().finishSide([weak = m_editor.weakEditor()](bool saved) {
        if (auto self = weak.lock(); self && saved)
            self->dismissEditView();
    });
}

void QVDrawingViewController::swipeDownMenuClose()
{
    panels().swipeDownMenuClose();
}

void QVDrawingViewController::showVectorDesigns()
{
    panels().showVectorDesigns();
}

void QVDrawingViewController::lockTabButtonsBriefly()
{
    auto vector = panels().vectorTabButton();
    if (!vector || !vector->isUserInteractionEnabled())
        return;
    auto save = panels().saveTabButton();
    auto import = panels().importTabButton();
    for (auto& button : { save, vector, import })
        if (button)
            button->setUserInteractionEnabled(false);
    std::weak_ptr<ui::Button> weakSave = save, weakVector = vector, weakImport = import;
    base::DispatchQueue::main().asyncAfter(0.6, [weakSave, weakVector, weakImport] {
        for (auto& weak : { weakSave, weakVector, weakImport })
            if (auto button = weak.lock())
                button->setUserInteractionEnabled(true);
    });
}

void QVDrawingViewController::resetVectorTabTitleColor(const std::string& tabName)
{
    lockTabButtonsBriefly();
    auto weak = weakEditor();
    base::DispatchQueue::main().asyncAfter(0.05, [weak, tabName] {
        auto editor = weak.lock();
        if (!editor)
            return;
        if (auto vector = editor->panels().vectorTabButton())
            vector->setTitleColor(tabName == "Vector" ? editor->colorFromHex(editor->globalHEXColorSecondary, 0.9) : gfx::Color::darkGray(),
                ui::ControlState::Normal);
    });
}
