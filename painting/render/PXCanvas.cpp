// The canvas: shows a painting through its GL render target and turns pans into strokes of the
// active tool; and its short messages over itself.
#include "painting/render/PXCanvas.h"

#include "painting/model/PXEngineFunctions.h"
#include "painting/model/PXGLMatrix.h"
#include "painting/model/PXNotifications.h"
#include "painting/model/PXPainting.h"
#include "painting/model/PXShader.h"
#include "painting/render/PXCanvasGeometry.h"
#include "painting/render/PXGLRegion.h"
#include "painting/render/PXLabel.h"
#include "painting/render/PXPanGestureRecognizer.h"
#include "platform/base/RunLoop.h"
#include "platform/base/Timer.h"
#include "platform/gl/Context.h"
#include "platform/gl/GLES2.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GLLayer.h"
#include "platform/ui/Screen.h"
#include "painting/model/PXLayer.h"
#include "painting/render/SharpCenter.h"
#include "platform/base/Bundle.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Transaction.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace px {

namespace {

// The painting's notifications after which the canvas redraws.
constexpr const char* redrawNotifications[] = {
    "PXLayersReorderedNotification",
    "PXLayerAddedNotification",
    "PXLayerDeletedNotification",
    "PXLayerContentsChangedNotification",
    "PXLayerVisibilityChanged",
    "PXLayerOpacityChanged",
    "PXLayerBlendModeChanged",
    "PXStrokeAddedNotification",
    "PXLayerTransformChangedNotification",
};

// No painting gives 0, so going from none to a real painting counts as a change of ratio in
// setPainting().
float aspectRatioOf(const std::shared_ptr<PXPainting>& painting)
{
    if (!painting)
        return 0;
    auto size = painting->dimensions();
    return static_cast<float>(size.width / size.height);
}

// The painting must not be null; callers check first.
gfx::Point centreOf(const std::shared_ptr<PXPainting>& painting)
{
    auto size = painting->dimensions();
    return { size.width / 2, size.height / 2 };
}

base::Value pointValue(gfx::Point point)
{
    return base::Array { point.x, point.y };
}

// Reads back what pointValue() wrote. Anything but an array of two gives the origin.
gfx::Point pointFrom(const base::Value& value)
{
    const base::Array* pair = value.array();
    if (!pair || pair->size() != 2)
        return {};
    return { (*pair)[0].doubleValue(), (*pair)[1].doubleValue() };
}

}

std::shared_ptr<PXCanvas> PXCanvas::create(gfx::Rect frame)
{
    // make_shared needs a constructor it can reach, and this local subclass provides one.
    struct Constructible : PXCanvas {
        explicit Constructible(gfx::Rect f)
            : PXCanvas(f)
        {
        }
    };
    auto canvas = std::make_shared<Constructible>(frame);
    canvas->setMultipleTouchEnabled(true);
    canvas->setContentMode(ui::ContentMode::Center);
    canvas->setContentScaleFactor(ui::Screen::main().scale());
    canvas->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    canvas->setExclusiveTouch(true);
    canvas->setOpaque(true);
    canvas->setBackgroundColor(gfx::Color::clear());
    // Gestures are set up here and not in the constructor, because they need a shared pointer to
    // the canvas, which exists only after make_shared.
    canvas->configureGestures();
    return canvas;
}

std::shared_ptr<PXCanvas> PXCanvas::createWithPainting(const std::shared_ptr<PXPainting>& painting)
{
    // Same device as in create(): a reachable constructor for make_shared.
    struct Constructible : PXCanvas {
        explicit Constructible(gfx::Rect f)
            : PXCanvas(f)
        {
        }
    };
    // The painting is only measured here; setPainting() is what binds it, observes it and makes
    // the GL region.
    auto size = painting ? painting->dimensions() : gfx::Size {};
    auto canvas = std::make_shared<Constructible>(gfx::Rect({}, size));
    // This way of making a canvas leaves the transform all zero until it is first rebuilt.
    canvas->m_canvasTransform = { 0, 0, 0, 0, 0, 0 };
    canvas->setMultipleTouchEnabled(true);
    canvas->setContentMode(ui::ContentMode::Center);
    canvas->setExclusiveTouch(true);
    canvas->configureGestures();
    return canvas;
}

