// The card editor's side of the painting canvas: finished strokes merge into
// the active card layer, erased pictures replace it, each as one undo step.
#include "editor/QVCropImage.h"
#include "editor/QVDrawingViewController.h"
#include "editor/layers/LayerFrame.h"

#include "painting/model/PXPainting.h"
#include "painting/render/PXCanvas.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "storage/QVDrawingLayer.h"

namespace {

constexpr double kTextDetourDelay = 0.1;
constexpr double kAutosaveCheckDelay = 2.0;

// The picture of a layer view drawn where the card shows it (rotation and
// scale included) into a context whose space is the layer container's.
void drawLayerAsShown(gfx::Context& context, const ui::ImageView& view)
{
    auto frame = view.frame();
    gfx::Point c { frame.origin.x + frame.width() / 2, frame.origin.y + frame.height() / 2 };
    auto bounds = view.bounds();
    context.save();
    context.translate(c.x, c.y);
    context.concat(view.transform());
    context.translate(-c.x, -c.y);
    context.drawImage(view.image(), { c.x - bounds.width() / 2, c.y - bounds.height() / 2, bounds.width(), bounds.height() });
    context.restore();
}

// What a hand-off applies: the picture cut to its opaque pixels and the
// frame (in container points) that shows it where it was painted. A picture
// without an opaque pixel stays whole, at the canvas bounds.
struct CroppedPicture {
    gfx::Image image;
    gfx::Rect frame;
};

CroppedPicture cropToOpaque(QVDrawingViewController& editor, const gfx::Image& picture, gfx::Rect wholeFrame)
{
    auto pixels = QVCropImage().cropRecty(picture);
    if (!pixels)
        return { picture, wholeFrame };
    double s = picture.scale();
    gfx::Rect frame { wholeFrame.origin.x + pixels->origin.x / s, wholeFrame.origin.y + pixels->origin.y / s,
        pixels->width() / s, pixels->height() / s };
    auto cut = editor.cropImage(picture, *pixels);
    if (cut.isNull())
        return { picture, wholeFrame };
    return { cut.withScale(s), frame };
}

}

bool QVDrawingViewController::isActiveLayerTextLayer()
{
    auto record = activeRecord();
    return record && record->layerName == "Text";
}

bool QVDrawingViewController::isCanvasReturningImage()
{
    bool returning = canvas && canvas->isImageReturning();
    base::log(returning ? "WAIT!!!!!" : "DO NOTHING!!!!");
    return returning;
}

void QVDrawingViewController::updatePaintingBrush()
{
    if (canvas && canvas->painting())
        canvas->painting()->reloadBrush();
}

gfx::Image QVDrawingViewController::mergeStrokeImage(const ui::ImageView& stroke)
{
    auto frame = stroke.frame();
    gfx::ImageContext merged(frame.size, false, ui::Screen::main().scale());
    if (auto layer = activeLayerImageView(); layer && !layer->image().isNull())
        drawLayerAsShown(merged.context(), *layer);
    merged.context().drawImage(stroke.image(), frame);
    return merged.image();
}

void QVDrawingViewController::prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame)
{
    base::log("End Canvas Drawing");
    didUserMakeChanges = true;
    if (layers.empty() || !activeRecord())
        insertNewLayerAtTop();
    auto record = activeRecord();
    if (record->layerName == "Text") {
        // Text is never painted on: the stroke goes into a new top layer.
        layerFrame().dismissResizeBorder();
        insertNewLayerAtTop();
        reloadLayerPreviews();
        selectLayer(0);
        tempTextLayerDelay = true;
        afterDelay(kTextDetourDelay, [png, frame](QVDrawingViewController& self) {
            self.prepNewCanvas(png, frame);
            self.tempTextLayerDelay = false;
        });
        return;
    }
    // A stroke that brings nothing must not apply the one prepared before it.
    prepActiveImage = {};
    if (png.empty())
        return;
    auto stroke = ui::ImageView::create(frame);
    stroke->setImage(gfx::Image::decode(png, 1));
    record->layerName = "Extra";
    auto layer = activeLayerImageView();
    if (!layer)
        return;
    layerFrame().setOriginalImageViewCenter(layer->center());
    if (stroke->image().isNull())
        return;

    gfx::Image picture;
    if (!layer->image().isNull()) {
        picture = mergeStrokeImage(*stroke);
    } else {
        base::log("just draw");
        gfx::ImageContext first(frame.size, false, 1);
        first.context().drawImage(stroke->image(), { 0, 0, frame.width(), frame.height() });
        picture = first.image();
    }
    auto cropped = cropToOpaque(*this, picture, frame);
    prepActiveFrame = cropped.frame;
    prepActiveImage = cropped.image;
    triggerAutosave = true;
}

