// The layer list's panel: its settings pop-up and its preview pictures.
#include "editor/LayerListPanel.h"
#include "editor/ScreenSurroundings.h"

#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/layers/QVLayersSettingsVC.h"
#include "editor/layers/QVLayersViewController.h"
#include "editor/text/QVStickerLabelView.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideStore.h"
#include "storage/QVDrawingLayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <filesystem>

namespace ornivel {

// Serves the settings pop-up of the active layer and the list's preview pictures. Opening reads
// the hidden state and opacity out of the stack into the pop-up and makes the stack its delegate;
// closing gives control back to the frame and the text tools. The panel keeps no layer state
// itself, so each call asks its parts afresh. Refreshing the previews depends on the side queue's
// order: old files removed, new ones written, then the list reloaded.
LayerListPanel::LayerListPanel(const ScreenSurroundings& screen, Parts parts)
    : m_screen(screen)
    , m_parts(parts)
{
}

void LayerListPanel::showLayerSettingsPopUp(double offsetY)
{
    auto settings = m_parts.panels->settingsPopUp();
    auto list = m_parts.panels->layersViewController();
    if (!settings || !list)
        return;
    auto popUp = settings->view();
    auto root = m_screen.controller.view();
    if (auto closer = m_parts.panels->closeSettingsPopUpButton()) {
        // The closer is raised first and the pop-up after it, so the pop-up ends up in front where
        // the two overlap.
        root->bringSubviewToFront(closer);
        closer->setHidden(false);
        closer->setCenter({ root->bounds().midX(), root->bounds().midY() });
    }
    root->bringSubviewToFront(popUp);
    placeLayerSettingsPopUp(offsetY, list->view()->frame().origin.y);
    // Stays transparent until the values below are filled in, so the previous layer's state is not
    // seen.
    popUp->setAlpha(0);
    popUp->setHidden(false);
    settings->delegate = m_parts.stack.shared();
    auto& stack = *m_parts.stack;
    auto active = stack.activeLayerImageView();
    settings->isLayerHidden = active && active->isHidden();
    settings->applyLayerHiddenState();
    // A label being edited comes before the image view, because setActiveLayerOpacity then writes
    // to the label's text: text at 0.4 over a view at 1.0 opens the slider at 0.4. Without either,
    // it opens at 1.0.
    double opacity = stack.currentlyEditingLabel ? stack.currentlyEditingLabel->labelTextView->alpha() : active ? active->alpha() : 1.0;
    settings->layerOpacityValue = opacity;
    settings->sliderOpacity->setValue(opacity);
    settings->opacityValueLabel->setText(QVLayersSettingsVC::opacityText(opacity));
    popUp->setAlpha(1);
}

void LayerListPanel::placeLayerSettingsPopUp(double offsetY, double listTop)
{
    auto settings = m_parts.panels->settingsPopUp();
    auto list = m_parts.panels->layersViewController();
    if (!settings || !list)
        return;
    auto popUp = settings->view();
    auto size = popUp->bounds().size;
    // Leaves a gap of 10 above the list: with listTop 300 and a height of 120 the centre is at 230
    // and the lower edge at 290.
    gfx::Point center { list->view()->frame().origin.x + offsetY, listTop - size.height / 2 - 10 };
    // Over a row near the window's edge the pop-up stays whole inside the window.
    constexpr double kMargin = 4;
    auto window = m_screen.controller.view()->bounds();
    // In a window from 0 to 400 a pop-up 200 wide keeps its centre between 104 and 296. The inner
    // max is for a window too narrow for it: std::clamp needs its upper bound not below the lower
    // one, so both become 104 and the left edge wins.
    center.x = std::clamp(center.x, window.minX() + kMargin + size.width / 2, std::max(window.minX() + kMargin + size.width / 2, window.maxX() - kMargin - size.width / 2));
    center.y = std::max(center.y, window.minY() + kMargin + size.height / 2);
    popUp->setCenter(center);
}

void LayerListPanel::closeSettingsPopUp()
{
    if (auto settings = m_parts.panels->settingsPopUp(); settings && settings->isViewLoaded()) {
        auto popUp = settings->view();
        auto closer = m_parts.panels->closeSettingsPopUpButton();
        // The closer and the pop-up are hidden only when the fade has ended; hiding the pop-up
        // sooner would cut the fade short.
        ui::View::animate(0.3, [popUp] { popUp->setAlpha(0); }, [popUp, closer](bool) {
            if (closer)
                closer->setHidden(true);
            popUp->setHidden(true);
        });
    }
    auto& stack = *m_parts.stack;
    // The index below needs at least one record, so an emptied stack gets a new one and the method
    // ends here.
    if (stack.layers.empty()) {
        stack.addLayerRecord();
        return;
    }
    auto& record = stack.layers[stack.activeLayerIndex];
    if (record && record->layerName == "Text") {
        m_parts.frame->toggleTransformOfActiveLayer();
        m_parts.textBar->updateTextToolControls(true);
    }
}

void LayerListPanel::reloadLayerPreviews()
{
    // The previews are written on the side queue: the old ones go first, and
    // the list shows the new ones once they are all written.
    auto& queue = cardsidestore::sideQueue();
    queue.async([folder = cardpaths::drawingsFolderPath() / "layerPreview"] {
        // With an error code a failed removal does not throw on the queue.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    // Comes before the check for the list, so the previews are written even when there is no list
    // to show them.
    m_parts.effects->savePreviewLayers();
    auto list = m_parts.panels->layersViewController();
    if (!list)
        return;
    auto& stack = *m_parts.stack;
    list->layers = stack.layers;
    // The list leaves parked layers out: the active layer's row is counted
    // among the shown ones.
    auto section = list->sectionForLayerIndex(stack.activeLayerIndex);
    list->selectedPickerItemIndexPath = section ? std::optional(ui::IndexPath { *section, 0 }) : std::nullopt;
    // The list may be gone by the time the queue gets here, so the waiting step holds it weakly.
    cardsidestore::afterQueuedSideWork([weak = std::weak_ptr(list)] {
        if (auto list = weak.lock(); list && list->isViewLoaded())
            list->scheduleReload();
    });
}

} // namespace ornivel
