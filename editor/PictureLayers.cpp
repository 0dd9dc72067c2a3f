// QVDrawingViewController: pictures from the photo library and QR codes as
// card layers.
#include "editor/QVDrawingViewController.h"
#include "editor/EditorPictureImport.h"
#include "editor/EditorOrientation.h"
#include "editor/layers/UndoableSetters.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/layers/LayerFrame.h"
#include "editor/EditorPanels.h"
#include "editor/EditorZoom.h"

#include "editor/QVCropImage.h"
#include "storage/CardProjectPaths.h"
#include "storage/LayerPicturePlacement.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "templates/QRTemplates.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/kit/QRDocument.h"
#include "platform/kit/QRRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr int kQRImagePixels = 600;
constexpr double kQRImageDPI = 144;

}

gfx::Image QVDrawingViewController::cropImage(const gfx::Image& image, gfx::Rect pixels)
{
    return layerpicture::cropImage(image, pixels);
}

void QVDrawingViewController::drawQRCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer)
{
    kit::QRDocument document(text, kit::QRErrorCorrection::H);
    if (!QRTemplates::applyNamed(qrPanel().qrCode().qrTemplate, document))
        base::log("Invalid QR code template name.");
    auto image = kit::QRRenderer::render(document, kQRImagePixels, kQRImageDPI);
    if (!image) {
        base::log("Error generating QR code image.");
        return;
    }
    if (layer && layer->imageView)
        layer->imageView->setImage(image);
}

namespace {

// Picks the layer a picture goes to: the active one when it is empty and
// not a text layer, else a new one on top; then names it.
void chooseTargetLayer(QVDrawingViewController& editor, std::string_view kind)
{
    if (auto border = editor.layerFrame().resizingBorderView(); border && !border->isHidden())
        editor.layerFrame().commitActiveTransform();
    std::shared_ptr<QVDrawingLayer> noted;
    if (editor.layerStack().activeLayerIndex >= 0 && editor.layerStack().activeLayerIndex < static_cast<int64_t>(editor.layerStack().layers.size()))
        noted = editor.layerStack().layers[editor.layerStack().activeLayerIndex];
    if (editor.layerStack().layers.empty())
        editor.layerStack().insertNewLayerAtTop();
    auto active = editor.layerStack().activeLayerImageView();
    if (active && !active->image() && !(noted && noted->layerName == layerkind::Text))
        editor.layerFrame().showResizeBorder();
    else
        editor.layerStack().insertNewLayerAtTop();
    if (editor.layerStack().activeLayerIndex >= 0 && editor.layerStack().activeLayerIndex < static_cast<int64_t>(editor.layerStack().layers.size()) && editor.layerStack().layers[editor.layerStack().activeLayerIndex])
        editor.layerStack().layers[editor.layerStack().activeLayerIndex]->layerName = kind;
}

// Trims the picture to its visible pixels and sizes the active layer from the
// card's shorter side. False when there is nothing to place.
bool placePicture(QVDrawingViewController& editor, const gfx::Image& picture, bool isQRCode)
{
    auto view = editor.layerStack().activeLayerImageView();
    auto main = editor.panels().layerContainerViewMain();
    if (!view || !main)
        return false;
    double s = ui::Screen::main().scale();
    view->setFrame(editor.orientation().viewFrameRect());
    auto card = main->bounds().size;
    auto scaled = layerpicture::scaleImage(picture, { s * card.width, s * card.height });
    auto trim = QVCropImage().cropRecty(scaled);
    if (!trim)
        return false;
    auto size = layerpicture::placedSize(*trim, card, isQRCode, picture.size());
    auto cut = editor.cropImage(scaled, *trim);
    if (!size || !cut)
        return false;
    view->setFrame({ { 0, 0 }, *size });
    view->setImage(cut);
    view->setCenter(editor.orientation().viewCenterPoint());
    editor.layerFrame().updateResizeBorderFrame();
    return true;
}

}

std::shared_ptr<EditorPictureImport> QVDrawingViewController::makePictureImport()
{
    // The editor owns the part, so its steps may hold the editor plainly.
    return std::make_shared<EditorPictureImport>(EditorPictureImport::Surroundings {
        .screen = [this] { return std::static_pointer_cast<ui::ViewController>(sharedEditor()); },
        .pictureChosen =
            [this](const gfx::Image& picture) {
                chooseTargetLayer(*this, layerkind::Vector);
                if (!picture || !placePicture(*this, picture, false))
                    return;
                didUserMakeChanges = true;
                base::DispatchQueue::main().async([weak = weakEditor()] {
                    if (auto self = weak.lock())
                        self->selectAddedLayerClosure();
                });
                textToolBar().refreshTextToolControlsIfEditing();
                reloadLayerPreviews();
            },
    });
}

void QVDrawingViewController::addQRCodeLayer(const gfx::Image& image)
{
    base::log("izvrsen qrimageadd0");
    chooseTargetLayer(*this, layerkind::QR);
    base::log("izvrsen qrimageadd1");
    if (!image || !placePicture(*this, image, true))
        return;
    base::log("izvrsen qrimageadd2");
    didUserMakeChanges = true;
    reloadLayerPreviews();
    base::log("izvrsen qrimageadd");
}

void QVDrawingViewController::selectAddedLayerClosure()
{
    auto view = layerStack().activeLayerImageView();
    if (!view)
        return;
    auto center = view->center();
    layerFrame().setOriginalImageViewCenter(center);
    setTranslate(center, view, premadefilling::kParkingPoint);
    undoableSetters().setDeletedUndoLayerCenterPoint(premadefilling::kParkingPoint);
    auto scrollView = zoom().projectScrollView();
    if (!scrollView || scrollView->zoomScale() <= zoom().originalZoomScale()) {
        view->setCenter(center);
        return;
    }
    if (auto border = layerFrame().resizingBorderView()) {
        border->setFrame(view->frame());
        border->setHidden(false);
        view->setHidden(false);
        layerFrame().layoutResizeHandles();
    }
}
