// Stand-ins for the card editor's own methods that layers and text call but
// the editor screen defines. Weak: the screen's definitions replace them as
// soon as they are in the library, so these only fill the gaps.
#include "editor/QVDrawingViewController.h"

#include "editor/layers/LayerParking.h"
#include "editor/text/FPPickerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "storage/CardProjectPaths.h"
#include "storage/QVDrawingLayer.h"

#include <filesystem>
#include <fstream>

#define STAND_IN __attribute__((weak))

// Registers the running transform as one undo step whose undo returns the
// layer to where the transform started.
STAND_IN void QVDrawingViewController::commitActiveTransform()
{
    auto active = activeLayerImageView();
    if (!active)
        return;
    if (currentlyEditingLabel) {
        if (!resizeTransformPoint)
            return;
        setTransform(active->transform(), currentlyEditingLabel, *resizeTransformPoint);
        auto text = currentlyEditingLabel->labelTextView;
        setTransform3(active->transform(), currentlyEditingLabel, active, active->transform(), active->bounds(), active->center(),
            text->text(), text->foregroundColor());
        syncTextToolControls();
        return;
    }
    if (active->image().isNull())
        return;
    setTransform2(active->transform(), active, resizeTransformPoint.value_or(gfx::AffineTransform::identity()), active->image(),
        active->bounds(), resizeCancelPoint);
}

// The frame's close button at its top right corner, the delete button at its top left.
STAND_IN void QVDrawingViewController::layoutResizeHandles()
{
    auto border = resizingBorderView.lock();
    auto main = layerContainerViewMain.lock();
    if (!border || !main)
        return;
    auto frame = border->superview() ? border->superview()->convertRect(border->frame(), main.get()) : border->frame();
    if (auto button = closeLayerButton.lock())
        button->setCenter({ frame.maxX(), frame.minY() });
    if (auto button = deleteLayerButton.lock())
        button->setCenter({ frame.minX(), frame.minY() });
}
STAND_IN void QVDrawingViewController::updateTextToolControls(bool) { }
STAND_IN void QVDrawingViewController::activatepen4button() { }
STAND_IN void QVDrawingViewController::activatepen6button() { }
STAND_IN void QVDrawingViewController::findAndDeleteOldLayers() { isUserTriggeringUndo = false; }
STAND_IN void QVDrawingViewController::scheduleAutosave() { }
STAND_IN void QVDrawingViewController::showHintBanner(const std::string&) { }
STAND_IN void QVDrawingViewController::showQRTemplateOptions() { }
STAND_IN void QVDrawingViewController::toggleMainColorPicker() { }
STAND_IN void QVDrawingViewController::presentImageFilter(bool) { }

STAND_IN void QVDrawingViewController::hideResizeBorder()
{
    if (auto border = resizingBorderView.lock())
        border->setHidden(true);
}

STAND_IN gfx::Color QVDrawingViewController::colorFromHex(const std::string& hex, double alpha)
{
    return colorFromHexString(hex, alpha);
}

STAND_IN gfx::Image QVDrawingViewController::tintedImage(const gfx::Image& image, gfx::Color)
{
    return image;
}

// One JPEG per shown layer, named by its identifier, as the layer list reads them.
STAND_IN void QVDrawingViewController::savePreviewLayers()
{
    auto folder = cardpaths::drawingsFolderPath() / "layerPreview";
    std::filesystem::create_directories(folder);
    for (auto& record : layers) {
        if (!record || !record->imageView || isParkedLayer(record.get()))
            continue;
        std::shared_ptr<ui::View> shown = record->imageView;
        for (auto& label : labelsOf(*record))
            shown = label;
        auto picture = shown->snapshotImage(1, true);
        if (picture.isNull())
            continue;
        auto jpeg = picture.jpegData(0.8);
        std::ofstream(folder / (record->layerID + ".jpg"), std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
}
