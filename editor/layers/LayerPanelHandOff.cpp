// The card editor's side of the layer list and the settings pop-up: opening
// and closing the pop-up, adding a layer from the list, refreshing previews.
#include "editor/QVDrawingViewController.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"

#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"

#include <filesystem>

void QVDrawingViewController::showLayerSettingsPopUp(double offsetY)
{
    if (!settingsPopUp || !layersViewController)
        return;
    auto popUp = settingsPopUp->view();
    auto root = view();
    if (closeSettingsPopUpButton) {
        root->bringSubviewToFront(closeSettingsPopUpButton);
        closeSettingsPopUpButton->setHidden(false);
        closeSettingsPopUpButton->setCenter({ root->bounds().midX(), root->bounds().midY() });
    }
    root->bringSubviewToFront(popUp);
    auto list = layersViewController->view()->frame();
    popUp->setCenter({ list.origin.x + offsetY, list.origin.y - popUp->bounds().size.height / 2 - 10 });
    popUp->setAlpha(0);
    popUp->setHidden(false);
    settingsPopUp->delegate = std::shared_ptr<QVLayersSettingsVCDelegate>(sharedEditor(), this);
    auto active = activeLayerImageView();
    settingsPopUp->isLayerHidden = active && active->isHidden();
    settingsPopUp->applyLayerHiddenState();
    double opacity = currentlyEditingLabel ? currentlyEditingLabel->labelTextView->alpha() : active ? active->alpha() : 1.0;
    settingsPopUp->layerOpacityValue = opacity;
    settingsPopUp->sliderOpacity->setValue(opacity);
    settingsPopUp->opacityValueLabel->setText(QVLayersSettingsVC::opacityText(opacity));
    popUp->setAlpha(1);
}

void QVDrawingViewController::closeSettingsPopUp()
{
    if (settingsPopUp && settingsPopUp->isViewLoaded()) {
        auto popUp = settingsPopUp->view();
        auto button = closeSettingsPopUpButton;
        ui::View::animate(0.3, [popUp] { popUp->setAlpha(0); }, [popUp, button](bool) {
            if (button)
                button->setHidden(true);
            popUp->setHidden(true);
        });
    }
    if (layers.empty()) {
        addLayerRecord();
        return;
    }
    auto& record = layers[activeLayerIndex];
    if (record && record->layerName == "Text") {
        layerFrame().toggleTransformOfActiveLayer();
        textToolBar().updateTextToolControls(true);
    }
}

void QVDrawingViewController::addNewLayerAndUpdate()
{
    if (paintTools().canvas() && paintTools().canvas()->isImageReturning()) {
        base::log("WAITING");
        auto weak = weakEditor();
        base::RunLoop::main().perform(this, "addNewLayerAndUpdate", 0.5, [weak] {
            if (auto editor = weak.lock())
                editor->addNewLayerAndUpdate();
        });
        return;
    }
    insertNewLayerAtTop();
    reloadLayerPreviews();
}

void QVDrawingViewController::reloadLayerPreviews()
{
    std::error_code ignored;
    std::filesystem::remove_all(cardpaths::drawingsFolderPath() / "layerPreview", ignored);
    savePreviewLayers();
    if (!layersViewController)
        return;
    layersViewController->layers = layers;
    layersViewController->selectedPickerItemIndexPath = ui::IndexPath { static_cast<int>(activeLayerIndex), 0 };
    if (layersViewController->isViewLoaded())
        layersViewController->scheduleReload();
}
