// Makes the card editor's layer stack and the layer list's panel: what each
// reads of the screen and asks of it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorEffects.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/LayerListPanel.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/paint/EditorPaintTools.h"
#include "painting/render/PXCanvas.h"

namespace ornivel {

// Builds the layer stack and the layer list's panel, and ties both to the editor. The stack
// receives some of the editor's parts directly, and those calls run at once while it is being
// made. The rest are callbacks that look things up when they are called, so they follow later
// changes such as another activeTabName. The panel receives callbacks only. The two reach each
// other through the editor: the stack asks layerList() for previews and the settings pop-up, and
// the panel asks layerStack() for the layers.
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
            .side = sideState(),
        },
        CardLayerStack::Surroundings {
            .activeTabName = [this] { return activeTabName; },
            .layerContainer = [this] { return panels().layerContainerView(); },
            .layerChosen =
                [this] {
                    // This is the same mark that the tap path and selectLayer leave. It is set
                    // only while the card is still loading, so later choices do not touch it.
                    if (!isFinishedLoading)
                        layerChosenWhileOpening = true;
                },
            .labelDelegate = [this] { return std::shared_ptr<QVStickerLabelViewDelegate>(sharedEditor(), this); },
            .isEraserOn = [this] { return paintTools().isEraserOn(); },
            .isCanvasBusy = [this] { return paintTools().canvas() && paintTools().canvas()->isImageReturning(); },
            .switchEraserOff = [this] { paintTools().switchOffEraserIfActive(); },
            .choosePenForText = [this] { paintTools().chooseTextTool(); },
            .choosePenForPicture = [this] { paintTools().chooseEraserTool(); },
            .isTextToolActive = [this] { return paintTools().activeDrawingToolName() == drawingtool::kText; },
            .showHint = [this](const std::string& hint) { paintTools().showHintBanner(hint); },
            .updateTextTools = [this](bool enable) { textToolBar().updateTextToolControls(enable); },
            .showTitleMode = [this] { textToolBar().showTitleModeSelected(); },
            .resetTitleMode = [this] { textToolBar().resetToTitleMode(); },
            .showLabelOpacity = [this](double opacity) { textToolBar().showLabelOpacity(opacity); },
            .reloadPreviews = [this] { layerList().reloadLayerPreviews(); },
            .showSettingsPopUp = [this](double offsetY) { layerList().showLayerSettingsPopUp(offsetY); },
            .closeSettingsPopUp = [this] { layerList().closeSettingsPopUp(); },
            .refillLayerList =
                [this] {
                    // m_layerStack is read when the callback runs, because the stack has not been
                    // returned yet when the callback is made. Without a list controller nothing is
                    // refilled.
                    if (auto list = panels().layersViewController())
                        list->layers = m_layerStack->layers;
                },
        });
}

// The stack is offered in two forms: a reference for immediate use and a shared pointer for code
// that must keep it alive or watch it. The written return type on the reference form matters,
// since a lambda without it would deduce a plain value and try to copy the stack.
std::shared_ptr<LayerListPanel> QVDrawingViewController::makeLayerList()
{
    // The editor owns the panel, so `this` outlives every call.
    return std::make_shared<LayerListPanel>(LayerListPanel::Surroundings {
        .screenView = [this] { return view(); },
        .layerList = [this] { return panels().layersViewController(); },
        .settingsPopUp = [this] { return panels().settingsPopUp(); },
        .popUpCloser = [this] { return panels().closeSettingsPopUpButton(); },
        .stack = [this]() -> CardLayerStack& { return layerStack(); },
        .sharedStack = [this] { return m_layerStack; },
        .savePreviewLayers = [this] { effects().savePreviewLayers(); },
        .toggleTransform = [this] { layerFrame().toggleTransformOfActiveLayer(); },
        .updateTextTools = [this](bool enable) { textToolBar().updateTextToolControls(enable); },
    });
}

} // namespace ornivel
