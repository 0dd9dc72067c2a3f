// The canvas as the card editor's scratch surface: pan strokes go to the
// active tool; when the user has stopped for a moment the painting is handed
// to the delegate as PNG data and the active layer is cleared. Erasing runs
// the other way: the delegate's layer image is loaded first, erased here and
// handed back.

#include "painting/model/PXColor.h"
#include "painting/model/PXLayer.h"
#include "painting/model/PXPainting.h"
#include "painting/render/PXActiveState.h"
#include "painting/render/PXCanvas.h"
#include "painting/render/PXGLRegion.h"
#include "painting/render/PXPanGestureRecognizer.h"
#include "painting/render/PXTool.h"
#include "platform/base/DispatchQueue.h"
#include "platform/base/Log.h"
#include "platform/base/RunLoop.h"
#include "platform/gfx/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"

#include <cstdio>

namespace px {

namespace {

constexpr double checkDelay = 0.3;
constexpr double settleDelayPerStroke = 0.25;
constexpr double finalCheckDelay = 0.5;
constexpr double hideCardLayerDelay = 0.1;
constexpr double initialBrushWeight = 25;

// Shared by every canvas: the weight of the brush when the last stroke began,
// so that a pencil's tilt can double it for a movement and undo that after.
double& brushWeightStore()
{
    static double weight = initialBrushWeight;
    return weight;
}

std::shared_ptr<PXProperty> activeBrushWeight()
{
    auto brush = PXActiveState::sharedInstance().brush();
    return brush ? brush->weight() : nullptr;
}

void setActiveBrushWeight(double weight)
{
    if (auto property = activeBrushWeight())
        property->setValue(static_cast<float>(weight));
}

std::vector<uint8_t> paintingPNG(const std::shared_ptr<PXPainting>& painting)
{
    if (!painting)
        return {};
    return painting->image().pngData();
}

}

double PXCanvas::savedBrushWeight()
{
    return brushWeightStore();
}

void PXCanvas::resetSavedBrushWeight()
{
    brushWeightStore() = initialBrushWeight;
}

void PXCanvas::handlePanGesture(PXPanGestureRecognizer& recognizer)
{
    using State = ui::GestureRecognizerState;
    if (!canSendTouchToActiveTool()) {
        showCannotEditMessage();
        return;
    }
    auto tool = PXActiveState::sharedInstance().activeTool();
    auto editor = delegate();

    if (m_isEraseModeActive && editor && editor->isActiveLayerTextLayer()) {
        editor->blockTextLayerErasing();
        if (tool)
            tool->gestureCanceled(recognizer);
        return;
    }

    switch (recognizer.state()) {
    case State::Began: {
        if (m_isEraseModeActive && !m_isUserDrawing && !m_isImageReturning && !m_currentlyPainting) {
            // The first erase stroke of a series loads the card layer. The pan
            // handler does not wait: the preparation runs on the main thread
            // once this event has been handled.
            base::DispatchQueue::global(base::QoS::UserInitiated).async([weak = weakCanvas()] {
                base::RunLoop::main().performOnMainThread([weak] {
                    if (auto self = weak.lock())
                        self->allocEraseImage();
                }, true);
            });
        }
        m_counter += 1;
        m_currentlyPainting = true;
        m_isUserDrawing = true;
        setIsImageReturning(true);
        if (auto weight = activeBrushWeight())
            brushWeightStore() = weight->value();
        if (tool)
            tool->gestureBegan(recognizer);
        return;
    }
    case State::Changed: {
        setActiveBrushWeight(brushWeightStore());
        const auto& touches = recognizer.touches();
        if (!touches.empty()) {
            const auto& touch = touches.front();
            if (touch->type() == ui::TouchType::Pencil && touch->altitudeAngle() < pencilTiltAltitude)
                setActiveBrushWeight(brushWeightStore() * 2);
        }
        if (tool)
            tool->gestureMoved(recognizer);
        return;
    }
    case State::Ended:
        if (tool)
            tool->gestureEnded(recognizer);
        setActiveBrushWeight(brushWeightStore());
        break;
    case State::Cancelled:
        setActiveBrushWeight(brushWeightStore());
        if (tool)
            tool->gestureCanceled(recognizer);
        break;
    case State::Possible:
    case State::Failed:
        return;
    }

    // Earlier checks stay scheduled: each stroke's end is counted once.
    scheduleCheck(checkDelay);
    m_currentlyPainting = false;
    m_isUserDrawing = false;
}

void PXCanvas::scheduleCheck(double delay)
{
    base::RunLoop::main().perform(this, "checkIfStoppedDrawing", delay, [weak = weakCanvas()] {
        auto self = weak.lock();
        if (!self)
            return;
        self->checkIfStoppedDrawing();
    });
}

void PXCanvas::allocEraseImage()
{
    char line[96];
    std::snprintf(line, sizeof line, "zzzzzz %f %f", frame().width(), frame().height());
    base::log(line);

    auto editor = delegate();
    auto imageView = editor ? editor->fetchImageForErase() : nullptr;
    if (!imageView)
        return;

    setHidden(true);
    gfx::Image cardLayer;
    {
        gfx::ImageContext imageContext(bounds().size, false, ui::Screen::main().scale());
        imageContext.context().drawImage(imageView->image(), imageView->frame());
        cardLayer = imageContext.image();
    }
    if (m_painting) {
        if (auto layer = m_painting->activeLayer())
            layer->renderImage(cardLayer, gfx::AffineTransform::identity());
    }

    base::DispatchQueue::main().asyncAfter(hideCardLayerDelay, [weak = weakCanvas()] {
        auto self = weak.lock();
        if (!self)
            return;
        if (auto editor = self->delegate())
            editor->hiddeImageForErase();
        self->setHidden(false);
    });
}

void PXCanvas::checkIfStoppedDrawing()
{
    if (m_counter >= 1) {
        double wait = static_cast<double>(m_counter) * settleDelayPerStroke;
        base::DispatchQueue::main().asyncAfter(wait, [weak = weakCanvas()] {
            auto self = weak.lock();
            if (!self)
                return;
            self->m_counter -= 1;
            if (self->m_counter <= 0) {
                self->m_counter = 0;
                self->scheduleCheck(finalCheckDelay);
            }
        });
        return;
    }
    if (m_isUserDrawing || m_currentlyPainting || !m_isImageReturning)
        return;

    // Each hop holds the canvas weakly: a canvas that went away hands nothing over.
    auto weak = weakCanvas();
    auto onCanvas = [weak](void (PXCanvas::*step)()) {
        return [weak, step] {
            if (auto self = weak.lock())
                ((*self).*step)();
        };
    };
    if (m_isEraseModeActive) {
        base::DispatchQueue::global(base::QoS::Default).async([handOff = onCanvas(&PXCanvas::handOffForErasing)] {
            base::DispatchQueue::main().async(handOff);
        });
    } else {
        base::RunLoop::main().performOnMainThread(onCanvas(&PXCanvas::sendImageForDrawingPart1), false);
        base::DispatchQueue::global(base::QoS::Default).async([part2 = onCanvas(&PXCanvas::sendImageForDrawingPart2)] {
            base::DispatchQueue::main().async([part2] { base::RunLoop::main().performOnMainThread(part2, true); });
        });
    }
    setIsImageReturning(false);
}

void PXCanvas::finishPendingHandOff()
{
    if (m_isUserDrawing || m_currentlyPainting || !m_isImageReturning)
        return;
    // Decrements still queued find the count at zero and their check finds nothing to hand over.
    base::RunLoop::main().cancelPerform(this, "checkIfStoppedDrawing");
    m_counter = 0;
    setIsImageReturning(false);
    if (m_isEraseModeActive) {
        handOffForErasing();
    } else {
        sendImageForDrawingPart1();
        sendImageForDrawingPart2();
    }
}

void PXCanvas::sendImageForDrawingPart1()
{
    m_tempData = paintingPNG(m_painting);
    if (auto editor = delegate())
        editor->prepNewCanvas(m_tempData, bounds());
    if (m_painting) {
        if (auto layer = m_painting->activeLayer())
            layer->clear();
    }
}

void PXCanvas::sendImageForDrawingPart2()
{
    setAlpha(0);
    if (auto editor = delegate())
        editor->didEndDrawingNewCanvas();
    base::RunLoop::main().perform(this, "showCanvas", 0, [weak = weakCanvas()] {
        if (auto self = weak.lock())
            self->showCanvas();
    });
}

void PXCanvas::sendImageForErasing()
{
    handOffForErasing();
}

void PXCanvas::handOffForErasing()
{
    m_tempData = paintingPNG(m_painting);
    if (m_painting) {
        if (auto layer = m_painting->activeLayer())
            layer->clear();
    }
    setAlpha(0);
    if (auto editor = delegate())
        editor->didEndDrawingEraseCanvas(m_tempData, bounds());
    base::RunLoop::main().perform(this, "showCanvas", 0, [weak = weakCanvas()] {
        if (auto self = weak.lock())
            self->showCanvas();
    });
}

void PXCanvas::showCanvas()
{
    setAlpha(1);
    m_tempData.clear();
}

void PXCanvas::getRGBComponents(double components[3], const gfx::Color& color)
{
    // One pixel without alpha, cleared to black: a translucent colour is
    // composited over black and its alpha dropped.
    gfx::ImageContext pixel({ 1, 1 }, true, 1);
    pixel.context().setFillColor(color);
    pixel.context().fillRect({ 0, 0, 1, 1 });
    uint32_t argb = pixel.image().pixelARGB(0, 0);
    components[0] = static_cast<float>((argb >> 16) & 0xff) / 255.0f;
    components[1] = static_cast<float>((argb >> 8) & 0xff) / 255.0f;
    components[2] = static_cast<float>(argb & 0xff) / 255.0f;
}

void PXCanvas::setBrushColorTint(const gfx::Color& color)
{
    double rgb[3];
    getRGBComponents(rgb, color);
    PXActiveState::sharedInstance().setPaintColor(PXColor::colorWithRed(
        static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]), 1));
}

void PXCanvas::clearCanvasView()
{
    base::log("CLEAR CANVAS VIEW");
    if (m_painting) {
        if (auto layer = m_painting->activeLayer())
            layer->clear();
    }
}

void PXCanvas::removeViewCrumbs()
{
    base::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_mainRegion) {
        m_mainRegion->setLayer(nullptr);
        m_mainRegion->freeGLResources();
        m_mainRegion.reset();
    }
    layer()->removeFromSuperlayer();
    nixMessageLabel();
    nixImageMessageView();
    setContext(nullptr);
    setPainting(nullptr);
    setContext(nullptr);
    setMainRegion(nullptr);
    setPhoto({});
    // Strokes still settling would otherwise reach an editor that is closing
    // or gone; the pending work now finds no delegate and no painting.
    m_delegate.reset();
}

}
