// PictureLayers: pictures from the photo library and QR codes as card layers.
#include "editor/PictureLayers.h"
#include "editor/EditorOrientation.h"
#include "editor/EditorPanels.h"
#include "editor/EditorQRPanel.h"
#include "editor/EditorTextToolBar.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/UndoableSetters.h"
#include "editor/CardSideState.h"

#include "editor/EditorZoom.h"
#include "editor/QVCropImage.h"
#include "storage/CardProjectPaths.h"
#include "storage/LayerPicturePlacement.h"
#include "storage/PremadeLayout.h"
#include "storage/QVDrawingLayer.h"
#include "templates/QRExportSize.h"
#include "templates/QRTemplates.h"

#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/kit/QRDocument.h"
#include "platform/kit/QRRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace ornivel {
namespace {

// Puts pictures and QR codes on the card as layers. A picture first gets a target layer, then is
// scaled, trimmed to its visible pixels, sized and centred, and at the end its arrival is
// registered so that undo can park it off the card. A QR code given as text takes another path: it
// is rendered in the style chosen in the QR panel and set through the undoable setters into a
// layer that exists already. The steps share the stack's active layer, so the target must be
// chosen before anything is placed, grown or selected.
constexpr int kQRImagePixels = 600;
constexpr double kQRImageDPI = 144;

}

gfx::Image PictureLayers::styledCodeImage(const std::string& text) const
{
    kit::QRDocument document(text, kit::QRErrorCorrection::H);
    // A template name that is not known is only logged, and the code is still rendered from the
    // document.
    if (!QRTemplates::applyNamed(m_parts.qrPanel->qrCode().qrTemplate, document))
        base::log("Invalid QR code template name.");
    auto image = kit::QRRenderer::render(document, kQRImagePixels, kQRImageDPI);
    if (!image)
        base::log("Error generating QR code image.");
    return image;
}

void PictureLayers::drawQRCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer)
{
    auto image = styledCodeImage(text);
    // A failed rendering leaves the layer with the picture it had.
    if (image && layer && layer->imageView)
        m_parts.setters->setImage(image, layer->imageView);
}

void PictureLayers::qrCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer)
{
    auto view = layer ? layer->imageView : nullptr;
    auto size = view ? view->bounds().size : gfx::Size {};
    // Only an empty view whose sides differ by a point or more goes on to be resized. One that has
    // a picture, or is square already, keeps its frame and just gets the new code.
    if (!view || !view->image().isNull() || std::abs(size.width - size.height) < 1) {
        drawQRCodeImage(text, layer);
        return;
    }
    auto image = styledCodeImage(text);
    if (!image)
        return;
    auto card = m_parts.panels->layerContainerViewMain();
    auto room = card ? card->bounds().size : size;
    // On a card of 360 by 210 points the code becomes 70 points square.
    double side = std::min(room.width, room.height) / 3;
    m_parts.setters->setImage(image, view, { side, side }, view->center());
}

// Picks the layer a picture goes to: the active one when it is empty and
// not a text layer, else a new one on top; then names it.
void PictureLayers::chooseTargetLayer(std::string_view kind)
{
    // Changes still pending on the framed layer are committed while it is the active one, before a
    // new layer can take its place.
    if (auto border = std::shared_ptr<ui::View>(m_parts.frame->resizingBorderView()); border && !border->isHidden())
        m_parts.frame->commitActiveLayerTransform();
    auto noted = m_parts.stack->activeRecord();
    // With an empty stack the layer made here is the empty one that the test below then finds, so
    // a second is not added.
    if (m_parts.stack->layers.empty())
        m_parts.stack->insertNewLayerAtTop();
    auto active = m_parts.stack->activeLayerImageView();
    if (active && !active->image() && !(noted && noted->layerName == layerkind::Text))
        m_parts.frame->showResizeBorder();
    else
        m_parts.stack->insertNewLayerAtTop();
    if (auto record = m_parts.stack->activeRecord())
        record->layerName = kind;
}