PXCanvas::PXCanvas(gfx::Rect frame)
    : ui::View(frame, ui::GLLayer::create())
{
}

PXCanvas::~PXCanvas()
{
    // The painting observers hold a plain this, so they must go before the canvas does.
    base::NotificationCenter::defaultCenter().removeObserver(this);
    base::RunLoop::main().cancelAllPerforms(this);
    // The region is released at the end of this destructor, and its GL objects belong to this
    // context.
    if (auto current = context())
        current->makeCurrent();
    if (m_messageTimer)
        m_messageTimer->invalidate();
    if (m_imageMessageTimer)
        m_imageMessageTimer->invalidate();
    // The label and image view are subviews of the canvas's parent, so they would stay on screen
    // after the canvas is gone.
    if (m_messageLabel)
        m_messageLabel->removeFromSuperview();
    if (m_imageMessageView)
        m_imageMessageView->removeFromSuperview();
    m_mainRegion.reset();
}

void PXCanvas::configureGestures()
{
    m_pan = PXPanGestureRecognizer::create();
    m_pan->setMaximumNumberOfTouches(1);
    m_pan->setDelaysTouchesBegan(false);
    m_pan->setDelaysTouchesEnded(true);
    m_pan->setRequiresExclusiveTouchType(false);
    // The canvas owns the recognizer, so a strong pointer in the callback would form a cycle and
    // keep both alive. The cast holds because this target is added to m_pan alone.
    m_pan->addTarget(this, [weak = std::weak_ptr(sharedCanvas())](ui::GestureRecognizer& recognizer) {
        if (auto canvas = weak.lock())
            canvas->handlePanGesture(static_cast<PXPanGestureRecognizer&>(recognizer));
    });
    m_pan->setDelegate(std::static_pointer_cast<ui::GestureRecognizerDelegate>(sharedCanvas()));
    addGestureRecognizer(m_pan);
}

std::shared_ptr<ui::GLLayer> PXCanvas::glLayer() const
{
    // The cast relies on the constructor, which gives the view a GLLayer.
    return std::static_pointer_cast<ui::GLLayer>(layer());
}

float PXCanvas::screenScale() const
{
    return static_cast<float>(ui::Screen::main().scale());
}

gfx::Size PXCanvas::superviewSize() const
{
    auto parent = superview();
    return parent ? parent->bounds().size : gfx::Size {};
}

// ---- Binding ----

gfx::Size PXCanvas::documentSize() const
{
    return m_painting ? m_painting->dimensions() : gfx::Size {};
}

void PXCanvas::stopObservingPainting()
{
    base::NotificationCenter::defaultCenter().removeObserver(this);
}

void PXCanvas::setPainting(std::shared_ptr<PXPainting> painting)
{
    if (painting == m_painting)
        return;
    if (m_painting) {
        stopObservingPainting();
        // setContext() below may free the old region, whose GL objects live in this context.
        if (auto old = m_painting->context())
            old->makeCurrent();
    }
    // Compares shape, not size: going from 1000 by 800 to 500 by 400 keeps the transform as it is,
    // since both ratios are 1.25. The block has to run while m_painting is still the old one.
    if (aspectRatioOf(m_painting) != aspectRatioOf(painting)) {
        // Keep the old painting's centre where it was on screen and pin the new one's there.
        gfx::Point oldCentre = m_painting ? centreOf(m_painting) : gfx::Point {};
        m_deviceSpacePivot = m_canvasTransform.apply(oldCentre);
        m_userSpacePivot = painting ? centreOf(painting) : gfx::Point {};
        // No redraw yet, as the new painting is not bound; the layout requested below draws it.
        rebuildViewTransformAndRedraw_(false);
    }
    m_painting = std::move(painting);
    if (m_painting) {
        // Observers are filtered by m_painting, so it has to be assigned before this call.
        registerNotifications();
        setContext(m_painting->context());
        setNeedsLayout();
    }
}

