// CanvasHandOff: the painting tools' side of the painting canvas: finished
// strokes merge into the active card layer, erased pictures replace it, each
// as one undo step.
#include "editor/StrokeHandOff.h"
#include "editor/EditorPaintTools.h"
#include "editor/EditorAutosave.h"
#include "editor/EditorPanels.h"
#include "editor/ScreenSurroundings.h"
#include "editor/CardLayerStack.h"
#include "editor/LayerFrame.h"
#include "editor/LayerListPanel.h"
#include "editor/UndoableSetters.h"
#include "platform/ui/ViewController.h"
#include "editor/CardSideState.h"

#include "editor/QVCropImage.h"
#include "platform/base/UndoManager.h"
#include "storage/LayerPicturePlacement.h"

#include "painting/render/PXCanvas.h"
#include "platform/base/Log.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "storage/QVDrawingLayer.h"

namespace ornivel {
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

CroppedPicture cropToOpaque(const gfx::Image& picture, gfx::Rect wholeFrame)
{
    auto pixels = QVCropImage().cropRecty(picture);
    if (!pixels)
        return { picture, wholeFrame };
    double s = picture.scale();
    gfx::Rect frame { wholeFrame.origin.x + pixels->origin.x / s, wholeFrame.origin.y + pixels->origin.y / s,
        pixels->width() / s, pixels->height() / s };
    auto cut = layerpicture::cropImage(picture, *pixels);
    if (cut.isNull())
        return { picture, wholeFrame };
    return { cut.withScale(s), frame };
}

}

bool CanvasHandOff::activeLayerIsText() const
{
    auto record = m_parts.stack->activeRecord();
    return record && record->layerName == "Text";
}

bool CanvasHandOff::activeLayerIsHiddenByEye() const
{
    auto record = m_parts.stack->activeRecord();
    return record && !record->visible;
}

bool CanvasHandOff::isCanvasReturningImage()
{
    auto const& canvas = m_tools.canvas();
    bool returning = canvas && canvas->isImageReturning();
    base::log(returning ? "WAIT!!!!!" : "DO NOTHING!!!!");
    return returning;
}

gfx::Image CanvasHandOff::mergeStrokeImage(const ui::ImageView& stroke)
{
    auto frame = stroke.frame();
    gfx::ImageContext merged(frame.size, false, ui::Screen::main().scale());
    if (auto layer = m_parts.stack->activeLayerImageView(); layer && !layer->image().isNull())
        drawLayerAsShown(merged.context(), *layer);
    merged.context().drawImage(stroke.image(), frame);
    return merged.takeImage();
}

void CanvasHandOff::prepNewCanvas(const std::vector<uint8_t>& png, gfx::Rect frame)
{
    base::log("End Canvas Drawing");
    m_side.didUserMakeChanges = true;
    if (!m_parts.stack->activeRecord())
        m_parts.stack->insertNewLayerAtTop();
    auto record = m_parts.stack->activeRecord();
    if (record->layerName == "Text") {
        // Text is never painted on: the stroke goes into a new top layer.
        m_parts.frame->dismissResizeBorder();
        m_parts.stack->insertNewLayerAtTop();
        m_parts.list->reloadLayerPreviews();
        m_parts.stack->selectLayer(0);
        m_tempTextLayerDelay = true;
        afterDelay(*this, kTextDetourDelay, [png, frame](CanvasHandOff& self) {
            self.prepNewCanvas(png, frame);
            self.m_tempTextLayerDelay = false;
        });
        return;
    }
    // A stroke that brings nothing must not apply the one prepared before it.
    m_prepActiveImage = {};
    if (png.empty())
        return;
    auto stroke = ui::ImageView::create(frame);
    stroke->setImage(gfx::Image::decode(png, 1));
    record->layerName = "Extra";
    auto layer = m_parts.stack->activeLayerImageView();
    if (!layer)
        return;
    m_parts.frame->setOriginalImageViewCenter(layer->center());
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
    auto cropped = cropToOpaque(picture, frame);
    m_prepActiveFrame = cropped.frame;
    m_prepActiveImage = cropped.image;
    m_triggerAutosave = true;
}

void CanvasHandOff::didEndDrawingNewCanvas()
{
    if (m_tempTextLayerDelay) {
        // The stroke is still on its way to the new layer that replaced a text layer.
        afterDelay(*this, kTextDetourDelay, [](CanvasHandOff& self) { self.didEndDrawingNewCanvas(); });
        return;
    }
    auto layer = m_parts.stack->activeLayerImageView();
    if (!layer)
        return;
    if (!m_prepActiveImage.isNull()) {
        setLayerPicture(layer, m_prepActiveImage, m_prepActiveFrame);
        m_parts.frame->setOriginalImageViewCenter(layer->center());
        m_prepActiveImage = {};
    }
    m_parts.list->reloadLayerPreviews();
    layer->setHidden(false);
    scheduleStrokeAutosaveCheck();
}

