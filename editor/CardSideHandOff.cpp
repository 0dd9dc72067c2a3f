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
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/UndoableSetters.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"

// The editor owns these parts, so `this` outlives every call of theirs.
namespace ornivel {

// Builds the parts that store the side, place pictures, import them and autosave, and connects
// them to the editor. Most connections are callbacks that look up the screen's state when they
// run, not when they are built, so a part sees the tab, label or panel current at that moment. The
// callbacks hold a plain pointer to the editor and so do not keep it alive.
std::shared_ptr<EditorCardSide> QVDrawingViewController::makeCardSide()
{
    CardSideSurroundings around;
    around.opener = [this] { return delegate.lock(); };
    // The return type is spelled out because a lambda would otherwise deduce a plain value and
    // hand back a copy instead of the editor's own object. The same holds for the other callbacks
    // that return references.
    around.premadeContent = [this]() -> const PremadeCardContent& { return premade; };
    around.cardCode = [this]() -> CardQRCode& { return qrPanel().qrCode(); };

    around.card = [this] { return panels().layerContainerViewMain(); };
    around.cardLayers = [this] { return panels().layerContainerView(); };
    around.cardZoom = [this]() -> EditorZoom& { return zoom(); };
    around.openTabName = [this] { return activeTabName; };
    around.toolSettings = [this] { return toolSettings; };
    around.stopEditingLabel = [this] {
        // The local pointer keeps the label alive through all the steps, even after the stack's
        // pointer is reset. With no label being edited, nothing happens.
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
    // The edit view goes first; the second dismissal runs only if a controller is still presented
    // after that.
    around.leaveEditor = [this] {
        dismissEditView();
        if (presentedViewController())
            dismiss(true);
    };

    // Copies two of the callbacks, so it has to come before `around` is moved into the card side;
    // after the move they could be empty.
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
    // Designated initialisers must follow the order in which Parts declares its fields, or this
    // does not compile.
    return std::make_shared<PictureLayers>(sideState(), PictureLayers::Parts {
        .qrPanel = m_qrPanel,
        .panels = m_panels,
        .orientation = m_orientation,
        .zoom = m_zoom,
        .stack = m_layerStack,
        .list = m_layerList,
        .textBar = m_textToolBar,
        .frame = m_layerFrame,
        .setters = m_undoableSetters,
    });
}

std::shared_ptr<EditorPictureImport> QVDrawingViewController::makePictureImport()
{
    // The editor is fetched anew on each call and passed as a plain view controller, so the
    // import, which the editor owns, keeps no owning pointer back through this callback.
    return std::make_shared<EditorPictureImport>(EditorPictureImport::Surroundings {
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .pictureChosen = [this](const gfx::Image& picture) { pictureLayers().placeChosenPicture(picture); },
    });
}

std::shared_ptr<EditorAutosave> QVDrawingViewController::makeAutosave()
{
    // Both answers are taken at the time of the call: the snapshot shows the side as it is then,
    // and the opening state comes from the side's current work.
    return std::make_shared<EditorAutosave>(sideState(), EditorAutosave::Surroundings {
        .sideSnapshot = [this] { return cardSide().saving().sideSnapshot(true); },
        .sideStillOpening = [this] { return cardSide().sideWork().isOpening(); },
    });
}

} // namespace ornivel