void PXCanvas::setContext(const std::shared_ptr<gl::Context>& context)
{
    if (context == m_context.lock())
        return;
    // Held weakly: the canvas does not keep the context alive, and drawing stops when it is gone.
    m_context = context;
    if (m_mainRegion) {
        m_mainRegion->freeGLResources();
        m_mainRegion.reset();
    }
    // A region belongs to one context, so a new one is made on the same layer and then sized. With
    // no context there is no region, and drawViewInRect() returns early.
    if (context) {
        m_mainRegion = PXGLRegion::regionWithContext(context, glLayer());
        resizeMainRegion();
    }
}

// ---- Transform and zoom ----

void PXCanvas::setTrueViewScale_(float scale)
{
    m_trueViewScale = scale;
    m_scale = PXCanvasGeometry::displayedScale(scale);
}

float PXCanvas::displayableScale() const
{
    return PXCanvasGeometry::displayableScale(m_scale);
}

float PXCanvas::fitScale() const
{
    return PXCanvasGeometry::fitScale(superviewSize(), documentSize(), screenScale());
}

bool PXCanvas::isScaledToFit() const
{
    // Exact comparison works because scaleDocumentToFit() stores the results of these same
    // expressions. A pan, a zoom or a new size of the parent is enough to make it false.
    if (!m_painting)
        return false;
    return m_userSpacePivot == centreOf(m_painting) && m_deviceSpacePivot == bounds().center()
        && m_trueViewScale == fitScale();
}

void PXCanvas::scaleDocumentToFit(bool animate)
{
    if (!m_painting)
        return;
    m_hasEverBeenScaledToFit = true;
    float fit = fitScale();
    if (animate)
        animateViewToScale(fit);
    else
        setTrueViewScale_(fit);
    // After an animation these pivots are already in place; without one, this is where they are
    // set.
    m_userSpacePivot = centreOf(m_painting);
    m_deviceSpacePivot = bounds().center();
    rebuildViewTransform_();
}

// Measured against the whole screen, whereas fitScale() uses the parent view, so the two can
// differ.
double PXCanvas::minimumZoom() const
{
    auto& screen = ui::Screen::main();
    return PXCanvasGeometry::minimumZoom(screen.bounds().size, documentSize(), screen.scale());
}

void PXCanvas::scaleBy(double factor, bool autoHide, bool animate)
{
    // The limit is worked out from the zoom shown, but the factor is then applied to the zoom
    // requested. With a requested zoom of 0.5, a factor of 2 that passes the limit gives 1.
    factor = PXCanvasGeometry::clampedZoomFactor(factor, m_scale, minimumZoom());
    // A canvas that was never zoomed has no requested zoom yet; the shown one stands for it.
    float base = m_trueViewScale != 0 ? m_trueViewScale : m_scale;
    float target = static_cast<float>(factor * base);
    if (animate) {
        doScaleAnimationFrom(m_scale, target);
    } else {
        setTrueViewScale_(target);
        rebuildViewTransform_();
    }
    showZoomMessage(autoHide);
}

void PXCanvas::doScaleAnimationFrom(float from, float to)
{
    // Runs its steps in one go on the calling thread. With an eased value of 0.5, going from 1 to
    // 2 shows 1.5. The loop stops short of t = 1, so the exact target is set afterwards, together
    // with the requested zoom that the steps leave alone.
    for (float t = 0.1f; t < 1.0f; t += 0.1f) {
        float eased = PXSineEase(t);
        m_scale = from + eased * (to - from);
        rebuildViewTransform_();
    }
    setTrueViewScale_(to);
    rebuildViewTransform_();
    if (m_painting)
        m_painting->setFlattenMode(false);
}

