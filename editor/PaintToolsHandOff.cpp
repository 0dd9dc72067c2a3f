// Makes the painting tools and the panel toggles for the editor: what they
// read of the screen and ask of it.
#include "editor/QVDrawingViewController.h"

#include "editor/ImageTint.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorChrome.h"
#include "editor/EditorEffects.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"
#include "editor/paint/TabButtonBounce.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {
namespace {

// The tab bar, the open panel and the text tool bar, as both parts read them.
// The editor owns both parts, so the reference outlives every call.
PanelSurroundings panelSurroundings(QVDrawingViewController& editor)
{
    PanelSurroundings around;
    around.bottomMenu = [&editor] { return editor.panels().bottomMenuView(); };
    around.tabIndicator = [&editor] { return editor.panels().activeTabIndicator(); };
    around.layersTab = [&editor] { return editor.panels().toggleLayersButton(); };
    around.panelOpen = [&editor] { return editor.panels().isChildViewShowing() || editor.panels().isRightTabsShowing(); };
    around.closeOpenPanel = [&editor] { editor.panels().closeActivePanel(); };
    around.markPanelShowing = [&editor](bool showing) { editor.panels().setChildViewShowing(showing); };
    around.nameOpenTab = [&editor](std::string name) { editor.activeTabName = std::move(name); };
    around.textBarShown = [&editor] { return editor.textToolBar().isShown(); };
    around.putTextBarAway = [&editor] { editor.textToolBar().closeTextToolBar(); };
    around.textBarHeight = [&editor] { return editor.textToolBar().height(); };
    return around;
}

}

std::shared_ptr<EditorPaintTools> QVDrawingViewController::makePaintTools()
{
    // The editor owns the tools, so `this` outlives every call.
    EditorPaintTools::Surroundings around;
    around.screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); };
    around.undoSteps = [this]() -> base::UndoManager& { return m_undoManager; };
    around.colorPanelDelegate = [this] { return std::static_pointer_cast<CPColorPickerViewControllerDelegate>(sharedEditor()); };
    around.settingsOfTools = [this]() -> std::shared_ptr<QVToolSettings>& { return toolSettings; };
    around.tint = [this](const gfx::Image& picture, gfx::Color color) { return editor::tintedImage(picture, color); };
    around.setPictureUndoably = [this](const gfx::Image& picture, const std::shared_ptr<ui::ImageView>& view) {
        undoableSetters().setImage(picture, view);
    };

    around.card = [this] { return panels().layerContainerViewMain(); };
    around.cardLayers = [this] { return panels().layerContainerView(); };
    around.activeLayerRecord = [this] { return layerStack().activeRecord(); };
    around.activeLayerView = [this] { return layerStack().activeLayerImageView(); };
    around.addLayerOnTop = [this] { layerStack().insertNewLayerAtTop(); };
    around.chooseLayer = [this](int64_t index) { layerStack().selectLayer(index); };
    around.refreshLayerPreviews = [this] { reloadLayerPreviews(); };
    around.swatchForText = [this](int64_t index, gfx::Color color, bool toolsActive) {
        return textToolBar().applySwatchColor(index, color, toolsActive);
    };
    around.relayoutEditedLabel = [this] {
        // Re-applying the label's own alignment lays its text out again.
        if (auto const& label = layerStack().currentlyEditingLabel; label && label->labelTextView)
            label->labelTextView->setAlignment(label->labelTextView->alignment());
    };
    around.restoreLayerTaps = [this] { layerStack().attachLayerTapRecognizers(); };

    around.frameBorder = [this] { return std::shared_ptr<ui::View>(layerFrame().resizingBorderView()); };
    around.frameDeleteButton = [this] { return layerFrame().resizeDeleteButton(); };
    around.showFrame = [this] { layerFrame().showResizeBorder(); };
    around.hideFrame = [this] { layerFrame().dismissResizeBorder(); };
    around.freeLayerFromGestures = [this] { layerFrame().detachLayerGestures(); };
    around.readyLayerForGestures = [this] { layerFrame().prepareActiveLayerForGestures(); };
    around.frameButtonsToBottom = [this] { layerFrame().placeResizeButtonsAtBottom(); };
    around.frameHomeCenter = [this](gfx::Point center) { layerFrame().setOriginalImageViewCenter(center); };

    around.panels = panelSurroundings(*this);
    around.openTextTool = [this] { textToolBar().showEmojiTextTool(); };
    around.titleBeingEdited = [this] { return textToolBar().titleEditingActive(); };

    around.textTab = [this] { return panels().textToolButton(); };
    around.colorTab = [this] { return panels().backgroundTabButton(); };
    around.saveButton = [this] { return panels().saveTabButton(); };
    around.effectsButton = [this] { return effects().efxButton(); };
    around.notchStrip = [this] { return orientation().notchBackground(); };
    around.layerListShown = [this] {
        auto const& list = panels().layersViewController();
        return list && !list->view()->isHidden();
    };
    around.flipLayerList = [this] { panelToggles().toggleLayersView(); };
    around.liftButtonRow = [this](double panelHeight) { panelToggles().layoutBottomButtons(panelHeight); };
    around.fitCardBesideRow = [this] { panelToggles().fitCardBesideRow(zoom()); };
    around.closeColorWheels = [this] { chrome().closeColorPanels(); };

    around.refreshUndoButtons = [this] { undoableSetters().updateUndoRedoButtons(); };
    around.autosaveSoon = [this] { autosave().scheduleAutosave(); };
    return std::make_shared<EditorPaintTools>(sideState(), std::move(around));
}

std::shared_ptr<EditorPanelToggles> QVDrawingViewController::makePanelToggles()
{
    EditorPanelToggles::Surroundings around;
    around.screenView = [this] { return view(); };
    around.workArea = [this] { return touchView.lock(); };
    around.layerList = [this] { return panels().layersViewController(); };
    around.layerSettingsView = [this] {
        auto const& popUp = panels().settingsPopUp();
        return popUp ? popUp->view() : nullptr;
    };
    around.layerSettingsCloser = [this] { return panels().closeSettingsPopUpButton(); };
    around.designPanel = [this] { return panels().shownDesignPanelView(); };
    around.panels = panelSurroundings(*this);
    around.row = [this]() -> EditorButtonRow& { return buttonRow(); };
    around.tools = [this]() -> EditorPaintTools& { return paintTools(); };
    around.reopenWallpaperColors = [this] { chrome().openWallpaperColorPanel(); };
    around.refreshLayerPreviews = [this] { reloadLayerPreviews(); };
    return std::make_shared<EditorPanelToggles>(std::move(around));
}

} // namespace ornivel