void QVDrawingViewController::didEndDrawingNewCanvas()
{
    if (tempTextLayerDelay) {
        // The stroke is still on its way to the new layer that replaced a text layer.
        afterDelay(kTextDetourDelay, [](QVDrawingViewController& self) { self.didEndDrawingNewCanvas(); });
        return;
    }
    auto layer = activeLayerImageView();
    if (!layer)
        return;
    if (!prepActiveImage.isNull()) {
        setLayerPicture(layer, prepActiveImage, prepActiveFrame);
        layerFrame().setOriginalImageViewCenter(layer->center());
        prepActiveImage = {};
    }
    reloadLayerPreviews();
    layer->setHidden(false);
    scheduleStrokeAutosaveCheck();
}

void QVDrawingViewController::didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame)
{
    base::log("End Canvas Drawing");
    didUserMakeChanges = true;
    if (isActiveLayerTextLayer()) {
        layerFrame().dismissResizeBorder();
        insertNewLayerAtTop();
        reloadLayerPreviews();
        selectLayer(0);
        afterDelay(kTextDetourDelay, [png, frame](QVDrawingViewController& self) { self.didEndDrawingEraseCanvas(png, frame); });
        return;
    }
    auto erased = png.empty() ? gfx::Image {} : gfx::Image::decode(png, 1);
    if (erased.isNull() || erased.size().width <= 0 || erased.size().height <= 0)
        return;
    auto layer = activeLayerImageView();
    if (!layer || layer->image().isNull())
        return;
    // The canvas erased the picture as the card showed it, so the rotation
    // and scale are now in its pixels and the layer takes the identity.
    auto cropped = cropToOpaque(*this, erased, frame);
    setLayerPicture(layer, cropped.image, cropped.frame);
    layer->setHidden(false);
    layerFrame().setOriginalImageViewCenter(layer->center());
    reloadLayerPreviews();
    triggerAutosave = true;
    scheduleStrokeAutosaveCheck();
}

std::shared_ptr<ui::ImageView> QVDrawingViewController::fetchImageForErase()
{
    auto layer = activeLayerImageView();
    auto container = layerContainerView.lock();
    if (!layer || layer->image().isNull() || !container)
        return nullptr;
    gfx::ImageContext shown(container->bounds().size, false, ui::Screen::main().scale());
    drawLayerAsShown(shown.context(), *layer);
    auto copy = ui::ImageView::create(container->frame());
    copy->setImage(shown.image());
    return copy;
}

void QVDrawingViewController::hiddeImageForErase()
{
    if (auto layer = activeLayerImageView())
        layer->setHidden(true);
}

void QVDrawingViewController::setLayerPicture(const std::shared_ptr<ui::ImageView>& view, const gfx::Image& image, gfx::Rect frame)
{
    if (!view)
        return;
    auto& manager = *undoManager();
    auto oldImage = view->image();
    auto oldTransform = view->transform();
    auto oldBounds = view->bounds();
    auto oldCenter = view->center();
    manager.beginUndoGrouping();
    manager.registerUndo(sharedEditor(), [=](QVDrawingViewController& editor) {
        auto now = view->frame();
        auto nowImage = view->image();
        auto& undo = *editor.undoManager();
        // The inverse of the inverse: redo puts the picture back.
        undo.registerUndo(editor.sharedEditor(), [view, nowImage, now](QVDrawingViewController& again) {
            again.setLayerPicture(view, nowImage, now);
        });
        view->setTransform(oldTransform);
        view->setBounds(oldBounds);
        view->setCenter(oldCenter);
        view->setImage(oldImage);
        editor.reloadLayerPreviews();
        editor.updateUndoRedoButtons();
    });
    view->setTransform(gfx::AffineTransform::identity());
    view->setFrame(frame);
    view->setImage(image);
    manager.endUndoGrouping();
    updateUndoRedoButtons();
}

void QVDrawingViewController::scheduleStrokeAutosaveCheck()
{
    afterDelay(kAutosaveCheckDelay, [](QVDrawingViewController& self) {
        if (self.triggerAutosave && !(self.canvas && self.canvas->currentlyPainting()))
            self.scheduleAutosave();
        self.triggerAutosave = false;
    });
}
