// Makes the card editor's panels part: what the panels read of the screen
// and ask of it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorAutosave.h"
#include "editor/EditorButtonRow.h"
#include "editor/EditorCardSide.h"
#include "editor/EditorEffects.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/PictureLayers.h"
#include "editor/ImageTint.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/paint/EditorPaintTools.h"
#include "editor/paint/EditorPanelToggles.h"

#include "painting/model/PXDocument.h"
#include "painting/model/PXPaintingManager.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/DispatchQueue.h"

namespace ornivel {

std::shared_ptr<EditorPanels> QVDrawingViewController::makePanels()
{
    // The editor owns the panels, so `this` outlives every call.
    EditorPanels::Surroundings around;
    around.screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); };
    around.cardTouchArea = [this] { return touchView.lock(); };
    around.openTabName = [this] { return activeTabName; };
    around.nameOpenTab = [this](std::string name) { activeTabName = std::move(name); };
    around.toolsSettings = [this] { return toolSettings; };
    around.accentTitleColor = [this] { return colorFromHex(globalHEXColorSecondary, 0.9); };
    around.colorOfHex = [this](const std::string& hex, double alpha) { return colorFromHex(hex, alpha); };
    around.tint = [](const gfx::Image& picture, gfx::Color color) { return editor::tintedImage(picture, color); };
    around.refreshLayerPreviews = [this] { reloadLayerPreviews(); };
    around.scheduleCopy = [this] { autosave().scheduleAutosave(); };
    around.selectLandedLayer = [this] { pictureLayers().selectAddedLayerClosure(); };
    around.addBlankLayer = [this] { layerStack().addLayerRecord(); };
    around.layerTapsBack = [this] { layerStack().attachLayerTapRecognizers(); };
    around.cardQR = [this]() -> CardQRCode& { return qrPanel().qrCode(); };
    around.shutLayerSettings = [this] { closeSettingsPopUp(); };
    around.askForPainting = [this] {
        // The painting comes on a later turn, when the opener has surely set the delegate.
        base::DispatchQueue::main().async([weak = weakEditor()] {
            auto self = weak.lock();
            if (!self)
                return;
            auto project = self->projectPixelSize();
            gfx::Size size { project.width / 3, project.height / 3 };
            if (size.width <= 0 || size.height <= 0)
                return;
            // The manager's call-back keeps the editor until it has made the canvas.
            px::PXPaintingManager::sharedInstance().createNewPaintingWithSize(size,
                [self, size](const std::shared_ptr<px::PXDocument>& document) { self->setUpCanvas(document, size); });
        });
    };
    around.saveAndEnd = [this](std::function<void(bool saved)> whenDone) { cardSide().finishSide(std::move(whenDone)); };
    around.leaveEditor = [this] { dismissEditView(); };
    around.keepCard = [this] { cardSide().keepCard(); };

    around.tools = [this]() -> EditorPaintTools& { return paintTools(); };
    around.frame = [this]() -> LayerFrame& { return layerFrame(); };
    around.row = [this]() -> EditorButtonRow& { return buttonRow(); };
    around.textBar = [this]() -> EditorTextToolBar& { return textToolBar(); };
    around.stack = [this]() -> CardLayerStack& { return layerStack(); };
    around.turns = [this]() -> EditorOrientation& { return orientation(); };
    around.zoomer = [this]() -> EditorZoom& { return zoom(); };
    around.effectsMenu = [this]() -> EditorEffects& { return effects(); };
    around.qrCorner = [this]() -> EditorQRPanel& { return qrPanel(); };
    return std::make_shared<EditorPanels>(sideState(), std::move(around));
}

} // namespace ornivel