// Trims the picture to its visible pixels and sizes the active layer from the
// card's shorter side. False when there is nothing to place.
bool PictureLayers::placePicture(const gfx::Image& picture, bool isQRCode)
{
    auto view = m_parts.stack->activeLayerImageView();
    auto main = m_parts.panels->layerContainerViewMain();
    if (!view || !main)
        return false;
    double s = ui::Screen::main().scale();
    view->setFrame(m_parts.orientation->viewFrameRect());
    auto card = main->bounds().size;
    // The picture is scaled against the card's size in screen pixels: at a scale of 3, a card of
    // 350 by 200 points gives 1050 by 600. The trim is measured on this scaled picture, so it has
    // to be cut from the same one.
    auto scaled = layerpicture::scaleImage(picture, { s * card.width, s * card.height });
    auto trim = QVCropImage().cropRecty(scaled);
    // A picture without a single visible pixel has no trim rectangle and ends here.
    if (!trim)
        return false;
    auto size = layerpicture::placedSize(*trim, card, isQRCode, picture.size());
    auto cut = layerpicture::cropImage(scaled, *trim);
    if (!size || !cut)
        return false;
    // This frame only carries the size. The centre has to be set afterwards, because setting a
    // frame moves it.
    view->setFrame({ { 0, 0 }, *size });
    view->setImage(cut);
    view->setCenter(m_parts.orientation->viewCenterPoint());
    m_parts.frame->updateResizeBorderFrame();
    return true;
}

void PictureLayers::placeChosenPicture(const gfx::Image& picture)
{
    chooseTargetLayer(layerkind::Vector);
    if (!picture || !placePicture(picture, false))
        return;
    m_side.didUserMakeChanges = true;
    // Selection waits for a later turn of the main queue, after this method has finished, and is
    // dropped if the part is gone by then.
    base::DispatchQueue::main().async([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->selectAddedLayerClosure();
    });
    m_parts.textBar->refreshTextToolControlsIfEditing();
    m_parts.list->reloadLayerPreviews();
}

// The active layer's code, just placed, grown about its centre when its
// modules would get too few pixels on the card's export picture.
void PictureLayers::growToLegibleSize(int modulesAcross)
{
    auto view = m_parts.stack->activeLayerImageView();
    auto main = m_parts.panels->layerContainerViewMain();
    // A module count of 0 means it is unknown, and the placed size is kept.
    if (!view || !main || modulesAcross <= 0)
        return;
    auto frame = view->frame();
    auto legible = qrexport::legibleFrame(frame, modulesAcross, main->bounds().size);
    if (legible == frame)
        return;
    view->setFrame(legible);
    m_parts.frame->updateResizeBorderFrame();
}

void PictureLayers::addQRCodeLayer(const gfx::Image& image, int modulesAcross)
{
    base::log("izvrsen qrimageadd0");
    chooseTargetLayer(layerkind::QR);
    base::log("izvrsen qrimageadd1");
    if (!image || !placePicture(image, true))
        return;
    // Grown before the step below is registered, so the code already has its final size by then.
    growToLegibleSize(modulesAcross);
    base::log("izvrsen qrimageadd2");
    m_side.didUserMakeChanges = true;
    // The add is a step: undoing it parks the code off the card.
    if (auto view = m_parts.stack->activeLayerImageView()) {
        m_parts.setters->setTranslate(view->center(), view, premadefilling::kParkingPoint);
        m_parts.setters->setDeletedUndoLayerCenterPoint(premadefilling::kParkingPoint);
    }
    m_parts.list->reloadLayerPreviews();
    base::log("izvrsen qrimageadd");
}

void PictureLayers::selectAddedLayerClosure()
{
    auto view = m_parts.stack->activeLayerImageView();
    if (!view)
        return;
    // Read once and used for the frame's original centre, the undo step and the final position, so
    // that the three agree.
    auto center = view->center();
    m_parts.frame->setOriginalImageViewCenter(center);
    m_parts.setters->setTranslate(center, view, premadefilling::kParkingPoint);
    m_parts.setters->setDeletedUndoLayerCenterPoint(premadefilling::kParkingPoint);
    auto& zoom = *m_parts.zoom;
    auto scrollView = zoom.projectScrollView();
    // At the original zoom or below, putting the view at its centre is all that is left to do.
    // Only when zoomed in further is the border fitted to the view and its handles laid out here.
    if (!scrollView || scrollView->zoomScale() <= zoom.originalZoomScale()) {
        view->setCenter(center);
        return;
    }
    if (auto border = std::shared_ptr<ui::View>(m_parts.frame->resizingBorderView())) {
        border->setFrame(view->frame());
        border->setHidden(false);
        view->setHidden(false);
        m_parts.frame->layoutResizeHandles();
    }
}

} // namespace ornivel