void PXCanvas::animateViewToScale(float to)
{
    float from = m_scale;
    if (m_painting)
        m_userSpacePivot = centreOf(m_painting);
    // The pivot moves to the painting's centre, paired with the place where that centre is now, so
    // the picture does not jump at the start. The conversion returns a y that grows downwards, and
    // the next line flips it back to device space.
    gfx::Point start = convertPointFromDocument(m_userSpacePivot);
    start.y = bounds().height() - start.y;
    m_deviceSpacePivot = start;
    gfx::Point centre = bounds().center();
    for (float t = 0.1f; t < 1.0f; t += 0.1f) {
        float eased = PXSineEase(t);
        m_scale = from + eased * (to - from);
        m_deviceSpacePivot = { start.x + eased * (centre.x - start.x), start.y + eased * (centre.y - start.y) };
        rebuildViewTransform_();
    }
    // Ends on the exact centre and target, which isScaledToFit() later compares without tolerance.
    m_deviceSpacePivot = centre;
    setTrueViewScale_(to);
    rebuildViewTransform_();
    if (m_painting)
        m_painting->setFlattenMode(false);
    showZoomMessage(true);
}

// The transform is derived from the two pivots and m_scale. After changing any of them, call this
// before using the conversions or drawing, or they work with the old view.
void PXCanvas::rebuildViewTransformAndRedraw_(bool redraw)
{
    m_canvasTransform = PXCanvasGeometry::viewTransform(m_deviceSpacePivot, m_userSpacePivot, m_scale, screenScale());
    if (redraw)
        drawView();
}

// Does not rebuild the transform, unlike offsetByDelta(); the shift shows after the next rebuild.
void PXCanvas::offsetUserSpacePivot(gfx::Point delta)
{
    m_userSpacePivot = { m_userSpacePivot.x + delta.x, m_userSpacePivot.y + delta.y };
}

void PXCanvas::offsetByDelta(gfx::Point delta)
{
    m_deviceSpacePivot = { m_deviceSpacePivot.x + delta.x, m_deviceSpacePivot.y + delta.y };
    rebuildViewTransform_();
}

// Takes the document point now in the middle of the view, so the transform must be up to date.
// Calling this first and resetDeviceSpacePivot() second keeps the picture in place, and later
// zooming then works around the middle.
void PXCanvas::resetUserSpacePivot()
{
    m_userSpacePivot = convertPointToDocument(bounds().center());
}

void PXCanvas::resetDeviceSpacePivot()
{
    m_deviceSpacePivot = bounds().center();
    rebuildViewTransform_();
}

void PXCanvas::frameDidChange(const gfx::Rect& oldFrame)
{
    ui::View::frameDidChange(oldFrame);
    if (!m_painting)
        return;
    // The transform still maps the old size: take the pivot at the old centre
    // (device space is flipped, so the centre reads the same either way).
    auto oldCentre = gfx::Rect({}, oldFrame.size).center();
    // The document point in the middle stays in the middle. When a 400 by 400 view becomes 600 by
    // 400, the point shown at (200, 200) moves to (300, 200).
    m_userSpacePivot = m_canvasTransform.inverted().apply(oldCentre);
    m_deviceSpacePivot = bounds().center();
    rebuildViewTransformAndRedraw_(false);
}

void PXCanvas::layoutSubviews()
{
    ui::View::layoutSubviews();
    // The backing takes its new size before it is drawn into.
    resizeMainRegion();
    drawView();
}

// ---- Conversions ----

gfx::Point PXCanvas::convertPointToDocument(gfx::Point viewPoint) const
{
    // View y grows downwards and device y upwards. In a view 400 high, y = 100 becomes 300 before
    // the inverse transform is applied.
    gfx::Point device { viewPoint.x, bounds().height() - viewPoint.y };
    return m_canvasTransform.inverted().apply(device);
}

