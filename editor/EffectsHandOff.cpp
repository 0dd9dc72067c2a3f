// Makes the card editor's effects part and its QR panel: what each reads of
// the screen and asks of it.
#include "editor/QVDrawingViewController.h"

#include "editor/CardSideWork.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorZoom.h"
#include "editor/PictureLayers.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"

// The editor owns both parts, so their steps may hold it plainly.
namespace ornivel {

std::shared_ptr<EditorEffects> QVDrawingViewController::makeEffects()
{
    return std::make_shared<EditorEffects>(sideState(), EditorEffects::Screen {
        .layers = [this]() -> const EditorEffects::Layers& { return layerStack().layers; },
        .activeLayer = [this] { return layerStack().activeRecord(); },
        .activeIndex = [this] { return size_t(layerStack().activeLayerIndex); },
        .labels = [this]() -> const EditorEffects::Labels& { return layerStack().labels; },
        .deletedLayerCenter = [this] { return undoableSetters().deletedUndoLayerCenterPoint(); },
        .drawingsFolder = [this] { return drawingsFolderPath(); },
        .cardView = [this] { return panels().layerContainerView(); },
        .renderCard = [this] { return cardSide().renderCardImage(); },
        .holdCardStill = [this] { zoom().holdCardStill(); },
        .present = [this](std::shared_ptr<ui::ViewController> screen,
                       std::function<void()> presented) { present(std::move(screen), true, std::move(presented)); },
        .closeLabelFrame =
            [this] {
                if (layerStack().currentlyEditingLabel)
                    layerFrame().resizeOKButtonPressed();
            },
        .stopTextEditing = [this] { layerStack().endLabelEditing(); },
        .insertLayerOnTop = [this] { layerStack().insertNewLayerAtTop(); },
        .placeAddedView = [this](const std::shared_ptr<ui::View>& view) { setTranslate(view->center(), view, premadefilling::kParkingPoint); },
        .moveLayerRecord = [this](size_t from, size_t to, const std::shared_ptr<ui::View>& below) { layerStack().moveRecord(from, to, below); },
        .swapViews = [this](const std::shared_ptr<ui::View>& shown, gfx::Point center,
                         const std::shared_ptr<ui::View>& parked) { undoableSetters().swapLayerViews(shown, center, parked); },
        .reloadPreviews = [this] { reloadLayerPreviews(); },
        .releaseSubviews = [this](const std::shared_ptr<ui::View>& view) { clearSubviews(view); },
        .holdSideUnfinished = [this] { return sideWork().unfinishedStep(); },
    });
}

std::shared_ptr<EditorQRPanel> QVDrawingViewController::makeQRPanel()
{
    return std::make_shared<EditorQRPanel>(sideState(), EditorQRPanel::Screen {
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .layers = [this]() -> const EditorQRPanel::Layers& { return layerStack().layers; },
        .addCodeLayer = [this](const gfx::Image& picture) { pictureLayers().addQRCodeLayer(picture); },
        .redrawCodeLayer = [this](const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) {
            pictureLayers().drawQRCodeImage(text, layer);
            // The list, open or not, shows the code's new look.
            reloadLayerPreviews();
        },
        .confirmRestyle = [this] { layerFrame().resizeOKButtonPressed(); },
    });
}

} // namespace ornivel
