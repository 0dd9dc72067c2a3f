// The card editor's side of the layer list and the settings pop-up: opening
// and closing the pop-up, adding a layer from the list, refreshing previews.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorEffects.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"
#include "editor/EditorPanels.h"

#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "storage/CardProjectPaths.h"
#include "storage/CardSideStore.h"
#include "storage/QVDrawingLayer.h"

#include <filesystem>

// Ties the settings pop-up and the layer list to the layer stack. Opening places the pop-up above
// the list and fills its controls from the active layer; closing fades it out and leaves the stack
// with at least one record. Reloading the previews queues the deletion and the writing of the
// pictures, then hands the records to the list, which redraws after that queued work. The opening
// does nothing unless both the pop-up and the list exist.
void QVDrawingViewController::showLayerSettingsPopUp(double offsetY)
{
    if (!panels().settingsPopUp() || !panels().layersViewController())
        return;
    auto popUp = panels().settingsPopUp()->view();
    auto root = view();
    // The closer is raised first and the pop-up after it, so the pop-up lies above the button and
    // receives its own taps.
    if (panels().closeSettingsPopUpButton()) {
        root->bringSubviewToFront(panels().closeSettingsPopUpButton());
        panels().closeSettingsPopUpButton()->setHidden(false);
        panels().closeSettingsPopUpButton()->setCenter({ root->bounds().midX(), root->bounds().midY() });
    }
    root->bringSubviewToFront(popUp);
    auto list = panels().layersViewController()->view()->frame();
    // The pop-up's lower edge ends 10 above the list: with the list's top at 600 and a height of
    // 200, the centre is at 490 and the edge at 590.
    popUp->setCenter({ list.origin.x + offsetY, list.origin.y - popUp->bounds().size.height / 2 - 10 });
    popUp->setAlpha(0);
    popUp->setHidden(false);
    panels().settingsPopUp()->delegate = m_layerStack;
    auto active = layerStack().activeLayerImageView();
    panels().settingsPopUp()->isLayerHidden = active && active->isHidden();
    panels().settingsPopUp()->applyLayerHiddenState();
    // A label being edited wins over the image view, matching where setActiveLayerOpacity writes;
    // with neither, the slider shows full opacity.
    double opacity = layerStack().currentlyEditingLabel ? layerStack().currentlyEditingLabel->labelTextView->alpha() : active ? active->alpha() : 1.0;
    panels().settingsPopUp()->layerOpacityValue = opacity;
    panels().settingsPopUp()->sliderOpacity->setValue(opacity);
    panels().settingsPopUp()->opacityValueLabel->setText(QVLayersSettingsVC::opacityText(opacity));
    // Closing leaves the alpha at 0, so it must be raised again on each opening.
    popUp->setAlpha(1);
}

void QVDrawingViewController::closeSettingsPopUp()
{
    // Asking for the view could load it just to hide it, hence the check first.
    if (panels().settingsPopUp() && panels().settingsPopUp()->isViewLoaded()) {
        auto popUp = panels().settingsPopUp()->view();
        auto button = panels().closeSettingsPopUpButton();
        // Hiding waits for the end of the fade, or the pop-up would vanish at once. The code below
        // does not wait for it.
        ui::View::animate(0.3, [popUp] { popUp->setAlpha(0); }, [popUp, button](bool) {
            if (button)
                button->setHidden(true);
            popUp->setHidden(true);
        });
    }
    if (layerStack().layers.empty()) {
        layerStack().addLayerRecord();
        return;
    }
    // The index is used unchecked, so it must already lie within the list when this is called.
    auto& record = layerStack().layers[layerStack().activeLayerIndex];
    if (record && record->layerName == "Text") {
        layerFrame().toggleTransformOfActiveLayer();
        textToolBar().updateTextToolControls(true);
    }
}

void QVDrawingViewController::reloadLayerPreviews()
{
    // The previews are written on the side queue: the old ones go first, and
    // the list shows the new ones once they are all written.
    auto& queue = cardsidestore::sideQueue();
    queue.async([folder = cardpaths::drawingsFolderPath() / "layerPreview"] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    effects().savePreviewLayers();
    auto list = panels().layersViewController();
    if (!list)
        return;
    list->layers = layerStack().layers;
    list->selectedPickerItemIndexPath = ui::IndexPath { static_cast<int>(layerStack().activeLayerIndex), 0 };
    // The list may be closed before the queued work ends; the weak pointer and the loaded check
    // then skip the reload.
    cardsidestore::afterQueuedSideWork([weak = std::weak_ptr(list)] {
        if (auto list = weak.lock(); list && list->isViewLoaded())
            list->scheduleReload();
    });
}