gfx::Point PXCanvas::convertPointFromDocument(gfx::Point documentPoint) const
{
    gfx::Point device = m_canvasTransform.apply(documentPoint);
    return { device.x, bounds().height() - device.y };
}

gfx::Rect PXCanvas::convertRectFromDocument(const gfx::Rect& rect) const
{
    // Stays in device space, with y upwards, unlike the point conversion above. drawViewInRect()
    // depends on that, as the GL scissor box also counts from the bottom.
    return m_canvasTransform.apply(rect);
}

gfx::Rect PXCanvas::visibleRect() const
{
    // The bounds need no flip, since the full view covers the same area either way up.
    return m_canvasTransform.inverted().apply(bounds());
}

// ---- Rendering ----

void PXCanvas::drawView()
{
    drawViewInRect(visibleRect());
}

void PXCanvas::drawViewInRect(const gfx::Rect& documentRect)
{
    auto glContext = context();
    if (!glContext || !m_mainRegion)
        return;
    // Drawing ends in a read-back of the whole backing, seconds for a large
    // card, and nobody sees a hidden canvas: it draws once it is shown.
    if (isHidden()) {
        m_skippedDrawWhileHidden = true;
        return;
    }
    float s = screenScale();
    glContext->makeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, m_mainRegion->framebuffer());
    glViewport(0, 0, m_mainRegion->width(), m_mainRegion->height());

    if (PXCanUseRetainedBacking()) {
        // Only the dirty part is drawn again; the rest of the backing is kept.
        gfx::Rect device = convertRectFromDocument(documentRect);
        // Points become pixels and are rounded outwards so that no edge pixel is missed: at scale
        // 2, x from 10.3 to 15.3 is 20.6 to 30.6, which becomes 20 to 31.
        gfx::Rect pixels = gfx::Rect(device.minX() * s, device.minY() * s, device.width() * s, device.height() * s).integral();
        glScissor(static_cast<GLint>(pixels.origin.x), static_cast<GLint>(pixels.origin.y),
            static_cast<GLsizei>(pixels.size.width), static_cast<GLsizei>(pixels.size.height));
        // Enabled before the clear, because glClear respects the scissor box and would otherwise
        // wipe the part that is kept.
        glEnable(GL_SCISSOR_TEST);
    }

    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);

    // The projection spans points, not pixels, to match the canvas transform. A region 800 pixels
    // wide at scale 2 gives 0 to 400.
    PXMatrix projection = PXMakeOrthoMatrix(0, m_mainRegion->width() / s, 0, m_mainRegion->height() / s, -1, 1);
    PXMatrix modelView = PXMatrixFromTransform(m_canvasTransform);
    PXMatrix matrix = PXMultiplyMatrices(projection, modelView);
    if (m_painting)
        m_painting->blit(matrix);

    // Sets the blending and scissor state back, so that later drawing in this context is not cut
    // to this rectangle.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);

    m_mainRegion->present();
    // An update still waiting in the run loop then finds nothing to do.
    m_dirtyRect = {};
}

void PXCanvas::resizeMainRegion()
{
    if (!m_mainRegion)
        return;
    // The backing of a large card takes long to allocate (and clear); a
    // hidden canvas draws nothing into it, so it is sized once it shows.
    if (isHidden()) {
        m_skippedResizeWhileHidden = true;
        return;
    }
    // Cleared here, which is why setHidden() copies the flag before calling this.
    m_skippedResizeWhileHidden = false;
    m_mainRegion->resize();
}

void PXCanvas::setHidden(bool hidden)
{
    // The base class goes first: resizing and drawing both ask isHidden() and would skip again
    // otherwise.
    ui::View::setHidden(hidden);
    if (hidden)
        return;
    // A backing sized just now holds nothing yet: it is drawn whole too.
    bool resized = m_skippedResizeWhileHidden;
    if (resized)
        resizeMainRegion();
    if (!m_skippedDrawWhileHidden && !resized)
        return;
    m_skippedDrawWhileHidden = false;
    drawView();
}

