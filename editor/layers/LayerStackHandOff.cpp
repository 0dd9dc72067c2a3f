// The card editor's side of its layer stack: what the stack reads of the
// screen and asks of it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/paint/EditorPaintTools.h"
#include "painting/render/PXCanvas.h"

std::shared_ptr<CardLayerStack> QVDrawingViewController::makeLayerStack()
{
    // The editor owns the stack, so `this` outlives every call.
    return std::make_shared<CardLayerStack>(
        CardLayerStack::Parts {
            .frame = layerFrame(),
            .setters = undoableSetters(),
            .qrPanel = qrPanel(),
            .zoom = zoom(),
            .effects = effects(),
        },
        CardLayerStack::Surroundings {
            .activeTabName = [this] { return activeTabName; },
            .layerContainer = [this] { return panels().layerContainerView(); },
            .setUserMadeChanges = [this](bool changed) { didUserMakeChanges = changed; },
            .layerChosen =
                [this] {
                    if (!isFinishedLoading)
                        layerChosenWhileOpening = true;
                },
            .labelDelegate = [this] { return std::shared_ptr<QVStickerLabelViewDelegate>(sharedEditor(), this); },
            .isEraserOn = [this] { return paintTools().isEraserOn(); },
            .isCanvasBusy = [this] { return paintTools().canvas() && paintTools().canvas()->isImageReturning(); },
            .switchEraserOff = [this] { paintTools().showEraserButtonOn(false); },
            .choosePenForText = [this] { paintTools().activatepen4button(); },
            .choosePenForPicture = [this] { paintTools().activatepen6button(); },
            .isTextToolActive = [this] { return paintTools().activeDrawingToolName() == drawingtool::kText; },
            .showHint = [this](const std::string& hint) { paintTools().showHintBanner(hint); },
            .updateTextTools = [this](bool enable) { textToolBar().updateTextToolControls(enable); },
            .showTitleMode = [this] { textToolBar().showTitleModeSelected(); },
            .resetTitleMode = [this] { textToolBar().resetToTitleMode(); },
            .showLabelOpacity = [this](double opacity) { textToolBar().showLabelOpacity(opacity); },
            .reloadPreviews = [this] { reloadLayerPreviews(); },
            .showSettingsPopUp = [this](double offsetY) { showLayerSettingsPopUp(offsetY); },
            .closeSettingsPopUp = [this] { closeSettingsPopUp(); },
            .refillLayerList =
                [this] {
                    if (auto list = panels().layersViewController())
                        list->layers = m_layerStack->layers;
                },
        });
}
