// QVDrawingViewController: pictures from the photo library and QR codes as
// card layers.
#include "editor/QVDrawingViewController.h"

#include "storage/CardProjectPaths.h"
#include "storage/LayerPicturePlacement.h"
#include "storage/QVDrawingLayer.h"

#include "templates/QRTemplates.h"

#include "platform/base/Log.h"
#include "platform/kit/QRDocument.h"
#include "platform/kit/QRRenderer.h"
#include "platform/ui/ImageView.h"

namespace {

// Connects the editor's controller to the layer picture functions and draws QR codes into layers.
// The scale and crop methods only forward to layerpicture, which holds the rules. A QR code goes
// from text to document, takes on the template named by qrTemplate, is rendered at the size and
// resolution fixed here, and ends in the layer's image view.
constexpr int kQRImagePixels = 600;
constexpr double kQRImageDPI = 144;

}

gfx::Image QVDrawingViewController::scaleImage(const gfx::Image& image, gfx::Size size)
{
    return layerpicture::scaleImage(image, size);
}

gfx::Image QVDrawingViewController::cropImage(const gfx::Image& image, gfx::Rect pixels)
{
    return layerpicture::cropImage(image, pixels);
}

void QVDrawingViewController::drawQRCodeImage(const std::string& text, const std::shared_ptr<QVDrawingLayer>& layer)
{
    // Level H is the highest QR error correction, at the price of a denser code for the same text.
    kit::QRDocument document(text, kit::QRErrorCorrection::H);
    // An unknown template name is only logged; the code is still rendered from the document.
    if (!QRTemplates::applyNamed(qrTemplate, document))
        base::log("Invalid QR code template name.");
    auto image = kit::QRRenderer::render(document, kQRImagePixels, kQRImageDPI);
    // Returning here leaves the picture the layer already shows in place.
    if (!image) {
        base::log("Error generating QR code image.");
        return;
    }
    if (layer && layer->imageView)
        layer->imageView->setImage(image);
}

void QVDrawingViewController::imagePickerControllerDidFinishPicking(sys::ImagePickerController& picker, const sys::ImagePickerInfo& info)
{
    (void)info;
    // Placing the picked picture needs the editor's layer operations; until
    // they are wired the picker is only dismissed.
    picker.dismiss(true);
}

void QVDrawingViewController::addQRCodeLayer(const gfx::Image& image)
{
    (void)image;
}

void QVDrawingViewController::selectAddedLayerClosure()
{
}