void PXCanvas::drawViewAtEndOfRunLoop()
{
    // The request is filed under this canvas and the name "drawView"; the destructor cancels
    // whatever is filed under the canvas.
    base::RunLoop::main().performCoalesced(this, "drawView", 0, [weak = weakCanvas()] {
        if (auto self = weak.lock())
            self->drawView();
    });
}

void PXCanvas::updateIfNeeded()
{
    if (m_dirtyRect != gfx::Rect {})
        drawViewInRect(m_dirtyRect);
}

// The name must match the one used in invalidateFromNotification(). The dirty rectangle is kept,
// so a direct updateIfNeeded() still draws it.
void PXCanvas::cancelUpdate()
{
    base::RunLoop::main().cancelPerform(this, "updateIfNeeded");
}

// Collects the damage of several notifications into one later draw. The "rect" entry is in
// document coordinates; without one, the entire visible part is marked.
void PXCanvas::invalidateFromNotification(const base::Notification& notification)
{
    base::RunLoop::main().performCoalesced(this, "updateIfNeeded", 0, [weak = std::weak_ptr(sharedCanvas())] {
        if (auto canvas = weak.lock())
            canvas->updateIfNeeded();
    });
    if (auto rect = PXUnboxed(notification, "rect").rect())
        m_dirtyRect = PXUnionRect(m_dirtyRect, *rect);
    else
        m_dirtyRect = visibleRect();
}

void PXCanvas::registerNotifications()
{
    auto& centre = base::NotificationCenter::defaultCenter();
    for (const char* name : redrawNotifications) {
        // The first argument names the canvas as owner, so a single removeObserver(this) takes all
        // of these away. Passing the painting limits them to what it posts.
        centre.addObserver(this, name, m_painting.get(), [this](const base::Notification& notification) {
            invalidateFromNotification(notification);
        });
    }
}

void PXCanvas::drawWhiteBackground(const float* matrix)
{
    if (!m_painting)
        return;
    PXShader* shader = m_painting->getShader("simple");
    if (!shader)
        return;
    shader->use();
    // Takes sixteen floats in GL's column order; OpenGL ES 2 accepts no transposing here.
    glUniformMatrix4fv(shader->locationForUniform("modelViewProjectionMatrix"), 1, GL_FALSE, matrix);
    glUniform4f(shader->locationForUniform("color"), 1, 1, 1, 1);
    m_painting->quadVAO().draw();
    // Unbound so that later vertex attribute calls do not alter the painting's shared quad.
    gl::bindVertexArrayOES(0);
}

// ---- View settings ----

base::Dictionary PXCanvas::viewSettings() const
{
    base::Dictionary settings;
    settings.set("scale", m_scale);
    settings.set("trueViewScale", m_trueViewScale);
    settings.set("userSpacePivot", pointValue(m_userSpacePivot));
    settings.set("deviceSpacePivot", pointValue(m_deviceSpacePivot));
    return settings;
}

void PXCanvas::updateFromSettings(const base::Dictionary& settings)
{
    // Both zooms are restored as saved. Going through setTrueViewScale_() would work out the shown
    // one again.
    m_scale = settings["scale"].floatValue();
    m_trueViewScale = settings["trueViewScale"].floatValue();
    m_userSpacePivot = pointFrom(settings["userSpacePivot"]);
    m_deviceSpacePivot = pointFrom(settings["deviceSpacePivot"]);
    rebuildViewTransform_();
}

// ----
// The canvas's short messages over itself: text, images and the activity spinner.

namespace {

constexpr double messageFade = 0.2;
constexpr double messageDuration = 0.5;

// A file that is not in the bundle gives a null image, which showCannotEditMessage() filters out.
gfx::Image bundleImage(std::string_view name)
{
    auto path = base::Bundle::main().pathForResource(name);
    return path ? gfx::Image::fromFile(*path) : gfx::Image {};
}

}

