// Makes the card editor's text tools: what the text tool bar and the text
// labels read of the screen and ask of it.
#include "editor/QVDrawingViewController.h"

#include "editor/ImageTint.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorDevice.h"
#include "editor/EditorPanels.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/CardGestureRules.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/paint/TabButtonBounce.h"
#include "editor/text/TextLabels.h"

#include "components/SwatchColorPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "storage/QVDrawingLayer.h"

// The editor owns both parts, so their steps may hold it plainly.
namespace ornivel {

std::shared_ptr<EditorTextToolBar> QVDrawingViewController::makeTextToolBar()
{
    return std::make_shared<EditorTextToolBar>(sideState(), EditorTextToolBar::Surroundings {
        .screenView = [this] { return view(); },
        .workArea = [this] { return touchView.lock(); },
        .bottomMenu = [this] { return panels().bottomMenuView(); },
        .editedLabel = [this] { return layerStack().currentlyEditingLabel; },
        .swatchStrip = [this] { return paintTools().mainColorPickerView(); },
        .toggleSwatchStrip = [this] { paintTools().toggleMainColorPicker(); },
        .swatchColors =
            [this] {
                auto strip = paintTools().mainColorPickerView();
                return strip ? strip->colors() : std::vector<gfx::Color> {};
            },
        .showSwatchQuietly =
            [this](int64_t index) {
                if (auto strip = paintTools().mainColorPickerView())
                    strip->selectSwatch(index, true);
            },
        .textToolChosen = [this] { return paintTools().activeDrawingToolName() == drawingtool::kText; },
        .otherPanelOpen = [this] { return panels().isChildViewShowing() || paintTools().customColorPickerShowing(); },
        .closeOtherPanel = [this] { panels().closeActivePanel(); },
        .textTabOpened =
            [this] {
                // The mark moves under this tab even when another tab left it showing.
                if (auto indicator = panels().activeTabIndicator()) {
                    if (panels().textToolButton())
                        indicator->setCenter({ panels().textToolButton()->center().x, indicator->center().y });
                    indicator->setHidden(false);
                }
                editor::animateTabSelection(panels().textToolButton(), panels().activeTabIndicator());
                activeTabName = "Text";
                panels().setChildViewShowing(true);
                if (auto layerView = activeLayerImageView())
                    layerView->setUserInteractionEnabled(false);
            },
        .textTabClosed =
            [this] {
                editor::animateTabSelection(panels().textToolButton(), panels().activeTabIndicator());
                activeTabName.clear();
                panels().setChildViewShowing(false);
            },
        .textTabGone =
            [this] {
                panels().resetVectorTabTitleColor("");
                if (paintTools().isMainColorPickerShown())
                    paintTools().toggleMainColorPicker();
            },
        .liftButtonRow = [this](double height) { buttonRow().layoutUndoRedoButtons(height); },
        .restOtherTools =
            [this] {
                if (paintTools().penPickerControllerIMV())
                    paintTools().penPickerControllerIMV()->setHidden(true);
                panelToggles().relayoutPanelsAfterRotation();
                panelToggles().placeLayersPanel(false);
            },
        .refreshLayerPreviews = [this] { reloadLayerPreviews(); },
        .undoHistory = [this]() -> base::UndoManager& { return m_undoManager; },
        .undoStepsChanged = [this] { undoableSetters().updateUndoRedoButtons(); },
        .labelResized = [this] { textLabels().hideResizeBorder(); },
        .cardGestureRules = [this]() -> std::shared_ptr<ui::GestureRecognizerDelegate> { return gestureRules(); },
        .swipedDown = [this] { panels().swipeDownMenuClose(); },
    });
}

std::shared_ptr<TextLabels> QVDrawingViewController::makeTextLabels()
{
    return std::make_shared<TextLabels>(sideState(), TextLabels::Surroundings {
        .currentlyEditingLabel = [this]() -> std::shared_ptr<QVStickerLabelView>& { return layerStack().currentlyEditingLabel; },
        .addTopTextLayer =
            [this](const std::shared_ptr<QVDrawingLayer>& record, const std::shared_ptr<QVStickerLabelView>& label) {
                layerStack().layers.insert(layerStack().layers.begin(), record);
                layerStack().activeLayerIndex = 0;
                layerStack().labels.insert(layerStack().labels.begin(), label);
            },
        .activeLayerView = [this] { return activeLayerImageView(); },
        .activeLayerIsText = [this] { return paintTools().isActiveLayerTextLayer(); },
        .cardView = [this] { return panels().layerContainerView(); },
        .addButton = [this] { return panels().textButtonAdd(); },
        .toolBar = [this]() -> EditorTextToolBar& { return textToolBar(); },
        .resizeBorder = [this] { return layerFrame().resizingBorderView(); },
        .keepActiveTransform =
            [this] {
                if (!layerFrame().isResizePressed())
                    layerFrame().commitActiveTransform();
            },
        .releaseLayerGestures = [this] { layerFrame().detachLayerGestures(); },
        .removeResizeBorder = [this] { layerFrame().dismissResizeBorder(); },
        .frameNewLayer =
            [this] {
                layerFrame().prepareActiveLayerForGestures();
                layerFrame().showResizeBorder();
                layerFrame().updateResizeBorderFrame();
            },
        .fitResizeBorder = [this] { layerFrame().updateResizeBorderFrame(); },
        .noteLayerStart = [this](gfx::Point center) { layerFrame().setOriginalImageViewCenter(center); },
        .placeResizeHandles = [this] { layerFrame().layoutResizeHandles(); },
        .labelOnlyTapped = [this] { return layerFrame().isOnlyTap(); },
        .frameLabel = [this](QVStickerLabelView& label) { layerFrame().setUpResizeButtonsAndView(label); },
        .setters = [this]() -> UndoableSetters& { return undoableSetters(); },
        .cardZoom = [this]() -> EditorZoom& { return zoom(); },
        .stopLabelEditing = [this] { layerStack().endLabelEditing(); },
        .watchTextLayerTaps = [this] { layerStack().attachTextLayerTapRecognizers(); },
        .refreshLayerPreviews = [this] { reloadLayerPreviews(); },
        .showSwatchStrip =
            [this] {
                if (paintTools().mainColorPickerView() && paintTools().mainColorPickerView()->isHidden())
                    paintTools().toggleMainColorPicker();
            },
        .atNextLayout = [this](std::function<void()> step) { onNextLayout([step = std::move(step)](QVDrawingViewController&) { step(); }); },
    });
}

} // namespace ornivel
