// A painting tool driven by the canvas's pan gesture, phase by phase.
#include "painting/render/PXTool.h"

#include "painting/model/PXPainting.h"
#include "painting/render/PXCanvas.h"
#include "painting/render/PXPanGestureRecognizer.h"
#include "platform/base/Bundle.h"

namespace px {

namespace {

// Turns the state of a pan recogniser into a PXToolGesture for the tool's virtual handlers, and
// loads tool icons from the bundle, giving an empty image when there is no name or path. Each
// recogniser form goes through withGesture, which wraps the canvas, fills the gesture and runs the
// handler before returning. The wrapper lives on the stack, so a handler must not keep the
// gesture's canvas pointer.
gfx::Image bundleImage(const std::optional<std::string>& name)
{
    if (!name)
        return {};
    auto path = base::Bundle::main().pathForResource(*name);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

// The canvas as a tool sees it, for the length of one gesture call.
class CanvasToolTarget final : public PXToolCanvas {
public:
    explicit CanvasToolTarget(PXCanvas& canvas)
        : m_canvas(canvas)
    {
    }
    std::shared_ptr<PXPainting> painting() const override { return m_canvas.painting(); }
    gfx::Point convertPointToDocument(gfx::Point point) const override { return m_canvas.convertPointToDocument(point); }
    float scale() const override { return m_canvas.scale(); }
    void drawView() override { m_canvas.drawView(); }

private:
    PXCanvas& m_canvas;
};

// Reads the recogniser and calls `phase` with the gesture; nothing when the
// recogniser's view is not a canvas.
template<typename Phase>
void withGesture(PXPanGestureRecognizer& recognizer, Phase phase)
{
    // Holding the shared pointer keeps the canvas alive until the handler is done.
    auto canvas = std::dynamic_pointer_cast<PXCanvas>(recognizer.view());
    if (!canvas)
        return;
    CanvasToolTarget target(*canvas);
    PXToolGesture gesture;
    gesture.canvas = &target;
    gesture.location = recognizer.location(canvas.get());
    gesture.velocity = recognizer.velocity(canvas.get());
    // Only the first touch in the container is read. With none, the gesture keeps its defaults: a
    // direct touch, no force and an altitude of π/2.
    if (!recognizer.touches().empty()) {
        const auto& touch = *recognizer.touches().begin();
        gesture.touchType = touch->type();
        gesture.force = touch->force();
        gesture.altitudeAngle = touch->altitudeAngle();
    }
    phase(gesture);
}

}

gfx::Image PXTool::icon() const
{
    return bundleImage(iconName());
}

gfx::Image PXTool::landscapeIcon() const
{
    return bundleImage(landscapeIconName());
}

void PXTool::gestureBegan(PXPanGestureRecognizer& recognizer)
{
    // The argument type selects the virtual overload, so this reaches the subclass and does not
    // call itself.
    withGesture(recognizer, [this](const PXToolGesture& gesture) { gestureBegan(gesture); });
}

void PXTool::gestureMoved(PXPanGestureRecognizer& recognizer)
{
    withGesture(recognizer, [this](const PXToolGesture& gesture) { gestureMoved(gesture); });
}

void PXTool::gestureEnded(PXPanGestureRecognizer& recognizer)
{
    withGesture(recognizer, [this](const PXToolGesture& gesture) { gestureEnded(gesture); });
}

void PXTool::gestureCanceled(PXPanGestureRecognizer& recognizer)
{
    withGesture(recognizer, [this](const PXToolGesture& gesture) { gestureCanceled(gesture); });
}

}