void PXCanvas::showMessage(const std::string& text)
{
    auto parent = superview();
    gfx::Point centre = parent ? parent->bounds().center() : gfx::Point {};
    showMessage(text, true, centre, messageDuration);
}

void PXCanvas::showMessage(const std::string& text, bool autoHide, gfx::Point position, double duration)
{
    // Text replaces an image message at once, without a fade.
    nixImageMessageView();

    bool made = false;
    if (!m_messageLabel) {
        m_messageLabel = PXLabel::create(gfx::Rect(0, 0, 100, 40).insetBy(-PXLabel::badgeInset, -PXLabel::badgeInset));
        m_messageLabel->setTextColor(gfx::Color::white());
        m_messageLabel->setFont(gfx::Font::boldSystemFont(24));
        m_messageLabel->setTextAlignment(gfx::TextAlignment::Center);
        m_messageLabel->setOpaque(false);
        m_messageLabel->setBackgroundColor(std::nullopt);
        m_messageLabel->setAlpha(0);
        made = true;
    }

    m_messageLabel->setFont(gfx::Font::boldSystemFont(24));
    m_messageLabel->setText(text);
    m_messageLabel->sizeToFit();
    gfx::Rect frame = m_messageLabel->frame();
    // The text gets at least 80 points, and the negative insets then add 20 on each side and 15
    // above and below. A label measured at 50 by 29 ends up 120 by 59. Centring comes last because
    // it depends on the final size.
    frame.size.width = std::max(frame.size.width, 80.0);
    m_messageLabel->setFrame(frame.insetBy(-20, -15));
    setSharpCenter(*m_messageLabel, position);

    if (made) {
        if (auto parent = superview())
            parent->addSubview(m_messageLabel);
        // The animation holds its own pointer, so the label survives being dropped by the canvas
        // during the fade.
        auto label = m_messageLabel;
        ui::View::animate(messageFade, [label] { label->setAlpha(1); });
    }

    // A new message restarts the clock: zoom messages that come 0.3 seconds apart keep the label
    // up until 0.5 seconds after the last.
    if (m_messageTimer) {
        m_messageTimer->invalidate();
        m_messageTimer.reset();
    }
    if (autoHide) {
        m_messageTimer = base::Timer::scheduled(duration, false, [weak = std::weak_ptr(sharedCanvas())](base::Timer&) {
            if (auto canvas = weak.lock())
                canvas->hideMessage();
        });
    }
}

void PXCanvas::hideMessage()
{
    auto label = m_messageLabel;
    if (!label)
        return;
    ui::View::animate(messageFade, [label] { label->setAlpha(0); },
        [weak = std::weak_ptr(sharedCanvas()), label](bool) {
            // A message shown meanwhile took the label over; it stays.
            auto canvas = weak.lock();
            if (canvas && canvas->m_messageLabel == label && !canvas->m_messageTimer)
                canvas->nixMessageLabel();
        });
    // With the timer gone, one found when the fade ends must belong to a newer message.
    m_messageTimer.reset();
}

void PXCanvas::showZoomMessage(bool autoHide)
{
    char text[32];
    // The buffer has room to spare: the longest int takes 11 characters, plus the percent sign and
    // the ending zero.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(std::round(displayableScale())));
    gfx::Point position { superview() ? superview()->bounds().midX() : 0, 80 };
    showMessage(text, autoHide, position, messageDuration);
}

