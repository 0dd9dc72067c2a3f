// Makes the card side's storage, the picture layers, the pickers and the
// autosave for the editor: what each reads of the screen and asks of it.
#include "editor/QVDrawingViewController.h"

#include "editor/EditorCardSide.h"
#include "editor/CardSideWork.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPictures.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/EditorZoom.h"
#include "editor/PictureLayers.h"
#include "editor/layers/CardLayerStack.h"
#include "editor/layers/LayerFrame.h"
#include "editor/layers/UndoableSetters.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"

// The editor owns these parts, so `this` outlives every call of theirs.
namespace ornivel {

std::shared_ptr<EditorCardSide> QVDrawingViewController::makeCardSide()
{
    CardSideSurroundings around;
    around.opener = [this] { return delegate.lock(); };
    around.premadeContent = [this]() -> const PremadeCardContent& { return premade; };
    around.cardCode = [this]() -> CardQRCode& { return qrPanel().qrCode(); };

    around.card = [this] { return panels().layerContainerViewMain(); };
    around.cardLayers = [this] { return panels().layerContainerView(); };
    around.cardZoom = [this]() -> EditorZoom& { return zoom(); };
    around.openTabName = [this] { return activeTabName; };
    around.toolSettings = [this] { return toolSettings; };
    around.stopEditingLabel = [this] {
        if (auto label = layerStack().currentlyEditingLabel) {
            if (label->labelTextView)
                label->labelTextView->resignFirstResponder();
            label->setUserInteractionEnabled(false);
            layerStack().currentlyEditingLabel.reset();
        }
    };
    around.refreshLayerPreviews = [this] { reloadLayerPreviews(); };
    around.autosaveCopy = [this]() -> EditorAutosave& { return autosave(); };
    around.loadedScreenView = [this] { return viewIfLoaded(); };
    // Null once the editor is going: its work then applies nothing.
    around.holdScreen = [this] { return std::shared_ptr<void>(weak_from_this().lock()); };
    around.closeEditScreen = [this] { dismissEditView(); };
    around.leaveEditor = [this] {
        dismissEditView();
        if (presentedViewController())
            dismiss(true);
    };

    auto work = std::make_shared<CardSideWork>(CardSideWork::Surroundings {
        .loadedScreenView = around.loadedScreenView,
        .holdScreen = around.holdScreen,
    });
    return std::make_shared<EditorCardSide>(std::move(around),
        [this](const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer) { pictureLayers().drawQRCodeImage(text, layer); },
        std::move(work));
}

std::shared_ptr<PictureLayers> QVDrawingViewController::makePictureLayers()
{
    PictureLayers::Surroundings around;
    around.codeStyle = [this] { return qrPanel().qrCode().qrTemplate; };
    around.card = [this] { return panels().layerContainerViewMain(); };
    around.newLayerFrame = [this] { return orientation().viewFrameRect(); };
    around.newLayerCentre = [this] { return orientation().viewCenterPoint(); };
    around.cardZoom = [this]() -> EditorZoom& { return zoom(); };

    around.sideIsEmpty = [this] { return layerStack().layers.empty(); };
    around.activeLayerRecord = [this] { return layerStack().activeRecord(); };
    around.activeLayerView = [this] { return layerStack().activeLayerImageView(); };
    around.addLayerOnTop = [this] { layerStack().insertNewLayerAtTop(); };
    around.refreshLayerPreviews = [this] { reloadLayerPreviews(); };
    around.refreshTextControls = [this] { textToolBar().refreshTextToolControlsIfEditing(); };

    around.frameBorder = [this] { return std::shared_ptr<ui::View>(layerFrame().resizingBorderView()); };
    around.commitFrameTransform = [this] { layerFrame().commitActiveLayerTransform(); };
    around.showFrame = [this] { layerFrame().showResizeBorder(); };
    around.refitFrame = [this] { layerFrame().updateResizeBorderFrame(); };
    around.layOutFrameHandles = [this] { layerFrame().layoutResizeHandles(); };
    around.frameHomeCenter = [this](gfx::Point center) { layerFrame().setOriginalImageViewCenter(center); };

    around.moveUndoably = [this](gfx::Point to, const std::shared_ptr<ui::View>& view, gfx::Point undoTo) {
        undoableSetters().setTranslate(to, view, undoTo);
    };
    around.parkUndoneLayerAt = [this](gfx::Point point) { undoableSetters().setDeletedUndoLayerCenterPoint(point); };
    around.setPictureUndoably = [this](const gfx::Image& picture, const std::shared_ptr<ui::ImageView>& view) {
        undoableSetters().setImage(picture, view);
    };
    return std::make_shared<PictureLayers>(sideState(), std::move(around));
}

std::shared_ptr<EditorPictureImport> QVDrawingViewController::makePictureImport()
{
    return std::make_shared<EditorPictureImport>(EditorPictureImport::Surroundings {
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .pictureChosen = [this](const gfx::Image& picture) { pictureLayers().placeChosenPicture(picture); },
    });
}

std::shared_ptr<EditorAutosave> QVDrawingViewController::makeAutosave()
{
    return std::make_shared<EditorAutosave>(sideState(), EditorAutosave::Surroundings {
        .sideSnapshot = [this] { return cardSide().sideSnapshot(true); },
        .sideStillOpening = [this] { return cardSide().sideWork().isOpening(); },
    });
}

} // namespace ornivel