void CanvasHandOff::didEndDrawingEraseCanvas(const std::vector<uint8_t>& png, gfx::Rect frame)
{
    base::log("End Canvas Drawing");
    m_side.didUserMakeChanges = true;
    if (activeLayerIsText()) {
        m_parts.frame->dismissResizeBorder();
        m_parts.stack->insertNewLayerAtTop();
        m_parts.list->reloadLayerPreviews();
        m_parts.stack->selectLayer(0);
        afterDelay(*this, kTextDetourDelay, [png, frame](CanvasHandOff& self) { self.didEndDrawingEraseCanvas(png, frame); });
        return;
    }
    // A layer hidden with its eye gave the canvas nothing to erase: it keeps
    // its picture and stays hidden.
    if (activeLayerIsHiddenByEye())
        return;
    auto erased = png.empty() ? gfx::Image {} : gfx::Image::decode(png, 1);
    if (erased.isNull() || erased.size().width <= 0 || erased.size().height <= 0)
        return;
    auto layer = m_parts.stack->activeLayerImageView();
    if (!layer || layer->image().isNull())
        return;
    // The canvas erased the picture as the card showed it, so the rotation
    // and scale are now in its pixels and the layer takes the identity.
    auto cropped = cropToOpaque(erased, frame);
    setLayerPicture(layer, cropped.image, cropped.frame);
    layer->setHidden(false);
    m_parts.frame->setOriginalImageViewCenter(layer->center());
    m_parts.list->reloadLayerPreviews();
    m_triggerAutosave = true;
    scheduleStrokeAutosaveCheck();
}

std::shared_ptr<ui::ImageView> CanvasHandOff::fetchImageForErase()
{
    auto layer = m_parts.stack->activeLayerImageView();
    auto container = m_parts.panels->layerContainerView();
    // The card shows nothing of a layer hidden with its eye, so there is
    // nothing to erase.
    if (!layer || layer->image().isNull() || !container || activeLayerIsHiddenByEye())
        return nullptr;
    gfx::ImageContext shown(container->bounds().size, false, ui::Screen::main().scale());
    drawLayerAsShown(shown.context(), *layer);
    auto copy = ui::ImageView::create(container->frame());
    copy->setImage(shown.image());
    return copy;
}

void CanvasHandOff::hiddeImageForErase()
{
    if (auto layer = m_parts.stack->activeLayerImageView())
        layer->setHidden(true);
}

void CanvasHandOff::setLayerPicture(const std::shared_ptr<ui::ImageView>& view, const gfx::Image& image, gfx::Rect frame)
{
    if (!view)
        return;
    auto& manager = (*m_screen.controller.undoManager());
    auto oldImage = view->image();
    auto oldTransform = view->transform();
    auto oldBounds = view->bounds();
    auto oldCenter = view->center();
    manager.beginUndoGrouping();
    // The undo steps are the tools' own: they go with the tools.
    manager.registerUndo(m_tools.shared_from_this(), [=](EditorPaintTools& tools) {
        auto now = view->frame();
        auto nowImage = view->image();
        // The inverse of the inverse: redo puts the picture back.
        auto& strokes = tools.strokes();
        (*strokes.m_screen.controller.undoManager()).registerUndo(tools.shared_from_this(), [view, nowImage, now](EditorPaintTools& again) {
            again.strokes().setLayerPicture(view, nowImage, now);
        });
        view->setTransform(oldTransform);
        view->setBounds(oldBounds);
        view->setCenter(oldCenter);
        view->setImage(oldImage);
        strokes.m_parts.list->reloadLayerPreviews();
        strokes.m_parts.setters->updateUndoRedoButtons();
    });
    view->setTransform(gfx::AffineTransform::identity());
    view->setFrame(frame);
    view->setImage(image);
    manager.endUndoGrouping();
    m_parts.setters->updateUndoRedoButtons();
}

void CanvasHandOff::scheduleStrokeAutosaveCheck()
{
    afterDelay(*this, kAutosaveCheckDelay, [](CanvasHandOff& self) {
        auto const& canvas = self.m_tools.canvas();
        if (self.m_triggerAutosave && !(canvas && canvas->currentlyPainting()))
            self.m_parts.autosave->scheduleAutosave();
        self.m_triggerAutosave = false;
    });
}

} // namespace ornivel