void PXCanvas::showImageMessage(const std::vector<gfx::Image>& images)
{
    // While an image message is up, the new images are ignored and only its time is extended.
    if (!m_imageMessageView) {
        double width = 0;
        double height = 0;
        // The images stand side by side with their tops level. Sizes of 40 by 30 and 20 by 50 give
        // a view of 60 by 50, with the second image at x = 40.
        for (const auto& image : images) {
            width += image.size().width;
            height = std::max(height, image.size().height);
        }
        m_imageMessageView = ui::View::create(gfx::Rect(0, 0, width, height));
        m_imageMessageView->setBackgroundColor(std::nullopt);
        double x = 0;
        for (const auto& image : images) {
            auto imageView = ui::ImageView::withImage(image);
            imageView->setFrame(gfx::Rect(x, 0, image.size().width, image.size().height));
            m_imageMessageView->addSubview(imageView);
            x += image.size().width;
        }
        auto& layer = *m_imageMessageView->layer();
        layer.setShadowOpacity(0.5);
        layer.setShadowRadius(3);
        layer.setShadowOffset({ 0, 0 });
        layer.setRasterizationScale(ui::Screen::main().scale());
        // The shadow follows the images' shapes, so the result is cached as a bitmap, at screen
        // scale to stay sharp.
        layer.setShouldRasterize(true);
        if (auto parent = superview()) {
            setSharpCenter(*m_imageMessageView, parent->bounds().center());
            parent->addSubview(m_imageMessageView);
        }
        m_imageMessageView->setAlpha(1);
    }

    if (m_imageMessageTimer) {
        m_imageMessageTimer->invalidate();
        m_imageMessageTimer.reset();
    }
    m_imageMessageTimer = base::Timer::scheduled(messageDuration, false, [weak = std::weak_ptr(sharedCanvas())](base::Timer&) {
        if (auto canvas = weak.lock())
            canvas->hideImageMessage();
    });
}

void PXCanvas::hideImageMessage()
{
    auto view = m_imageMessageView;
    if (!view)
        return;
    ui::View::animate(messageFade, [view] { view->setAlpha(0); },
        [weak = std::weak_ptr(sharedCanvas()), view](bool) {
            auto canvas = weak.lock();
            // The same check as for the text label: the view is removed only if it is still the
            // current one and no newer timer is running.
            if (canvas && canvas->m_imageMessageView == view && !canvas->m_imageMessageTimer)
                canvas->nixImageMessageView();
        });
    m_imageMessageTimer.reset();
}

void PXCanvas::showCannotEditMessage()
{
    std::vector<gfx::Image> images;
    auto layer = m_painting ? m_painting->activeLayer() : nullptr;
    if (layer && layer->locked())
        images.push_back(bundleImage("lockMessage.png"));
    // Not an else: a layer that is both locked and hidden shows the two images together.
    if (layer && !layer->visible())
        images.push_back(bundleImage("hiddenMessage.png"));
    std::erase_if(images, [](const gfx::Image& image) { return image.isNull(); });
    showImageMessage(images);
}

// Removes the label at once. Letting go of the pointer makes the next showMessage() build a new
// label and fade it in.
void PXCanvas::nixMessageLabel()
{
    if (m_messageTimer) {
        m_messageTimer->invalidate();
        m_messageTimer.reset();
    }
    if (m_messageLabel) {
        m_messageLabel->removeFromSuperview();
        m_messageLabel.reset();
    }
}

void PXCanvas::nixImageMessageView()
{
    if (m_imageMessageTimer) {
        m_imageMessageTimer->invalidate();
        m_imageMessageTimer.reset();
    }
    if (m_imageMessageView) {
        m_imageMessageView->removeFromSuperview();
        m_imageMessageView.reset();
    }
}

void PXCanvas::startActivity()
{
    auto parent = superview();
    if (!parent)
        return;
    // The spinner is placed in the parent view, over the canvas, and stays until stopActivity() is
    // called.
    m_activityView = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    setSharpCenter(*m_activityView, parent->bounds().center());
    parent->addSubview(m_activityView);
    m_activityView->startAnimating();
    // Show it at once, before the work that follows blocks the main thread.
    ui::Transaction::begin();
    ui::Transaction::commit();
}

// Does nothing when no spinner is showing, so it can be called without a matching start.
void PXCanvas::stopActivity()
{
    if (!m_activityView)
        return;
    m_activityView->stopAnimating();
    m_activityView->removeFromSuperview();
    m_activityView.reset();
}

}
